// Reading and writing the saved worksheet.
#include "documents/worksheet_file.h"

#include "advisor/advisor.h"
#include "advisor/error_handler.h"
#include "advisor/primitives.h"
#include "documents/print_export.h"
#include "documents/worksheet_editor.h"
#include "platform/basic_text.h"
#include "platform/dos_files.h"

namespace vnt {
namespace {

constexpr long textBudget = 12000;  // the loader's: no file is read with less free

void showLoadingNotice(Advisor& a) {
  a.colorC(7, 0);
  a.at(21, 25, " LOADING FILE ");
  a.colorC(16, 3);
  a.screen.print("  \x10 FROM DISK \x11   ");
}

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
  if (a.freeMemory() < textBudget) return;
  showLoadingNotice(a);
  a.run.lastFileName = fileName;
  std::vector<std::string> lines;
  a.run.stepCode = step::topicOpen;
  try {
    lines = a.platform.files->readLines(fileName);
  } catch (const DosError& e) {
    handleError(a, e.code());  // the loader's "CAN'T FIND" message; nothing is added
    a.run.stepCode = 0;
    return;
  }
  a.run.stepCode = 0;
  storeSavedLines(a, lines);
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
  const std::string bytes = worksheetFileBytes(a);
  // Written to a temporary file and renamed over the saved worksheet: a
  // failed save keeps the one saved before whole. A full disk is reported as
  // the writing error, everything else as the creation's.
  a.run.stepCode = step::saveOpen;
  try {
    a.platform.files->writeAtomic(fileName, bytes);
  } catch (const DosError& e) {
    const bool writing = e.code() == err::diskFull || e.code() == err::diskMediaError;
    a.run.stepCode = writing ? step::saveWrite : step::saveOpen;
    handleError(a, e.code());
    a.run.stepCode = 0;
    if (writing) a.wait(3);
    return false;
  }
  a.run.stepCode = 0;
  a.wait(3);
  return true;
}

}  // namespace vnt
