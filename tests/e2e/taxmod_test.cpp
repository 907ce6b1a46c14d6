// The tax modules as a user runs them: the TAXES submenu in colour and
// monochrome, a whole joint return through ENTR with the F3 summary and the
// ITAX report, the refusals and chained dialogs, CTAX at its bracket edges,
// WILL for one estate and for a couple, HELP, the recovery from an execution
// error, the command tail, and the advisor's TAXES item starting the module.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/program_run.h"

namespace vnt::test {
namespace {

using Tones = std::vector<std::pair<int, int>>;

// Entry list lines of the items the scripts pick (the list keeps the
// catalogue's order and leaves out the computed lines).
namespace line {
constexpr int single = 26, headOfHousehold = 27, joint = 28, exemptions = 30, ageBlind = 31, selfEmployment = 33,
              wages = 37, interest = 38, gain28 = 41, gain20 = 43, shortTerm = 44, benefits = 47, rental = 48,
              business = 49, ira = 56, stateTaxes = 69, mortgage = 70, charity = 72, withheld = 100,
              estimated = 101, pension = 113;
}

std::string repeat(const std::string& key, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += key;
  return out;
}
// Home puts list line 22 at the pointer; Down moves it one line on.
std::string point(int listLine) { return "<HOME>" + repeat("<DOWN>", listLine - 22); }
std::string pick(int listLine) { return point(listLine) + "<ENTER>"; }
std::string typed(const std::string& value) { return value + "<ENTER>"; }
// The screen text at (row, col) as long as `like` (counted in characters).
std::string at(const Snapshot& s, int row, int col, const std::string& like) {
  int chars = 0;
  for (unsigned char c : like) chars += (c & 0xC0) != 0x80;
  return s.text(row, col, chars);
}
// An item line of the entry list as the window shows it from column 33.
std::string listRow(const std::string& caption, const std::string& value) {
  std::string row = caption;
  row.resize(28, ' ');
  return row + std::string(14 - value.size(), ' ') + value;
}

const std::vector<std::string> california = {"C=Y", "D=CA", "S=CALIFORNIA"};

RunResult runModule(const std::string& program, const std::string& keys,
                    std::vector<std::string> args = california) {
  RunOptions o;
  o.program = program;
  o.args = std::move(args);
  o.keys = keys;
  return runProgram(o);
}

TEST(TaxSubmenu, ColourScreenEntriesHintsAndKeys) {
  RunResult r = runModule("taxmod8", "<SNAP><DOWN><SNAP>w<SNAP>E<SNAP>z<SNAP><UP><UP><UP><SNAP>+<SNAP>M<ENTER>");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  ASSERT_EQ(r.snaps.size(), 7u);
  const Snapshot& s = r.snaps[0];
  EXPECT_EQ(s.text(3, 11, 59), "TAXES SUBMENU:  (Calculation of 1998 Individual & Corporate");
  EXPECT_EQ(s.text(4, 21, 38), "Income Taxes and Federal Estate Taxes)");
  EXPECT_EQ(s.text(2, 3, 3), "┌──");
  EXPECT_EQ(s.text(3, 2, 2), "█│") << "the shadow left of the title box";
  EXPECT_EQ(s.text(6, 2, 3), "███");
  EXPECT_EQ(s.text(8, 5, 2), "╔═");
  EXPECT_EQ(s.text(9, 6, 33), " ENTR Enter individual tax data ║");
  EXPECT_EQ(s.text(14, 6, 32), " MAIN Exit back to MAIN MENU    ");
  EXPECT_EQ(s.text(24, 1, 79), "  Hit <Enter> to input or modify data for individual income tax calculation    ");
  EXPECT_EQ(s.text(25, 1, 64), "  F1-HELP         Press ↑↓ keys or Letter to move Bar , then ◄─┘");
  const struct {
    int row, col;
    const char* attr;
    const char* what;
  } attrs[] = {
      {1, 1, "03", "background"},  {1, 80, "70", "last column"},    {3, 11, "07", "title box"},
      {3, 2, "03", "shadow"},      {8, 5, "E1", "menu box"},        {9, 6, "07", "selection bar"},
      {10, 6, "F0", "blank before the letter"}, {10, 7, "F0", "first letter"}, {10, 8, "70", "command word"},
      {10, 11, "71", "rest of the entry"}, {24, 3, "17", "hint"}, {25, 3, "B4", "F1"},
      {25, 5, "E4", "-HELP"},      {25, 19, "71", "key line"},      {25, 36, "F1", "the L of Letter"},
      {25, 50, "07", "Bar"},       {25, 62, "07", "Enter mark"},    {22, 1, "03", "rows 22 to 24"},
  };
  for (const auto& a : attrs) EXPECT_EQ(s.attr(a.row, a.col), a.attr) << a.what;
  // Down: ITAX; "w": WILL; "E" from WILL: ENTR; "z": nowhere; Up three times wraps to WILL; "+": HELP.
  const int barRow[] = {9, 10, 12, 9, 9, 12, 13};
  const char* hints[] = {"Hit <Enter> to input", "Press <Enter> to see detailed", "Press <Enter> to begin entering",
                         "Hit <Enter> to input", "Hit <Enter> to input", "Press <Enter> to begin entering",
                         "Hit <Enter> for technical pointers"};
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(r.snaps[i].attr(barRow[i], 20), "07") << "snapshot " << i;
    EXPECT_EQ(r.snaps[i].text(24, 3, static_cast<int>(std::string(hints[i]).size())), hints[i]) << i;
  }
}

TEST(TaxSubmenu, MonochromeScheme) {
  RunResult r = runModule("taxmod9", "<SNAP>C<ENTER><SNAP><ESC>M<ENTER>", {"C=N", "D=TX", "S=TEXAS"});
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const Snapshot& s = r.snaps[0];
  EXPECT_EQ(s.text(3, 11, 59), "TAXES SUBMENU:  (Calculation of 1999 Individual & Corporate");
  const struct {
    int row, col;
    const char* attr;
    const char* what;
  } attrs[] = {
      {1, 1, "70", "background"}, {3, 11, "07", "title box"}, {8, 5, "70", "menu box"},
      {9, 6, "07", "selection bar"}, {10, 7, "F0", "first letter"}, {10, 11, "70", "rest of the entry"},
      {24, 3, "07", "hint"}, {25, 3, "70", "help label"}, {25, 19, "70", "key line"},
      {25, 36, "F0", "the L of Letter"}, {25, 50, "07", "Bar"},
  };
  for (const auto& a : attrs) EXPECT_EQ(s.attr(a.row, a.col), a.attr) << a.what;
  EXPECT_EQ(s.text(3, 2, 1), " ") << "no shading blocks";
  const Snapshot& ctax = r.snaps[1];
  EXPECT_EQ(ctax.text(7, 44, 19), "INPUT/DIALOG WINDOW");
  EXPECT_EQ(ctax.attr(7, 44), "F0");
  EXPECT_EQ(ctax.attr(11, 39), "07");
  EXPECT_EQ(ctax.text(8, 30, 1), " ");
  // Any flag but Y or N keeps the colour screen.
  RunResult other = runModule("taxmod9", "<SNAP>M<ENTER>", {"C=Z", "D=TX", "S=TEXAS"});
  ASSERT_EQ(other.status, 0) << other.stderrText;
  EXPECT_EQ(other.snaps[0].attr(1, 1), "03");
}

TEST(TaxSubmenu, CommandHelpWindowShowsTheBlockOfTheEntry) {
  RunResult r = runModule("taxmod8", "<F1><SNAP><ENTER><SNAP><DOWN><F1><SNAP>x<SNAP>M<ENTER>");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const Snapshot& entr = r.snaps[0];
  EXPECT_EQ(entr.text(7, 44, 19), "    HELP  WINDOW   ");
  EXPECT_EQ(entr.attr(7, 44), "E4");
  EXPECT_EQ(entr.text(9, 32, 28), "              `ENTR' COMMAND");
  EXPECT_EQ(entr.text(12, 32, 43), "Select this command to view  list of income");
  EXPECT_EQ(entr.text(19, 39, 29), "    <CONTINUE WHEN READY>    ");
  EXPECT_EQ(entr.text(20, 30, 2), " ╘") << "no shading beside the bottom row";
  EXPECT_EQ(entr.text(19, 30, 1), "█");
  // Closed: the menu box whole again, the cursor where it was.
  EXPECT_EQ(r.snaps[1].text(9, 38, 1), "║");
  EXPECT_EQ(r.snaps[1].text(12, 40, 10), "          ");
  EXPECT_EQ(r.snaps[1].attr(9, 20), "07");
  EXPECT_EQ(r.snaps[2].text(17, 32, 43), "  (PRESS `A' TO VIEW ALT. MIN. TAX INFO.)  ");
  EXPECT_EQ(r.snaps[3].attr(10, 20), "07") << "the key is discarded; ITAX stays under the bar";
}

// A joint return through ENTR: both spouses' wages and self-employment
// income, IRA contributions with the husband participating, capital gains in
// three groups, itemized deductions, payments.
std::string jointReturnKeys() {
  return "<ENTER>" + pick(line::joint) + "<SPACE>" + pick(line::exemptions) + typed("4") + pick(line::ageBlind) +
         "N<ENTER>N<ENTER>N<ENTER>N<ENTER>" + pick(line::selfEmployment) + typed("30000") + typed("5000") +
         pick(line::wages) + typed("60000") + typed("25000") + pick(line::interest) + typed("1500") +
         pick(line::ira) + typed("2000") + typed("2000") + pick(line::pension) + "Y<ENTER>N<ENTER>" +
         pick(line::gain20) + typed("10000") + pick(line::shortTerm) + typed("-4000") + pick(line::gain28) +
         typed("2000") + pick(line::stateTaxes) + typed("6000") + pick(line::mortgage) + typed("9000") +
         pick(line::charity) + typed("3000") + pick(line::withheld) + typed("9000") + pick(line::estimated) +
         typed("4000") + pick(line::business) + typed("30000");
}

// What the joint return comes to in each year: the 1999 wage base leaves
// more self-employment tax, the 1999 exemptions and brackets less tax.
struct JointReturnFigures {
  const char* program;
  const char* year;
  std::vector<std::string> summary;
  std::vector<std::string> reportLines;
};

const JointReturnFigures jointReturn1998{
    "taxmod8", "1998",
    {"TOTAL INCOME:                124,500", "   LESS:  ADJUSTMENTS:        -3,276",
     "ADJUSTED GROSS INCOME:       121,224", "   LESS:  DEDUCTIONS:        -18,000",
     "   LESS:  EXEMPTIONS:        -10,800", "TAXABLE INCOME:               92,424",
     "REGULAR TAX LIABILITY:        19,733", "   LESS:  TAX CREDITS:             0",
     "   PLUS: OTHER TAXES:          2,552", "NET TAX LIABILITY:            22,285"},
    {"Net Capital Gain (Loss)             8,000", "TOTAL INCOME:                     124,500",
     "IRA Contributions                   2,000", "One-half of Self-Employ. Tax        1,276",
     "     TOTAL ADJUSTMENTS:            -3,276", "     ADJUSTED GROSS INCOME:       121,224",
     "     TAXABLE INCOME                92,424", "REGULAR TAX BEFORE CREDITS         19,733",
     "Plus: Self-Employment Tax           2,552", "NET TAX LIABILITY FOR YEAR         22,285",
     "Income Tax Withheld for Year       -9,000", "NET TAX DUE (-REFUND)               9,285"},
};

const JointReturnFigures jointReturn1999{
    "taxmod9", "1999",
    {"TOTAL INCOME:                124,500", "   LESS:  ADJUSTMENTS:        -3,536",
     "ADJUSTED GROSS INCOME:       120,964", "   LESS:  DEDUCTIONS:        -18,000",
     "   LESS:  EXEMPTIONS:        -11,000", "TAXABLE INCOME:               91,964",
     "REGULAR TAX LIABILITY:        19,513", "   LESS:  TAX CREDITS:             0",
     "   PLUS: OTHER TAXES:          3,072", "NET TAX LIABILITY:            22,585"},
    {"Net Capital Gain (Loss)             8,000", "IRA Contributions                   2,000",
     "One-half of Self-Employ. Tax        1,536", "     TOTAL ADJUSTMENTS:            -3,536",
     "     TAXABLE INCOME                91,964", "REGULAR TAX BEFORE CREDITS         19,513",
     "Plus: Self-Employment Tax           3,072", "NET TAX DUE (-REFUND)               9,585"},
};

TEST(IncomeTax, JointReturnThroughEntryListSummaryAndReport) {
  const std::string keys = jointReturnKeys() + point(line::wages) + "<SNAP>" + point(line::pension) +
                           "<SNAP><F3><SNAP><ENTER>A<SNAP><ESC><DOWN><ENTER><SNAP>" +
                           repeat("<PGDN><SNAP>", 6) + "A<SNAP><END><SNAP><ESC><SNAP>M<ENTER>";
  for (const JointReturnFigures* f : {&jointReturn1998, &jointReturn1999}) {
    SCOPED_TRACE(f->program);
    RunResult r = runModule(f->program, keys);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    ASSERT_EQ(r.snaps.size(), 14u);
    // The list: both spouses' wages on one line, the pension answer as "H".
    EXPECT_EQ(r.snaps[0].text(19, 32, 43), "►" + listRow("Wages or Salary Income", "85,000"));
    EXPECT_EQ(r.snaps[0].text(15, 33, 42), listRow("Self-Employment Income (Net)", "35,000"));
    EXPECT_EQ(r.snaps[0].text(25, 1, 15), " F3-COMPUTE TAX");
    EXPECT_EQ(r.snaps[0].attr(25, 2), "B4");
    EXPECT_EQ(r.snaps[0].text(25, 26, 29), " Press <ESC> to exit to Menu ");
    EXPECT_EQ(r.snaps[1].text(19, 32, 43), "►" + listRow("Participant in Pension Plan?", "H"));
    // F3: the summary box.
    const Snapshot& sum = r.snaps[2];
    EXPECT_EQ(sum.text(8, 42, 24), std::string(f->year) + " INCOME TAX SUMMARY:");
    for (int i = 0; i < 10; ++i) EXPECT_EQ(sum.text(10 + i, 35, 36), f->summary[i]) << "row " << 10 + i;
    // ITAX: the report in text mode.
    const Snapshot& top = r.snaps[4];
    EXPECT_EQ(top.text(8, 25, 31), "  DETAILS OF TAX COMPUTATIONS  ");
    EXPECT_EQ(top.attr(8, 25), "E0");
    EXPECT_EQ(top.attr(12, 20), "F4");
    EXPECT_EQ(top.text(10, 5, 71),
              "                 " + std::string(f->year) + " PERSONAL INCOME TAX CALCULATION                  ");
    EXPECT_EQ(top.text(12, 22, 36), "(BASED ON " + std::string(f->year) + " TAX LAWS AS OF 01/99)");
    EXPECT_EQ(top.text(14, 19, 44), "FILING STATUS:  Married Filing Joint Return ");
    EXPECT_EQ(top.text(18, 20, 41), "Wages or Salary Income             85,000");
    EXPECT_EQ(top.text(25, 16, 49), "   Press ↑↓ keys to scan text or <Esc> for Menu  ");
    // Further on: the computed lines, payments as negative amounts, the tax due.
    auto reportShows = [&](const std::string& text) {
      for (const Snapshot& s : r.snaps)
        for (int row = 9; row <= 21; ++row)
          if (s.text(row, 20, static_cast<int>(text.size())) == text) return true;
      return false;
    };
    for (const std::string& line : f->reportLines) EXPECT_TRUE(reportShows(line)) << line;
    EXPECT_FALSE(reportShows("28% Capital Gain or Loss")) << "the gain groups are not report lines";
    // End: the last line of the report on the bottom row.
    EXPECT_EQ(r.snaps[12].text(19, 20, 28), "════════════════════════════");
    EXPECT_EQ(r.snaps[12].text(21, 5, 3), "   ");
    // Esc: the whole main screen, the cursor on ITAX.
    EXPECT_EQ(r.snaps[13].text(9, 6, 33), " ENTR Enter individual tax data ║");
    EXPECT_EQ(r.snaps[13].attr(10, 20), "07");
    if (f == &jointReturn1998) {
      // The minimum tax box, in the list and over the report: 92,424 + 10,800
      // exemptions + 6,000 state taxes - 45,000; 26% of the ordinary part, 20% of the gain.
      EXPECT_EQ(r.snaps[3].text(13, 16, 49), "│  ALT. MINIMUM TAXABLE INCOME:        64,224   │");
      EXPECT_EQ(r.snaps[11].text(14, 16, 49), "│  TENTATIVE ALT. MINIMUM TAX:         16,218   │");
    }
  }
}

TEST(IncomeTax, EachDeliverableUsesItsYearsTables) {
  // Single, one exemption, wages leaving 25,760 taxable after each year's
  // standard deduction and exemption: 3,802.50 + 28% of 410 in 1998,
  // 3,862.50 + 28% of 10 in 1999.
  const struct {
    const char* program;
    const char* wages;
    const char* taxable;
    const char* tax;
    const char* title;
  } cases[] = {
      {"taxmod8", "32710", "25,760", "3,917", "1998 INCOME TAX SUMMARY:"},
      {"taxmod9", "32810", "25,760", "3,865", "1999 INCOME TAX SUMMARY:"},
  };
  for (const auto& c : cases) {
    RunResult r = runModule(c.program, "<ENTER>" + pick(line::single) + "<SPACE>" + pick(line::exemptions) +
                                           typed("1") + pick(line::wages) + typed(c.wages) + "<F3>" +
                                           "N<ENTER>N<ENTER><SNAP><ENTER><ESC>M<ENTER>");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.snaps[0].text(8, 42, 24), c.title);
    EXPECT_EQ(r.snaps[0].text(15, 58, 13), std::string(13 - std::string(c.taxable).size(), ' ') + c.taxable);
    EXPECT_EQ(r.snaps[0].text(16, 58, 13), std::string(13 - std::string(c.tax).size(), ' ') + c.tax);
  }
}

