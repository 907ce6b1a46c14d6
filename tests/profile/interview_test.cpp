// The profile interview run in process: every question where it stands, the
// tones of refused answers, Esc at each kind of question, the category list,
// the inventory check both ways, the saved profile and a failed save.
#include <algorithm>
#include <cstdio>

#include "advisor/error_handler.h"
#include "profile/category_file.h"
#include "profile/interview_fixture.h"

namespace vnt::test {
namespace {

struct Text {
  int row, col;
  std::string text;
};

// Each question's texts must all be on one screen while it waits.
void expectScreens(const InterviewFixture& f, const std::vector<std::pair<const char*, std::vector<Text>>>& questions) {
  for (const auto& [question, texts] : questions) {
    const TextScreen* s = f.screenWith(texts[0].row, texts[0].col, texts[0].text);
    ASSERT_NE(s, nullptr) << question;
    for (const Text& t : texts)
      EXPECT_EQ(TestAdvisor::text(*s, t.row, t.col, static_cast<int>(t.text.size())), t.text)
          << question << " at " << t.row << "," << t.col;
  }
}

const std::string marker = "\x10";
const std::string ends = "<ESC><ESC>";  // the file-action menu, then out of the checklist

TEST(InterviewScreens, EveryQuestionOfACloselyHeldCorporation) {
  InterviewFixture f(completeAnswers + ends);
  EXPECT_EQ(f.run(), MenuReturn::keep);
  expectScreens(
      f,
      {
          {"company name",
           {{11, 46, "Enter below the name of your"}, {12, 46, "existing or proposed business"},
            {14, 48, "(Maximum of 28 characters)"}, {17, 46, marker}, {8, 51, "   DIALOG WINDOW   "}}},
          {"already started",
           {{12, 46, "Have you already started (or"}, {13, 46, "acquired) this business?"},
            {15, 55, "[Yes or No]"}, {17, 58, marker}, {11, 46, std::string(29, ' ')}}},
          {"employees",
           {{9, 46, "How many employees will your"}, {10, 46, "business employ at any one"},
            {11, 46, "time during the coming year?"}, {13, 46, "(Counting yourself if you are"},
            {14, 46, "employed by your corporation)"}, {18, 46, "(The MAXIMUM # of employees)"},
            {17, 58, marker + "    "}}},
          {"sole owner", {{10, 46, "Are you the sole owner of"}, {11, 46, "ACME TOOLS?"}, {15, 55, "[Yes or No]"}}},
          {"entity",
           {{9, 48, "The legal entity your firm"}, {10, 48, "has adopted (or will adopt)"},
            {11, 48, "is the following:"}, {13, 48, "1 - Partnership"}, {14, 48, "2 - Corporation"},
            {15, 48, "3 - Limited Liab. Company"}, {17, 58, marker}}},
          {"S corporation", {{11, 49, "Is the Corporation an"}, {12, 49, "S Corporation?"}, {15, 55, "[Yes or No]"}}},
          {"closely held",
           {{9, 46, "Do 5 or fewer people (includ-"}, {10, 46, "ing their `tax relatives')"},
            {11, 46, "control OVER 50% of the stock"}, {12, 46, "of the corporation?"}}},
          {"gross revenues",
           {{9, 46, "Select whichever describes"}, {10, 46, "your company's average annual"},
            {11, 46, "GROSS revenues for the last"}, {12, 46, "3 years:"}, {13, 50, "A - Over $10 mil. a year"},
            {14, 50, "B - $5 to $10 million"}, {15, 50, "C - $5 million or less"},
            {11, 7, "\xC9" + std::string(31, '\xCD') + "\xBB"}, {12, 9, "ENTER `C' IF YOU'RE STARTING A"},
            {13, 9, "NEW BUSINESS, OR ARE BUYING AN"}, {14, 9, "EXISTING BUSINESS --UNLESS YOU"},
            {15, 9, "ARE BUYING THE STOCK OF A CORP"}, {16, 7, "\xC8" + std::string(31, '\xCD') + "\xBC"}}},
          {"franchise",
           {{10, 46, "Is the business you plan to"}, {11, 46, "start going to be a franchise"},
            {12, 46, "operation?"}, {15, 55, "[Yes or No]"}, {12, 9, std::string(30, ' ')}}},
          {"exports",
           {{11, 46, "Does (or will) this business"}, {12, 46, "have significant export sales"},
            {13, 46, "to FOREIGN customers/clients?"}}},
          {"inventories",
           {{10, 46, "Does the type of business you"}, {11, 46, "engage in generate a material"},
            {12, 46, "portion  of its sales from an"}, {13, 46, "INVENTORY of merchandise?"}}},
          {"pension plan",
           {{10, 46, "Will your business maintain a"}, {11, 46, "pension or profit-sharing"}, {12, 46, "plan?"}}},
          {"category list",
           {{21, 8, "SELECT THE CATEGORY ABOVE THAT BEST DESCRIBES YOUR BUSINESS:"}, {21, 69, marker},
            {9, 6, " 1  Retail store"}, {13, 6, " 5  Construction contracting"},
            {20, 6, " 12 Computer and data services"}, {9, 43, " 13 Hotel or motel"},
            {14, 43, " 18 Health, law or accounting"}, {20, 43, " 24 Other"},
            {8, 29, "  TEXT VIEWING WINDOW  "}}},
      });
  // The dialog panel is black on grey; the abort message never came.
  const TextScreen* s = f.screenWith(12, 46, "Have you already started (or");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->at(12, 46).fg, 0);
  EXPECT_EQ(s->at(12, 46).bg, 7);
  EXPECT_FALSE(f.everShown("ABORTING"));
}

TEST(InterviewScreens, ASoleOwnerIsOfferedTwoEntitiesAndAKeoghPlan) {
  InterviewFixture f("ACME<ENTER>N<ENTER>0<ENTER>Y<ENTER>1<ENTER>C<ENTER>N<ENTER>N<ENTER>N<ENTER>N<ENTER>20<ENTER>" +
                     ends);
  EXPECT_EQ(f.run(), MenuReturn::keep);
  expectScreens(f, {
                       {"sole owner", {{10, 46, "Are you the sole owner of"}, {11, 46, "ACME     ?"}}},
                       {"entity",
                        {{13, 48, "1 - Sole Proprietorship"}, {14, 48, "2 - Corporation"},
                         {15, 48, std::string(27, ' ')}}},
                       {"Keogh plan",
                        {{10, 46, "Will your business maintain a"}, {11, 46, "Keogh retirement plan?   "}}},
                   });
  // Neither the S question nor the closely-held question for "1".
  EXPECT_FALSE(f.everShown("Is the Corporation"));
  EXPECT_FALSE(f.everShown("Is the Partnership"));
  EXPECT_FALSE(f.everShown("Do 5 or fewer"));
  EXPECT_EQ(f.a.profile.entity, "Sole Proprietorship");
  EXPECT_EQ(f.a.profile.closelyHeld, "N");
}

TEST(InterviewScreens, FollowUpQuestionsOfTheEntity) {
  struct Case {
    const char* what;
    std::string keys;  // from the sole-owner answer on
    std::vector<Text> question;
    const char* entity;
    const char* closelyHeld;
  } cases[] = {
      {"partnership made limited", "N<ENTER>1<ENTER>Y<ENTER>",
       {{11, 49, "Is the Partnership a "}, {12, 49, "Limited Partnership?"}}, "Limited Partnership", "N"},
      {"general partnership", "N<ENTER>1<ENTER>N<ENTER>", {{11, 49, "Is the Partnership a "}}, "Partnership", "N"},
      {"S corporation: no closely-held question", "N<ENTER>2<ENTER>Y<ENTER>", {{12, 49, "S Corporation?"}},
       "S Corporation", "N"},
      {"a sole owner's C corporation is closely held without asking", "Y<ENTER>2<ENTER>N<ENTER>",
       {{11, 49, "Is the Corporation an"}}, "Corporation", "Y"},
      {"a widely held C corporation", "N<ENTER>2<ENTER>N<ENTER>N<ENTER>", {{9, 46, "Do 5 or fewer people"}},
       "Corporation", "N"},
      {"an LLC", "N<ENTER>3<ENTER>", {{15, 48, "3 - Limited Liab. Company"}}, "LLC", "N"},
  };
  for (const Case& c : cases) {
    InterviewFixture f("ACME<ENTER>Y<ENTER>2<ENTER>" + c.keys + "C<ENTER>N<ENTER>N<ENTER>N<ENTER>20<ENTER>" + ends);
    f.a.profile.franchise = "Y";  // from an earlier interview of a start-up
    EXPECT_EQ(f.run(), MenuReturn::keep) << c.what;
    expectScreens(f, {{c.what, c.question}});
    EXPECT_EQ(f.a.profile.entity, c.entity) << c.what;
    EXPECT_EQ(f.a.profile.closelyHeld, c.closelyHeld) << c.what;
    const bool closelyHeldAsked = std::string(c.entity) == "Corporation" && std::string(c.closelyHeld) == "N";
    EXPECT_EQ(f.everShown("Do 5 or fewer"), closelyHeldAsked) << c.what;
    // An existing business is never asked about a franchise.
    EXPECT_FALSE(f.everShown("start going to be a franchise")) << c.what;
    EXPECT_EQ(f.a.profile.franchise, "") << c.what;
  }
}

// Every refused answer is asked again; most with a tone of their own, the
// employee count silently.
TEST(InterviewRefusals, TonesAndWhatIsFinallyStored) {
  InterviewFixture f(
      "ACME<ENTER>"
      "X<ENTER>Y<ENTER>"                  // already started: 450 Hz
      "-3<ENTER>9E9<ENTER>12.9<ENTER>"    // employees: no tone
      "MAYBE<ENTER>YES<ENTER>"            // sole owner: 450 Hz
      "3<ENTER>0<ENTER>2<ENTER>N<ENTER>"  // entity: 500 Hz twice; not an S corporation
      "D<ENTER>B<ENTER>"                  // gross revenues: 475 Hz
      "N<ENTER>N<ENTER>Y<ENTER>"          // exports, inventories, pension plan
      "0<ENTER>25<ENTER><ESC>24<ENTER>"   // category: 500 Hz three times, Esc included
      "ABC<ENTER><ESC>HOME<SPACE>BAKERY<ENTER>" +  // description: 450 Hz twice
      ends);
  EXPECT_EQ(f.run(), MenuReturn::keep);
  const std::vector<std::pair<int, int>> want = {{450, 2}, {450, 2}, {500, 2}, {500, 2}, {475, 3},
                                                 {500, 4}, {500, 4}, {500, 4}, {450, 2}, {450, 2}};
  EXPECT_EQ(f.tones(), want);
  EXPECT_EQ(f.stored(),
            "\"ACME     \"\r\n\"Y\"\r\n\"12\"\r\n\"Y\"\r\n\"Corporation\"\r\n\"Y\"\r\n\"Over  $5 Mil.\"\r\n\"\"\r\n"
            "\"N\"\r\n\"N\"\r\n\"Y\"\r\n\"HOME BAKERY\"\r\n\"Y\"\r\n24\r\n");
  EXPECT_TRUE(f.a.run.profileComplete);
  // The field's marker takes the prompt's last blank.
  const TextScreen* describe = f.screenWith(21, 5, "DESCRIBE (IN 26 CHARS) THE TYPE OF BUSINESS ");
  ASSERT_NE(describe, nullptr);
  EXPECT_EQ(TestAdvisor::text(*describe, 21, 49, 1), marker);
}

// Esc at the company name leaves at once; at a later question the answers
// give way to the stored profile after the abort message; the category
// questions cannot be left (above).
TEST(InterviewEscape, EachKindOfQuestion) {
  const std::string toEntity = "ACME<ENTER>N<ENTER>3<ENTER>N<ENTER>";
  struct Case {
    const char* question;
    std::string keys;  // up to the question
  } cases[] = {
      {"already started", "ACME<ENTER>"},
      {"employees", "ACME<ENTER>N<ENTER>"},
      {"sole owner", "ACME<ENTER>N<ENTER>3<ENTER>"},
      {"entity", toEntity},
      {"limited partnership", toEntity + "1<ENTER>"},
      {"S corporation", toEntity + "2<ENTER>"},
      {"closely held", toEntity + "2<ENTER>N<ENTER>"},
      {"gross revenues", toEntity + "2<ENTER>N<ENTER>Y<ENTER>"},
      {"franchise", toEntity + "2<ENTER>N<ENTER>Y<ENTER>C<ENTER>"},
      {"exports", toEntity + "2<ENTER>N<ENTER>Y<ENTER>C<ENTER>N<ENTER>"},
      {"inventories", toEntity + "2<ENTER>N<ENTER>Y<ENTER>C<ENTER>N<ENTER>N<ENTER>"},
      {"pension plan", toEntity + "2<ENTER>N<ENTER>Y<ENTER>C<ENTER>N<ENTER>N<ENTER>N<ENTER>"},
  };
  for (const Case& c : cases) {
    InterviewFixture f(c.keys + "<ESC>");
    f.home.write("D/VNT/FIRMINFO.VNT", storedProfile);
    readProfile(f.a);
    ASSERT_TRUE(f.a.run.profileComplete);
    EXPECT_EQ(f.run(), MenuReturn::dialog) << c.question;
    EXPECT_EQ(formatProfileFile(f.a.profile), storedProfile) << c.question;
    EXPECT_EQ(f.stored(), storedProfile) << c.question;
    EXPECT_TRUE(f.a.run.profileComplete) << c.question;
    // The message stands for three seconds, in white on red; then the panel
    // is cleared.
    ASSERT_EQ(f.clock.seenAtWait.size(), 1u) << c.question;
    const auto& [seconds, during] = f.clock.seenAtWait[0];
    EXPECT_EQ(seconds, 3.0);
    EXPECT_EQ(TestAdvisor::text(during, 18, 46, 29), " ...ABORTING DATA ENTRY....  ") << c.question;
    EXPECT_EQ(during.at(18, 47).fg, 15);
    EXPECT_EQ(during.at(18, 47).bg, 4);
    EXPECT_EQ(f.t.text(18, 46, 29), std::string(29, ' ')) << c.question;
  }
}

TEST(InterviewEscape, AtTheCompanyNameNothingIsReadOrShown) {
  InterviewFixture f("AC<ESC>");
  f.home.write("D/VNT/FIRMINFO.VNT", storedProfile);
  readProfile(f.a);
  f.a.profile.companyName = "IN MEMORY";
  EXPECT_EQ(f.run(), MenuReturn::dialog);
  EXPECT_EQ(f.a.profile.companyName, "IN MEMORY");
  EXPECT_FALSE(f.everShown("ABORTING"));
}

TEST(InterviewEscape, AtGrossRevenuesTheHintBoxIsTakenAway) {
  InterviewFixture f("ACME<ENTER>N<ENTER>3<ENTER>Y<ENTER>1<ENTER><ESC>");
  EXPECT_EQ(f.run(), MenuReturn::dialog);
  EXPECT_EQ(f.t.text(12, 9, 30), std::string(30, ' '));
  EXPECT_EQ(f.t.text(11, 7, 33), std::string(33, ' '));
}

// The first start without a profile file: the answers stay in memory, but
// the profile is not complete.
TEST(InterviewEscape, WithoutAStoredProfileTheAnswersStayIncomplete) {
  InterviewFixture f("ACME<ENTER>N<ENTER>3<ENTER><ESC>");
  EXPECT_EQ(f.run(), MenuReturn::dialog);
  EXPECT_EQ(f.a.profile.companyName, "ACME     ");
  EXPECT_EQ(f.a.profile.employeeCount, "3");
  EXPECT_EQ(f.a.profile.completionMark, "");
  EXPECT_FALSE(f.a.run.profileComplete);
  EXPECT_FALSE(f.home.exists("D/VNT/FIRMINFO.VNT"));
}

TEST(InventoryCheck, VerifiedAgainstTheCategoryBothWays) {
  struct Case {
    const char* what;
    const char* inventory;
    std::string category;      // the category answer (and a description)
    const char* verified;      // answer at the check, or "" when there is no check
    std::string firstLine, secondLine;
    const char* stored;
  } cases[] = {
      {"contractor without inventories", "N", "5<ENTER>", "Y",
       "Firms in the Construction contracting category", "usually DO have inventories.  Please verify:", "Y"},
      {"contractor keeps no inventories after all", "N", "5<ENTER>", "N",
       "Firms in the Construction contracting category", "usually DO have inventories.  Please verify:", "N"},
      {"transport firm with inventories", "Y", "10<ENTER>", "N",
       "Firms in the Transportation, trucking category", "usually DO NOT have inventories.  Please verify:", "N"},
      {"other services with inventories", "Y", "23<ENTER>DOG<SPACE>GROOMING<ENTER>", "Y",
       "Firms in the DOG GROOMING category", "usually DO NOT have inventories.  Please verify:", "Y"},
      {"transport firm without inventories", "N", "10<ENTER>", "", "", "", "N"},
      {"contractor with inventories", "Y", "5<ENTER>", "", "", "", "Y"},
      {"other kind of business: never checked", "Y", "24<ENTER>DOG<SPACE>GROOMING<ENTER>", "", "", "", "Y"},
  };
  for (const Case& c : cases) {
    const std::string check = *c.verified ? std::string(c.verified) + "<ENTER>" : "";
    InterviewFixture f("ACME<ENTER>N<ENTER>0<ENTER>Y<ENTER>1<ENTER>C<ENTER>N<ENTER>N<ENTER>" +
                       std::string(c.inventory) + "<ENTER>N<ENTER>" + c.category + check + ends);
    EXPECT_EQ(f.run(), MenuReturn::keep) << c.what;
    const bool checked = *c.verified != '\0';
    const auto tones = f.tones();
    EXPECT_EQ(std::count(tones.begin(), tones.end(), std::pair<int, int>{550, 5}), checked ? 1 : 0) << c.what;
    EXPECT_EQ(f.everShown("Please verify:"), checked) << c.what;
    if (checked)
      expectScreens(f, {{c.what,
                         {{9, 15, c.firstLine}, {10, 15, c.secondLine}, {12, 20, "DOES YOUR BUSINESS GENERATE SIGNIFICANT"},
                          {13, 20, "SALES FROM GOODS HELD IN INVENTORY?"}, {15, 35, "[Yes or No]"}, {17, 38, marker}}}});
    EXPECT_EQ(f.a.profile.hasInventory, c.stored) << c.what;
    EXPECT_EQ(f.storedField(10), "\"" + std::string(c.stored) + "\"") << c.what;
  }
}

TEST(InventoryCheck, EscThrowsTheAnswersAwayAndLeavesLikeTheViewer) {
  InterviewFixture f("ACME<ENTER>N<ENTER>0<ENTER>Y<ENTER>1<ENTER>C<ENTER>N<ENTER>N<ENTER>N<ENTER>N<ENTER>5<ENTER><ESC>");
  f.home.write("D/VNT/FIRMINFO.VNT", storedProfile);
  readProfile(f.a);
  EXPECT_EQ(f.run(), MenuReturn::keep);
  EXPECT_EQ(formatProfileFile(f.a.profile), storedProfile);
  EXPECT_EQ(f.stored(), storedProfile);
  EXPECT_TRUE(f.everShown("Please verify:"));
}

TEST(InterviewSave, TheCompletedProfileIsWrittenAndTheChecklistShown) {
  InterviewFixture f(completeAnswers + "<ESC>" + "<ESC>");
  EXPECT_EQ(f.run(), MenuReturn::keep);
  EXPECT_EQ(f.stored(),
            "\"ACME TOOLS\"\r\n\"N\"\r\n\"3\"\r\n\"N\"\r\n\"Corporation\"\r\n\"Y\"\r\n\"Under $5 Mil.\"\r\n\"N\"\r\n"
            "\"N\"\r\n\"Y\"\r\n\"Y\"\r\n\"Retail store\"\r\n\"Y\"\r\n1\r\n");
  EXPECT_TRUE(f.a.run.profileComplete);
  EXPECT_EQ(f.a.run.documentKind, "CHEK");
  EXPECT_EQ(f.a.run.commandCode, "DATA");
  // The file-action menu over the checklist's first window.
  const TextScreen* menu = f.screenWith(15, 26, "  P   = PRINT CHECKLIST");
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(TestAdvisor::text(*menu, 20, 15, 29), "NAME OF COMPANY:   ACME TOOLS");
  EXPECT_EQ(TestAdvisor::text(*menu, 8, 29, 23), "  TEXT VIEWING WINDOW  ");
  EXPECT_EQ(TestAdvisor::text(*menu, 14, 26, 26), "<ESC> = EXIT BACK TO MENU ");
}

TEST(InterviewSave, AFailedWriteIsReportedAndTheChecklistFollows) {
  InterviewFixture f(completeAnswers + "<SPACE>" + ends);
  f.a.run.dataPath = "E:\\VNT\\";  // no such drive
  f.a.run.dataDrive = "E:";
  EXPECT_EQ(f.run(), MenuReturn::keep);
  expectScreens(f, {{"write failure",
                     {{18, 25, "File save aborted:  Unable to write"},
                      {19, 25, "company info to disk file/path named"},
                      {20, 25, "E:\\VNT\\FIRMINFO.VNT"}}}});
  EXPECT_TRUE(f.a.run.profileComplete);
  EXPECT_EQ(f.a.profile.completionMark, "Y");
  EXPECT_EQ(f.a.run.documentKind, "CHEK");
  EXPECT_TRUE(f.screenWith(15, 26, "  P   = PRINT CHECKLIST") != nullptr);
}

TEST(CategoryFile, MissingOrShortFilesEndTheProgram) {
  const std::string toCategory = "ACME<ENTER>N<ENTER>0<ENTER>Y<ENTER>1<ENTER>C<ENTER>N<ENTER>N<ENTER>N<ENTER>N<ENTER>";
  {
    InterviewFixture f(toCategory + "<SPACE><SPACE><SPACE>");
    f.programs.write("F118.VNT", "");
    std::string lines;
    for (int i = 0; i < 23; ++i) lines += "Kind " + std::to_string(i) + "\\\r\n";
    f.programs.write("F118.VNT", lines);
    EXPECT_THROW(f.run(), ProgramEnd);
    EXPECT_EQ(f.t.text(6, 20, 27), "DATA FILE CORRUPTED/ALTERED");
  }
  {
    InterviewFixture f(toCategory + "<SPACE><SPACE><SPACE>");
    std::remove(f.programs.file("F118.VNT").c_str());
    EXPECT_THROW(f.run(), ProgramEnd);
    expectScreens(f, {{"missing file",
                       {{17, 21, "UNABLE TO FIND FILE F118.VNT ON THE"}, {18, 21, "DEFAULT DRIVE...."},
                        {20, 24, "Press any key to exit to DOS....."}}}});
  }
}

// The shipped category file: 24 names that fit the list's columns and the
// stored type of business.
TEST(CategoryFile, ShippedNamesFitTheList) {
  InterviewFixture f("");
  readCategoryFile(f.a);
  for (int i = 1; i <= 24; ++i) {
    const std::string& line = f.a.document[i];
    ASSERT_FALSE(line.empty()) << i;
    EXPECT_EQ(line.back(), '\\') << i;
    const std::string name = categoryName(line);
    EXPECT_GE(name.size(), 4u) << i;
    EXPECT_LE(name.size(), 26u) << i;
    EXPECT_EQ(name.find('"'), std::string::npos) << i;
  }
  EXPECT_EQ(categoryName(f.a.document[23]), "Other services");
  EXPECT_EQ(categoryName(f.a.document[24]), "Other");
}

}  // namespace
}  // namespace vnt::test
