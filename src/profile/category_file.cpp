// Reading F118.VNT into the document line store.
#include "profile/category_file.h"

#include "advisor/advisor.h"
#include "advisor/error_handler.h"
#include "platform/basic_text.h"
#include "platform/dos_files.h"

namespace vnt {

void readCategoryFile(Advisor& a) {
  a.run.lastFileName = "F118.VNT";
  a.run.stepCode = step::categoryFile;
  try {
    std::vector<std::string> lines = a.platform.files->readLines("F118.VNT");
    // Fewer than 24 lines is reading past the end of the file.
    if (lines.size() < 24) throw DosError(err::inputPastEnd);
    for (int i = 1; i <= 24; ++i) a.document.set(i, std::move(lines[static_cast<std::size_t>(i - 1)]));
  } catch (const DosError& e) {
    handleError(a, e.code());  // both end the program
  }
  a.run.stepCode = 0;
}

std::string categoryName(const std::string& line) { return line.substr(0, line.find('\\')); }

std::string categoryListEntry(int number, const std::string& name) {
  return basicStr(number) + " " + (number < 10 ? " " : "") + name;
}

}  // namespace vnt