TEST(IncomeTax, ReportRefusedWithoutFilingStatusOrExemptions) {
  RunResult r = runModule("taxmod8", "I<ENTER><SNAP><ENTER><SNAP><ENTER>" + pick(line::single) + "<SPACE><ESC>" +
                                         "I<ENTER><SNAP><ENTER><SNAP>M<ENTER>");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.snaps[0].text(13, 42, 20), "YOU MUST FIRST ENTER");
  EXPECT_EQ(r.snaps[0].text(14, 42, 17), "FILING STATUS....");
  EXPECT_EQ(r.snaps[0].text(7, 44, 19), "INPUT/DIALOG WINDOW");
  EXPECT_EQ(r.snaps[1].attr(9, 20), "07") << "back on ENTR";
  EXPECT_EQ(r.snaps[1].text(9, 38, 1), "║") << "the menu box is whole again";
  EXPECT_EQ(r.snaps[2].text(14, 42, 23), "PERSONAL EXEMPTIONS....");
}

TEST(EntryDialogs, RefusalsBeepAndKeepWhatWasThere) {
  const std::string keys = "<ENTER>" + pick(line::interest) + "<SNAP><ENTER>" + pick(line::single) + "<SPACE>" +
                           pick(line::joint) + "<SNAP>" + pick(line::exemptions) + typed("0") + "<SNAP>" +
                           typed("2") + pick(line::rental) + typed("5000") + "<SNAP>" + typed("-30000") +
                           pick(line::interest) + typed("-1") + "<SNAP>" + typed("700") + pick(line::interest) +
                           "99<ESC>" + "<SNAP><ESC>M<ENTER>";
  RunResult r = runModule("taxmod8", keys);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  ASSERT_EQ(r.snaps.size(), 6u);
  EXPECT_EQ(r.snaps[0].text(13, 45, 17), "MUST FIRST SELECT");
  EXPECT_EQ(r.snaps[0].text(15, 46, 14), "FILING STATUS!");
  EXPECT_EQ(r.snaps[1].tones, (Tones{{425, 3}})) << "joint after Single";
  EXPECT_EQ(r.snaps[1].text(19, 33, 42), listRow("Married Filing Joint Return", ""));
  EXPECT_EQ(r.snaps[2].tones, (Tones{{450, 4}})) << "no exemptions";
  EXPECT_EQ(r.snaps[2].text(9, 39, 27), "ENTER AMOUNT FOR THIS ITEM:") << "asked again";
  EXPECT_EQ(r.snaps[3].tones, (Tones{{400, 3}})) << "a positive rental loss";
  EXPECT_EQ(r.snaps[3].text(19, 40, 27), "(Must enter NEGATIVE value)");
  EXPECT_EQ(r.snaps[4].tones, (Tones{{400, 5}})) << "negative interest";
  EXPECT_EQ(r.snaps[4].text(19, 40, 27), "(CANNOT BE NEGATIVE NUMBER)");
  // Esc in the amount prompt: the interest stays 700.
  EXPECT_EQ(r.snaps[5].text(19, 33, 42), listRow("Taxable Interest Income", "700"));
}

