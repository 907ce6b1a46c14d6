// Topic file rules, one function per rule family.
#include "tools/topic_checker.h"

#include <sstream>

#include "topics/conditional_text.h"

namespace vnt::check {
namespace {

constexpr std::size_t topicWidth = 65;      // what the topic window shows
constexpr std::size_t worksheetWidth = 71;  // a worksheet is shown at full width
constexpr char linkOpen = '\xE4', linkClose = '\xE8';

struct Reporter {
  const std::string& name;
  std::vector<std::string>& out;
  void operator()(std::size_t line, const std::string& what) const {
    out.push_back(name + ":" + std::to_string(line) + ": " + what);
  }
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<std::string> splitLines(const std::string& bytes, const Reporter& report) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    if (lf == std::string::npos) {
      report(lines.size() + 1, "last line has no CR LF");
      lines.push_back(bytes.substr(start));
      break;
    }
    std::string line = bytes.substr(start, lf - start);
    if (line.empty() || line.back() != '\r')
      report(lines.size() + 1, "line ends with LF only (CR LF expected)");
    else
      line.pop_back();
    lines.push_back(line);
    start = lf + 1;
  }
  return lines;
}

// The reference tail of a line (from column 72), or "".
std::string tailOf(const std::string& line) { return line.size() > 71 ? line.substr(71) : ""; }

void checkTail(std::size_t n, const std::string& line, const Library& lib, const Reporter& report) {
  const std::string tail = tailOf(line);
  if (tail.empty()) return;
  if (tail[0] != '\\') {
    report(n, "text beyond column 71 that is not a reference tail");
    return;
  }
  std::size_t i = 0;
  while (i < tail.size()) {
    if (tail[i] != '\\' || i + 4 > tail.size() || !isDigit(tail[i + 1]) || !isDigit(tail[i + 2]) ||
        !isDigit(tail[i + 3])) {
      report(n, "malformed reference tail \"" + tail + "\"");
      return;
    }
    const std::string file = "F" + tail.substr(i + 1, 3) + ".VNT";
    if (!lib.files.count(file)) report(n, "reference to " + file + ", which is not shipped");
    i += 4;
  }
}

void checkText(std::size_t n, const std::string& visible, std::size_t visibleWidth, const Reporter& report) {
  std::string trimmed = visible;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
  if (trimmed.size() > visibleWidth)
    report(n, "visible text runs to column " + std::to_string(trimmed.size()) + " (the window shows " +
                  std::to_string(visibleWidth) + ")");
  for (std::size_t i = 0; i < trimmed.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(trimmed[i]);
    if ((c < 32 && c != 16) || c == 127) report(n, "control character " + std::to_string(c));
    if (c == 16 && i != 0) report(n, "entry marker (character 16) not at the start of the line");
  }
}

// The first link's pointer is drawn in window column 8: over the line's first
// character in a topic window, its fourth in the manual's (USER shows topic
// 122 as a document).
std::size_t pointerColumns(const std::string& name) { return name == "F122.VNT" ? 4 : 1; }

void checkLink(std::size_t n, const std::string& visible, const std::string& line, const Reporter& report) {
  const auto open = visible.find(linkOpen), close = visible.find(linkClose);
  if (open == std::string::npos && close == std::string::npos) return;
  if (open == std::string::npos || close == std::string::npos || close < open) {
    report(n, "in-text link brackets do not pair");
    return;
  }
  if (tailOf(line).empty()) report(n, "in-text link on a line without a reference tail");
  const std::size_t blanks = pointerColumns(report.name);
  if (visible.substr(0, blanks).find_first_not_of(' ') != std::string::npos)
    report(n, "a link line must begin with " + std::to_string(blanks) +
                  " blank(s): the link pointer is drawn there");
}

void checkCondition(std::size_t n, const std::string& line, const Library& lib, const Reporter& report) {
  const auto at = line.find("@IF");
  if (at == std::string::npos) return;
  if (at != 0) report(n, "@IF directive not at the start of the line");
  if (line.size() < 9) {
    report(n, "@IF directive shorter than nine characters");
    return;
  }
  const int number = leadingNumber(line.substr(at + 3, 3));
  if (!isKnownCondition(number)) report(n, "condition " + std::to_string(number) + " is not in the table");
  const std::string field = line.substr(at + 6, 2);
  if (field != "XX" && field != "xx" && field != "  " && !lib.stateCodes.count(field))
    report(n, "state field \"" + field + "\" is not a state code");
}

// "@CODE:" lines: real codes, and every opened section closed again.
class SectionCheck {
 public:
  SectionCheck(const Library& lib, const Reporter& report) : lib_(lib), report_(report) {}
  void line(std::size_t n, const std::string& text) {
    const std::string rest = text.substr(6);
    const std::string t = rest.substr(0, 2);
    // OF, EN and NF are control lines: each may also follow a closed
    // section (EN after the last section ends the file for a user whose
    // state was found, and lets everyone else read on).
    if (t == "OF" || t == "EN" || t == "NF") {
      open_ = false;
      seen_.clear();
      return;
    }
    std::istringstream codes(rest);
    std::string code;
    bool any = false;
    while (codes >> code) {
      any = true;
      if (!lib_.stateCodes.count(code)) report_(n, "\"" + code + "\" is not a state code");
      else if (!seen_.insert(code).second) report_(n, code + " has two sections in one block");
    }
    if (!any) report_(n, "@CODE: line names no state");
    if (!open_) openedAt_ = n;
    open_ = true;
  }
  void end() const {
    if (open_) report_(openedAt_, "state sections opened here are never closed (@CODE:OF or @CODE:EN)");
  }

