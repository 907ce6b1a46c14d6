// Checklist sections 2 to 6: the thresholds of the number of employees and
// the states' own rules, each case compared as a whole section.
#include "profile/checklist_fixture.h"

namespace vnt::test {
namespace {

struct Case {
  const char* what;
  std::string stateName, stateCode;
  Change change;
  std::vector<std::string> want;  // the whole section
};

Change employees(const char* n) {
  return [n](BusinessProfile& p) { p.employeeCount = n; };
}

void expectSections(const Case* begin, const Case* end, const std::string& heading, const std::string& next = "") {
  for (const Case* c = begin; c != end; ++c) {
    const std::vector<std::string> doc = rendered(profileWith(c->change), c->stateName, c->stateCode);
    const std::vector<std::string> got = next.empty() ? section(doc, heading) : sectionUntil(doc, heading, next);
    EXPECT_EQ(got, c->want) << c->what << "\n" << diff(got, c->want);
  }
}

std::vector<std::string> labour(const std::vector<std::string>& stateLines, bool fiftyOrMore = false,
                                bool warn = false) {
  return joined({{"FEDERAL IMMIGRATION, WAGE/HOUR & OTHER LABOR LAWS:",
                  R"(. Immigration Law: Complete INS Form I-9 for each new hire  \255)",
                  R"(. Comply with federal minimum wage law ($5.15 per hour)  \251)"},
                 stateLines,
                 {R"(. Comply with overtime pay rules for over 40 hrs. a week  \251)",
                  R"(. Comply with Child Labor laws (if hiring children under 18)  \226)"},
                 fiftyOrMore ? std::vector<std::string>{R"(. May be subject to federal Family and Medical Leave Act  \132)",
                                                        "  (50 or more employees)"}
                             : std::vector<std::string>{R"(. Not subject to federal Family and Medical Leave Act  \132)",
                                                        "  (Under 50 employees)"},
                 warn ? std::vector<std::string>{R"(. May be subject to WARN Act layoff notification rules  \108)"}
                      : std::vector<std::string>{}});
}

std::string stateWage(const std::string& stn) { return ". Comply with " + stn + R"( state minimum wage law also  \251)"; }

TEST(LabourLaws, MinimumWageNotesLeaveAndLayoffs) {
  const Case cases[] = {
      {"no employees", "OHIO", "OH", nullptr,
       {"FEDERAL IMMIGRATION, WAGE/HOUR & OTHER LABOR LAWS:", "(Not applicable--no employees)"}},
      {"49 employees", "OHIO", "OH", employees("49"), labour({stateWage("OHIO")})},
      {"50 employees: family leave", "OHIO", "OH", employees("50"), labour({stateWage("OHIO")}, true)},
      {"100 employees: layoff notices", "OHIO", "OH", employees("100"), labour({stateWage("OHIO")}, true, true)},
      {"no state minimum wage", "ALABAMA", "AL", employees("3"),
       labour({R"(. There is no ALABAMA state minimum wage  \251)"})},
      {"the District's own law", "DISTRICT OF COLUMBIA", "DC", employees("3"),
       labour({R"(. Comply with District's minimum wage law also  \251)"})},
      {"small Oklahoma business", "OKLAHOMA", "OK", employees("9"),
       labour({stateWage("OKLAHOMA"), "  (Exempt from Okla. wage/hour law if $100K sales or less)"})},
      {"Oklahoma with 10 employees", "OKLAHOMA", "OK", employees("10"), labour({stateWage("OKLAHOMA")})},
      {"Oklahoma over $5 million", "OKLAHOMA", "OK",
       [](BusinessProfile& p) {
         p.employeeCount = "9";
         p.grossClass = "Over  $5 Mil.";
       },
       labour({stateWage("OKLAHOMA")})},
      {"Illinois under 4", "ILLINOIS", "IL", employees("3"),
       labour({stateWage("ILLINOIS"), "  (Exempt from IL wage/hour law, if < 4 non-family workers)"})},
      {"Illinois with 4", "ILLINOIS", "IL", employees("4"), labour({stateWage("ILLINOIS")})},
      {"Georgia under 6", "GEORGIA", "GA", employees("5"),
       labour({stateWage("GEORGIA"), "  (May be exempt from GA wage/hour law--under 6 employees)"})},
      {"West Virginia under 6", "WEST VIRGINIA", "WV", employees("5"),
       labour({stateWage("WEST VIRGINIA"), "  (May be exempt from WV wage/hour law--under 6 employees)"})},
      {"West Virginia with 6", "WEST VIRGINIA", "WV", employees("6"), labour({stateWage("WEST VIRGINIA")})},
      {"Virginia under 4", "VIRGINIA", "VA", employees("3"),
       labour({stateWage("VIRGINIA"), "  (May be exempt from VA wage/hour law--under 4 employees)"})},
      {"Virginia with 4", "VIRGINIA", "VA", employees("4"), labour({stateWage("VIRGINIA")})},
  };
  expectSections(std::begin(cases), std::end(cases), "FEDERAL IMMIGRATION");
}

TEST(WorkersCompensation, WhoMustInsure) {
  auto comp = [](const std::string& stn, const std::string& item) {
    return std::vector<std::string>{stn + " WORKER COMPENSATION LAW:", ". Workers' Comp. insurance is " + item + R"(  \239)"};
  };
  const Case cases[] = {
      {"no employees", "TEXAS", "TX", nullptr, {"TEXAS WORKER COMPENSATION LAW:", "(Not applicable--no employees)"}},
      {"Texas: not required", "TEXAS", "TX", employees("40"), comp("TEXAS", "not required")},
      {"Wyoming: required for many", "WYOMING", "WY", employees("2"), comp("WYOMING", "required (for many employers)")},
      {"New Mexico with 2", "NEW MEXICO", "NM", employees("2"), comp("NEW MEXICO", "not required (Under 3 emp.)")},
      {"New Mexico construction with 2", "NEW MEXICO", "NM",
       [](BusinessProfile& p) {
         p.employeeCount = "2";
         p.businessCategory = 5;
       },
       comp("NEW MEXICO", "required")},
      {"New Mexico with 3", "NEW MEXICO", "NM", employees("3"), comp("NEW MEXICO", "required")},
      {"Arkansas with 2", "ARKANSAS", "AR", employees("2"), comp("ARKANSAS", "not required (Under 3 emp.)")},
      {"Georgia with 3", "GEORGIA", "GA", employees("3"), comp("GEORGIA", "required")},
      {"North Carolina with 1", "NORTH CAROLINA", "NC", employees("1"),
       comp("NORTH CAROLINA", "not required (Under 3 emp.)")},
      {"Florida with 3", "FLORIDA", "FL", employees("3"), comp("FLORIDA", "not required (Under 4 emp.)")},
      {"South Carolina with 4", "SOUTH CAROLINA", "SC", employees("4"), comp("SOUTH CAROLINA", "required")},
      {"Alabama with 4", "ALABAMA", "AL", employees("4"), comp("ALABAMA", "not required (Under 5 emp.)")},
      {"Mississippi with 4", "MISSISSIPPI", "MS", employees("4"), comp("MISSISSIPPI", "not required (Under 5 emp.)")},
      {"Tennessee with 5", "TENNESSEE", "TN", employees("5"), comp("TENNESSEE", "required")},
      {"Ohio with 1", "OHIO", "OH", employees("1"), comp("OHIO", "required")},
      {"California notifies its employees", "CALIFORNIA", "CA", employees("1"),
       joined({comp("CALIFORNIA", "required"),
               {R"(. In California, notify employees of Workers' Comp. benefits  \239)"}})},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> doc = rendered(profileWith(c.change), c.stateName, c.stateCode);
    const std::vector<std::string> got = section(doc, c.stateName + " WORKER COMPENSATION");
    EXPECT_EQ(got, c.want) << c.what << "\n" << diff(got, c.want);
  }
}

TEST(JobSafety, RecordkeepingFromElevenEmployees) {
  const std::vector<std::string> common = {
      "OSHA (JOB SAFETY & HEALTH) REQUIREMENTS:",
      R"(. Comply with federal job safety & health regulations  \249)",
      R"(. Post OSHA notices in the workplace  \249)",
      R"(. Report a death or 3+ hospitalized to OSHA within 8 hrs.  \249)",
      R"(. Certain businesses must maintain Log of injuries (Form 200)  \249)",
  };
  const std::string exempt = R"(. Exempt from most recordkeeping, since under 11 employees  \249)";
  const std::string form101 = R"(. Maintain Form 101 Supplementary Record of injuries, etc.  \249)";
  const Case cases[] = {
      {"no employees", "OHIO", "OH", nullptr, {"OSHA (JOB SAFETY & HEALTH) REQUIREMENTS:", "(Not applicable--no employees)"}},
      {"10 employees", "OHIO", "OH", employees("10"), joined({common, {exempt}})},
      {"11 employees", "OHIO", "OH", employees("11"), joined({common, {form101}})},
      {"California", "CALIFORNIA", "CA", employees("11"),
       joined({common, {form101, R"(. Comply with CAL/OSHA recordkeeping requirements  \249)"}})},
  };
  expectSections(std::begin(cases), std::end(cases), "OSHA");
}

std::vector<std::string> fair(const std::string& age, const std::string& ageNotice, const std::string& titleSeven,
                              const std::string& titleSevenNotice, const std::string& equalPay,
                              const std::vector<std::string>& disabilities, const std::vector<std::string>& before = {},
                              const std::vector<std::string>& after = {}) {
  return joined({{"FAIR EMPLOYMENT (ANTI-DISCRIMINATION) LAWS:",
                  R"(. Discrimination based on race or national origin is banned  \248\128)",
                  ". Discrimination based on age (40+) -- " + age + R"(  \248)",
                  ". Post notice re age discrimination?  " + ageNotice + R"(  \248)",
                  ". Discrimination: Civ. Rights Tit. VII--" + titleSeven + R"(  \248\128\129)",
                  ". Post notice re Title VII discrim.? -- " + titleSevenNotice + R"(  \248)"},
                 before,
                 {". Subject to Equal Pay Act (sex discrim.)?  " + equalPay + R"(  \248)",
                  R"(. Discrimination by federal contractors barred--post notice  \248)"},
                 disabilities, after});
}

const std::vector<std::string> noDisabilityRules = {
    R"(. Americans With Disabilities Act hiring rules not applicable  \130)",
    R"(  to your firm (fewer than 15 employees)  \130)"};
const std::vector<std::string> disabilityRules94 = {R"(. Americans With Disabilities Act hiring rules apply  \130)",
                                                    R"(  to your firm after 7-26-94 (15 or more employees)  \130)"};
const std::vector<std::string> disabilityRules92 = {R"(. Americans With Disabilities Act hiring rules apply  \130)",
                                                    R"(  to your firm after 7-26-92 (25 or more employees)  \130)"};

TEST(FairEmployment, AgeTitleSevenEqualPayAndDisabilityThresholds) {
  const std::string under20 = "Exempt, under 20 emp.", under15 = "Exempt, under 15 emp.";
  const Case cases[] = {
      {"1 employee", "OHIO", "OH", employees("1"),
       fair(under20, under20, under15, under15, "NO (Under 2 emp.)", noDisabilityRules)},
      {"12 employees", "OHIO", "OH", employees("12"), fair(under20, under20, under15, under15, "YES", noDisabilityRules)},
      {"14 employees", "OHIO", "OH", employees("14"), fair(under20, under20, under15, under15, "YES", noDisabilityRules)},
      {"15 employees", "OHIO", "OH", employees("15"),
       fair(under20, under20, "Prohibited", " YES", "YES", disabilityRules94)},
      {"17 employees", "OHIO", "OH", employees("17"),
       fair(under20, under20, "Prohibited", " YES", "YES", disabilityRules94)},
      {"20 employees", "OHIO", "OH", employees("20"), fair("Prohibited", "YES", "Prohibited", " YES", "YES", disabilityRules94)},
      {"25 employees", "OHIO", "OH", employees("25"), fair("Prohibited", "YES", "Prohibited", " YES", "YES", disabilityRules92)},
      {"100 employees file EEO-1", "OHIO", "OH", employees("100"),
       fair("Prohibited", "YES", "Prohibited", " YES", "YES", disabilityRules92,
            {R"(. File Form EEO-1 with Equal Emp. Opportunity Commission  \248)"})},
      {"Massachusetts with 5", "MASSACHUSETTS", "MA", employees("5"),
       fair(under20, under20, under15, under15, "YES", noDisabilityRules, {},
            {R"(. MASSACHUSETTS forbids using lie detector tests for hiring  \253)"})},
      {"Massachusetts with 6: written harassment policy", "MASSACHUSETTS", "MA", employees("6"),
       joined({fair(under20, under20, under15, under15, "YES", {}),
               {R"(. Mass. law requires adoption of written policy on sexual  \129)",
                R"(  harassment (as an employer with more than 5 employees)  \129)"},
               noDisabilityRules,
               {R"(. MASSACHUSETTS forbids using lie detector tests for hiring  \253)"}})},
      {"California with 4", "CALIFORNIA", "CA", employees("4"),
       fair(under20, under20, under15, under15, "YES", noDisabilityRules, {},
            {R"(. CALIFORNIA forbids using lie detector tests for hiring  \253)",
             R"(. Calif. discrimination laws apply?  NO. (Under 5 employees)  \248)"})},
      {"California with 5", "CALIFORNIA", "CA", employees("5"),
       fair(under20, under20, under15, under15, "YES", noDisabilityRules, {},
            {R"(. CALIFORNIA forbids using lie detector tests for hiring  \253)",
             R"(. Calif. discrimination laws apply?  YES  \248)"})},
      {"Texas allows lie detectors", "TEXAS", "TX", employees("5"),
       fair(under20, under20, under15, under15, "YES", noDisabilityRules)},
  };
  expectSections(std::begin(cases), std::end(cases), "FAIR EMPLOYMENT");
}

const std::vector<std::string> welfare = {
    "          \x10 EMPLOYEE WELFARE PLANS:",
    R"(. Provide Summary Plan Description to employees  \252)",
};
const std::vector<std::string> welfareFilings = {
    R"( -- Summary Plan Description to Dept. of Labor on request  \252)",
    R"( -- File Form 5500 Annual Report for welfare plan (w/IRS)  \252)",
    R"( -- Provide Summary Annual Report to employees  \252)",
    R"( -- Give Sum. Mater. Mods. to emps. (DOL on request)  \252)",
    "",
};

TEST(BenefitPlans, PensionAndWelfarePlanDuties) {
  const std::string heading = "ERISA COMPLIANCE:  PENSION, PROFIT SHARING, & WELFARE PLANS";
  const std::string pensions = "          \x10 PENSION AND PROFIT SHARING PLANS:";
  const std::string form5500 = R"(. File appropriate Form 5500 series Annual Report w/IRS  \252)";
  const std::string funded = R"(. For `funded' welfare plans:  \252)";
  const Case cases[] = {
      {"no employees, no plan", "OHIO", "OH", nullptr,
       {heading, "(Not applicable--no employees) (and no pension plans)", "", ""}},
      {"no employees, a plan: its annual report only", "OHIO", "OH",
       [](BusinessProfile& p) { p.pensionPlan = "Y"; },
       {heading, pensions, form5500, "", ""}},
      {"employees, no plan", "OHIO", "OH", employees("5"),
       joined({{heading, pensions + "  (None)", ""}, welfare, {funded}, welfareFilings})},
      {"employees and a plan", "OHIO", "OH",
       [](BusinessProfile& p) {
         p.employeeCount = "99";
         p.pensionPlan = "Y";
       },
       joined({{heading, pensions, form5500, R"(. Give Sum. Plan Desc. & Sum. Ann. Report to employees  \252)",
                R"(. Give Sum. of Mater. Mods. to employees (DOL on request)  \252)"},
               welfare,
               {funded},
               welfareFilings})},
      {"over 99 participants", "OHIO", "OH", employees("100"),
       joined({{heading, pensions + "  (None)", ""},
               welfare,
               {R"(. For `funded' welfare plans, or if over 99 participants:  \252)"},
               welfareFilings})},
  };
  expectSections(std::begin(cases), std::end(cases), "ERISA", "LICENSING");
}

}  // namespace
}  // namespace vnt::test