TEST(EntryDialogs, AmountsTypedWithDigitGroupsAreReadWhole) {
  const std::string keys = "<ENTER>" + pick(line::single) + "<SPACE>" + pick(line::interest) + typed("1,000") +
                           "<SNAP>" + pick(line::interest) + typed("50,001") + "<SNAP>" + pick(line::interest) +
                           typed("12AB") + "<SNAP><ESC>M<ENTER>";
  RunResult r = runModule("taxmod8", keys);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  ASSERT_EQ(r.snaps.size(), 3u);
  EXPECT_EQ(r.snaps[0].text(19, 33, 42), listRow("Taxable Interest Income", "1,000")) << r.snaps[0].dump();
  EXPECT_EQ(r.snaps[1].text(19, 33, 42), listRow("Taxable Interest Income", "50,001"));
  EXPECT_EQ(r.snaps[2].text(19, 33, 42), listRow("Taxable Interest Income", "12")) << "the other rules stay";
}

TEST(EntryDialogs, BenefitsLeadToExemptInterestAndBondInterest) {
  const std::string keys = "<ENTER>" + pick(line::single) + "<SPACE>" + pick(line::benefits) + typed("12000") +
                           "<SNAP>" + typed("3000") + "<SNAP>" + typed("5000") + "<SNAP>" + typed("6000") + "<SNAP>" +
                           "<END><SNAP><ESC>M<ENTER>";
  RunResult r = runModule("taxmod8", keys);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.snaps[0].text(10, 40, 26), "Tax-Exempt Interest Income");
  EXPECT_EQ(r.snaps[1].text(10, 40, 27), "Exempt `Priv. Activ.' Bonds");
  EXPECT_EQ(r.snaps[2].tones, (Tones{{530, 3}})) << "bond interest above the exempt interest";
  EXPECT_EQ(r.snaps[2].text(10, 40, 26), "Tax-Exempt Interest Income");
  EXPECT_EQ(r.snaps[2].text(11, 39, 22), "CURRENT VALUE:   3000 ");
  EXPECT_EQ(r.snaps[4].text(16, 33, 42), listRow("Exempt `Priv. Activ.' Bonds", "5,000"));
  EXPECT_EQ(r.snaps[4].text(18, 33, 42), listRow("Tax-Exempt Interest Income", "6,000"));
  EXPECT_EQ(r.snaps[4].text(19, 33, 42), listRow("Participant in Pension Plan?", "?"));
}

