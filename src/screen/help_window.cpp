// HELP.VNT: its help sections go into the help text store (up to the line
// holding "@BEGIN"), its later lines become the status lines of the menu
// items. The help window shows an item's section in the dialog window.
#include "screen/help_window.h"

#include "advisor/advisor.h"
#include "advisor/error_handler.h"
#include "advisor/primitives.h"
#include "platform/basic_text.h"
#include "platform/dos_files.h"

namespace vnt {

namespace {

bool contains(std::string_view line, std::string_view what) {
  return line.find(what) != std::string_view::npos;
}

// Sections of items above 22 lie after this line, which spares a long walk.
constexpr int laterSectionsStart = 241;

}  // namespace

void loadHelpLines(Advisor& a, const std::vector<std::string>& lines) {
  a.helpText.clear();
  for (int n = 1; n <= 46; ++n) a.itemStatus[n].clear();
  std::size_t next = 0;
  bool begun = false;
  for (int stored = 1; next < lines.size(); ++stored) {
    // More help lines than the store holds is as fatal as a missing file.
    if (stored > a.helpText.lastIndex())
      throw DosError(err::fileNotFound, "help text longer than the help store");
    const std::string& line = lines[next++];
    a.helpText.set(stored, line);
    if (contains(line, "@BEGIN")) {
      begun = true;
      break;
    }
  }
  if (!begun) throw DosError(err::inputPastEnd, "help file without @BEGIN");
  for (; next < lines.size(); ++next) {
    const std::string& line = lines[next];
    const std::optional<long> item =
        wholeValue(std::string_view(line).substr(0, std::min<std::size_t>(2, line.size())), 1, 46);
    // Only the 46 items have a status line; other numbers are ignored.
    if (!item) continue;
    a.itemStatus[*item] = fitWidth(line, 81).substr(2);
  }
}

void loadHelpFile(Advisor& a) {
  a.run.stepCode = step::helpRead;
  a.run.lastFileName = "HELP.VNT";
  try {
    loadHelpLines(a, a.platform.files->readLines("HELP.VNT"));
    a.run.stepCode = step::none;
  } catch (const DosError& e) {
    handleError(a, e.code());
  }
}

void showItemHelp(Advisor& a, int itemNumber) {
  drawEscBar(a);
  drawDialogWindow(a, DialogMode::help);
  a.colorC(16, 7);
  a.at(18, 49, "\x10");
  a.colorC(0, 7);
  a.screen.print(" ...Seeking help...");

  bool found = false;
  for (int i = itemNumber > 22 ? laterSectionsStart : 1; i <= a.helpText.lastIndex(); ++i) {
    const std::string& line = a.helpText[i];
    if (line.rfind("@H", 0) != 0) continue;
    if (basicVal(std::string_view(line).substr(2, 3)) != itemNumber) continue;
    for (int k = 1; k <= 10; ++k) {
      std::string text = a.helpText[i + k];
      if (contains(text, "@STATE")) text = fitWidth("is " + a.run.stateName + "....", 29);
      a.document.set(k, text);
    }
    found = true;
    break;
  }
  if (!found) {
    static const char* const notice[10] = {
        "", "  No help has been written", "  for this menu item yet.", "",
        "  Press F1 on another item", "  or see the USER manual", "  in the MAIN menu.", "", "", ""};
    for (int k = 1; k <= 10; ++k) a.document.set(k, notice[k - 1]);
  }

  showDialogLines(a, 10);
  a.at(18, 46, "    <CONTINUE WHEN READY>    ");
  a.waitKey();
  clearDialogText(a);
  eraseDialogWindow(a);
  drawStatusAndKeys(a, itemNumber);
}

}  // namespace vnt
