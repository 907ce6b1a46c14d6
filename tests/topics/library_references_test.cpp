// Every topic the menus, the index, the key words and the checklist name is
// shipped, and every list they open fits the document store.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <set>

#include "advisor/document_state.h"
#include "platform/dos_files.h"
#include "profile/checklist_builder.h"
#include "screen/main_menu.h"
#include "support/program_run.h"
#include "support/test_advisor.h"
#include "topics/topic_index_table.h"
#include "topics/topic_loader.h"

namespace vnt::test {
namespace {

bool shipped(const std::string& name) {
  struct stat st {};
  return ::stat((programDir() + "/" + name).c_str(), &st) == 0;
}

TEST(LibraryReferences, EveryMenuReferenceIsShipped) {
  TestAdvisor t;
  int lists = 0;
  for (const char* entity : {"Sole Proprietorship", "Partnership", "Limited Partnership", "Corporation",
                             "S Corporation", "LLC"}) {
    t.advisor.profile.entity = entity;
    for (int item = 1; item <= 46; ++item) {
      const std::string list = itemReferenceList(t.advisor, item);
      if (list.empty()) continue;
      ++lists;
      const auto numbers = parseReferenceList(list);
      EXPECT_FALSE(numbers.empty()) << "item " << item << ": " << list;
      for (const auto& n : numbers) EXPECT_TRUE(shipped("F" + n + ".VNT")) << "item " << item << " names F" << n;
    }
  }
  EXPECT_EQ(lists, 6 * 35);
}

TEST(LibraryReferences, KeyWordAndStateIndexEntriesAreShipped) {
  // The key-word entries and the state-dependent index rows, as the
  // built-in text table holds them.
  const char* const lists[] = {
      "\\411", "\\416", "\\414", "\\258", "\\260\\261", "\\263", "\\241", "\\424", "\\437", "\\412",
      "\\421", "\\256", "\\252", "\\140", "\\230", "\\265\\264", "\\401", "\\413", "\\250", "\\250\\409",
      "\\269", "\\431", "\\417", "\\239", "\\268", "\\220", "\\404", "\\264", "\\246\\231", "\\101",
      "\\103", "\\251", "\\266", "\\248", "\\240", "\\251\\253", "\\270",
  };
  for (const char* list : lists) {
    const auto numbers = parseReferenceList(list);
    ASSERT_FALSE(numbers.empty()) << list;
    for (const auto& n : numbers) EXPECT_TRUE(shipped("F" + n + ".VNT")) << list;
  }
}

// The states of F121.VNT as (name, code).
std::vector<std::pair<std::string, std::string>> shippedStates() {
  std::vector<std::pair<std::string, std::string>> states;
  const std::string stateList = readHostFile(programDir() + "/F121.VNT");
  for (std::size_t at = 0; at + 3 < stateList.size();) {
    std::size_t end = stateList.find("\r\n", at);
    states.emplace_back(stateList.substr(at + 3, end - at - 3), stateList.substr(at, 2));
    at = end + 2;
  }
  return states;
}

// The reference tails of the checklists of every state with a spread of
// businesses: each entity, employee counts on the thresholds, started or
// not, every category, inventory and exports. `checklists` counts them.
std::set<std::string> checklistTails(int* checklists = nullptr) {
  const char* const entities[] = {"Sole Proprietorship", "Partnership", "Limited Partnership", "Corporation",
                                  "S Corporation", "LLC"};
  const char* const employees[] = {"0", "1", "5", "15", "20", "50", "100"};
  std::set<std::string> tails;
  for (const auto& [name, code] : shippedStates()) {
    for (int variant = 0; variant < 24; ++variant) {
      BusinessProfile p;
      p.companyName = "ACME TOOLS";
      p.entity = entities[variant % 6];
      p.soleOwner = p.entity == "LLC" || variant % 5 ? "N" : "Y";
      p.closelyHeld = p.entity == "Corporation" && variant % 2 ? "Y" : "N";
      p.employeeCount = employees[variant % 7];
      p.alreadyStarted = variant % 3 == 0 ? "Y" : "N";
      p.franchise = p.alreadyStarted == "Y" ? "" : (variant % 4 ? "N" : "Y");
      p.grossClass = variant % 3 == 1 ? "Over $10 Mil." : variant % 3 == 2 ? "Over  $5 Mil." : "Under $5 Mil.";
      p.exporter = variant % 2 ? "Y" : "N";
      p.hasInventory = variant % 7 < 4 ? "Y" : "N";
      p.pensionPlan = variant % 2 ? "N" : "Y";
      p.businessCategory = variant + 1;
      p.businessType = "Type " + std::to_string(variant + 1);
      p.completionMark = "Y";
      for (const std::string& line : formatChecklist(writeChecklist(p, name, code)))
        if (line.size() > 71) tails.insert(line.substr(71));
      if (checklists) ++*checklists;
    }
  }
  return tails;
}

TEST(LibraryReferences, EveryChecklistReferenceIsShipped) {
  ASSERT_EQ(shippedStates().size(), 51u);
  int checklists = 0;
  std::set<std::string> named;
  for (const std::string& tail : checklistTails(&checklists))
    for (const auto& n : parseReferenceList(tail)) named.insert(n);
  EXPECT_EQ(checklists, 51 * 24);
  EXPECT_GT(named.size(), 40u);
  for (const auto& n : named) EXPECT_TRUE(shipped("F" + n + ".VNT")) << "the checklist names F" << n;
}

// The line count a topic file declares in its header ("@853 CHAP TX").
int declaredLines(const std::string& number) {
  const std::string text = readHostFile(programDir() + "/F" + number + ".VNT");
  return text.size() > 1 && text[0] == '@' ? std::atoi(text.c_str() + 1) : 0;
}

// "204 205@TX" (an index row's topics) as the reference list "\204\205".
std::string indexRowList(const char* topics) {
  std::string list;
  for (const char* c = topics; *c && *c != '@'; ++c)
    if (*c >= '0' && *c <= '9') {
      if (list.empty() || list.size() % 4 == 0) list += '\\';
      list += *c;
    }
  return list;
}

TEST(LibraryReferences, EveryListTheUserCanOpenFitsTheStore) {
  // The loader refuses a file whose declared length would run the document
  // past the store's last text line, so a list that grows past it loses its
  // last topics without a word. Every list of the menus, the index, the
  // key words and the checklist must load whole for every state.
  std::set<std::string> lists = checklistTails();
  TestAdvisor t;
  for (const char* entity : {"Sole Proprietorship", "Partnership", "Limited Partnership", "Corporation",
                             "S Corporation", "LLC"}) {
    t.advisor.profile.entity = entity;
    for (int item = 1; item <= 46; ++item) lists.insert(itemReferenceList(t.advisor, item));
  }
  for (const auto* rows : {&texts::indexRows(), &texts::keyWordRows()})
    for (const auto& row : *rows) lists.insert(indexRowList(row.topics));

  TempDir home;
  DriveMapConfig config;
  config.driveCRoot = home.file("C");
  home.write("C/VNT/.keep", "");
  config.programDir = programDir();
  DosFiles files(config);
  files.changeDirectory("C:\\VNT");
  int exact = 0;
  for (const std::string& list : lists) {
    const auto numbers = parseReferenceList(list);
    // Declared lengths bound what any state can load; only a list over that
    // bound is loaded for each state.
    int bound = 13;
    for (const auto& n : numbers) bound += declaredLines(n);
    if (bound < storeTextLimit) continue;
    ++exact;
    for (const auto& [name, code] : shippedStates()) {
      TestAdvisor s;
      s.platform.files = &files;
      s.platform.textCapacity = 1000000;
      s.advisor.run.stateName = name;
      s.advisor.run.stateCode = code;
      DocumentState& d = s.advisor.doc;
      d.lastLine = 13;
      for (const auto& n : numbers) {
        EXPECT_LE(d.lastLine + 1 + declaredLines(n), storeTextLimit)
            << "list " << list << " in " << name << ": F" << n << " would be refused";
        loadTopicFile(s.advisor, "F" + n + ".VNT");
      }
    }
  }
  EXPECT_LT(exact, 40) << "many lists near the store limit: check the bound";
}

}  // namespace
}  // namespace vnt::test