TEST(CorporateTax, BracketEdgesAndThePersonalServiceQuestion) {
  const struct {
    const char* income;
    const char* answer;  // "" when the question is not asked
    const char* tax;
  } cases[] = {
      {"50000", "N", "$7,500"},         {"75000", "N", "$13,750"},       {"100000", "N", "$22,250"},
      {"335000", "N", "$113,900"},      {"10000000", "N", "$3,400,000"}, {"15000000", "N", "$5,150,000"},
      {"18333333", "N", "$6,416,667"},  {"18333334", "N", "$6,416,667"}, {"100000", "Y", "$35,000"},
      {"-5", "", "$0"},                 {"0", "", "$0"},
  };
  std::string keys = "C";
  for (const auto& c : cases) {
    keys += "<ENTER>" + typed(c.income);
    if (*c.answer) keys += "<SNAP>" + typed(c.answer);
    keys += "<SNAP><ENTER>";
  }
  keys += "<ENTER>12<ESC><SNAP>M<ENTER>";
  RunResult r = runModule("taxmod8", keys);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  std::size_t at = 0;
  for (const auto& c : cases) {
    if (*c.answer) {
      const Snapshot& q = r.snaps.at(at++);
      EXPECT_EQ(q.text(11, 40, 26), "Is corporation a `personal");
      EXPECT_EQ(q.text(13, 40, 21), "to flat 35% tax rate?");
      EXPECT_EQ(q.text(25, 26, 29), std::string(29, ' ')) << "the Esc hint is gone";
    }
    const Snapshot& s = r.snaps.at(at++);
    EXPECT_EQ(s.text(11, 39, 28), "    FEDERAL CORPORATION     ");
    EXPECT_EQ(s.text(13, 41, 15 + static_cast<int>(std::string(c.tax).size()) + 1),
              std::string("INCOME TAX IS: ") + c.tax + " ")
        << c.income << " " << c.answer;
    EXPECT_EQ(s.text(16, 39, 29), " (Press any key to continue) ");
  }
  // Esc at the income: straight back to the submenu, CTAX still under the bar.
  EXPECT_EQ(r.snaps.at(at).attr(11, 20), "07");
  EXPECT_FALSE(r.snaps.at(at).contains("FEDERAL CORPORATION"));
}

