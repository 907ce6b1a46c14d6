// AdvisorActions: what the main menu hands to the rest of the advisor. The
// menu knows only this interface; here each command is wired to its part,
// and so are the hooks of the shared context.
#pragma once
#include "documents/worksheet_editor.h"
#include "screen/main_menu.h"

namespace vnt {

class AdvisorActions final : public MenuActions {
 public:
  [[noreturn]] void quit(Advisor& a) override;
  void reconfigure(Advisor& a) override;
  void dosWindow(Advisor& a) override;
  void taxModule(Advisor& a, char yearDigit) override;
  void expert(Advisor& a) override;
  MenuReturn openTopics(Advisor& a, const std::string& referenceList) override;
  MenuReturn runItem(Advisor& a, int itemNumber) override;

 private:
  // The worksheet editor's Ins mode lasts for the whole run.
  EditorState worksheetEditor_;
};

// Fills in the hooks by which lower parts reach higher ones: the viewer's
// print and save, and the first run's way on to the main menu.
void wireAdvisorHooks(Advisor& a);

}  // namespace vnt
