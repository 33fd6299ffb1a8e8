# The browser edition, built by emscripten (scripts/web.sh): the program with the web host as
# glossomat.js and glossomat.wasm (the data files are packed apart, by scripts/web.sh). The program
# runs in a worker (web/program.js); the page loads the same code for the key translation and
# the lesson converter.
# Desktop host, tools and tests are not built here.

glossomat_sources(WEB_SOURCES src/platform src/frame src/screen src/input src/menus src/lessons src/quiz
  src/help src/sound src/game src/editions src/host/web)
add_executable(glossomat ${WEB_SOURCES} src/app/startup.cpp src/app/main_web.cpp
  tools/common/lesson_text.cpp tools/common/tools_common.cpp)
target_include_directories(glossomat PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tools)
# The quit request is a C++ exception; waits suspend the program (asyncify).
target_compile_options(glossomat PRIVATE -fexceptions -Os)
target_link_libraries(glossomat PRIVATE glossomat_version)
target_link_options(glossomat PRIVATE
  -fexceptions -Os -sASYNCIFY -sASYNCIFY_IMPORTS=pageWait -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web,worker -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_glossomat_key_buffer,_glossomat_key,_glossomat_lesson_from_text,_glossomat_lesson_to_text,_glossomat_result,_glossomat_result_length"
  "-sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,stringToUTF8,lengthBytesUTF8,UTF8ToString")
