// The checker of shipped topic files: keeps the library honest about the
// rules the loader and the window rely on (widths, reference tails, links,
// header counts, state sections, conditions, characters).
#pragma once
#include <set>
#include <string>
#include <vector>

namespace vnt::check {

struct Library {
  std::set<std::string> files;       // upper-case names of the shipped files
  std::set<std::string> stateCodes;  // the 51 codes of the state list
};

// Problems of one topic file, each "NAME:LINE: what is wrong".
std::vector<std::string> checkTopicFile(const std::string& name, const std::string& bytes,
                                        const Library& library);
// Whether a shipped file is a topic (the category, self-test and state list
// files are data of their own formats).
bool isTopicFile(const std::string& name);
// The worksheet instructions and templates: topic files that the worksheet
// commands show at the full 71 columns.
bool isWorksheetFile(const std::string& name);

}  // namespace vnt::check
