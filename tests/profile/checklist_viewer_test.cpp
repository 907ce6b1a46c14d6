// The checklist in the document line store and the viewer: what START shows,
// what the way back from a followed reference rebuilds, and the saved file.
#include "documents/print_export.h"
#include "profile/checklist_builder.h"
#include "profile/interview_fixture.h"
#include "profile/startup_checklist.h"
#include "topics/text_viewer.h"

namespace vnt::test {
namespace {

BusinessProfile texasCorporation() {
  BusinessProfile p;
  p.companyName = "ACME TOOLS";
  p.alreadyStarted = "N";
  p.employeeCount = "3";
  p.soleOwner = "N";
  p.entity = "Corporation";
  p.closelyHeld = "Y";
  p.grossClass = "Under $5 Mil.";
  p.franchise = "N";
  p.exporter = "N";
  p.hasInventory = "Y";
  p.pensionPlan = "Y";
  p.businessType = "Retail store";
  p.completionMark = "Y";
  p.businessCategory = 1;
  return p;
}

TEST(ChecklistInStore, PlacedWithItsDocumentFieldsAndNothingElse) {
  InterviewFixture f("");
  f.a.profile = texasCorporation();
  f.a.run.profileComplete = true;
  f.a.document.set(1500, "left over from a topic");
  f.a.document.set(1600, "kept above the text area");
  f.a.doc.returnLine = 41;  // the viewer's: the line a reference was followed from
  placeStartupChecklist(f.a);
  const Checklist c = writeChecklist(f.a.profile, "TEXAS", "TX");
  const std::vector<std::string> lines = formatChecklist(c);
  for (int k = 1; k <= c.endMarkerLine + 2; ++k) EXPECT_EQ(f.a.document[k], lines[static_cast<std::size_t>(k)]) << k;
  EXPECT_EQ(f.a.document[1500], "");
  EXPECT_EQ(f.a.document[1600], "kept above the text area");
  EXPECT_EQ(f.a.run.documentKind, "CHEK");
  EXPECT_EQ(f.a.doc.lastLine, c.endMarkerLine + 1);
  EXPECT_EQ(f.a.doc.documentEnd, c.endMarkerLine + 1);
  EXPECT_EQ(f.a.doc.documentStart, 11);
  EXPECT_EQ(f.a.doc.returnLine, 41);
}

TEST(ChecklistInStore, StartShowsItAndSetsTheWayBack) {
  InterviewFixture f("<ESC><ESC>");
  f.a.profile = texasCorporation();
  f.a.run.profileComplete = true;
  f.a.run.commandCode = "STAR";
  f.a.hooks.rebuildChecklist = nullptr;
  drawLargeWindow(f.a);
  EXPECT_EQ(buildStartupChecklist(f.a), MenuReturn::keep);
  ASSERT_TRUE(static_cast<bool>(f.a.hooks.rebuildChecklist));
  const TextScreen* menu = f.screenWith(15, 26, "  P   = PRINT CHECKLIST");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(TestAdvisor::text(*menu, 8, 29, 23), "   STARTUP CHECKLIST   ");
  EXPECT_EQ(TestAdvisor::text(*menu, 20, 5, 40), padTen + "NAME OF COMPANY:   ACME TOOLS" + " ");
  EXPECT_EQ(TestAdvisor::text(*menu, 16, 26, 30), "  S   = SAVE CHECKLIST ON DISK");
  // The way back only builds: it neither draws nor waits for a key.
  f.a.document.set(41, "");
  f.a.hooks.rebuildChecklist(f.a);
  EXPECT_EQ(f.a.document[41].substr(0, 19), padTen + ". File SS");
}

TEST(ChecklistInStore, SavedAsTextWithTriangleAsGreaterThan) {
  InterviewFixture f("<ESC>S" "D:\\VNT\\CHECK.TXT<ENTER><ESC><ESC>");
  f.a.hooks.saveDocument = saveDocumentAsText;
  f.a.profile = texasCorporation();
  f.a.run.profileComplete = true;
  f.a.run.commandCode = "STAR";
  drawLargeWindow(f.a);
  EXPECT_EQ(buildStartupChecklist(f.a), MenuReturn::keep);
  const Checklist c = writeChecklist(f.a.profile, "TEXAS", "TX");
  const std::vector<std::string> lines = formatChecklist(c);
  std::string want;
  for (int k = 12; k <= c.endMarkerLine + 1; ++k) {
    std::string line = lines[static_cast<std::size_t>(k)].substr(0, 71);
    for (char& ch : line)
      if (ch == '\x10') ch = '>';
    want += line + "\r\n";
  }
  const std::string saved = f.home.read("D/VNT/CHECK.TXT");
  EXPECT_EQ(saved, want);
  EXPECT_NE(saved.find(std::string(20, ' ') + "> PENSION AND PROFIT SHARING PLANS:"), std::string::npos);
  EXPECT_EQ(saved.find('\\'), std::string::npos);
}

}  // namespace
}  // namespace vnt::test