TEST(EstateTax, OneEstateInEachYear) {
  const struct {
    const char* program;
    const char* estate;
    const char* tax;
  } cases[] = {
      {"taxmod8", "1000000", "$143,750"}, {"taxmod9", "1000000", "$134,500"},
      {"taxmod8", "625000", "$0"},        {"taxmod8", "600000", "$0"},
  };
  for (const auto& c : cases) {
    RunResult r = runModule(c.program, "W<ENTER><SNAP>N<ENTER><SNAP>" + typed(c.estate) + "<SNAP><ENTER><ENTER><SNAP>" +
                                           "N<ENTER><SNAP><ESC><ENTER>M<ENTER>");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    EXPECT_EQ(r.snaps[0].text(11, 40, 28), "Do you want to do estate tax");
    EXPECT_EQ(r.snaps[1].text(10, 40, 28), "Amount of the taxable estate");
    EXPECT_EQ(r.snaps[1].text(15, 39, 31), "(Gross estate, less funeral and");
    EXPECT_EQ(r.snaps[2].text(11, 43, 21), "FEDERAL ESTATE TAX ON");
    EXPECT_EQ(r.snaps[2].text(13, 43, 11 + static_cast<int>(std::string(c.tax).size())),
              std::string("ESTATE IS: ") + c.tax)
        << c.program << " " << c.estate;
    // One estate: the next WILL asks the question again and shows the estate as current.
    EXPECT_EQ(r.snaps[3].text(11, 40, 28), "Do you want to do estate tax");
    EXPECT_EQ(r.snaps[4].text(11, 39, 17 + static_cast<int>(std::string(c.estate).size())),
              std::string("CURRENT VALUE:   ") + c.estate);
  }
}

