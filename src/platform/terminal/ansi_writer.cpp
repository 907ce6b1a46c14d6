// AnsiWriter: the cell diff and its ANSI encoding. Frames position with CUP
// (or CHA within a row, or by re-sending a few unchanged glyphs when that is
// shorter) and send an SGR only for the fields that differ from the last one.
#include "platform/terminal/ansi_writer.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/cp437.h"

namespace vnt {
namespace {

// The VGA text-mode palette, in BIOS colour order.
constexpr std::array<std::array<int, 3>, 16> kVgaRgb = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// BIOS colours number blue as bit 0 and red as bit 2; ANSI the other way round.
int ansiOf(int bios) { return ((bios & 1) << 2) | (bios & 2) | ((bios & 4) >> 2); }

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

const std::array<char, 256>& asciiTable() {
  static const std::array<char, 256> table = [] {
    std::array<char, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = cp437::toAscii(static_cast<std::uint8_t>(i));
    return t;
  }();
  return table;
}

}  // namespace

TerminalCaps chooseCaps(std::string_view colorterm, std::string_view asciiSetting,
                        std::string_view blinkSetting, bool glyphsOneColumn) {
  TerminalCaps caps;
  caps.truecolor = equalsIgnoreCase(colorterm, "truecolor") || equalsIgnoreCase(colorterm, "24bit");
  if (asciiSetting == "1")
    caps.asciiBoxes = true;
  else if (asciiSetting == "0")
    caps.asciiBoxes = false;
  else
    caps.asciiBoxes = !glyphsOneColumn;
  caps.nativeBlink = equalsIgnoreCase(blinkSetting, "native");
  return caps;
}

std::string smallTerminalNotice(int cols, int rows, std::string_view question) {
  // Three phrases, each kept on a line of its own when it fits, and word-
  // wrapped when the terminal is narrower still.
  std::string size = std::to_string(cols) + " x " + std::to_string(rows);
  std::vector<std::string> phrases = {"VENTORA needs a terminal of at least 80 x 25 characters;",
                                      "this one is " + size + ".", "Please enlarge the window."};
  if (!question.empty()) phrases.emplace_back(question);
  std::size_t width = static_cast<std::size_t>(std::max(cols, 1));
  std::vector<std::string> lines;
  for (const std::string& phrase : phrases) {
    std::string line;
    std::size_t start = 0;
    while (start < phrase.size()) {
      std::size_t end = phrase.find(' ', start);
      if (end == std::string::npos) end = phrase.size();
      std::string word = phrase.substr(start, end - start);
      start = end + 1;
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(line);
  }
  std::string out = "\x1b[0m\x1b[2J\x1b[?25l";
  int top = std::max(1, (rows - static_cast<int>(lines.size())) / 2 + 1);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int row = top + static_cast<int>(i);
    if (row > rows) break;
    std::string text = lines[i].substr(0, width);
    int col = std::max(1, (cols - static_cast<int>(text.size())) / 2 + 1);
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H" + text;
  }
  return out;
}

AnsiWriter::AnsiWriter(TerminalCaps caps) : caps_(caps) {}

void AnsiWriter::invalidate() { valid_ = false; }

std::string_view AnsiWriter::glyph(std::uint8_t ch) const {
  if (ch >= 0x20 && ch < 0x7F) return cp437::toUtf8(ch);
  if (caps_.asciiBoxes) return {&asciiTable()[ch], 1};
  return cp437::toUtf8(ch);
}

inline AnsiWriter::Face AnsiWriter::faceOf(const Cell& cell, bool blinkOn) const {
  Face f;
  f.ch = cell.ch;
  f.fg = static_cast<std::uint8_t>(cell.fg & 15);
  f.bg = static_cast<std::uint8_t>(cell.bg & 7);
  bool blinking = (cell.fg & 16) != 0;
  // Emulated blinking: in the off phase the glyph disappears and only the
  // background shows, as on the PC (not the faint or bold variants many
  // terminals substitute for SGR 5).
  if (blinking && !caps_.nativeBlink && !blinkOn) f.ch = ' ';
  if (f.ch == 0x00 || f.ch == ' ' || f.ch == 0xFF) {
    f.ch = ' ';
    f.fg = anyFg;
    blinking = false;
  }
  f.blink = blinking && caps_.nativeBlink ? 1 : 0;
  return f;
}

bool AnsiWriter::fitsCurrentSgr(const Face& f) const {
  if (f.bg != curBg_) return false;
  if (f.fg != anyFg && f.fg != curFg_) return false;
  if (caps_.nativeBlink && int{f.blink} != curBlink_) return false;
  return true;
}

void AnsiWriter::moveTo(std::string& out, int row, int col) {
  if (curRow_ == row && curCol_ == col) return;
  if (curRow_ == row && curCol_ > 0 && col > curCol_) {
    // A short hop over unchanged cells: re-sending them can be shorter than
    // a positioning sequence, when their colours need no SGR.
    std::size_t chaLength = 3 + std::to_string(col).size();
    std::size_t fillLength = 0;
    bool fits = true;
    for (int c = curCol_; c < col && fits; ++c) {
      const Face& f = shown_[(row - 1) * screenCols + (c - 1)];
      fits = fitsCurrentSgr(f);
      fillLength += glyph(f.ch).size();
    }
    if (fits && fillLength < chaLength) {
      for (int c = curCol_; c < col; ++c) out += glyph(shown_[(row - 1) * screenCols + (c - 1)].ch);
      curCol_ = col;
      return;
    }
  }
  out += "\x1b[";
  if (curRow_ == row) {
    if (col != 1) appendNumber(out, col);
    out += 'G';
  } else if (row == 1 && col == 1) {
    out += 'H';
  } else {
    appendNumber(out, row);
    if (col != 1) {
      out += ';';
      appendNumber(out, col);
    }
    out += 'H';
  }
  curRow_ = row;
  curCol_ = col;
}

void AnsiWriter::appendColor(std::string& out, bool background, int color) const {
  if (caps_.truecolor) {
    out += background ? "48;2;" : "38;2;";
    const auto& rgb = kVgaRgb[color];
    appendNumber(out, rgb[0]);
    out += ';';
    appendNumber(out, rgb[1]);
    out += ';';
    appendNumber(out, rgb[2]);
  } else if (background) {
    appendNumber(out, 40 + ansiOf(color & 7));
  } else {
    appendNumber(out, (color & 8 ? 90 : 30) + ansiOf(color & 7));
  }
}

void AnsiWriter::writeFace(std::string& out, const Face& f, int row, int col) {
  moveTo(out, row, col);
  std::string sgr;
  auto field = [&sgr] {
    if (!sgr.empty()) sgr += ';';
  };
  if (f.fg != anyFg && f.fg != curFg_) {
    field();
    appendColor(sgr, false, f.fg);
    curFg_ = f.fg;
  }
  if (f.bg != curBg_) {
    field();
    appendColor(sgr, true, f.bg);
    curBg_ = f.bg;
  }
  if (caps_.nativeBlink && int{f.blink} != curBlink_) {
    field();
    sgr += f.blink ? "5" : "25";
    curBlink_ = f.blink;
  }
  if (!sgr.empty()) {
    out += "\x1b[";
    out += sgr;
    out += 'm';
  }
  out += glyph(f.ch);
  // With autowrap off the cursor stays on the last column after writing
  // there, but terminals disagree on the details; position afresh.
  if (col < screenCols) {
    curCol_ = col + 1;
  } else {
    curRow_ = -1;
    curCol_ = -1;
  }
}

std::string AnsiWriter::frame(const TextScreen& screen, bool blinkOn) {
  std::string out;
  bool full = !valid_;
  if (full) {
    // SGR 0 and a clear put the terminal into a known state; the clear also
    // wipes whatever a larger terminal shows beyond the 80x25 area.
    out.reserve(screenRows * screenCols * 4);
    out += "\x1b[0m\x1b[2J";
    curFg_ = curBg_ = -1;
    curBlink_ = 0;
    curRow_ = curCol_ = -1;
    cursorShown_ = -1;
  }
  int blinking = 0;
  for (int row = 1; row <= screenRows; ++row) {
    for (int col = 1; col <= screenCols; ++col) {
      std::size_t i = static_cast<std::size_t>((row - 1) * screenCols + (col - 1));
      const Cell& cell = screen.at(row, col);
      blinking |= cell.fg & 16;
      Face f = faceOf(cell, blinkOn);
      if (!full && f == shown_[i]) continue;
      writeFace(out, f, row, col);
      shown_[i] = f;
    }
  }
  valid_ = true;
  shownBlinking_ = blinking != 0;
  if (screen.cursorVisible()) {
    moveTo(out, screen.cursorRow(), screen.cursorCol());
    if (cursorShown_ != 1) out += "\x1b[?25h";
    cursorShown_ = 1;
  } else if (cursorShown_ != 0) {
    out += "\x1b[?25l";
    cursorShown_ = 0;
  }
  return out;
}

}  // namespace vnt
