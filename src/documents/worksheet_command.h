// The PLAN, MARK and HIRE commands: the new-or-saved question, the
// instruction texts and the worksheet in the store, then the editor and the
// file-action menu (continue, print, save, leave) in turn.
#pragma once
#include <string>

#include "advisor/menu_return.h"
#include "documents/worksheet_editor.h"

namespace vnt {

struct Advisor;

// The files of a worksheet command (commandCode "PLAN", "MARK" or "HIRE").
struct WorksheetFiles {
  const char* instructions;
  const char* template_;
};
// PLAN's files answer for any other code.
WorksheetFiles worksheetFiles(const std::string& commandCode);
inline constexpr const char* commonInstructions = "F213.VNT";

// The command. `editor` lives for the whole run (the Ins mode is kept from
// one worksheet to the next). Returns how the main menu comes back.
MenuReturn openWorksheet(Advisor& a, EditorState& editor);

// P in the worksheet's file-action menu: every worksheet line from S to L.
void printWorksheet(Advisor& a);

}  // namespace vnt
