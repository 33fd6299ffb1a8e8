#pragma once
// The 640x350 16-colour graphics screen with its text cursor: one byte per pixel holding
// the attribute 0-15, a 16-entry palette of EGA colour values 0-63, and the drawing, image
// and text operations the program calls. Everything is clipped to the screen.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/image.h"

namespace glossomat {

class Screen {
 public:
  static constexpr int Width = 640;
  static constexpr int Height = 350;
  static constexpr int Rows = 25;
  static constexpr int Columns = 80;
  static constexpr int CellWidth = 8;
  static constexpr int CellHeight = 14;

  // The error code of an image operation that cannot be carried out (too small a buffer,
  // an image whose header claims more than its data holds); the operation has no effect.
  static constexpr int IllegalFunctionCall = 5;

  Screen();

  // Every pixel to 0, cursor to row 1, column 1. The palette is left alone.
  void clear();

  // Pixels. Coordinates outside the screen are clipped; point() gives -1 there.
  void pset(int x, int y, int colour);
  int point(int x, int y) const;
  void line(int x1, int y1, int x2, int y2, int colour);
  void box(int x1, int y1, int x2, int y2, int colour);      // outline, corners inclusive
  void fillBox(int x1, int y1, int x2, int y2, int colour);  // filled, corners inclusive
  // Circle with the mode's aspect: the vertical radius is about 0.73 of the horizontal.
  // A negative radius, or one above MaxCircleRadius, draws nothing.
  static constexpr int MaxCircleRadius = 32767;
  void circle(int x, int y, int radius, int colour);
  // Paints everything 4-connected to (x, y) that is not of the border colour, whatever
  // colour it had; nothing when (x, y) itself is of the border colour or off the screen.
  void floodFill(int x, int y, int colour, int border);

  // Images. grab() captures (x1, y1)-(x2, y2), corners inclusive, into dest from its first
  // word; put() puts an image with its top-left corner at (x, y). Both return 0 or
  // IllegalFunctionCall (and then change nothing).
  int grab(int x1, int y1, int x2, int y2, std::span<Word> dest);
  int put(int x, int y, std::span<const Word> image, PutMode mode);
  // The same as grab() of (x1, y1)-(x2, y2) and put() of that image at (x, y) in Copy mode,
  // without the image in between: a rectangle moved on the screen. The rectangle must lie on
  // the screen; the part of its new place that does not is left out. Returns 0 or
  // IllegalFunctionCall (and then changes nothing).
  int copyArea(int x1, int y1, int x2, int y2, int x, int y);

  // Palette: attribute 0-15 -> EGA colour value 0-63.
  void setPalette(int attribute, int egaValue);
  void resetPalette();
  int paletteValue(int attribute) const;
  // An EGA colour value as the monitor shows it, 0xRRGGBB: each of red, green and blue is
  // 0x55 times (twice its primary bit plus its secondary bit).
  static std::uint32_t egaRgb(int egaValue);
  // The colour an attribute shows now, 0xRRGGBB.
  std::uint32_t attributeRgb(int attribute) const;

  // Text: rows 1-25, columns 1-80, cells of 8x14 pixels.
  void locate(int row, int column);
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  void setColour(int colour);
  int colour() const { return colour_; }
  // Prints code page 437 bytes at the cursor: foreground in the current colour, the rest
  // of each cell in colour 0; every byte is drawn as its glyph. The cursor moves right and
  // wraps to the next row after column 80; below row 25 the screen scrolls up one row.
  void print(std::string_view text);
  // A line end: column 1 of the next row (scrolling at the bottom).
  void newLine();
  // Combines the glyph of ch with the cell at the cursor by exclusive-or in the given
  // colour; the cell's background pixels stay. The cursor does not move.
  void xorCharacter(unsigned char ch, int colour);
  // Character cells text output has drawn so far: its cost, which tests keep bounded.
  std::uint64_t cellsDrawn() const { return cellsDrawn_; }

  // The attribute of every pixel, row by row.
  const std::uint8_t* pixels() const { return pixels_.data(); }
  // The screen as the monitor shows it: Width * Height values 0x00RRGGBB, row by row,
  // through the current palette.
  void toRgb(std::uint32_t* out) const;

  // Set by every change of pixels or palette; the host clears it when it presents.
  bool dirty() const { return dirty_; }
  // The rows any change since clearDirty() may have touched (first > last: none), so a host
  // compares only those with what it shows.
  int dirtyFirstRow() const { return dirtyFirst_; }
  int dirtyLastRow() const { return dirtyLast_; }
  void clearDirty() {
    dirty_ = false;
    dirtyFirst_ = Height;
    dirtyLast_ = -1;
  }

 private:
  void drawCell(unsigned char ch, int row, int column, int foreground);
  void scrollUp(int rows = 1);  // 1 to 25 text rows
  // Marks rows top..bottom (clipped) as changed.
  void touchRows(long long top, long long bottom);
  void touchAll() { touchRows(0, Height - 1); }

  std::array<std::uint8_t, Width * Height> pixels_{};
  std::array<std::uint8_t, 16> palette_{};
  int row_ = 1;
  int column_ = 1;
  int colour_ = 15;
  bool dirty_ = true;
  int dirtyFirst_ = 0;
  int dirtyLast_ = Height - 1;
  std::uint64_t cellsDrawn_ = 0;
  // Scratch space of floodFill(), kept to spare an allocation per fill.
  std::vector<std::uint8_t> fillMarks_;
  std::vector<std::pair<int, int>> fillStack_;
};

}  // namespace glossomat
