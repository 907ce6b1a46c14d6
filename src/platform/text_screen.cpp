// TextScreen: the text-mode drawing rules (COLOR, LOCATE, PRINT, CLS) on the
// 80x25 cell array. PRINT here never wraps or scrolls: the programs place every line
// themselves and rely on the bottom rows staying where they drew them.
#include "platform/text_screen.h"

#include <algorithm>

namespace vnt {
namespace {

// Colour numbers wrap the way the attribute bits do: five bits of foreground
// (colour plus blink), three bits of background.
int wrap(int value, int modulus) { return ((value % modulus) + modulus) % modulus; }

}  // namespace

void TextScreen::color(int fg, int bg) {
  fg_ = wrap(fg, 32);
  bg_ = wrap(bg, 8);
}

void TextScreen::colorFg(int fg) { fg_ = wrap(fg, 32); }

void TextScreen::locate(int row, int col) {
  row_ = std::clamp(row, 1, screenRows);
  col_ = std::clamp(col, 1, screenCols);
  pastEnd_ = false;
}

void TextScreen::print(std::string_view text) {
  for (char c : text) {
    if (pastEnd_) return;
    cells_[index(row_, col_)] = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(fg_),
                                     static_cast<std::uint8_t>(bg_)};
    if (col_ < screenCols) {
      ++col_;
    } else {
      // Column 80 is written; the rest of the text is dropped rather than
      // wrapped onto the next row (where it would overwrite whatever the
      // row shows) or scrolling the screen up.
      pastEnd_ = true;
    }
  }
}

void TextScreen::printAt(int row, int col, std::string_view text) {
  locate(row, col);
  print(text);
}

void TextScreen::newLine() {
  row_ = std::min(row_ + 1, screenRows);
  col_ = 1;
  pastEnd_ = false;
}

void TextScreen::clear() {
  cells_.fill(Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  row_ = 1;
  col_ = 1;
  pastEnd_ = false;
}

std::string TextScreen::rowText(int row) const {
  std::string text(screenCols, ' ');
  for (int col = 1; col <= screenCols; ++col) text[col - 1] = static_cast<char>(at(row, col).ch);
  return text;
}

}  // namespace vnt
