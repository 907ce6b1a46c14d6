// The business profile interview (the DATA command) and the first-run
// introduction that leads a new user into it.
#pragma once
#include "advisor/menu_return.h"

namespace vnt {

struct Advisor;

// The DATA command; the dialog window is drawn and commandCode is "DATA".
// Left with Esc, the answers are thrown away (the stored profile is read
// again) and the menu continues without a repaint (MenuReturn::dialog). A
// completed interview saves the profile and shows the start-up checklist;
// the return then is the viewer's (MenuReturn::keep). Esc at the inventory
// check leaves as the viewer does: at the first run the start-up resumes.
MenuReturn runProfileInterview(Advisor& a);

// The first start without a completed profile: the introduction, then the
// interview, again and again until the interview is not left with Esc.
// Returns only when the start-up is to go on (normally the viewer's exit
// path resumes it and nothing comes back here).
void firstRunIntroduction(Advisor& a);

}  // namespace vnt
