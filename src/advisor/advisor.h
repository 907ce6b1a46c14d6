// Advisor: everything the advisor's parts share for one run: the platform
// services, the run state, the menu state, the shared stores and the profile.
// Made once in main and passed by reference.
#pragma once
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "advisor/business_profile.h"
#include "advisor/document_state.h"
#include "advisor/run_state.h"
#include "platform/services.h"

namespace vnt {

// Thrown to end the program from anywhere; main restores the terminal and
// exits with `status`.
struct ProgramEnd {
  int status = 0;
};

struct Advisor;

// What a part asks of a part above it, supplied by that part (the start-up
// wires them at start; the checklist sets its own when it is built). An
// empty hook means the part is not present and the step is skipped.
struct AdvisorHooks {
  // The file-action menu's P and S on the document in the store.
  std::function<void(Advisor&)> printDocument;
  std::function<void(Advisor&)> saveDocument;
  // The first run's way on after the first checklist is left: help file,
  // screen setting, main menu. Does not return.
  std::function<void(Advisor&)> resumeStartup;
  // Rebuilds and shows the start-up checklist (leaving a topic opened from
  // one of its lines).
  std::function<void(Advisor&)> rebuildChecklist;
};

struct Advisor {
  explicit Advisor(Platform& p) : platform(p), screen(p.screen) {}
  Platform& platform;
  TextScreen& screen;
  RunState run;
  MenuState menu;
  BusinessProfile profile;
  DocumentState doc;

  LineStore menuItems{50};
  LineStore document{1650};
  LineStore helpText{520};
  std::string itemStatus[47];  // status line of items 1-46 (79 characters)
  std::string keyBuffer;       // the field being typed (at most 70 characters)
  bool printFailed = false;    // set by the error handler for a failed print line
  AdvisorHooks hooks;

  // COLOR f,b always; colorC only in colour mode (the steps marked "colour").
  void color(int fg, int bg) { screen.color(fg, bg); }
  void colorC(int fg, int bg) {
    if (run.colour()) screen.color(fg, bg);
  }
  void at(int row, int col, std::string_view text) { screen.printAt(row, col, text); }
  // The same, cut after column lastCol: a text of varying length (a file
  // name, a path) never runs over the frame of the box it is shown in.
  void atWithin(int row, int col, std::string_view text, int lastCol) {
    screen.printAt(row, col, text.substr(0, static_cast<std::size_t>(std::max(0, lastCol - col + 1))));
  }
  // Lines of text one below the other, from (firstRow, col).
  void rows(int firstRow, int col, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) screen.printAt(firstRow++, col, line);
  }
  void present() { platform.present(); }
  std::string waitKey() { return platform.waitKey(); }
  std::string pollKey() { return platform.pollKey(); }
  void wait(double seconds) { platform.wait(seconds); }
  void beep(int hz, int ticks) { platform.beep(hz, ticks); }
  // Free bytes of the text storage: the capacity less what the stores hold.
  long freeMemory() const {
    return platform.textCapacity - document.bytesUsed() - helpText.bytesUsed();
  }
  // The document line store reset of each full main-menu paint: lines 1-10
  // become 71 blanks, 11-1550 empty, 1551-1650 are kept.
  void resetDocumentStore();
};

}  // namespace vnt
