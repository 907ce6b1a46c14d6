// The topic checker finds each kind of fault in a small file and passes a
// clean one.
#include <gtest/gtest.h>

#include "tools/topic_checker.h"

namespace vnt::check {
namespace {

Library library() {
  Library lib;
  lib.files = {"F117.VNT", "F258.VNT", "F121.VNT"};
  lib.stateCodes = {"CA", "TX", "NY"};
  return lib;
}

std::string file(const std::vector<std::string>& lines) {
  std::string out = "@" + std::to_string(lines.size() + 1) + " CHAP TX\r\n";
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

std::string withTail(std::string text, const std::string& tail) {
  text.resize(71, ' ');
  return text + tail;
}

TEST(TopicChecker, ACleanFilePasses) {
  const std::string text = file({"Plain text", "@IF117XX corporations only", withTail(" see \xE4" "entities\xE8", "\\117"),
                                 "@CODE: CA TX", "state text", "@CODE:OF", "@CODE:EN", "others"});
  EXPECT_EQ(checkTopicFile("F300.VNT", text, library()), std::vector<std::string>{});
}

TEST(TopicChecker, EachFaultIsNamedWithItsLine) {
  struct Case {
    std::vector<std::string> lines;
    std::string problem;
  } cases[] = {
      {{std::string(66, 'x')}, "F300.VNT:2: visible text runs to column 66"},
      {{withTail("text", "\\999")}, "F300.VNT:2: reference to F999.VNT, which is not shipped"},
      {{withTail("text", "\\25")}, "F300.VNT:2: malformed reference tail"},
      {{withTail("text", "more")}, "F300.VNT:2: text beyond column 71"},
      {{" see \xE4" "entities\xE8"}, "F300.VNT:2: in-text link on a line without a reference tail"},
      {{withTail("see \xE4" "entities\xE8", "\\117")}, "F300.VNT:2: a link line must begin with 1 blank(s)"},
      {{" see \xE8" "entities\xE4"}, "F300.VNT:2: in-text link brackets do not pair"},
      {{"@IF555XX text"}, "F300.VNT:2: condition 555 is not in the table"},
      {{"@IF117ZZ text"}, "F300.VNT:2: state field \"ZZ\" is not a state code"},
      {{"text @IF117XX"}, "F300.VNT:2: @IF directive not at the start of the line"},
      {{"@CODE: CA QQ", "x", "@CODE:OF"}, "F300.VNT:2: \"QQ\" is not a state code"},
      {{"@CODE: CA", "x"}, "F300.VNT:2: state sections opened here are never closed"},
      {{"@CODE: CA", "x", "@CODE: CA", "@CODE:OF"}, "F300.VNT:4: CA has two sections in one block"},
      {{"@12 looks like a header"}, "F300.VNT:2: a line starting with \"@\" and a number is read as a header"},
      {{withTail("In @STATE", "\\117")}, "F300.VNT:2: @STATE on a line with a reference tail"},
      {{"bad \x07 bell"}, "F300.VNT:2: control character 7"},
  };
  for (const auto& c : cases) {
    auto problems = checkTopicFile("F300.VNT", file(c.lines), library());
    ASSERT_FALSE(problems.empty()) << c.problem;
    EXPECT_EQ(problems[0].substr(0, c.problem.size()), c.problem);
  }
}

TEST(TopicChecker, HeaderAndLineEnds) {
  EXPECT_EQ(checkTopicFile("F300.VNT", "@005 CHAP TX\r\nonly\r\n", library()),
            std::vector<std::string>{"F300.VNT:1: header declares 5 lines, the file has 2"});
  EXPECT_EQ(checkTopicFile("F300.VNT", "text\r\n", library())[0], "F300.VNT:1: no header line (\"@NNN CHAP XX\")");
  EXPECT_EQ(checkTopicFile("F300.VNT", "@002 CHAP TX\nbare\r\n", library())[0],
            "F300.VNT:1: line ends with LF only (CR LF expected)");
}

TEST(TopicChecker, DataFilesAreNotTopics) {
  for (const char* name : {"F118.VNT", "F121.VNT", "HELP.VNT", "F12.VNT"})
    EXPECT_FALSE(isTopicFile(name)) << name;
  EXPECT_TRUE(isTopicFile("F258.VNT"));
  EXPECT_TRUE(isTopicFile("F224.VNT"));
}

TEST(TopicChecker, WorksheetFilesAreCheckedAtTheirFullWidth) {
  // A worksheet shows 71 columns: an entry line of that width passes in a
  // template and is too wide for a topic; text past 71 is wrong in both.
  const std::string entry = ">" + std::string(18, ' ') + std::string(52, '_');
  EXPECT_EQ(checkTopicFile("F224.VNT", file({"HEADING", entry}), library()), std::vector<std::string>{});
  EXPECT_FALSE(checkTopicFile("F300.VNT", file({entry}), library()).empty());
  EXPECT_FALSE(checkTopicFile("F212.VNT", file({entry + "x"}), library()).empty());
}

}  // namespace
}  // namespace vnt::check
