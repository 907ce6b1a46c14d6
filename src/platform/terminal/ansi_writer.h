// AnsiWriter: turns the 80x25 text screen into the bytes a terminal needs,
// sending only the cells that changed since the last frame and only the SGR
// fields that changed, in one buffer per frame.
#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_screen.h"

namespace vnt {

struct TerminalCaps {
  bool truecolor = false;   // exact VGA colours
  bool asciiBoxes = false;  // box characters are not one column wide here
  bool nativeBlink = false; // send SGR 5 instead of emulating blink
};

// The capabilities from the environment's words: COLORTERM, VENTORA_ASCII
// ("1" forces the ASCII stand-ins, "0" forbids them), VENTORA_BLINK ("native"
// sends SGR 5), and whether every CP437 glyph measured one column wide.
TerminalCaps chooseCaps(std::string_view colorterm, std::string_view asciiSetting,
                        std::string_view blinkSetting, bool glyphsOneColumn);

// The bytes that show, on a terminal of cols x rows that is too small for the
// screen, a centred notice asking for a larger window (in place of the screen);
// a question the program has open (Ctrl-C's) is shown below it.
std::string smallTerminalNotice(int cols, int rows, std::string_view question = {});

class AnsiWriter {
 public:
  explicit AnsiWriter(TerminalCaps caps);
  // Bytes that bring the terminal from the last frame to `screen`. blinkOn is
  // the phase of emulated blinking (blinking cells show blank when false).
  std::string frame(const TextScreen& screen, bool blinkOn);
  // Forget what the terminal shows (after a resize, a child program...): the
  // next frame clears the terminal and redraws every cell.
  void invalidate();
  const TerminalCaps& caps() const { return caps_; }
  // Whether the last frame held blinking cells (their phase needs frames).
  bool shownBlinking() const { return shownBlinking_; }

 private:
  // A cell as the terminal shows it. Blanks show no foreground, so their
  // foreground is "any": a blank never forces a colour change of its own.
  struct alignas(4) Face {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 0;  // 0-15, or anyFg
    std::uint8_t bg = 0;
    std::uint8_t blink = 0;  // only with native blinking
    // Compared as one word: the diff runs over all 2000 cells every frame.
    bool operator==(const Face& o) const { return std::bit_cast<std::uint32_t>(*this) == std::bit_cast<std::uint32_t>(o); }
  };
  static constexpr std::uint8_t anyFg = 0xFF;

  Face faceOf(const Cell& cell, bool blinkOn) const;
  bool fitsCurrentSgr(const Face& f) const;
  void moveTo(std::string& out, int row, int col);
  void writeFace(std::string& out, const Face& f, int row, int col);
  void appendColor(std::string& out, bool background, int color) const;
  std::string_view glyph(std::uint8_t ch) const;

  TerminalCaps caps_;
  std::array<Face, screenRows * screenCols> shown_{};
  bool valid_ = false;
  // The terminal's state as the frames so far left it (-1: unknown).
  int curRow_ = -1, curCol_ = -1;
  int curFg_ = -1, curBg_ = -1, curBlink_ = -1;
  int cursorShown_ = -1;
  bool shownBlinking_ = false;
};

}  // namespace vnt
