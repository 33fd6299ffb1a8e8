/*
 * Turns maze levels between the text map format, the game's maze file and rendered pictures, and
 * checks a level against the rules the game needs. The map parser and the formatter share one
 * character table whose positions are the cell codes, so a map written by formatMazeMaps reads
 * back to the same cells. The maze file is the levels' cells laid end to end, 250 bytes each, with
 * no header, so titles and source lines exist only in maps. checkMazeLevel and mazePicture both
 * find the start through mazeStartColumn, so they agree on which marker is used.
 */
#include "common/maze_levels.h"

#include <deque>

#include "common/tools_common.h"

namespace glossomat::tools {

namespace {

// A character's position here is its cell code: '.' is 0 (Dot) and '$' is 6 (Bonus), matching the
// cell constants in order.
constexpr std::string_view cellChars = ".S#?KB$";

int cellOf(char c) {
  auto pos = cellChars.find(c);
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

bool blankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

std::vector<MazeLevel> parseMazeMaps(std::string_view text, const std::string& fileName) {
  std::vector<MazeLevel> levels;
  std::vector<std::string> lines = splitLines(text);
  // Starting at MazeRows means "no level open", so a map row before any header is refused, and a
  // new header is accepted only once the open level holds exactly 10 rows.
  int rowsRead = MazeRows;  // no level open
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    int lineNo = static_cast<int>(i) + 1;
    // Only a ';' in the very first column makes a comment; comments are skipped before the header
    // test, so ";level" never opens a level.
    if (!line.empty() && line[0] == ';') continue;
    if (line.rfind("level", 0) == 0) {
      if (rowsRead != MazeRows)
        throw ToolError(where(fileName, lineNo) + "the level before has " + std::to_string(rowsRead) +
                        " rows, needs 10");
      MazeLevel level;
      // Everything after the five letters is the title, with leading blanks dropped; std::min
      // keeps remove_prefix in range when the rest is empty or all blanks.
      std::string_view title = line.substr(5);
      title.remove_prefix(std::min(title.find_first_not_of(" \t"), title.size()));
      level.title = std::string(title);
      level.sourceLine = lineNo;
      levels.push_back(level);
      rowsRead = 0;
      continue;
    }
    // Blank lines are skipped only after the header test, so they may sit between rows of a level
    // without counting as one.
    if (blankLine(line)) continue;
    if (rowsRead == MazeRows)
      throw ToolError(where(fileName, lineNo) + (levels.empty() ? "a map row before the first \"level\" line"
                                                                : "more than 10 rows in a level"));
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (line.size() != MazeCols)
      throw ToolError(where(fileName, lineNo) + "a map row has 25 cells, this one " +
                      std::to_string(line.size()));
    for (int c = 0; c < MazeCols; ++c) {
      int v = cellOf(line[static_cast<std::size_t>(c)]);
      if (v < 0)
        throw ToolError(where(fileName, lineNo, c + 1) + "'" +
                        std::string(1, line[static_cast<std::size_t>(c)]) + "' is no cell (. S # ? K B $)");
      // The cell index is row-major: the third row (rowsRead 2) at column 5 (c 4) lands at 2 * 25
      // + 4 = 54.
      levels.back().cells[static_cast<std::size_t>(rowsRead * MazeCols + c)] = static_cast<std::uint8_t>(v);
    }
    ++rowsRead;
  }
  // Empty text has no lines, leaves rowsRead at MazeRows, passes this test and is refused just
  // below as holding no level.
  if (rowsRead != MazeRows)
    throw ToolError(where(fileName, static_cast<int>(lines.size())) + "the last level has " +
                    std::to_string(rowsRead) + " rows, needs 10");
  if (levels.empty()) throw ToolError(fileName + ": no level");
  return levels;
}

std::string formatMazeMaps(const std::vector<MazeLevel>& levels) {
  std::string out =
      "; Maze levels: '.' dot, 'S' start, '#' wall, '?' question door, 'K' key, 'B' bomb, '$' bonus\n";
  for (std::size_t n = 0; n < levels.size(); ++n) {
    out += "\nlevel";
    if (!levels[n].title.empty()) out += " " + levels[n].title;
    out += "\n";
    for (int r = 1; r <= MazeRows; ++r) {
      // Each cell code indexes the same table parseMazeMaps reads, so the characters written are
      // the ones it accepts.
      for (int c = 1; c <= MazeCols; ++c) out += cellChars[levels[n].at(r, c)];
      out += "\n";
    }
  }
  return out;
}

std::string encodeMazeFile(const std::vector<MazeLevel>& levels) {
  std::string out;
  for (const MazeLevel& level : levels) out.append(level.cells.begin(), level.cells.end());
  return out;
}

std::vector<MazeLevel> decodeMazeFile(std::string_view bytes, const std::string& fileName) {
  if (bytes.size() % MazeLevelBytes != 0)
    throw ToolError(fileName + ": " + std::to_string(bytes.size()) +
                    " bytes is no whole number of 250-byte levels");
  std::vector<MazeLevel> levels(bytes.size() / MazeLevelBytes);
  for (std::size_t n = 0; n < levels.size(); ++n)
    for (std::size_t i = 0; i < MazeLevelBytes; ++i) {
      auto b = static_cast<std::uint8_t>(bytes[n * MazeLevelBytes + i]);
      // Bytes are checked as they are copied; byte index 37 of the second level is reported as
      // level 2 row 2 column 13 (37 / 25 + 1, 37 % 25 + 1).
      if (b > cell::Bonus)
        throw ToolError(fileName + ": level " + std::to_string(n + 1) + " row " +
                        std::to_string(i / MazeCols + 1) + " column " + std::to_string(i % MazeCols + 1) +
                        ": byte " + std::to_string(b) + " is no cell code (0-6)");
      levels[n].cells[i] = b;
    }
  return levels;
}

int mazeStartColumn(const MazeLevel& level) {
  // Each later marker overwrites the column, so the last one in reading order wins; 0 stays when
  // there is none.
  int column = 0;
  for (int r = 1; r <= MazeRows; ++r)
    for (int c = 1; c <= MazeCols; ++c)
      if (level.at(r, c) == cell::Start) column = c;
  return column;
}

std::vector<std::string> checkMazeLevel(const MazeLevel& level) {
  std::vector<std::string> faults;
  auto cellText = [](int r, int c) { return "row " + std::to_string(r) + " column " + std::to_string(c); };
  for (int r = 1; r <= MazeRows; ++r)
    for (int c = 1; c <= MazeCols; ++c)
      if (level.at(r, c) > cell::Bonus)
        faults.push_back("cell codes are 0 to 6: " + cellText(r, c) + " holds " +
                         std::to_string(level.at(r, c)));
  // The later rules compare cells against known codes, so while any code is out of range only the
  // range faults are reported.
  if (!faults.empty()) return faults;

  // The border: the player may leave the board only upwards through row 1 into row 0.
  for (int r = 1; r <= MazeRows; ++r)
    for (int c : {1, MazeCols})
      if (level.at(r, c) != cell::Wall)
        faults.push_back("the border must be closed: " + cellText(r, c) + " is no wall");
  // Row 10 is checked only from column 2 to 24 because its corners were already covered by the
  // side columns.
  for (int c = 2; c < MazeCols; ++c)
    if (level.at(MazeRows, c) != cell::Wall)
      faults.push_back("the border must be closed: " + cellText(MazeRows, c) + " is no wall");

  int start = mazeStartColumn(level);
  if (start == 0) {
    faults.push_back("a start marker is needed (the player starts in row 9 at its column)");
  } else if (level.at(9, start) == cell::Wall) {
    faults.push_back("the player starts in row 9 at the start marker's column " + std::to_string(start) +
                     ", which is a wall");
  }

  bool chaserDot = false;
  for (int c = 10; c <= MazeCols; ++c)
    if (level.at(2, c) == cell::Dot || level.at(2, c) == cell::Start) chaserDot = true;
  if (!chaserDot) faults.push_back("the chaser needs a dot in row 2 at column 10 or further right");

  // The search below needs a start cell it can stand on, so without one only the faults found so
  // far are returned.
  if (start == 0 || level.at(9, start) == cell::Wall) return faults;

  // What the player can reach without blasting walls (doors open on a right answer) while
  // dots are left: row 1 is then closed, so the search only notes that it borders on it.
  std::array<bool, MazeLevelBytes> reached{};
  std::deque<std::pair<int, int>> queue{{9, start}};
  // Row 9 is the player's row, so its flat index is 8 * 25 + start - 1.
  reached[static_cast<std::size_t>(8 * MazeCols + start - 1)] = true;
  bool exitReached = false;
  while (!queue.empty()) {
    auto [r, c] = queue.front();
    queue.pop_front();
    const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
    for (int k = 0; k < 4; ++k) {
      int nr = r + dr[k], nc = c + dc[k];
      // Doors, keys, bombs and bonuses are walked through like dots; only walls and the board's
      // edge stop the search.
      if (nr < 1 || nr > MazeRows || nc < 1 || nc > MazeCols || level.at(nr, nc) == cell::Wall) continue;
      if (nr == 1) {
        exitReached = true;
        continue;
      }
      auto index = static_cast<std::size_t>((nr - 1) * MazeCols + nc - 1);
      if (reached[index]) continue;
      reached[index] = true;
      queue.emplace_back(nr, nc);
    }
  }
  bool exitExists = false;
  for (int c = 2; c < MazeCols; ++c) {
    if (level.at(1, c) != cell::Wall) exitExists = true;
    // Row 1 opens only once every dot is eaten, so a dot there could never be eaten.
    if (level.at(1, c) == cell::Dot || level.at(1, c) == cell::Start)
      faults.push_back("the exit in row 1 must hold no dot (row 1 opens only when every dot is eaten): " +
                       cellText(1, c) + " does");
  }
  if (!exitExists)
    faults.push_back(
        "an exit is needed: a cell in row 1 that is no wall, through which the player reaches row 0");
  else if (!exitReached)
    faults.push_back("the exit in row 1 cannot be reached from the start");
  // Every dot must be eaten before the exit opens (unless a key is held); items may lie behind
  // walls as a reward for a bomb.
  int unreached = 0;
  std::string first;
  for (int r = 1; r <= MazeRows; ++r)
    for (int c = 1; c <= MazeCols; ++c) {
      std::uint8_t v = level.at(r, c);
      if ((v != cell::Dot && v != cell::Start) ||
          reached[static_cast<std::size_t>((r - 1) * MazeCols + c - 1)])
        continue;
      // Start markers are treated as dots. Row 1 is never marked reached, so a dot there is
      // counted here as well as named above; with three unreached dots the message reads "3 are
      // not, the first row R column C".
      if (unreached++ == 0) first = cellText(r, c);
    }
  if (unreached > 0)
    faults.push_back(
        "every dot must be reachable from the start without blasting a wall: " + std::to_string(unreached) +
        (unreached == 1 ? " is not, " : " are not, the first ") + first);
  return faults;
}

EgaPicture mazePicture(const MazeLevel& level, const GlyphSet& glyphs) {
  constexpr int border = 8;
  // The picture is 25 * 16 + 16 = 416 by 10 * 14 + 16 = 156 pixels; the second fill leaves a
  // 2-pixel band of colour 7 around a colour-0 frame that is 2 pixels wider than the board on each
  // side.
  EgaPicture picture(MazeCols * 16 + 2 * border, MazeRows * 14 + 2 * border, 0);
  picture.fill(0, 0, picture.width(), picture.height(), 7);
  picture.fill(border - 2, border - 2, MazeCols * 16 + 4, MazeRows * 14 + 4, 0);
  int start = mazeStartColumn(level);
  for (int r = 1; r <= MazeRows; ++r)
    for (int c = 1; c <= MazeCols; ++c) {
      // Each cell is drawn as two glyphs side by side, code and code + 1, with code = 2 * cell +
      // 83: a wall (2) uses 87 and 88, a start marker (1) would give 85 and is drawn with the
      // dot's 83 and 84, and the bonus (6) gives 95 and is moved to 45 and 46.
      int code = 2 * level.at(r, c) + 83;
      if (code == 85) code = 83;  // the start marker is drawn as a dot
      if (code == 95) code = 45;  // the bonus has its own images
      int x = border + (c - 1) * 16, y = border + (r - 1) * 14;
      putGlyph(picture, glyphOrBlank(glyphs, code), x, y);
      putGlyph(picture, glyphOrBlank(glyphs, code + 1), x + 8, y);
      // The player stands centred on its start cell, covering the cell's middle.
      if (r == 9 && c == start) putGlyph(picture, glyphOrBlank(glyphs, 97), x + 4, y);
    }
  return picture;
}

}  // namespace glossomat::tools
