// The text viewing window: opens the topics of a reference list or shows the
// document another part has placed in the store, scrolls it 13 lines at a
// time, follows references and in-text links and comes back, and offers the
// file-action menu (print, save, exit). The exit path is a loop, not a
// chain of calls.
#pragma once
#include "advisor/menu_return.h"

namespace vnt {

struct Advisor;

// The reference list stands in store line doc.windowBottom (a menu command
// writes it into line 1 and sets windowBottom to 1). Draws the window, loads
// and shows the topics; returns when the user leaves to the menu.
MenuReturn openTopics(Advisor& a);
// Shows the document that stands in the store (lastLine, documentStart and
// documentEnd set); the window frame is drawn already. A worksheet
// (documentKind "EDIT") is only finished (end line and wall) and the call
// returns at once.
MenuReturn viewDocument(Advisor& a);
// The last step of the exit path: the first run goes on with the start-up
// (this does not return), otherwise the menu comes back with a full repaint.
// The return fields are cleared either way.
MenuReturn leaveToMenu(Advisor& a);
// The file-action menu box and its texts.
void showFileActionMenu(Advisor& a);

}  // namespace vnt
