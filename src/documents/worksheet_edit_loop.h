// The worksheet editor on the screen: the window loop with its line
// operations, the one-line edit field, the F2 undo dialog, the mode and undo
// indicators and the memory status of row 25.
#pragma once
#include "documents/worksheet_editor.h"

namespace vnt {

struct Advisor;

// Runs the editor on the worksheet in the store until Esc. Returns whether
// the worksheet was changed (an edit, insertion, deletion or undo).
bool editWorksheet(Advisor& a, EditorState& editor);

// Row 25: the undo indicator (columns 1-11) and the memory status (12-78).
void showUndoIndicator(Advisor& a, const UndoSlot& undo);
void showMemoryStatus(Advisor& a);
// Row 1: the Ins key's mode.
void showModeIndicator(Advisor& a, const EditorState& editor);

}  // namespace vnt
