// The start-up checklist in the advisor: built from the profile and the
// state into the document line store and shown in the text viewing window.
#pragma once
#include "advisor/menu_return.h"

namespace vnt {

struct Advisor;

// Builds the checklist and shows it (the window frame is drawn already).
// Returns when the user leaves the window to the menu.
MenuReturn buildStartupChecklist(Advisor& a);

// Only builds it into the store: documentKind "CHEK", lastLine, documentStart
// and documentEnd set; the window position is left to the viewer (it holds
// the line a followed reference came from). The viewer's way back from a
// topic opened on a checklist line comes here through Advisor::hooks.rebuildChecklist.
void placeStartupChecklist(Advisor& a);

}  // namespace vnt
