// QuitConfirmKeyboard: Ctrl-C, read anywhere in a program, asks "END VENTORA
// NOW? [Y/N]" in a small box over the screen. Y ends the run (QuitRequested,
// which the host session turns into exit status 0 with the terminal
// restored); N or Esc puts the screen back cell for cell and the program goes
// on exactly where it was, as if no key had been pressed.
#pragma once
#include <functional>
#include <string>

#include "platform/services.h"

namespace vnt {

// Thrown by a key read when the user confirmed the end of the program.
struct QuitRequested {};

inline constexpr char ctrlC = 3;

// The exit status of one of our programs that the advisor started (a tax
// module, the restarted advisor) when the user ends it with Ctrl-C and Y:
// the question said "END VENTORA NOW?", so the advisor ends as well. The
// launcher tells such a child by VENTORA_QUIT_ENDS_PARENT=1.
inline constexpr int endedByQuitKeyStatus = 4;

class QuitConfirmKeyboard final : public Keyboard {
 public:
  // `asking` (may be empty) is told while the question is open, so a backend
  // can let its answer through (the too-small terminal notice).
  QuitConfirmKeyboard(Keyboard& inner, Platform& platform, std::function<void(bool)> asking = {})
      : inner_(inner), platform_(platform), asking_(std::move(asking)) {}

  std::string waitKey() override;
  std::string pollKey() override;
  void discardTypeahead(int limit) override { inner_.discardTypeahead(limit); }

 private:
  // The question; returns only for N or Esc (the screen restored).
  void ask();

  Keyboard& inner_;
  Platform& platform_;
  std::function<void(bool)> asking_;
  bool open_ = false;
};

}  // namespace vnt
