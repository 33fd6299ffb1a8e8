// Functions the page's script calls: the key translation for each key event (it must know at
// once whether to keep the browser from acting on the key) and the lesson converter for
// importing and downloading lessons. None of them waits, so the page may call them while the
// program is suspended in a wait.
#include <emscripten.h>

#include <string>
#include <vector>

#include "common/lesson_text.h"
#include "common/tools_common.h"
#include "host/web/dom_keys.h"

using glossomat::tools::LessonEdition;

namespace {

// The page writes "code\0key\0" here and reads the result back: a count, then each entry:
// a key text as its length (1 or 2) and its bytes, or a typed character as TypedCharacter and
// its Unicode value in three bytes, lowest first.
char keyBuffer[256];
constexpr unsigned char TypedCharacter = 255;

std::string converted;  // the last conversion's result or error message

LessonEdition lessonEdition(int russian) {
  return russian != 0 ? LessonEdition::Russian : LessonEdition::English;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* glossomat_key_buffer() {
  return keyBuffer;
}

// flags: 1 Shift, 2 Ctrl, 4 Alt, 8 AltGr, 16 Num Lock. Returns 256 when the browser's
// default action is to be prevented, plus the number of entries.
EMSCRIPTEN_KEEPALIVE int glossomat_key(int flags) {
  keyBuffer[sizeof keyBuffer - 1] = '\0';
  const std::string code(keyBuffer);
  const std::string key(keyBuffer + code.size() + 1);
  glossomat::DomKeyEvent event{code, key};
  event.shift = (flags & 1) != 0;
  event.ctrl = (flags & 2) != 0;
  event.alt = (flags & 4) != 0;
  event.altGraph = (flags & 8) != 0;
  event.numLock = (flags & 16) != 0;
  const glossomat::DomKeyResult result = glossomat::domKeyDown(event);
  std::size_t at = 1;
  int count = 0;
  for (const std::string& text : result.keyTexts) {
    if (at + 1 + text.size() > sizeof keyBuffer) break;
    keyBuffer[at++] = static_cast<char>(text.size());
    for (char c : text) keyBuffer[at++] = c;
    ++count;
  }
  for (const char32_t c : result.typed) {
    if (at + 4 > sizeof keyBuffer) break;
    keyBuffer[at++] = static_cast<char>(TypedCharacter);
    for (int shift = 0; shift < 24; shift += 8) keyBuffer[at++] = static_cast<char>((c >> shift) & 0xFF);
    ++count;
  }
  keyBuffer[0] = static_cast<char>(count);
  return (result.preventDefault ? 256 : 0) + count;
}

// UTF-8 text (one pair a line, TAB between) to a lesson file named vocName, exactly as the
// lesson converter writes it. Returns 1 with the file's bytes, or 0 with the error message,
// in glossomat_result().
EMSCRIPTEN_KEEPALIVE int glossomat_lesson_from_text(const char* text, int length, const char* fileName,
                                                    const char* vocName, int russian) {
  try {
    converted = glossomat::tools::textToLesson(std::string_view(text, static_cast<std::size_t>(length)),
                                               lessonEdition(russian), fileName, vocName);
    return 1;
  } catch (const std::exception& e) {
    converted = e.what();
    return 0;
  }
}

// A lesson file as UTF-8 text; the same results as above.
EMSCRIPTEN_KEEPALIVE int glossomat_lesson_to_text(const char* voc, int length, const char* vocName,
                                                  int russian) {
  try {
    std::vector<std::string> notes;
    converted = glossomat::tools::lessonToText(std::string_view(voc, static_cast<std::size_t>(length)),
                                               lessonEdition(russian), vocName, vocName, notes);
    return 1;
  } catch (const std::exception& e) {
    converted = e.what();
    return 0;
  }
}

EMSCRIPTEN_KEEPALIVE const char* glossomat_result() {
  return converted.data();
}
EMSCRIPTEN_KEEPALIVE int glossomat_result_length() {
  return static_cast<int>(converted.size());
}

}  // extern "C"
