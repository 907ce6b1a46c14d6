// The editor's line operations, undo, field keys and memory figure.
#include "documents/worksheet_editor.h"

#include <algorithm>

#include "advisor/rounding.h"
#include "platform/basic_text.h"
#include "platform/services.h"

namespace vnt {
namespace {

const std::string wallLine(71, '\xDB');
constexpr int firstFieldColumn = 15, lastFieldColumn = 75;

// Lines from..limit move one down; `from` is then free.
void openGap(LineStore& store, int from, int limit) {
  for (int k = limit; k >= from; --k) store.set(k + 1, store[k]);
}

// One line more in the document: extent and the end wall's new last line.
void grow(LineStore& store, DocumentState& d) {
  ++d.documentEnd;
  ++d.scrollLimit;
  d.lastLine = d.documentEnd;
  store.set(d.scrollLimit + 12, wallLine);
}

}  // namespace

std::string newEntryLine() { return std::string(1, entryMarker) + std::string(18, ' ') + std::string(52, '_'); }

bool isEntryLine(const std::string& line) { return !line.empty() && line[0] == entryMarker; }

bool isEditableLine(const LineStore& store, const DocumentState& d, int c) {
  return c >= worksheetStart(d) && c <= d.documentEnd && isEntryLine(store[c]);
}

InsertOutcome insertEntryLine(LineStore& store, DocumentState& d, int c, UndoSlot& undo) {
  if (d.documentEnd >= worksheetLineLimit) return InsertOutcome::storeFull;
  if (c + 2 >= d.documentEnd || c <= worksheetStart(d)) return InsertOutcome::notHere;
  openGap(store, c + 1, d.scrollLimit);
  store.set(c + 1, newEntryLine());
  grow(store, d);
  undo.clear();
  return InsertOutcome::inserted;
}

void deleteEntryLine(LineStore& store, DocumentState& d, int c, UndoSlot& undo) {
  undo.kind = -1;
  undo.index = c;
  undo.line = store[c];
  for (int k = c; k < d.scrollLimit; ++k) store.set(k, store[k + 1]);
  store.set(d.scrollLimit, wallLine);
  --d.documentEnd;
  --d.scrollLimit;
  d.lastLine = d.documentEnd;
}

void storeEditedLine(LineStore& store, int c, std::string w, UndoSlot& undo) {
  undo.kind = 13;
  undo.index = c;
  undo.line = store[c];
  store.set(c, std::move(w));
}

bool undoLast(LineStore& store, DocumentState& d, UndoSlot& undo) {
  if (!undo.stored()) return false;
  if (undo.kind == -1) {
    openGap(store, undo.index, d.scrollLimit);
    store.set(undo.index, undo.line);
    grow(store, d);
  } else {
    store.set(undo.index, undo.line);
  }
  undo.clear();
  return true;
}

EditField::EditField(const std::string& line) : w(fitWidth(line, 71)) {}

FieldKey applyFieldKey(EditField& f, const std::string& k, EditorState& editor) {
  FieldKey result = FieldKey::changed;
  if (k == "\r") return FieldKey::accept;
  if (k == "\x1b") return FieldKey::cancel;
  if (k == "\"") return FieldKey::ignored;
  switch (key::scanOf(k)) {
    case key::scanLeft: --f.c; break;
    case key::scanRight: ++f.c; break;
    case key::scanHome: f.c = firstFieldColumn; break;
    case key::scanEnd: f.c = lastFieldColumn + 1; break;
    case key::scanIns:
      editor.toggleMode();
      result = FieldKey::modeToggled;
      break;
    case key::scanDel:
      f.w.erase(f.under(), 1);
      f.w += ' ';
      break;
    default:
      if (k.size() != 1) return FieldKey::ignored;
      if (k[0] == '\t') {
        if (f.c < 68) f.c += 8;
      } else if (k[0] == '\b') {
        if (f.c > firstFieldColumn) {
          f.w[f.under() - 1] = ' ';
          --f.c;
        }
      } else {
        const unsigned char ch = static_cast<unsigned char>(k[0]);
        if (ch < 32 || ch > 126) return FieldKey::ignored;
        if (editor.inserting()) {
          f.w.insert(f.under(), 1, k[0]);
          f.w.resize(71);
        } else {
          f.w[f.under()] = k[0];
        }
        ++f.c;
      }
      break;
  }
  f.c = std::clamp(f.c, firstFieldColumn, lastFieldColumn);
  return result;
}

MemoryStatus memoryStatus(long freeBytes, int lastDocumentLine) {
  MemoryStatus s;
  if (freeBytes > 30000) return s;
  s.shown = true;
  s.low = freeBytes < 3000;
  s.figure = lastDocumentLine > 1530 ? roundHalfEven(static_cast<double>(freeBytes * 6) / 100.0) : freeBytes;
  s.saveNow = s.figure < 500;
  return s;
}

std::string memoryStatusText(const MemoryStatus& s) {
  return "WORKSHEET MEMORY SPACE:  " + basicStr(s.figure) + "  bytes left" +
         (s.saveNow ? std::string("--SAVE FILE ON DISK NOW!") : std::string(23, ' '));
}

}  // namespace vnt
