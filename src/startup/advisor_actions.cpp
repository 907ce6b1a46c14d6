// The main menu's commands wired to the parts that carry them out.
#include "startup/advisor_actions.h"

#include "advisor/advisor.h"
#include "documents/print_export.h"
#include "documents/worksheet_command.h"
#include "profile/profile_interview.h"
#include "profile/startup_checklist.h"
#include "selftest/self_test.h"
#include "startup/configuration.h"
#include "startup/programs.h"
#include "startup/startup.h"
#include "topics/keyword_search.h"
#include "topics/text_viewer.h"
#include "topics/topic_index.h"

namespace vnt {

void wireAdvisorHooks(Advisor& a) {
  a.hooks.printDocument = printDocument;
  a.hooks.saveDocument = saveDocumentAsText;
  a.hooks.resumeStartup = resumeStartupAfterFirstRun;
}

void AdvisorActions::quit(Advisor& a) { quitAdvisor(a); }
void AdvisorActions::reconfigure(Advisor& a) { vnt::reconfigure(a); }
void AdvisorActions::dosWindow(Advisor& a) { openDosWindow(a); }
void AdvisorActions::taxModule(Advisor& a, char yearDigit) { startTaxModule(a, yearDigit); }
void AdvisorActions::expert(Advisor& a) { startExpert(a); }

MenuReturn AdvisorActions::openTopics(Advisor& a, const std::string& referenceList) {
  a.document.set(1, referenceList);
  a.doc.windowBottom = 1;
  a.run.documentKind.clear();
  return vnt::openTopics(a);
}

MenuReturn AdvisorActions::runItem(Advisor& a, int itemNumber) {
  switch (itemNumber) {
    case 2:
      return runProfileInterview(a);
    case 3:
      return browseIndex(a);
    case 4:
      return searchKeyWord(a);
    case 6:
      return runSelfTest(a);
    case 12:
    case 13:
    case 14:
      return openWorksheet(a, worksheetEditor_);
    case 42:
      return buildStartupChecklist(a);
    default:
      return MenuReturn::none;
  }
}

}  // namespace vnt
