// Reserved names of the text export: the configuration, the business profile,
// the saved worksheets, the help file and the numbered topic files.
#include "documents/reserved_names.h"

#include <string>

#include "platform/basic_text.h"

namespace vnt {
namespace {

std::string lastPart(std::string_view name) {
  std::size_t cut = name.find_last_of("\\:");
  std::string part(cut == std::string_view::npos ? name : name.substr(cut + 1));
  while (!part.empty() && (part.back() == '.' || part.back() == ' ')) part.pop_back();
  return upper(part);
}

// F100.VNT to F437.VNT: the topic, list and template files.
bool isTopicFileName(const std::string& n) {
  if (n.size() != 8 || n[0] != 'F' || n.compare(4, 4, ".VNT") != 0) return false;
  for (int i = 1; i <= 3; ++i)
    if (n[i] < '0' || n[i] > '9') return false;
  const int number = std::stoi(n.substr(1, 3));
  return number >= 100 && number <= 437;
}

}  // namespace

bool isReservedFileName(std::string_view name, std::string_view configFileName) {
  const std::string n = lastPart(name);
  if (n == upper(std::string(configFileName))) return true;
  for (const char* own : {"FIRMINFO.VNT", "PLAN.VNT", "MARK.VNT", "HIRE.VNT", "HELP.VNT"})
    if (n == own) return true;
  return isTopicFileName(n);
}

}  // namespace vnt
