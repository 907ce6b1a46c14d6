// TextScreen: the 80x25 text screen the programs draw on. Cells hold a CP437
// byte and a colour pair; drawing follows the text-mode rules the programs were
// written for (COLOR f,b, LOCATE, PRINT that never scrolls). Backends only
// present it; the logic never sees a terminal.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vnt {

inline constexpr int screenRows = 25;
inline constexpr int screenCols = 80;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;  // 0-15, +16 when blinking
  std::uint8_t bg = 0;  // 0-7 (text mode shows background 8-15 as 0-7)
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  TextScreen() { clear(); }

  // COLOR f,b. A foreground of 16-31 is the same colour blinking; a background
  // above 7 shows as its low three bits, as on the text-mode hardware.
  void color(int fg, int bg);
  void colorFg(int fg);  // COLOR f (background unchanged)
  int fg() const { return fg_; }
  int bg() const { return bg_; }

  // LOCATE row, col (1-based). Out-of-range values are clamped.
  void locate(int row, int col);
  int cursorRow() const { return row_; }
  int cursorCol() const { return col_; }
  void showCursor(bool on) { cursorVisible_ = on; }
  bool cursorVisible() const { return cursorVisible_; }

  // PRINT text; (CP437 bytes) at the cursor in the current colour. Text that
  // runs past column 80 is cut there (the cursor stays on column 80 and the
  // next PRINT writes nothing until a LOCATE or a line end); the screen never
  // scrolls.
  void print(std::string_view text);
  // Convenience: LOCATE row,col then PRINT text.
  void printAt(int row, int col, std::string_view text);
  // PRINT with a line end: the cursor moves to column 1 of the next row.
  void newLine();

  // CLS: every cell a blank in the current colour, cursor home.
  void clear();

  const Cell& at(int row, int col) const { return cells_[index(row, col)]; }
  void set(int row, int col, Cell c) { cells_[index(row, col)] = c; }
  // Row text as CP437 bytes (80 characters).
  std::string rowText(int row) const;
  // The same cells and cursor (what a user sees; the current colour aside).
  bool sameView(const TextScreen& o) const {
    return cells_ == o.cells_ && row_ == o.row_ && col_ == o.col_ && cursorVisible_ == o.cursorVisible_;
  }

 private:
  static int index(int row, int col) { return (row - 1) * screenCols + (col - 1); }
  std::array<Cell, screenRows * screenCols> cells_{};
  int fg_ = 7, bg_ = 0;
  int row_ = 1, col_ = 1;
  bool pastEnd_ = false;  // the last cell was written; further text is dropped
  bool cursorVisible_ = true;
};

}  // namespace vnt
