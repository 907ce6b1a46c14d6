// The editor's loop and dialogs over the rules of worksheet_editor.
#include "documents/worksheet_edit_loop.h"

#include <optional>

#include "advisor/advisor.h"
#include "advisor/primitives.h"
#include "platform/services.h"
#include "topics/render_window.h"

namespace vnt {
namespace {

constexpr int currentRow = 15;  // the seventh visible line

int currentLine(const Advisor& a) { return a.doc.windowTop + 6; }

void moveWindow(DocumentState& d, int lines) {
  d.windowTop += lines;
  d.windowBottom += lines;
}

void drawFieldCursor(Advisor& a, const EditField& f, const EditorState& editor) {
  const char under = f.w[f.under()];
  const bool blank = under == ' ';
  if (a.run.colour()) {
    if (editor.inserting())
      blank ? a.color(20, 7) : a.color(31, 4);
    else
      blank ? a.color(4, 0) : a.color(15, 4);
  } else {
    // Monochrome has no cursor colours of its own: the cell is shown in
    // reverse so the cursor can be seen on a character too.
    a.color(7, 0);
  }
  a.at(16, f.c, std::string(1, blank ? '\xDB' : under));
  a.screen.locate(16, f.c);
}

// The one-line edit field over line c. Returns the new text, or nothing for Esc.
std::optional<std::string> editField(Advisor& a, EditorState& editor, int c) {
  a.colorC(15, 1);
  drawDoubleBox(a, 18, 24, 2);
  a.at(19, 26, "Press <Enter> to enter changes");
  a.at(20, 26, "or else press <Esc> to cancel");
  EditField f(a.document[c]);
  a.colorC(1, 7);
  a.at(16, 5, f.w);
  if (editor.insertMode.empty()) editor.insertMode = "O";
  a.colorC(7, 1);
  a.at(25, 1, std::string(11, ' '));
  for (;;) {
    drawFieldCursor(a, f, editor);
    const FieldKey outcome = applyFieldKey(f, a.waitKey(), editor);
    if (outcome == FieldKey::accept) return f.w;
    if (outcome == FieldKey::cancel) return std::nullopt;
    if (outcome == FieldKey::modeToggled) showModeIndicator(a, editor);
    a.colorC(1, 7);
    a.at(16, 6, f.w.substr(1));
  }
}

// F2: shows the stored line and asks; true when it was put back.
bool undoDialog(Advisor& a, EditorState& editor) {
  UndoSlot& undo = editor.undo;
  if (!undo.stored()) return false;
  DocumentState& d = a.doc;
  d.windowTop = undo.index - 6;
  d.windowBottom = d.windowTop + 12;
  renderWindow(a);
  a.at(currentRow, 11, "\x10");
  a.colorC(7, 4);
  a.at(9, 15, "\xD5" + std::string(50, '\xCD') + "\xB8");
  a.at(10, 15, "\xB3" + std::string(50, ' ') + "\xB3");
  a.at(11, 15, "\xD4" + std::string(50, '\xCD') + "\xBE");
  a.colorC(15, 4);
  const bool deleted = undo.kind == -1;
  a.at(10, 18, std::string("Do you want to undo last line you ") + (deleted ? "deleted" : "edited") + "? [Y/N]");
  a.colorC(15, 1);
  a.at(deleted ? 15 : 16, 5, undo.line.substr(0, 71));
  bool yes = false;
  for (;;) {
    const std::string k = a.waitKey();
    if (k == "Y" || k == "y") {
      yes = true;
      break;
    }
    if (k == "N" || k == "n" || k == "\x1b") break;
  }
  if (yes) undoLast(a.document, d, undo);
  renderWindow(a);
  if (yes) {
    a.colorC(7, 1);
    a.at(25, 1, std::string(10, ' '));
  }
  return yes;
}

void showEditPrompt(Advisor& a) {
  if (!isEditableLine(a.document, a.doc, currentLine(a))) return;
  a.colorC(15, 1);
  a.at(currentRow, 5, "EDIT THIS?  \x10");
  a.colorC(15, 4);
  a.at(16, 5, "Press <Enter>");
}

// What a key of the edit loop asks for.
enum class Action { none, leave, move, undo, toggleMode, insert, remove, edit };

Action actionFor(const Advisor& a, const std::string& k, int& lines) {
  if (k == "\x1b") return Action::leave;
  if (k == " ") {
    lines = 1;
    return Action::move;
  }
  if (auto step = scrollStep(k)) {
    lines = *step;
    return Action::move;
  }
  if (key::scanOf(k) == key::scanF2) return Action::undo;
  if (key::scanOf(k) == key::scanIns) return Action::toggleMode;
  if (k == "+") return Action::insert;
  const bool editable = isEditableLine(a.document, a.doc, currentLine(a));
  if (k == "-" && editable) return Action::remove;
  if (k == "\r" && editable) return Action::edit;
  return Action::none;
}

}  // namespace

void showModeIndicator(Advisor& a, const EditorState& editor) {
  a.colorC(0, 7);
  a.at(1, 50, " Ins Key \x10");
  a.colorC(15, 5);
  a.at(1, 60, std::string(editor.inserting() ? "   INSERT " : " OVERWRITE") + " MODE ");
}

void showUndoIndicator(Advisor& a, const UndoSlot& undo) {
  if (undo.kind == 0) {
    a.colorC(7, 1);
    a.at(25, 1, std::string(11, ' '));
    return;
  }
  a.colorC(11, 4);
  a.at(25, 1, "  F2");
  a.colorC(14, 4);
  a.screen.print("-UNDO?");
}

void showMemoryStatus(Advisor& a) {
  a.colorC(11, 1);
  a.at(25, 12, std::string(67, ' '));
  const int last = a.doc.documentEnd;
  const MemoryStatus s = memoryStatus(a.freeMemory(), last);
  if (s.shown) {
    if (s.low) a.colorC(15, 4);
    if (s.saveNow) a.beep(600, 5);
    a.at(25, 12, memoryStatusText(s));
  }
  // What lies beyond the end wall is released (the wall ends at L + 13).
  for (int k = last + 14; k <= 1549; ++k) a.document.set(k, "");
}

bool editWorksheet(Advisor& a, EditorState& editor) {
  DocumentState& d = a.doc;
  bool changed = false;
  for (;;) {
    renderWindow(a);
    showModeIndicator(a, editor);
    showEditPrompt(a);
    a.platform.keyboard->discardTypeahead(15);
    int lines = 0;
    Action action = Action::none;
    while (action == Action::none) {
      action = actionFor(a, a.waitKey(), lines);
      if (action == Action::toggleMode) {
        editor.toggleMode();
        showModeIndicator(a, editor);
        action = Action::none;
      }
    }
    const int c = currentLine(a);
    switch (action) {
      case Action::leave:
        return changed;
      case Action::move:
        if (lines == 55) {
          d.windowTop = worksheetStart(d);
          d.windowBottom = d.windowTop + 12;
        } else if (lines == 49) {
          d.windowBottom = d.scrollLimit;
          d.windowTop = d.scrollLimit - 12;
        } else {
          moveWindow(d, lines);
        }
        break;
      case Action::undo:
        if (undoDialog(a, editor)) changed = true;
        break;
      case Action::insert:
        switch (insertEntryLine(a.document, d, c, editor.undo)) {
          case InsertOutcome::storeFull:
            a.beep(500, 5);
            moveWindow(d, 1);
            break;
          case InsertOutcome::notHere:
            break;
          case InsertOutcome::inserted:
            changed = true;
            showUndoIndicator(a, editor.undo);
            showMemoryStatus(a);
            moveWindow(d, 1);
            break;
        }
        break;
      case Action::remove:
        changed = true;
        showMemoryStatus(a);
        deleteEntryLine(a.document, d, c, editor.undo);
        showUndoIndicator(a, editor.undo);
        break;
      case Action::edit:
        if (auto w = editField(a, editor, c)) {
          changed = true;
          showMemoryStatus(a);
          storeEditedLine(a.document, c, std::move(*w), editor.undo);
          showUndoIndicator(a, editor.undo);
          moveWindow(d, 1);
        } else {
          showUndoIndicator(a, editor.undo);  // the field took it away; the slot stands
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace vnt
