// The saved worksheet (PLAN.VNT, MARK.VNT, HIRE.VNT in the data directory):
// reading it back into the store as it was written, and writing it in one
// step so that a failed save keeps the worksheet saved before.
#pragma once
#include <string>
#include <vector>

namespace vnt {

struct Advisor;

// Where the command's worksheet is saved: dataPath + commandCode + ".VNT",
// or the diskette drive and the bare name when the data is on A: or B:.
std::string savedWorksheetName(const Advisor& a);
bool dataOnDiskette(const Advisor& a);

// Appends the saved file's lines after doc.lastLine exactly as written: a
// leading ">" becomes the entry marker and each line is padded to 71
// columns (cut there when longer); nothing is read as a directive or a
// placeholder. A file that
// would run past the store's last document line is refused and leaves one
// blank line, as a topic file is.
void storeSavedLines(Advisor& a, const std::vector<std::string>& lines);
// Reads and stores the saved worksheet; a missing file gets the loader's
// message and adds nothing.
void loadSavedWorksheet(Advisor& a, const std::string& fileName);

// The file's bytes for worksheet lines documentStart + 1 to documentEnd:
// screen-only lines left out, the marker written as ">", each line cut or
// padded to 71 columns, link brackets as blanks, CR LF.
std::string worksheetFileBytes(const Advisor& a);

// The S choice of the worksheet's file-action menu: the diskette prompt when
// the data is on A: or B:, then the save. True when the file was written.
bool saveWorksheet(Advisor& a);

}  // namespace vnt