 private:
  const Library& lib_;
  const Reporter& report_;
  bool open_ = false;
  std::size_t openedAt_ = 0;
  std::set<std::string> seen_;
};

}  // namespace

bool isTopicFile(const std::string& name) {
  if (name.size() != 8 || name[0] != 'F' || name.substr(4) != ".VNT") return false;
  static const std::set<std::string> dataFiles = {"F118.VNT", "F119.VNT", "F120.VNT", "F121.VNT"};
  return isDigit(name[1]) && isDigit(name[2]) && isDigit(name[3]) && !dataFiles.count(name);
}

bool isWorksheetFile(const std::string& name) {
  static const std::set<std::string> worksheetFiles = {"F212.VNT", "F213.VNT", "F214.VNT", "F221.VNT",
                                                       "F222.VNT", "F223.VNT", "F224.VNT"};
  return worksheetFiles.count(name) > 0;
}

std::vector<std::string> checkTopicFile(const std::string& name, const std::string& bytes,
                                        const Library& library) {
  std::vector<std::string> problems;
  Reporter report{name, problems};
  const std::vector<std::string> lines = splitLines(bytes, report);
  if (lines.empty()) {
    report(1, "empty topic file");
    return problems;
  }
  const std::string& header = lines[0];
  if (header.empty() || header[0] != '@' || header.find("CHAP") == std::string::npos ||
      leadingNumber(header.substr(1, 3)) <= 0) {
    report(1, "no header line (\"@NNN CHAP XX\")");
  } else if (static_cast<std::size_t>(leadingNumber(header.substr(1, 3))) != lines.size()) {
    report(1, "header declares " + std::to_string(leadingNumber(header.substr(1, 3))) + " lines, the file has " +
                  std::to_string(lines.size()));
  }
  SectionCheck sections(library, report);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t n = i + 1;
    const std::string& line = lines[i];
    if (line.compare(0, 6, "@CODE:") == 0) {
      sections.line(n, line);
      continue;
    }
    if (!line.empty() && line[0] == '@' && leadingNumber(line.substr(1, 3)) > 0)
      report(n, "a line starting with \"@\" and a number is read as a header");
    checkCondition(n, line, library, report);
    // What the loader stores: an @IF line loses its first nine characters,
    // so its reference tail must stand nine columns further right.
    const bool conditional = line.find("@IF") != std::string::npos;
    const std::string stored = conditional ? (line.size() > 9 ? line.substr(9) : "") : line;
    std::string visible = stored.size() > 71 ? stored.substr(0, 71) : stored;
    if (visible.compare(0, 2, "@Q") == 0) visible.replace(0, 2, "  ");
    checkText(n, visible, isWorksheetFile(name) ? worksheetWidth : topicWidth, report);
    checkTail(n, stored, library, report);
    checkLink(n, visible, stored, report);
    if (stored.find("@STATE") != std::string::npos && !tailOf(stored).empty())
      report(n, "@STATE on a line with a reference tail (the state name cuts the tail off)");
  }
  sections.end();
  return problems;
}

}  // namespace vnt::check
