// The topic index: the entry list built for the user's state (shared with the
// key-word search) and the INDX browser, a ten-line list in the dialog window
// scrolled past a fixed selection line.
#pragma once
#include <string>
#include <vector>

#include "advisor/menu_return.h"

namespace vnt {

struct Advisor;

enum class EntryMode { index, keyWords };

// The entry list for a state, line 1 first: the index lines, and for the
// key-word mode the key-word entries after them. Rows of other states are
// left out, tags removed and "@STATE" replaced by the state's name.
std::vector<std::string> entryLines(EntryMode mode, const std::string& stateName, const std::string& stateCode);
// Fills the document line store from line 1 and sets scrollLimit (the last
// entry for the index, the last line for the key words). Returns the number
// of lines.
int buildEntryList(Advisor& a, EntryMode mode);

// The INDX command; the dialog window is drawn. Returns dialog on Esc, or
// what the viewer returns once an entry was opened.
MenuReturn browseIndex(Advisor& a);

// Rows 8-23, columns 1-39 in the background fill: the menu box is gone.
void clearMenuBoxArea(Advisor& a);

}  // namespace vnt
