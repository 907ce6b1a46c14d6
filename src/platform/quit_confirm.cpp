// The Ctrl-C question: a three-row box in the middle of the screen, the
// cells under it kept and put back when the answer is no.
#include "platform/quit_confirm.h"

#include <vector>

namespace vnt {
namespace {

constexpr int kTop = 11, kLeft = 28, kRows = 3;
const std::string kQuestion = " END VENTORA NOW? [Y/N] ";

struct SavedScreen {
  std::vector<Cell> cells;
  int row, col, fg, bg;
  bool cursor;
};

SavedScreen keep(const TextScreen& s) {
  SavedScreen saved{{}, s.cursorRow(), s.cursorCol(), s.fg(), s.bg(), s.cursorVisible()};
  for (int r = kTop; r < kTop + kRows; ++r)
    for (int c = kLeft; c < kLeft + static_cast<int>(kQuestion.size()) + 2; ++c) saved.cells.push_back(s.at(r, c));
  return saved;
}

void putBack(TextScreen& s, const SavedScreen& saved) {
  std::size_t i = 0;
  for (int r = kTop; r < kTop + kRows; ++r)
    for (int c = kLeft; c < kLeft + static_cast<int>(kQuestion.size()) + 2; ++c) s.set(r, c, saved.cells[i++]);
  s.color(saved.fg, saved.bg);
  s.locate(saved.row, saved.col);
  s.showCursor(saved.cursor);
}

void drawBox(TextScreen& s, bool colour) {
  if (colour)
    s.color(15, 4);
  else
    s.color(0, 7);
  const std::string rule(kQuestion.size(), '\xCD');
  s.printAt(kTop, kLeft, "\xC9" + rule + "\xBB");
  s.printAt(kTop + 1, kLeft, "\xBA" + kQuestion + "\xBA");
  s.printAt(kTop + 2, kLeft, "\xC8" + rule + "\xBC");
  s.locate(kTop + 1, kLeft + static_cast<int>(kQuestion.size()) - 1);
}

}  // namespace

std::string QuitConfirmKeyboard::waitKey() {
  for (;;) {
    std::string k = inner_.waitKey();
    if (k.size() != 1 || k[0] != ctrlC || open_) return k;
    ask();
  }
}

std::string QuitConfirmKeyboard::pollKey() {
  std::string k = inner_.pollKey();
  if (k.size() != 1 || k[0] != ctrlC || open_) return k;
  ask();
  return "";
}

void QuitConfirmKeyboard::ask() {
  TextScreen& s = platform_.screen;
  const SavedScreen saved = keep(s);
  open_ = true;
  if (asking_) asking_(true);
  const QuitHooks& hooks = platform_.quit;
  drawBox(s, !hooks.colour || hooks.colour());
  for (;;) {
    std::string k = inner_.waitKey();
    if (k == "Y" || k == "y") {
      // What the program keeps on the way out (the advisor's configuration,
      // once its start-up is done); nothing else is written.
      if (hooks.beforeQuit) hooks.beforeQuit();
      throw QuitRequested{};
    }
    if (k == "N" || k == "n" || k == "\x1b") break;
    if (k.size() != 1 || k[0] != ctrlC) platform_.beep(450, 2);
  }
  open_ = false;
  if (asking_) asking_(false);
  putBack(s, saved);
  platform_.present();
}

}  // namespace vnt
