// The checklist as a whole: the header block, the first section (federal and
// state income and payroll taxes), the closing lines and the formatting pass.
// Sections 2 to 10 are in checklist_employer_sections.cpp and
// checklist_business_sections.cpp.
#include "profile/checklist_builder.h"

#include "platform/basic_text.h"

namespace vnt {
namespace {

std::string ownershipText(const BusinessProfile& p) {
  if (p.closelyHeld == "Y") return "Closely held C corporation";
  if (p.closelyHeld == "N" && startsWith(p.entity, "Corp")) return "Not a `Closely-Held C corporation'";
  return p.soleOwner == "N" ? "Multiple owners" : "Sole owner";
}

// How each entity is taxed and which return it files.
struct EntityTax {
  const char* entity;
  const char* taxable;  // "not " ... before "a taxable entity"
  const char* taxableTail;
  const char* federalForm;
  const char* californiaForm;
  const char* returnTail;
};

const EntityTax entityTaxes[] = {
    {"Sole Proprietorship", "not ", "\\110", "1040, Schedule C", "540 (CA individual tax return)", "\\246\\231"},
    {"Partnership", "not usually ", "\\111", "1065 (partners use Sch. E, Form 1040)", "565", "\\246\\231"},
    {"Limited Partnership", "not usually ", "\\111", "1065 (partners use Sch. E, Form 1040)", "565",
     "\\246\\231"},
    {"LLC", "not usually ", "\\406", "1065 (members use Sch. E., Form 1040)", "568", "\\406"},
    {"Corporation", "", "\\231", "1120", "100", "\\246\\231"},
    {"S Corporation", "not usually ", "\\234", "1120S", "100S", "\\246\\231"},
};

const EntityTax& entityTax(const std::string& entity) {
  // A profile edited by hand may name no known entity: its items then say
  // nothing about the kind of return and carry no reference.
  static const EntityTax unknown{"", "", "", "", "", ""};
  for (const EntityTax& e : entityTaxes)
    if (entity == e.entity) return e;
  return unknown;
}

void writeClosing(ChecklistDocument& doc) {
  doc.append(padTen + "  THE FOREGOING CHECKLIST IS NOT COMPLETE, AND NOT");
  doc.append(padTen + "  EVERY ITEM LISTED WILL NECESSARILY APPLY IN YOUR");
  doc.append(padTen + "  CASE, SINCE VARIOUS EXCEPTIONS MAY BE APPLICABLE.");
  doc.append(padTen + "  CONSULT YOUR ATTORNEY OR TAX ADVISER FOR DETAILS.");
  doc.blank(2);
}

}  // namespace

void writeHeaderBlock(ChecklistDocument& doc, const ChecklistFacts& f) {
  const BusinessProfile& p = f.profile;
  doc.put(12, padTen + padTen + "   BUSINESS STARTUP CHECKLIST");
  doc.put(13, padTen + padTen + "   ==========================");
  doc.put(16, "NAME OF COMPANY:   " + p.companyName);
  doc.put(18, "TYPE OF BUSINESS:  " + p.businessType);
  doc.put(20, "LOCATION:          " + f.stateName);
  doc.put(22, std::string("STATUS:            ") + (p.alreadyStarted == "Y" ? "Existing business" : "Startup"));
  doc.put(24, "TYPE OF ENTITY:    " + p.entity);
  doc.put(26, "NO. OF EMPLOYEES:  " + p.employeeCount);
  doc.put(28, std::string("INVENTORIES:       ") + (p.hasInventory == "Y" ? "Yes" : "None"));
  doc.put(30, "OWNERSHIP:         " + ownershipText(p));
  doc.put(32, std::string("PENSION PLANS:     ") + (p.pensionPlan == "N" ? "No" : "Yes"));
  doc.put(34, std::string("AVERAGE GROSS:     ") + (startsWith(p.grossClass, "Un") ? "Small business -- " : "") +
                  p.grossClass);
  doc.put(36, std::string("EXPORTER:          ") + (p.exporter == "N" ? "No" : "Yes"));
  if (!p.franchise.empty()) {
    doc.put(38, std::string("FRANCHISE:         ") + (p.franchise == "N" ? "No" : "Yes"));
    doc.index = 40;
  } else {
    doc.index = 38;
  }
}

void writeIncomeAndPayrollTaxes(ChecklistDocument& doc, const ChecklistFacts& f) {
  const BusinessProfile& p = f.profile;
  const long e = f.employees;
  const std::string& stn = f.stn;
  const EntityTax& tax = entityTax(p.entity);
  // The state-tax note: the one state income tax item written, if any; later
  // items are written only while no earlier one was.
  std::string note;
  auto writeNote = [&](std::string text, std::string tail = "") {
    note = text;
    doc.append(std::move(text), std::move(tail));
  };

  doc.append("FEDERAL AND " + stn + " INCOME & PAYROLL TAX REQUIREMENTS:");
  if (p.alreadyStarted != "Y" && !(p.entity == "Sole Proprietorship" && e == 0)) {
    doc.append(". File SS-4 Application for Federal Tax I.D. number", "\\247");
    if (f.stateIs("CA") && e > 0) doc.append(". Register as employer (Form DE-1) with Cal. Emp. Dev. Dept.", "\\247");
  }
  if (e > 0) doc.append(". Report newly hired employees to state", "\\421");
  if (contains(p.entity, "Part") || p.entity == "LLC")
    doc.append(". No Estimated Tax payments required by the business", "\\246\\231");
  else
    doc.append(". Estimated Tax payments required (quarterly)", "\\246\\231");
  doc.append(". The " + p.entity + " is " + tax.taxable + "a taxable entity", tax.taxableTail);
  if (contains(p.entity, "Limited") && f.stateIs("CA"))
    doc.append(". But California LIMITED partnership pays min. franchise tax", "\\112");
  if (p.entity == "LLC" && f.stateIs("CA"))
    doc.append(". But in California, LLCs pay min. franchise tax and LLC fee", "\\406");
  doc.append(std::string(". Tax return is Form ") + tax.federalForm, tax.returnTail);
  if (f.stateIs("CA")) doc.append(std::string(". Calif. tax return is Form ") + tax.californiaForm, tax.returnTail);

  if (f.stateIs("CA")) note = " ";
  if (f.stateIs("SD") || f.stateIs("TX") || f.stateIs("NV") || f.stateIs("WA") || f.stateIs("WY")) {
    writeNote(". " + stn + " has no personal or corporate income tax");
    if (f.stateIs("SD")) doc.append(padTen + "  (except on certain financial institutions such as banks)");
    if (f.stateIs("TX")) doc.append(padTen + "  --But imposes a corporate tax similar to an income tax", "\\231");
  }
  if (!f.stateIs("MI") && note.empty() && contains(p.entity, "Cor"))
    writeNote(". File " + stn + " corporate income tax return", "\\231");
  if ((f.stateIs("FL") || f.stateIs("AK")) && note.empty() && !contains(p.entity, "Cor"))
    writeNote(". " + stn + " has no individual income tax");
  // Florida taxes an LLC as it is taxed federally since July 1, 1998; Texas
  // (franchise tax) and Pennsylvania (corporate net income and capital stock
  // taxes) still tax LLCs like corporations in 1999.
  if (p.entity == "LLC" && (f.stateIs("TX") || f.stateIs("PA")))
    writeNote(". " + stn + " taxes LLC's like corporations", "\\406");
  if ((f.stateIs("NH") || f.stateIs("TN")) && note.empty() && !contains(p.entity, "Cor"))
    writeNote(". No " + stn + " tax on personal income, generally", "\\246");
  if (contains(note, "general")) doc.append(padTen + "  --Only on certain types of investment income");
  if (p.entity == "LLC" && f.stateIs("DC")) writeNote(". D.C. subjects LLCs to unincorporated business tax");
  if (!startsWith(p.entity, "Cor") && !f.stateIs("DC") && !f.stateIs("PA") && note.empty())
    writeNote(". Include business income on " + stn + " individual return");
  if (f.stateIs("MI")) doc.append(". Company must file Michigan `single business tax' return", "\\103");
  if (f.stateIs("NH")) {
    doc.append(". Most businesses are subject to N.H. Business Profits Tax", "\\246\\231\\234");
    doc.append(padTen + "  (May also be subject to N.H. Business Enterprise Tax)", "\\246\\231\\234");
  }
  if (startsWith(p.entity, "S Cor") && p.alreadyStarted == "N") {
    doc.append(". Be sure to file your S corp. election (Form 2553) on time", "\\234");
    if (f.stateIs("CA")) doc.append(". File California S corporation election on FTB Form 3560");
  }

  doc.append(". File various 1099 information returns -- Payments of inter-", "\\267");
  doc.append(padTen + "  est, dividends, royalties, etc.");
  doc.append(". Give 1099-MISC to independent contractors & file with IRS", "\\259");
  doc.append(". If acquiring real property, be sure to obtain Certificate", "\\270");
  doc.append(padTen + "  of Non-Resident Status affidavit from seller, or YOU may");
  doc.append(padTen + "  be liable for failure to withhold tax of up to 10% of the");
  doc.append(padTen + "  sale price, if the seller isn't a U.S. citizen or resident.");
  if (f.stateIs("VT")) doc.append(". Withhold Vermont Land Gains Tax on any land purchase", "\\270");
  if (f.stateIn("CA SC HI CO"))
    doc.append(". Withhold " + f.stateName + " income tax on real estate purchase", "\\270");

  if (e != 0) {
    doc.append(". File quarterly Form 941 federal payroll tax returns and", "\\247");
    doc.append(padTen + "  deposit withheld employee income and FICA taxes");
    doc.append(". File federal unemployment tax (FUTA) returns (Form 940)", "\\260\\261");
    doc.append(padTen + "  and deposit FUTA taxes");
    doc.append(". Pay " + stn + " state unemployment tax", "\\260\\261");
    if (f.stateIs("CA")) {
      doc.append(". Pay over California personal income tax and State", "\\247\\230");
      doc.append(padTen + "  Disability Insurance (SDI) withheld from wages", "\\230");
    }
    doc.append(". File and give copy of W-2 to each employee at the end of", "\\247");
    doc.append(padTen + "  each calendar year");
  }
  doc.blank();
}

Checklist writeChecklist(const BusinessProfile& profile, const std::string& stateName,
                         const std::string& stateCode) {
  const ChecklistFacts facts(profile, stateName, stateCode);
  Checklist c;
  ChecklistDocument& doc = c.lines;
  writeHeaderBlock(doc, facts);
  writeIncomeAndPayrollTaxes(doc, facts);
  writeLabourLaws(doc, facts);
  writeWorkersCompensation(doc, facts);
  writeJobSafety(doc, facts);
  writeFairEmployment(doc, facts);
  writeBenefitPlans(doc, facts);
  writeLicensing(doc, facts);
  writeStateAndLocal(doc, facts);
  writeTaxPlanning(doc, facts);
  writeMiscellaneous(doc, facts);
  writeClosing(doc);
  c.endMarkerLine = doc.index;
  doc.put(c.endMarkerLine, std::string(29, ' ') + "--END OF CHECKLIST--");
  doc.line(c.endMarkerLine + 2);  // the formatting pass runs to X + 2
  return c;
}

std::vector<std::string> formatChecklist(const Checklist& checklist) {
  const int last = checklist.endMarkerLine + 2;
  std::vector<std::string> out(static_cast<std::size_t>(last) + 1);
  for (int k = 1; k <= last; ++k) {
    // The tail was never part of the text, so a backslash that a user typed
    // into a name stays in the text and cannot become a reference.
    const ChecklistLine& l = checklist.lines.line(k);
    std::string text = !l.text.empty() && l.text[0] == ' ' ? l.text : padTen + l.text;
    out[static_cast<std::size_t>(k)] = fitWidth(text, 71) + l.tail;
  }
  return out;
}

}  // namespace vnt
