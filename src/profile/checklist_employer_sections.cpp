// Checklist sections 2 to 6, the employer's duties: labour law, workers'
// compensation, job safety, fair employment and employee benefit plans. Most
// of them turn on the number of employees.
#include "profile/checklist_builder.h"

namespace vnt {
namespace {

const std::string notApplicable = "(Not applicable--no employees)";

// The heading and, without employees, the not-applicable line; true when the
// section goes on.
bool employerHeading(ChecklistDocument& doc, const ChecklistFacts& f, std::string heading) {
  doc.append(std::move(heading));
  if (f.employees != 0) return true;
  doc.append(notApplicable);
  doc.blank();
  return false;
}

}  // namespace

void writeLabourLaws(ChecklistDocument& doc, const ChecklistFacts& f) {
  if (!employerHeading(doc, f, "FEDERAL IMMIGRATION, WAGE/HOUR & OTHER LABOR LAWS:")) return;
  const long e = f.employees;
  doc.append(". Immigration Law: Complete INS Form I-9 for each new hire", "\\255");
  doc.append(". Comply with federal minimum wage law ($5.15 per hour)", "\\251");
  if (f.stateIn("AL AZ FL LA MS SC TN")) {
    doc.append(". There is no " + f.stn + " state minimum wage", "\\251");
  } else if (f.stateIs("DC")) {
    doc.append(". Comply with District's minimum wage law also", "\\251");
  } else {
    doc.append(". Comply with " + f.stn + " state minimum wage law also", "\\251");
    if (f.stateIs("OK") && e < 10 && f.profile.grossClass == "Under $5 Mil.")
      doc.append(padTen + "  (Exempt from Okla. wage/hour law if $100K sales or less)");
    if (f.stateIs("IL") && e < 4) doc.append(padTen + "  (Exempt from IL wage/hour law, if < 4 non-family workers)");
    if (f.stateIs("GA") && e < 6) doc.append(padTen + "  (May be exempt from GA wage/hour law--under 6 employees)");
    if (f.stateIs("WV") && e < 6) doc.append(padTen + "  (May be exempt from WV wage/hour law--under 6 employees)");
    if (f.stateIs("VA") && e < 4) doc.append(padTen + "  (May be exempt from VA wage/hour law--under 4 employees)");
  }
  doc.append(". Comply with overtime pay rules for over 40 hrs. a week", "\\251");
  doc.append(". Comply with Child Labor laws (if hiring children under 18)", "\\226");
  if (e > 49) {
    doc.append(". May be subject to federal Family and Medical Leave Act", "\\132");
    doc.append(padTen + "  (50 or more employees)");
  } else {
    doc.append(". Not subject to federal Family and Medical Leave Act", "\\132");
    doc.append(padTen + "  (Under 50 employees)");
  }
  if (e > 99) doc.append(". May be subject to WARN Act layoff notification rules", "\\108");
  doc.blank();
}

void writeWorkersCompensation(ChecklistDocument& doc, const ChecklistFacts& f) {
  if (!employerHeading(doc, f, f.stn + " WORKER COMPENSATION LAW:")) return;
  const long e = f.employees;
  std::string negation, remark;
  if (f.stateIs("TX")) negation = "not ";
  if (f.stateIn("AR GA NC VA") && e <= 2) negation = "not ", remark = "(Under 3 emp.)";
  // New Mexico's small-employer exemption does not reach construction.
  if (f.stateIs("NM") && e <= 2 && f.category() != 5) negation = "not ", remark = "(Under 3 emp.)";
  if (f.stateIn("FL SC") && e < 4) negation = "not ", remark = "(Under 4 emp.)";
  if (f.stateIn("AL MO MS TN") && e < 5) negation = "not ", remark = "(Under 5 emp.)";
  if (f.stateIs("WY")) remark = "(for many employers)";
  doc.append(". Workers' Comp. insurance is " + negation + "required " + remark, "\\239");
  if (f.stateIs("CA")) doc.append(". In California, notify employees of Workers' Comp. benefits", "\\239");
  doc.blank();
}

void writeJobSafety(ChecklistDocument& doc, const ChecklistFacts& f) {
  if (!employerHeading(doc, f, "OSHA (JOB SAFETY & HEALTH) REQUIREMENTS:")) return;
  doc.append(". Comply with federal job safety & health regulations", "\\249");
  doc.append(". Post OSHA notices in the workplace", "\\249");
  doc.append(". Report a death or 3+ hospitalized to OSHA within 8 hrs.", "\\249");
  doc.append(". Certain businesses must maintain Log of injuries (Form 200)", "\\249");
  if (f.employees >= 11)
    doc.append(". Maintain Form 101 Supplementary Record of injuries, etc.", "\\249");
  else
    doc.append(". Exempt from most recordkeeping, since under 11 employees", "\\249");
  if (f.stateIs("CA")) doc.append(". Comply with CAL/OSHA recordkeeping requirements", "\\249");
  doc.blank();
}

void writeFairEmployment(ChecklistDocument& doc, const ChecklistFacts& f) {
  if (!employerHeading(doc, f, "FAIR EMPLOYMENT (ANTI-DISCRIMINATION) LAWS:")) return;
  const long e = f.employees;
  doc.append(". Discrimination based on race or national origin is banned", "\\248\\128");
  const std::string age = e >= 20 ? "Prohibited" : "Exempt, under 20 emp.";
  doc.append(". Discrimination based on age (40+) -- " + age, "\\248");
  doc.append(". Post notice re age discrimination?  " + (e >= 20 ? std::string("YES") : age), "\\248");
  // Title VII reaches employers of 15 or more: the age text with its "20"
  // made "15".
  std::string titleSeven = e >= 15 ? "Prohibited" : "Exempt, under 20 emp.";
  if (e < 15) titleSeven.replace(14, 2, "15");
  doc.append(". Discrimination: Civ. Rights Tit. VII--" + titleSeven, "\\248\\128\\129");
  doc.append(". Post notice re Title VII discrim.? -- " + (e >= 15 ? std::string(" YES") : titleSeven), "\\248");
  if (e > 99) doc.append(". File Form EEO-1 with Equal Emp. Opportunity Commission", "\\248");
  doc.append(". Subject to Equal Pay Act (sex discrim.)?  " + std::string(e >= 2 ? "YES" : "NO (Under 2 emp.)"),
             "\\248");
  doc.append(". Discrimination by federal contractors barred--post notice", "\\248");
  if (f.stateIs("MA") && e > 5) {
    doc.append(". Mass. law requires adoption of written policy on sexual", "\\129");
    doc.append(padTen + "  harassment (as an employer with more than 5 employees)", "\\129");
  }
  std::string applies = "not applicable", since = "(fewer than 15 employees)";
  if (e >= 15) applies = "apply", since = "after 7-26-94 (15 or more employees)";
  if (e >= 25) since = "after 7-26-92 (25 or more employees)";
  doc.append(". Americans With Disabilities Act hiring rules " + applies, "\\130");
  doc.append(padTen + "  to your firm " + since, "\\130");
  if (f.stateIn("CA CT DE DC HI ID IA MD MA MI MN MT NJ NY OR PA RI UT VT WA WV WS WI"))
    doc.append(". " + f.stn + " forbids using lie detector tests for hiring", "\\253");
  if (f.stateIs("CA"))
    doc.append(". Calif. discrimination laws apply?  " + std::string(e >= 5 ? "YES" : "NO. (Under 5 employees)"),
               "\\248");
  doc.blank();
}

void writeBenefitPlans(ChecklistDocument& doc, const ChecklistFacts& f) {
  const long e = f.employees;
  const bool pension = f.profile.pensionPlan != "N";
  doc.append("ERISA COMPLIANCE:  PENSION, PROFIT SHARING, & WELFARE PLANS");
  if (e == 0 && !pension) {
    doc.append(notApplicable + " (and no pension plans)");
    doc.blank(2);
    return;
  }
  doc.append(padTen + padTen + "\x10 PENSION AND PROFIT SHARING PLANS:");
  if (!pension) {
    doc.last().text += "  (None)";
    doc.blank();
  } else {
    doc.append(". File appropriate Form 5500 series Annual Report w/IRS", "\\252");
    if (e == 0) {
      doc.blank(2);
      return;
    }
    doc.append(". Give Sum. Plan Desc. & Sum. Ann. Report to employees", "\\252");
    doc.append(". Give Sum. of Mater. Mods. to employees (DOL on request)", "\\252");
  }
  doc.append(padTen + padTen + "\x10 EMPLOYEE WELFARE PLANS:");
  doc.append(". Provide Summary Plan Description to employees", "\\252");
  doc.append(std::string(". For `funded' welfare plans") + (e > 99 ? ", or if over 99 participants" : "") + ":",
             "\\252");
  doc.append(padTen + " -- Summary Plan Description to Dept. of Labor on request", "\\252");
  doc.append(padTen + " -- File Form 5500 Annual Report for welfare plan (w/IRS)", "\\252");
  doc.append(padTen + " -- Provide Summary Annual Report to employees", "\\252");
  doc.append(padTen + " -- Give Sum. Mater. Mods. to emps. (DOL on request)", "\\252");
  doc.blank();
}

}  // namespace vnt