TEST(EstateTax, CoupleWithAndWithoutABypassTrust) {
  const std::string keys = "W<ENTER>Y<ENTER><SNAP><ENTER><SNAP><ENTER><SNAP><ENTER>" + typed("900000") +
                           typed("700000") + "<SNAP>" + typed("1997") + "<SNAP>" + typed("2000") + typed("1999") +
                           typed("2016") + "<SNAP>" + typed("2005") + "<SNAP>" + typed("16") + "<SNAP>" + typed("5") +
                           "<SNAP><ENTER><SNAP><ENTER><SNAP>" +
                           // The second WILL goes straight to the estates, the rate kept.
                           "<ENTER><SNAP>" + typed("300000") + typed("300000") + typed("1998") + typed("1998") +
                           "<SNAP>" + typed("-3") + "<ENTER><SNAP><ENTER>M<ENTER>";
  RunResult r = runModule("taxmod8", keys);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  ASSERT_EQ(r.snaps.size(), 14u);
  EXPECT_EQ(r.snaps[0].text(13, 39, 15), "CALIFORNIA is a");
  EXPECT_EQ(r.snaps[0].text(14, 39, 25), "community property state.");
  EXPECT_EQ(r.snaps[1].text(9, 32, 43), "You  will next  be  asked to  enter the net");
  EXPECT_EQ(r.snaps[2].text(9, 32, 43), "Note that  the following  calculations  are");
  EXPECT_EQ(r.snaps[3].text(11, 39, 28), "Year of death (make a guess)");
  EXPECT_EQ(r.snaps[3].text(13, 40, 24), "die -- 1998 through 2015");
  EXPECT_EQ(r.snaps[4].tones, (Tones{{450, 4}})) << "1997 is before the tax year";
  EXPECT_EQ(r.snaps[5].tones, (Tones{{450, 4}, {500, 3}})) << "1999 before the first death, 2016 after 2015";
  EXPECT_EQ(r.snaps[5].text(13, 40, 24), "die -- 2000 through 2015");
  EXPECT_EQ(r.snaps[6].text(10, 40, 28), "Growth rate in estate assets");
  EXPECT_EQ(r.snaps[6].text(11, 39, 19), "CURRENT VALUE:   6 ");
  EXPECT_EQ(r.snaps[7].tones, (Tones{{500, 2}})) << "above 15%";
  // First scenario: 900,000 and 700,000 grown 5% a year to 2000, all to the survivor.
  const Snapshot& first = r.snaps[8];
  EXPECT_EQ(first.text(2, 18, 44), " FIRST SCENARIO --- NO BYPASS TRUST CREATED ");
  EXPECT_EQ(first.attr(2, 18), "F0");
  EXPECT_EQ(first.attr(1, 1), "F1");
  EXPECT_EQ(first.attr(7, 7), "07");
  EXPECT_EQ(first.text(8, 7, 24), "of first to die in 2000 ");
  EXPECT_EQ(first.text(14, 7, 16), "of:  $1,764,000.");
  EXPECT_EQ(first.text(7, 47, 27), "Assets of $1,764,000 that  ");
  EXPECT_EQ(first.text(9, 47, 28), "have grown by death in 2005║");
  EXPECT_EQ(first.text(12, 56, 10), "$2,251,360");
  EXPECT_EQ(first.text(17, 56, 8), "$577,666");
  EXPECT_EQ(at(first, 21, 10, "PRESS ANY KEY TO SEE WHAT WOULD HAPPEN IF A `CREDIT SHELTER'"),
            "PRESS ANY KEY TO SEE WHAT WOULD HAPPEN IF A `CREDIT SHELTER'");
  EXPECT_EQ(first.attr(21, 10), "03");
  // Second scenario: the 2000 exclusion of 675,000 in trust.
  const Snapshot& second = r.snaps[9];
  EXPECT_EQ(second.text(2, 12, 56), " SECOND SCENARIO --- BYPASS TRUST SET UP AT FIRST DEATH ");
  EXPECT_EQ(second.attr(2, 12), "F4");
  EXPECT_EQ(second.attr(7, 7), "03");
  EXPECT_EQ(second.text(17, 7, 21), "trust, of: $675,000.)");
  EXPECT_EQ(second.text(7, 47, 25), "Assets of $1,089,000 that");
  EXPECT_EQ(second.text(12, 56, 10), "$1,389,870");
  EXPECT_EQ(at(second, 21, 10, " BOTTOM LINE:  Estate tax under this scenario is $182,144 "),
            " BOTTOM LINE:  Estate tax under this scenario is $182,144 ");
  EXPECT_EQ(second.text(22, 10, 53), " as compared to $577,666 where no trust was utilized.");
  EXPECT_EQ(second.text(24, 10, 35), " an estate tax savings of $395,522.");
  EXPECT_EQ(second.attr(21, 10), "71");
  EXPECT_EQ(second.text(25, 8, 1), "╙");
  // Back on the submenu with WILL under the bar.
  EXPECT_EQ(r.snaps[10].attr(12, 20), "07");
  // The second WILL: no question, the estate of spouse 1 as it was.
  EXPECT_EQ(r.snaps[11].text(11, 39, 23), "CURRENT VALUE:   900000");
  EXPECT_EQ(r.snaps[12].text(11, 39, 19), "CURRENT VALUE:   5 ");
  // Both deaths in 1998, shrinking 3%: nothing grows, both estates are untaxed.
  const Snapshot& shrink = r.snaps[13];
  EXPECT_EQ(shrink.text(9, 47, 27), "decrease by death in 1998  ");
  EXPECT_EQ(shrink.text(21, 10, 52), " BOTTOM LINE:  Estate tax under this scenario is $0 ");
  EXPECT_EQ(shrink.text(23, 10, 20), std::string(20, ' ')) << "no savings to report";
  EXPECT_EQ(shrink.text(17, 7, 21), "trust, of: $300,000.)") << "all of spouse 1's estate fits the trust";
}

