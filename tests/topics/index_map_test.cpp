// The index map in docs/ keeps one line per index label and key-word entry,
// in table order, with the same topics as the built-in table: content
// writers read the map, so it must not drift from what the program opens.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "topics/topic_index_table.h"

namespace vnt::test {
namespace {

struct MapLine {
  std::string label, topics, treated;
  int lineNumber = 0;
};

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The rows of the map's two tables: "| `label` | topics | where | treated |".
void readMap(std::vector<MapLine>& index, std::vector<MapLine>& keyWords) {
  std::ifstream in(VENTORA_INDEX_MAP);
  ASSERT_TRUE(in) << "cannot read " << VENTORA_INDEX_MAP;
  std::vector<MapLine>* into = &index;
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    if (line.rfind("## Key-word entries", 0) == 0) into = &keyWords;
    if (line.rfind("| `", 0) != 0) continue;
    const auto close = line.find("` |", 3);
    ASSERT_NE(close, std::string::npos) << "line " << n;
    std::vector<std::string> cells;
    std::istringstream rest(line.substr(close + 3));
    for (std::string cell; std::getline(rest, cell, '|');) cells.push_back(trim(cell));
    ASSERT_GE(cells.size(), 3u) << "line " << n;
    into->push_back({line.substr(3, close - 3), cells[0], cells[2], n});
  }
}

void expectInStep(const std::vector<texts::IndexRow>& table, const std::vector<MapLine>& map, const char* what) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const std::string label = table[i].label, topics = *table[i].topics ? table[i].topics : "(heading)";
    ASSERT_LT(i, map.size()) << what << ": no line for \"" << label << "\" and the rows after it";
    // A missing or extra line shifts every later one: stop at the first.
    ASSERT_EQ(map[i].label, label) << what << " row " << i + 1 << " (map line " << map[i].lineNumber << ")";
    EXPECT_EQ(map[i].topics, topics) << "\"" << label << "\" (map line " << map[i].lineNumber << ")";
    const std::string& t = map[i].treated;
    EXPECT_TRUE(t == "yes" || t == "partly" || t == "no" || (t == "-" && topics == "(heading)"))
        << "\"" << label << "\" is judged \"" << t << "\"";
  }
  EXPECT_EQ(map.size(), table.size()) << what << ": lines in the map for labels the table does not have";
}

TEST(IndexMap, EveryLabelHasALineWithItsTopics) {
  std::vector<MapLine> index, keyWords;
  readMap(index, keyWords);
  expectInStep(texts::indexRows(), index, "index");
  expectInStep(texts::keyWordRows(), keyWords, "key-word entries");
}

}  // namespace
}  // namespace vnt::test
