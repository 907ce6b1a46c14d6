// The checklist handed to the document line store and the viewer.
#include "profile/startup_checklist.h"

#include "advisor/advisor.h"
#include "profile/checklist_builder.h"
#include "topics/text_viewer.h"

namespace vnt {

void placeStartupChecklist(Advisor& a) {
  a.run.documentKind = "CHEK";
  a.color(0, 7);
  a.resetDocumentStore();
  const Checklist checklist = writeChecklist(a.profile, a.run.stateName, a.run.stateCode);
  const std::vector<std::string> lines = formatChecklist(checklist);
  for (int k = 1; k < static_cast<int>(lines.size()); ++k) a.document.set(k, lines[static_cast<std::size_t>(k)]);
  DocumentState& d = a.doc;
  d.lastLine = checklist.endMarkerLine + 1;
  d.documentStart = 11;  // printing and saving begin with the title on line 12
  d.documentEnd = checklist.endMarkerLine + 1;
  d.sourceList.clear();
}

MenuReturn buildStartupChecklist(Advisor& a) {
  a.hooks.rebuildChecklist = placeStartupChecklist;
  placeStartupChecklist(a);
  return viewDocument(a);
}

}  // namespace vnt
