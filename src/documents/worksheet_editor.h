// The worksheet editor's rules without a screen: inserting, deleting and
// editing entry lines in the document line store, the undo slot, the keys of
// the one-line edit field and the memory status figure.
#pragma once
#include <string>

#include "advisor/document_state.h"
#include "advisor/run_state.h"

namespace vnt {

inline constexpr char entryMarker = '\x10';
inline constexpr int worksheetLineLimit = 1550;  // document lines a worksheet may reach

// The last edit or deletion, for F2. kind: 0 none, 13 edited, -1 deleted.
struct UndoSlot {
  int kind = 0;
  int index = 0;
  std::string line;
  void clear() { *this = UndoSlot{}; }
  // Lines 1-6 are never worksheet lines: an index below 7 holds nothing.
  bool stored() const { return index >= 7; }
};

// What the editor keeps for the whole run: the field's mode ("I" insert, "O"
// or empty overwrite) and the undo slot.
struct EditorState {
  std::string insertMode;
  UndoSlot undo;
  bool inserting() const { return insertMode == "I"; }
  void toggleMode() { insertMode = inserting() ? "O" : "I"; }
};

// The worksheet's extent in DocumentState: S = documentStart + 1, L = documentEnd.
inline int worksheetStart(const DocumentState& d) { return d.documentStart + 1; }

// A new entry line: the marker, 18 blanks and 52 underscores.
std::string newEntryLine();
bool isEntryLine(const std::string& line);
// Whether Enter and "-" act on line c: an entry line of the worksheet itself.
bool isEditableLine(const LineStore& store, const DocumentState& d, int c);

enum class InsertOutcome { storeFull, notHere, inserted };
// "+" after line c. storeFull: the document has reached the line limit.
// notHere: c is at or before S, or c + 2 is at or beyond L. Inserting empties
// the undo slot.
InsertOutcome insertEntryLine(LineStore& store, DocumentState& d, int c, UndoSlot& undo);
// "-" on line c (the caller has checked isEditableLine); the slot keeps it.
void deleteEntryLine(LineStore& store, DocumentState& d, int c, UndoSlot& undo);
// Enter in the field: line c becomes w; the slot keeps the old text.
void storeEditedLine(LineStore& store, int c, std::string w, UndoSlot& undo);
// F2 answered Y: the slot's line comes back (re-inserted after a deletion)
// and the slot is emptied. False when the slot holds nothing.
bool undoLast(LineStore& store, DocumentState& d, UndoSlot& undo);

// The one-line edit field: W is the line's 71 characters, c the cursor's
// screen column (15 to 75, on character c - 4).
struct EditField {
  std::string w;
  int c = 24;
  explicit EditField(const std::string& line);
  // Character index (0-based) under the cursor.
  std::size_t under() const { return static_cast<std::size_t>(c - 5); }
};
enum class FieldKey { ignored, changed, modeToggled, accept, cancel };
// One key in the field. Characters 1-10 of W never change.
FieldKey applyFieldKey(EditField& f, const std::string& key, EditorState& editor);

// The memory status of row 25 for the free text memory and the document's
// last line: nothing above 30000 bytes; the figure is 6 per cent of the free
// bytes once the document runs past line 1530.
struct MemoryStatus {
  bool shown = false;
  bool low = false;       // fewer than 3000 bytes free: the alarm colour
  long figure = 0;
  bool saveNow = false;   // figure below 500: the tone and "--SAVE FILE ON DISK NOW!"
};
MemoryStatus memoryStatus(long freeBytes, int lastDocumentLine);
// The row-25 text from column 12 for a shown status.
std::string memoryStatusText(const MemoryStatus& s);

}  // namespace vnt