TEST(EstateTax, The1999ModuleStartsItsYearsIn1999) {
  RunResult r = runModule("taxmod9", "W<ENTER>Y<ENTER><ENTER><ENTER><ENTER><SNAP>" + typed("1000000") +
                                         typed("0") + "<SNAP>" + typed("1998") + "<SNAP>" + typed("1999") +
                                         typed("1999") + typed("0") + "<ENTER><SNAP><ENTER>M<ENTER>");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.snaps[0].text(16, 39, 27), "Spouse # 1 as of year 1999)");
  EXPECT_EQ(r.snaps[1].text(13, 40, 24), "die -- 1999 through 2015");
  EXPECT_EQ(r.snaps[2].tones, (Tones{{450, 4}})) << "1998 is before the module's year";
  // Both deaths in 1999: 650,000 in trust, the survivor's 350,000 untaxed;
  // without the trust 1,000,000 less the 1999 credit: 345,800 - 211,300.
  EXPECT_EQ(r.snaps[3].text(17, 7, 21), "trust, of: $650,000.)");
  EXPECT_EQ(r.snaps[3].text(22, 10, 53), " as compared to $134,500 where no trust was utilized.");
  EXPECT_EQ(r.snaps[3].text(24, 10, 35), " an estate tax savings of $134,500.");
}

TEST(EstateTax, AYearOfDeathIsCheckedAsTyped) {
  // A year just before the first (1998.6), one just after 2015 (2015.4) and a
  // value that is no number (0E999) are all refused before any rounding.
  RunResult r = runModule("taxmod9", "W<ENTER>Y<ENTER><ENTER><ENTER><ENTER>" + typed("1000000") + typed("0") +
                                         "<SNAP>" + typed("1998.6") + typed("2015.4") + typed("0E999") + "<SNAP>" +
                                         typed("1999") + typed("1999") + typed("0") + "<ENTER><ENTER>M<ENTER>");
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.snaps[1].tones, (Tones{{450, 4}, {500, 3}, {450, 4}}));
  EXPECT_EQ(r.snaps[1].text(13, 40, 24), "die -- 1999 through 2015");
}

TEST(EstateTax, CommunityPropertyNoteFollowsTheTail) {
  const struct {
    std::vector<std::string> args;
    const char* note;  // "" when no note is shown
  } cases[] = {
      {{}, "California is a "},
      {{"C=Y", "D=NY", "S=NEW", "YORK"}, "NEW YORK is not a "},
      {{"C=Y", "D=WA", "S=WASHINGTON"}, "WASHINGTON is a "},
      {{"C=Y", "D=TX", "S="}, ""},
      // A name typed too long for the window is cut at its right edge.
      {{"C=Y", "D=TX", "S=A", "STATE", "NAME", "MUCH", "TOO", "LONG", "FOR", "THE", "WINDOW"},
       "A STATE NAME MUCH TOO LONG FOR THE W"},
  };
  for (const auto& c : cases) {
    RunResult r = runModule("taxmod8", "W<ENTER>Y<ENTER><SNAP>", c.args);
    ASSERT_FALSE(r.snaps.empty());
    if (*c.note) {
      EXPECT_EQ(r.snaps[0].text(10, 39, 26), "NOTE for your information:");
      EXPECT_EQ(r.snaps[0].text(13, 39, static_cast<int>(std::string(c.note).size())), c.note);
      EXPECT_EQ(r.snaps[0].text(13, 75, 6), r.snaps[0].text(12, 75, 6)) << "nothing past the window";
    } else {
      EXPECT_EQ(r.snaps[0].text(9, 32, 43), "You  will next  be  asked to  enter the net")
          << "no state name: no note";
    }
  }
}

