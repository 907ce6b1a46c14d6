// Reading and writing the saved worksheet.
#include "documents/worksheet_file.h"

#include "advisor/advisor.h"
#include "advisor/error_handler.h"
#include "advisor/primitives.h"
#include "documents/print_export.h"
#include "documents/worksheet_editor.h"
#include "platform/basic_text.h"
#include "platform/dos_files.h"
#include "topics/topic_loader.h"

namespace vnt {
namespace {

// Enter goes on, Esc gives up; other keys are ignored.
bool diskettePrompt(Advisor& a) {
  drawMessageBox(a);
  a.at(18, 14, " Place a diskette with ample available memory in    ");
  a.at(19, 14, " Drive " + a.run.dataDrive + "  To SAVE worksheet, press ENTER when ready");
  for (;;) {
    const std::string k = a.waitKey();
    if (k == "\r") return true;
    if (k == "\x1b") return false;
  }
}

}  // namespace

bool dataOnDiskette(const Advisor& a) { return a.run.dataDrive == "A:" || a.run.dataDrive == "B:"; }

std::string savedWorksheetName(const Advisor& a) {
  const std::string name = a.run.commandCode + ".VNT";
  return dataOnDiskette(a) ? a.run.dataDrive + name : a.run.dataPath + name;
}

void storeSavedLines(Advisor& a, const std::vector<std::string>& lines) {
  DocumentState& d = a.doc;
  if (d.lastLine + static_cast<long>(lines.size()) > storeTextLimit) {
    a.document.set(++d.lastLine, std::string(71, ' '));
    return;
  }
  for (std::string line : lines) {
    if (!line.empty() && line[0] == '>') line[0] = entryMarker;
    // Cut as well as padded: a line another editor ran past column 71 would
    // otherwise reach the reference-tail columns of the store.
    line.resize(71, ' ');
    a.document.set(++d.lastLine, std::move(line));
  }
}

void loadSavedWorksheet(Advisor& a, const std::string& fileName) {
  if (a.freeMemory() < loadTextBudget) return;
  // A missing file gets the loader's "CAN'T FIND" message and adds nothing.
  if (const auto lines = readDocumentFile(a, fileName)) storeSavedLines(a, *lines);
}

std::string worksheetFileBytes(const Advisor& a) {
  std::string bytes;
  for (int k = a.doc.documentStart + 1; k <= a.doc.documentEnd; ++k) {
    std::string line;
    // Every line is written at its full width, so a worksheet read back and
    // saved again gives the same file.
    if (convertForSave(a.document[k], false, line)) bytes += fitWidth(line, 71) + "\r\n";
  }
  return bytes;
}

bool saveWorksheet(Advisor& a) {
  const std::string fileName = savedWorksheetName(a);
  if (dataOnDiskette(a) && !diskettePrompt(a)) return false;
  a.run.lastFileName = fileName;
  drawMessageBox(a);
  a.colorC(0, 7);
  a.at(18, 18, "  SAVING AS FILE " + fileName);
  // A failed save keeps the worksheet saved before whole.
  if (!writeFileReplacing(a, fileName, worksheetFileBytes(a))) return false;
  a.wait(3);
  return true;
}

}  // namespace vnt
