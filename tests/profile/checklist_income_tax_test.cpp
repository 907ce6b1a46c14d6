// Section 1 of the checklist, federal and state income and payroll taxes:
// each entity in the states with rules of their own, compared as whole
// sections.
#include "profile/checklist_fixture.h"

namespace vnt::test {
namespace {


std::vector<std::string> payroll(const std::string& stn, bool california = false) {
  std::vector<std::string> lines = {
      R"(. File quarterly Form 941 federal payroll tax returns and  \247)",
      R"(  deposit withheld employee income and FICA taxes)",
      R"(. File federal unemployment tax (FUTA) returns (Form 940)  \260\261)",
      R"(  and deposit FUTA taxes)",
      ". Pay " + stn + R"( state unemployment tax  \260\261)",
  };
  if (california) {
    lines.push_back(R"(. Pay over California personal income tax and State  \247\230)");
    lines.push_back(R"(  Disability Insurance (SDI) withheld from wages  \230)");
  }
  lines.push_back(R"(. File and give copy of W-2 to each employee at the end of  \247)");
  lines.push_back(R"(  each calendar year)");
  return lines;
}

const std::string ss4 = R"(. File SS-4 Application for Federal Tax I.D. number  \247)";
const std::string quarterly = R"(. Estimated Tax payments required (quarterly)  \246\231)";
const std::string noEstimates = R"(. No Estimated Tax payments required by the business  \246\231)";
const std::string soleNotTaxable = R"(. The Sole Proprietorship is not a taxable entity  \110)";
const std::string scheduleC = R"(. Tax return is Form 1040, Schedule C  \246\231)";
const std::string partnershipNotTaxable = R"(. The Partnership is not usually a taxable entity  \111)";
const std::string form1065 = R"(. Tax return is Form 1065 (partners use Sch. E, Form 1040)  \246\231)";
const std::string llcNotTaxable = R"(. The LLC is not usually a taxable entity  \406)";
const std::string llcForm1065 = R"(. Tax return is Form 1065 (members use Sch. E., Form 1040)  \406)";
const std::string corporationTaxable = R"(. The Corporation is a taxable entity  \231)";
const std::string form1120 = R"(. Tax return is Form 1120  \246\231)";
const std::string sCorporationNotTaxable = R"(. The S Corporation is not usually a taxable entity  \234)";
const std::string form1120S = R"(. Tax return is Form 1120S  \246\231)";
const std::string sElection = R"(. Be sure to file your S corp. election (Form 2553) on time  \234)";

void partnership(BusinessProfile& p) {
  p.soleOwner = "N";
  p.entity = "Partnership";
}
void llc(BusinessProfile& p) {
  p.soleOwner = "N";
  p.entity = "LLC";
}
void corporation(BusinessProfile& p) {
  p.entity = "Corporation";
  p.closelyHeld = "Y";
}
void sCorporation(BusinessProfile& p) {
  p.soleOwner = "N";
  p.entity = "S Corporation";
}

struct Case {
  const char* what;
  Change change;
  std::string stateName, stateCode;
  std::vector<std::string> items;  // after the heading
};

TEST(IncomeAndPayrollTaxes, EntitiesAndStateRules) {
  const Case cases[] = {
      {"LLC in Texas: no income tax, the franchise tax, LLCs taxed as corporations", llc, "TEXAS", "TX",
       joined({{ss4, noEstimates, llcNotTaxable, llcForm1065, ". TEXAS has no personal or corporate income tax",
                R"(  --But imposes a corporate tax similar to an income tax  \231)",
                R"(. TEXAS taxes LLC's like corporations  \406)"},
               informationReturns})},
      {"LLC in Pennsylvania: taxed like a corporation, nothing to include", llc, "PENNSYLVANIA", "PA",
       joined({{ss4, noEstimates, llcNotTaxable, llcForm1065, R"(. PENNSYLVANIA taxes LLC's like corporations  \406)"},
               informationReturns})},
      {"LLC in Florida: taxed as federally since July 1998, so only the missing income tax", llc, "FLORIDA", "FL",
       joined({{ss4, noEstimates, llcNotTaxable, llcForm1065, ". FLORIDA has no individual income tax"},
               informationReturns})},
      {"partnership in Florida: no individual income tax, nothing to include", partnership, "FLORIDA", "FL",
       joined({{ss4, noEstimates, partnershipNotTaxable, form1065, ". FLORIDA has no individual income tax"},
               informationReturns})},
      {"corporation in Florida files the state's corporate return", corporation, "FLORIDA", "FL",
       joined({{ss4, quarterly, corporationTaxable, form1120, R"(. File FLORIDA corporate income tax return  \231)"},
               informationReturns})},
      {"corporation in Alaska files the state's corporate return", corporation, "ALASKA", "AK",
       joined({{ss4, quarterly, corporationTaxable, form1120, R"(. File ALASKA corporate income tax return  \231)"},
               informationReturns})},
      {"corporation in Michigan: the single business tax instead of a corporate return", corporation, "MICHIGAN",
       "MI",
       joined({{ss4, quarterly, corporationTaxable, form1120,
                R"(. Company must file Michigan `single business tax' return  \103)"},
               informationReturns})},
      {"start-up S corporation in Michigan: individual return, single business tax, election", sCorporation,
       "MICHIGAN", "MI",
       joined({{ss4, quarterly, sCorporationNotTaxable, form1120S,
                ". Include business income on MICHIGAN individual return",
                R"(. Company must file Michigan `single business tax' return  \103)", sElection},
               informationReturns})},
      {"LLC in the District: D.C. in every item, the unincorporated business tax", llc, "DISTRICT OF COLUMBIA", "DC",
       joined({{ss4, noEstimates, llcNotTaxable, llcForm1065, ". D.C. subjects LLCs to unincorporated business tax"},
               informationReturns})},
      {"start-up S corporation in California: both elections", sCorporation, "CALIFORNIA", "CA",
       joined({{ss4, quarterly, sCorporationNotTaxable, form1120S, R"(. Calif. tax return is Form 100S  \246\231)",
                sElection, ". File California S corporation election on FTB Form 3560"},
               informationReturns,
               {R"(. Withhold CALIFORNIA income tax on real estate purchase  \270)"}})},
      {"existing S corporation in California: no SS-4, no elections",
       [](BusinessProfile& p) {
         sCorporation(p);
         p.alreadyStarted = "Y";
       },
       "CALIFORNIA", "CA",
       joined({{quarterly, sCorporationNotTaxable, form1120S, R"(. Calif. tax return is Form 100S  \246\231)"},
               informationReturns,
               {R"(. Withhold CALIFORNIA income tax on real estate purchase  \270)"}})},
      {"existing California sole proprietor with employees: no SS-4 or DE-1, payroll with SDI",
       [](BusinessProfile& p) {
         p.alreadyStarted = "Y";
         p.employeeCount = "4";
       },
       "CALIFORNIA", "CA",
       joined({{R"(. Report newly hired employees to state  \421)", quarterly, soleNotTaxable, scheduleC,
                R"(. Calif. tax return is Form 540 (CA individual tax return)  \246\231)"},
               informationReturns,
               {R"(. Withhold CALIFORNIA income tax on real estate purchase  \270)"},
               payroll("CALIFORNIA", true)})},
      {"start-up limited partnership in California with employees: DE-1, minimum franchise tax",
       [](BusinessProfile& p) {
         p.soleOwner = "N";
         p.entity = "Limited Partnership";
         p.employeeCount = "3";
       },
       "CALIFORNIA", "CA",
       joined({{ss4, R"(. Register as employer (Form DE-1) with Cal. Emp. Dev. Dept.  \247)",
                R"(. Report newly hired employees to state  \421)", noEstimates,
                R"(. The Limited Partnership is not usually a taxable entity  \111)",
                R"(. But California LIMITED partnership pays min. franchise tax  \112)", form1065,
                R"(. Calif. tax return is Form 565  \246\231)"},
               informationReturns,
               {R"(. Withhold CALIFORNIA income tax on real estate purchase  \270)"},
               payroll("CALIFORNIA", true)})},
      {"LLC in California: minimum franchise tax and LLC fee, Form 568", llc, "CALIFORNIA", "CA",
       joined({{ss4, noEstimates, llcNotTaxable,
                R"(. But in California, LLCs pay min. franchise tax and LLC fee  \406)", llcForm1065,
                R"(. Calif. tax return is Form 568  \406)"},
               informationReturns,
               {R"(. Withhold CALIFORNIA income tax on real estate purchase  \270)"}})},
      {"sole proprietor in New Hampshire: investment income only, business profits tax", nullptr, "NEW HAMPSHIRE",
       "NH",
       joined({{quarterly, soleNotTaxable, scheduleC,
                R"(. No NEW HAMPSHIRE tax on personal income, generally  \246)",
                "  --Only on certain types of investment income",
                R"(. Most businesses are subject to N.H. Business Profits Tax  \246\231\234)",
                R"(  (May also be subject to N.H. Business Enterprise Tax)  \246\231\234)"},
               informationReturns})},
      {"partnership in Tennessee: investment income only", partnership, "TENNESSEE", "TN",
       joined({{ss4, noEstimates, partnershipNotTaxable, form1065,
                R"(. No TENNESSEE tax on personal income, generally  \246)",
                "  --Only on certain types of investment income"},
               informationReturns})},
      {"corporation in New Hampshire: corporate return, business profits tax", corporation, "NEW HAMPSHIRE", "NH",
       joined({{ss4, quarterly, corporationTaxable, form1120,
                R"(. File NEW HAMPSHIRE corporate income tax return  \231)",
                R"(. Most businesses are subject to N.H. Business Profits Tax  \246\231\234)",
                R"(  (May also be subject to N.H. Business Enterprise Tax)  \246\231\234)"},
               informationReturns})},
      {"sole proprietor in South Dakota: the banks' exception", nullptr, "SOUTH DAKOTA", "SD",
       joined({{quarterly, soleNotTaxable, scheduleC, ". SOUTH DAKOTA has no personal or corporate income tax",
                "  (except on certain financial institutions such as banks)"},
               informationReturns})},
      {"partnership in Pennsylvania: no line for the individual return", partnership, "PENNSYLVANIA", "PA",
       joined({{ss4, noEstimates, partnershipNotTaxable, form1065}, informationReturns})},
      {"sole proprietor in Vermont: individual return, land gains tax", nullptr, "VERMONT", "VT",
       joined({{quarterly, soleNotTaxable, scheduleC, ". Include business income on VERMONT individual return"},
               informationReturns,
               {R"(. Withhold Vermont Land Gains Tax on any land purchase  \270)"}})},
      {"sole proprietor in South Carolina: real estate withholding by the state's name", nullptr, "SOUTH CAROLINA",
       "SC",
       joined({{quarterly, soleNotTaxable, scheduleC, ". Include business income on SOUTH CAROLINA individual return"},
               informationReturns,
               {R"(. Withhold SOUTH CAROLINA income tax on real estate purchase  \270)"}})},
      {"corporation in Ohio with employees", [](BusinessProfile& p) {
         corporation(p);
         p.employeeCount = "7";
       },
       "OHIO", "OH",
       joined({{ss4, R"(. Report newly hired employees to state  \421)", quarterly, corporationTaxable, form1120,
                R"(. File OHIO corporate income tax return  \231)"},
               informationReturns, payroll("OHIO")})},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> doc = rendered(profileWith(c.change), c.stateName, c.stateCode);
    const std::string stn = c.stateCode == "DC" ? "D.C." : c.stateName;
    const std::vector<std::string> want =
        joined({{"FEDERAL AND " + stn + " INCOME & PAYROLL TAX REQUIREMENTS:"}, c.items});
    const std::vector<std::string> got = section(doc, "FEDERAL AND ");
    EXPECT_EQ(got, want) << c.what << "\n" << diff(got, want);
  }
}

// The District's checklist names it "D.C." wherever an item names the
// state; only the LOCATION line shows the name as listed.
TEST(IncomeAndPayrollTaxes, TheDistrictIsDCInEveryItem) {
  BusinessProfile p = baseProfile();
  p.employeeCount = "8";
  const std::vector<std::string> doc = rendered(p, "DISTRICT OF COLUMBIA", "DC");
  int named = 0;
  for (const std::string& line : doc) {
    EXPECT_EQ(line.find("DISTRICT OF COLUMBIA") == std::string::npos, line.rfind("LOCATION:", 0) != 0) << line;
    if (line.find("D.C.") != std::string::npos) ++named;
  }
  // Headings of sections 1, 3 and 8, unemployment tax, lie detectors,
  // personal and intangible property.
  EXPECT_EQ(named, 7);
  EXPECT_EQ(section(doc, "FEDERAL IMMIGRATION")[3], R"(. Comply with District's minimum wage law also  \251)");
}

}  // namespace
}  // namespace vnt::test