TEST(HelpCommand, TheHelpFileInTextMode) {
  for (const char* program : {"taxmod8", "taxmod9"}) {
    RunResult r = runModule(program, "H<ENTER><SNAP><PGDN><SNAP><END><SNAP><DOWN><SNAP><ESC><SNAP>M<ENTER>");
    ASSERT_EQ(r.status, 0) << r.stderrText;
    const Snapshot& top = r.snaps[0];
    EXPECT_EQ(top.text(8, 25, 31), "  GENERAL HELP---TAX COMMANDS  ");
    EXPECT_EQ(top.attr(8, 25), "F4");
    EXPECT_EQ(top.attr(8, 4), "F1");
    EXPECT_EQ(top.attr(15, 10), "E1");
    EXPECT_EQ(top.text(9, 5, 71), std::string(71, ' ')) << "six blank lines first";
    EXPECT_EQ(top.text(15, 5, 57), "             HELP FILE -- USE OF TAX CALCULATION COMMANDS");
    EXPECT_EQ(top.text(18, 5, 67), "CAUTION:  The tax calculation functions in this part of the program");
    EXPECT_EQ(top.text(7, 10, 1), " ") << "the text frame replaces the menu";
    EXPECT_EQ(r.snaps[1].text(9, 5, 57), top.text(21, 5, 57)) << "a page is 12 lines";
    // End: two blank lines after the last line; one more line down beeps.
    EXPECT_EQ(r.snaps[2].text(19, 5, 28), "basis of these calculations.");
    EXPECT_EQ(r.snaps[2].text(20, 5, 71), std::string(71, ' '));
    EXPECT_EQ(r.snaps[3].text(18, 5, 28), "basis of these calculations.");
    EXPECT_TRUE(r.snaps[3].tones.empty());
    EXPECT_EQ(r.snaps[4].attr(13, 20), "07") << "back with HELP under the bar";
  }
}

TEST(ExecutionError, ReturnsToAFreshSubmenuWithTheRecordKept) {
  const std::string keys = "<ENTER>" + pick(line::single) + "<SPACE>" + pick(line::wages) + typed("50000") +
                           "<ESC>C<ENTER>" + typed("9E99") + "<SNAP><ENTER>" + point(line::wages) + "<SNAP><ESC>" +
                           "<ENTER>" + pick(line::interest) + typed("3E9") + "<SNAP>" + "M<ENTER>";
  RunResult r = runModule("taxmod8", keys);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(r.snaps[0].attr(9, 20), "07") << "the cursor on ENTR";
  EXPECT_EQ(r.snaps[0].text(3, 11, 14), "TAXES SUBMENU:");
  EXPECT_FALSE(r.snaps[0].contains("INPUT/DIALOG WINDOW"));
  EXPECT_EQ(r.snaps[1].text(19, 33, 42), listRow("Wages or Salary Income", "50,000"));
  EXPECT_EQ(r.snaps[2].attr(9, 20), "07");
  EXPECT_FALSE(r.snaps[2].contains("INCOME TAX INPUT"));
}

TEST(ModuleEnd, MainEndsAtOnceAndANewStartIsEmpty) {
  RunResult first = runModule("taxmod8", "<ENTER>" + pick(line::single) + "<SPACE>" + pick(line::wages) +
                                             typed("50000") + "<ESC>M<ENTER>");
  EXPECT_EQ(first.status, 0) << first.stderrText;
  EXPECT_EQ(first.snaps.size(), 0u) << "nothing asked after MAIN";
  RunResult again = runModule("taxmod8", "<ENTER>" + point(line::wages) + "<SNAP><ESC>M<ENTER>");
  ASSERT_EQ(again.status, 0);
  EXPECT_EQ(again.snaps[0].text(19, 33, 42), listRow("Wages or Salary Income", "0"));
  EXPECT_EQ(again.snaps[0].text(25, 1, 15), std::string(15, ' ')) << "no filing status, no F3 label";
}

TEST(Advisor, TaxesItemRunsTheModuleAndComesBack) {
  TempDir home;
  home.write("C/VNT/CFIG.994", "\"Y\",\"DISTRICT OF COLUMBIA\",\"DC\",\"C:\\VNT\\\",\"10-01-1999\",\" 1/ 0\"\r\n");
  home.write("C/VNT/FIRMINFO.VNT",
             "\"ACME TOOLS\"\r\n\"N\"\r\n\"3\"\r\n\"Y\"\r\n\"Corporation\"\r\n\"Y\"\r\n\"Under $5 Mil.\"\r\n"
             "\"N\"\r\n\"N\"\r\n\"Y\"\r\n\"N\"\r\n\"Retail store\"\r\n\"Y\"\r\n1\r\n");
  RunOptions o;
  o.home = home.path();
  // TAXES, the 1999 module; in it WILL for a couple shows the state's note.
  o.keys = "<DOWN><DOWN><DOWN><DOWN><ENTER>9<SNAP>W<ENTER>Y<ENTER><SNAP><ENTER><ENTER><ENTER><ESC><ESC>" +
           typed("1999") + typed("1999") + "<ESC><ENTER><ENTER>M<ENTER><SNAP><F10><ENTER>";
  RunResult r = runProgram(o);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  ASSERT_EQ(r.snaps.size(), 3u);
  EXPECT_EQ(r.snaps[0].text(3, 11, 59), "TAXES SUBMENU:  (Calculation of 1999 Individual & Corporate");
  EXPECT_EQ(r.snaps[1].text(13, 39, 29), "DISTRICT OF COLUMBIA is not a");
  // Back in the advisor, the highlight (black on grey) on TAXES.
  EXPECT_FALSE(r.snaps[2].contains("TAXES SUBMENU"));
  EXPECT_EQ(r.snaps[2].attr(13, 7), "07");
}

}  // namespace
}  // namespace vnt::test
