// Whole checklists compared line by line: a small start-up with nothing to
// report and a large California manufacturer with nearly every item; the
// header block; the formatting pass (columns, tails, cutting) and names typed
// with a backslash.
#include <regex>

#include "profile/checklist_fixture.h"
#include "support/program_run.h"

namespace vnt::test {
namespace {


const std::vector<std::string> closing = {
    R"(MISCELLANEOUS:)",
    R"(. Amer. With Disabilities Act public accommodations rules in  \130)",
    R"(  effect after Jan. 26, 1993 for ALL commercial firms, for  \130)",
    R"(  new facilities (must be made accessible to the disabled)  \130)",
};

const std::vector<std::string> disclaimer = {
    "  THE FOREGOING CHECKLIST IS NOT COMPLETE, AND NOT",
    "  EVERY ITEM LISTED WILL NECESSARILY APPLY IN YOUR",
    "  CASE, SINCE VARIOUS EXCEPTIONS MAY BE APPLICABLE.",
    "  CONSULT YOUR ATTORNEY OR TAX ADVISER FOR DETAILS.",
    "",
    "",
    std::string(19, ' ') + "--END OF CHECKLIST--",
    "",
};

TEST(ChecklistDocument, StartupSoleProprietorWithoutEmployeesInTexas) {
  // No SS-4 for a sole proprietor without employees, no payroll items.
  const Checklist c = writeChecklist(baseProfile(), "TEXAS", "TX");
  const std::vector<std::string> got = rendered(c);
  const std::vector<std::string> want = test::goldenLines("profile/golden/texas_sole_proprietor.txt", got);
  EXPECT_EQ(got, want) << diff(got, want);
  EXPECT_EQ(c.endMarkerLine, 12 + static_cast<int>(want.size()) - 2);
}

TEST(ChecklistDocument, StartupCaliforniaManufacturerWithEverything) {
  BusinessProfile p = baseProfile();
  p.companyName = "PACIFIC WIDGETS INC";
  p.employeeCount = "120";
  p.soleOwner = "N";
  p.entity = "Corporation";
  p.closelyHeld = "Y";
  p.grossClass = "Over $10 Mil.";
  p.franchise = "Y";
  p.exporter = "Y";
  p.hasInventory = "Y";
  p.pensionPlan = "Y";
  p.businessType = "Manufacturing";
  p.businessCategory = 3;
  const std::vector<std::string> want = joined({
      {
          "             BUSINESS STARTUP CHECKLIST",
          "             ==========================",
          "",
          "",
          "NAME OF COMPANY:   PACIFIC WIDGETS INC",
          "",
          "TYPE OF BUSINESS:  Manufacturing",
          "",
          "LOCATION:          CALIFORNIA",
          "",
          "STATUS:            Startup",
          "",
          "TYPE OF ENTITY:    Corporation",
          "",
          "NO. OF EMPLOYEES:  120",
          "",
          "INVENTORIES:       Yes",
          "",
          "OWNERSHIP:         Closely held C corporation",
          "",
          "PENSION PLANS:     Yes",
          "",
          "AVERAGE GROSS:     Over $10 Mil.",
          "",
          "EXPORTER:          Yes",
          "",
          "FRANCHISE:         Yes",
          "",
          "FEDERAL AND CALIFORNIA INCOME & PAYROLL TAX REQUIREMENTS:",
          R"(. File SS-4 Application for Federal Tax I.D. number  \247)",
          R"(. Register as employer (Form DE-1) with Cal. Emp. Dev. Dept.  \247)",
          R"(. Report newly hired employees to state  \421)",
          R"(. Estimated Tax payments required (quarterly)  \246\231)",
          R"(. The Corporation is a taxable entity  \231)",
          R"(. Tax return is Form 1120  \246\231)",
          R"(. Calif. tax return is Form 100  \246\231)",
      },
      informationReturns,
      {
          R"(. Withhold CALIFORNIA income tax on real estate purchase  \270)",
          R"(. File quarterly Form 941 federal payroll tax returns and  \247)",
          R"(  deposit withheld employee income and FICA taxes)",
          R"(. File federal unemployment tax (FUTA) returns (Form 940)  \260\261)",
          R"(  and deposit FUTA taxes)",
          R"(. Pay CALIFORNIA state unemployment tax  \260\261)",
          R"(. Pay over California personal income tax and State  \247\230)",
          R"(  Disability Insurance (SDI) withheld from wages  \230)",
          R"(. File and give copy of W-2 to each employee at the end of  \247)",
          R"(  each calendar year)",
          "",
          "FEDERAL IMMIGRATION, WAGE/HOUR & OTHER LABOR LAWS:",
          R"(. Immigration Law: Complete INS Form I-9 for each new hire  \255)",
          R"(. Comply with federal minimum wage law ($5.15 per hour)  \251)",
          R"(. Comply with CALIFORNIA state minimum wage law also  \251)",
          R"(. Comply with overtime pay rules for over 40 hrs. a week  \251)",
          R"(. Comply with Child Labor laws (if hiring children under 18)  \226)",
          R"(. May be subject to federal Family and Medical Leave Act  \132)",
          R"(  (50 or more employees))",
          R"(. May be subject to WARN Act layoff notification rules  \108)",
          "",
          "CALIFORNIA WORKER COMPENSATION LAW:",
          R"(. Workers' Comp. insurance is required  \239)",
          R"(. In California, notify employees of Workers' Comp. benefits  \239)",
          "",
          "OSHA (JOB SAFETY & HEALTH) REQUIREMENTS:",
          R"(. Comply with federal job safety & health regulations  \249)",
          R"(. Post OSHA notices in the workplace  \249)",
          R"(. Report a death or 3+ hospitalized to OSHA within 8 hrs.  \249)",
          R"(. Certain businesses must maintain Log of injuries (Form 200)  \249)",
          R"(. Maintain Form 101 Supplementary Record of injuries, etc.  \249)",
          R"(. Comply with CAL/OSHA recordkeeping requirements  \249)",
          "",
          "FAIR EMPLOYMENT (ANTI-DISCRIMINATION) LAWS:",
          R"(. Discrimination based on race or national origin is banned  \248\128)",
          R"(. Discrimination based on age (40+) -- Prohibited  \248)",
          R"(. Post notice re age discrimination?  YES  \248)",
          R"(. Discrimination: Civ. Rights Tit. VII--Prohibited  \248\128\129)",
          R"(. Post notice re Title VII discrim.? --  YES  \248)",
          R"(. File Form EEO-1 with Equal Emp. Opportunity Commission  \248)",
          R"(. Subject to Equal Pay Act (sex discrim.)?  YES  \248)",
          R"(. Discrimination by federal contractors barred--post notice  \248)",
          R"(. Americans With Disabilities Act hiring rules apply  \130)",
          R"(  to your firm after 7-26-92 (25 or more employees)  \130)",
          R"(. CALIFORNIA forbids using lie detector tests for hiring  \253)",
          R"(. Calif. discrimination laws apply?  YES  \248)",
          "",
          "ERISA COMPLIANCE:  PENSION, PROFIT SHARING, & WELFARE PLANS",
          "          \x10 PENSION AND PROFIT SHARING PLANS:",
          R"(. File appropriate Form 5500 series Annual Report w/IRS  \252)",
          R"(. Give Sum. Plan Desc. & Sum. Ann. Report to employees  \252)",
          R"(. Give Sum. of Mater. Mods. to employees (DOL on request)  \252)",
          "          \x10 EMPLOYEE WELFARE PLANS:",
          R"(. Provide Summary Plan Description to employees  \252)",
          R"(. For `funded' welfare plans, or if over 99 participants:  \252)",
          R"( -- Summary Plan Description to Dept. of Labor on request  \252)",
          R"( -- File Form 5500 Annual Report for welfare plan (w/IRS)  \252)",
          R"( -- Provide Summary Annual Report to employees  \252)",
          R"( -- Give Sum. Mater. Mods. to emps. (DOL on request)  \252)",
          "",
          "LICENSING REQUIREMENTS:",
          R"(. Apply for all necessary federal and state licenses  \254)",
          R"(. Register for local (city or county) business license  \254)",
          "",
          "OTHER CALIFORNIA AND LOCAL REQUIREMENTS:",
          R"(. If required, file assumed or fictitious name statement  \207\433)",
          R"(. Pay Calif. Corporation Environmental Fee of $500  \404)",
          R"(. Register with CALIFORNIA for sales and use tax  \265\264)",
          R"(. Pay real property tax and, if applicable, file personal  \266)",
          R"(  property tax statement)",
          R"(. Personal property is generally taxable in CALIFORNIA  \266)",
          R"(. Business inventories are exempt from property tax  \266)",
          R"(. Intangible property is not subject to tax in CALIFORNIA  \266)",
          "",
          "TAX PLANNING CONSIDERATIONS FOR PACIFIC WIDGETS INC:",
          R"(. May be able to earn jobs tax credit on some employees hired  \250)",
          R"(. Taxable year:  You may elect a fiscal year, probably  \269)",
          R"(. Method of Accounting:  Cash method NOT permitted  \205\206)",
          R"(. Subject to Uniform Capitalization Rules for inventory  \204)",
          R"(. If using LIFO inventory, will incur tax if S Corp. elected  \234)",
          R"(. Consider a Foreign Sales Corp. to shelter export profits  \236\237\238\202)",
          R"(. May be able to amortize cost of acquiring your franchise  \217\218)",
          R"(. Corp. may not offset portfolio income with `passive losses'  \232)",
          R"(. Your corporation can benefit from the dividends received  \245)",
          R"(  deduction on investments it makes in corporate stocks)",
          "",
      },
      closing,
      {
          R"(. If your export sales are significant, you may be entitled  \143)",
          R"(  to a rebate of customs duties on re-exported items)",
          R"(. Your firm may be subject to federal or state excise taxes  \263\264)",
          R"(. Comply with securities laws before issuing stock  \268)",
          "",
          "",
      },
      disclaimer,
  });
  const std::vector<std::string> got = rendered(p, "CALIFORNIA", "CA");
  EXPECT_EQ(got, want) << diff(got, want);
}

TEST(ChecklistHeader, OwnershipStatusAndTheFranchiseLine) {
  struct Case {
    const char* what;
    Change change;
    std::vector<std::string> header;  // lines 16 to 38
    int firstSection;                 // the line of the first section heading
  } cases[] = {
      {"existing multi-owner corporation, not closely held",
       [](BusinessProfile& p) {
         p.alreadyStarted = "Y";
         p.franchise = "";
         p.soleOwner = "N";
         p.entity = "Corporation";
         p.closelyHeld = "N";
         p.grossClass = "Over  $5 Mil.";
         p.hasInventory = "Y";
         p.pensionPlan = "Y";
         p.exporter = "Y";
         p.employeeCount = "12";
       },
       {"NAME OF COMPANY:   ACME TOOLS", "", "TYPE OF BUSINESS:  Consulting", "", "LOCATION:          OHIO", "",
        "STATUS:            Existing business", "", "TYPE OF ENTITY:    Corporation", "", "NO. OF EMPLOYEES:  12", "",
        "INVENTORIES:       Yes", "", "OWNERSHIP:         Not a `Closely-Held C corporation'", "",
        "PENSION PLANS:     Yes", "", "AVERAGE GROSS:     Over  $5 Mil.", "", "EXPORTER:          Yes", "",
        "FEDERAL AND OHIO INCOME & PAYROLL TAX REQUIREMENTS:"},
       38},
      {"multi-owner LLC with a franchise",
       [](BusinessProfile& p) {
         p.soleOwner = "N";
         p.entity = "LLC";
         p.franchise = "Y";
       },
       {"NAME OF COMPANY:   ACME TOOLS", "", "TYPE OF BUSINESS:  Consulting", "", "LOCATION:          OHIO", "",
        "STATUS:            Startup", "", "TYPE OF ENTITY:    LLC", "", "NO. OF EMPLOYEES:  0", "",
        "INVENTORIES:       None", "", "OWNERSHIP:         Multiple owners", "", "PENSION PLANS:     No", "",
        "AVERAGE GROSS:     Small business -- Under $5 Mil.", "", "EXPORTER:          No", "",
        "FRANCHISE:         Yes", "", "FEDERAL AND OHIO INCOME & PAYROLL TAX REQUIREMENTS:"},
       40},
      {"sole owner of a corporation",
       [](BusinessProfile& p) {
         p.entity = "Corporation";
         p.closelyHeld = "Y";
       },
       {"NAME OF COMPANY:   ACME TOOLS", "", "TYPE OF BUSINESS:  Consulting", "", "LOCATION:          OHIO", "",
        "STATUS:            Startup", "", "TYPE OF ENTITY:    Corporation", "", "NO. OF EMPLOYEES:  0", "",
        "INVENTORIES:       None", "", "OWNERSHIP:         Closely held C corporation", "", "PENSION PLANS:     No", "",
        "AVERAGE GROSS:     Small business -- Under $5 Mil.", "", "EXPORTER:          No", "",
        "FRANCHISE:         No", "", "FEDERAL AND OHIO INCOME & PAYROLL TAX REQUIREMENTS:"},
       40},
  };
  for (const Case& c : cases) {
    const Checklist list = writeChecklist(profileWith(c.change), "OHIO", "OH");
    std::vector<std::string> got = rendered(list, 16);
    got.resize(c.header.size());
    EXPECT_EQ(got, c.header) << c.what << "\n" << diff(got, c.header);
    EXPECT_EQ(list.lines.line(c.firstSection).text.rfind("FEDERAL AND", 0), 0u) << c.what;
  }
}

// Every line is 71 columns and a tail: items at column 11, continuation text
// at column 13, tails at column 72 and nothing but references in them.
TEST(ChecklistFormat, EveryLineIsSeventyOneColumnsAndItsTail) {
  const std::regex tail(R"((\\[0-9]{3})*)");
  for (const char* st : {"CA", "NY", "TX", "HI", "MI", "DC"}) {
    BusinessProfile p = baseProfile();
    p.employeeCount = "150";
    p.entity = "Corporation";
    p.soleOwner = "N";
    p.pensionPlan = "Y";
    p.exporter = "Y";
    const Checklist c = writeChecklist(p, std::string("STATE ") + st, st);
    const std::vector<std::string> lines = formatChecklist(c);
    ASSERT_EQ(static_cast<int>(lines.size()), c.endMarkerLine + 3);
    int items = 0, continuations = 0;
    for (int k = 1; k <= c.endMarkerLine + 2; ++k) {
      const std::string& line = lines[static_cast<std::size_t>(k)];
      ASSERT_GE(line.size(), 71u) << st << " line " << k;
      EXPECT_TRUE(std::regex_match(line.substr(71), tail)) << st << " line " << k << ": " << line;
      EXPECT_EQ(line.find('\\'), line.size() > 71 ? 71u : std::string::npos) << st << " line " << k;
      if (line.compare(0, 12, padTen + ". ") == 0) ++items;
      if (line.compare(0, 12, padTen + "  ") == 0 && line[12] != ' ') ++continuations;
    }
    EXPECT_GT(items, 40) << st;
    EXPECT_GT(continuations, 10) << st;
    EXPECT_EQ(lines[static_cast<std::size_t>(c.endMarkerLine)],
              fitWidth(std::string(29, ' ') + "--END OF CHECKLIST--", 71));
    EXPECT_EQ(lines[static_cast<std::size_t>(c.endMarkerLine + 2)], std::string(71, ' '));
  }
}

TEST(ChecklistFormat, LongLinesAreCutAtColumn71AndKeepTheirTail) {
  Checklist c;
  c.lines.append(std::string(70, 'x'), "\\247");
  c.lines.append(std::string(61, 'y') + "TOO LONG", "\\246\\231");
  c.lines.append("  " + std::string(75, 'z'));
  c.lines.append("");
  c.endMarkerLine = 4;
  const std::vector<std::string> lines = formatChecklist(c);
  EXPECT_EQ(lines[1], padTen + std::string(61, 'x') + "\\247");
  EXPECT_EQ(lines[2], padTen + std::string(61, 'y') + "\\246\\231");
  // A line that begins with a blank is not indented.
  EXPECT_EQ(lines[3], "  " + std::string(69, 'z'));
  EXPECT_EQ(lines[4], std::string(71, ' '));
  EXPECT_EQ(lines[6], std::string(71, ' '));
}

// A backslash the user typed stays in the text: no header line ever gets a
// reference tail from a name, even one that looks like a reference.
TEST(ChecklistFormat, NamesTypedWithABackslashStayWhole) {
  BusinessProfile p = baseProfile();
  p.companyName = "A\\247 TOOLS";
  p.businessType = "WIDGETS\\GADGETS";
  p.businessCategory = 24;
  const Checklist c = writeChecklist(p, "OHIO", "OH");
  const std::vector<std::string> lines = formatChecklist(c);
  EXPECT_EQ(lines[16], fitWidth(padTen + "NAME OF COMPANY:   A\\247 TOOLS", 71));
  EXPECT_EQ(lines[18], fitWidth(padTen + "TYPE OF BUSINESS:  WIDGETS\\GADGETS", 71));
  const std::vector<std::string> doc = rendered(c);
  EXPECT_EQ(section(doc, "TAX PLANNING")[0], "TAX PLANNING CONSIDERATIONS FOR A\\247 TOOLS:");
}

TEST(ChecklistFacts, StateNameAndEmployeeNumber) {
  BusinessProfile p = baseProfile();
  struct Case {
    std::string count;
    long employees;
  } cases[] = {{"0", 0}, {"12", 12}, {"9999", 9999}, {"", 0}, {"ABC", 0}, {"99999999999", 9999}, {"-5", 0}};
  for (const Case& c : cases) {
    p.employeeCount = c.count;
    EXPECT_EQ(ChecklistFacts(p, "OHIO", "OH").employees, c.employees) << c.count;
  }
  EXPECT_EQ(ChecklistFacts(p, "DISTRICT OF COLUMBIA", "DC").stn, "D.C.");
  EXPECT_EQ(ChecklistFacts(p, "DELAWARE", "DE").stn, "DELAWARE");
  // Membership in a list of codes: no code, no membership.
  EXPECT_TRUE(ChecklistFacts(p, "NEW JERSEY", "NJ").stateIn(" NH NJ MN"));
  EXPECT_FALSE(ChecklistFacts(p, "", "").stateIn(" NH NJ MN"));
}

TEST(ChecklistDocument, TheSameProfileGivesTheSameLines) {
  BusinessProfile p = baseProfile();
  p.employeeCount = "30";
  EXPECT_EQ(formatChecklist(writeChecklist(p, "OREGON", "OR")), formatChecklist(writeChecklist(p, "OREGON", "OR")));
}

}  // namespace
}  // namespace vnt::test
