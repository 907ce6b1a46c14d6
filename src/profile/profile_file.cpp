// FIRMINFO.VNT: fourteen lines, thirteen quoted texts and the category number.
#include "profile/profile_file.h"

#include "advisor/advisor.h"
#include "advisor/error_handler.h"
#include "advisor/record_reader.h"
#include "platform/basic_text.h"
#include "platform/dos_files.h"

namespace vnt {
namespace {

// The thirteen text fields in file order.
template <typename Profile>
auto textFields(Profile& p) {
  return std::array{&p.companyName, &p.alreadyStarted, &p.employeeCount, &p.soleOwner,
                    &p.entity,      &p.closelyHeld,    &p.grossClass,    &p.franchise,
                    &p.exporter,    &p.hasInventory,   &p.pensionPlan,   &p.businessType,
                    &p.completionMark};
}

}  // namespace

std::string formatProfileFile(const BusinessProfile& profile) {
  std::string out;
  for (const std::string* field : textFields(profile)) out += quoted(*field) + "\r\n";
  out += std::to_string(profile.businessCategory) + "\r\n";
  return out;
}

void readProfile(Advisor& a) {
  a.run.stepCode = step::profileRead;
  try {
    RecordReader in(a.platform.files->readAll(a.run.dataPath + "FIRMINFO.VNT"));
    // Each field takes its item as soon as it is read, as the file is read.
    for (std::string* field : textFields(a.profile)) *field = in.nextText();
    a.profile.businessCategory = static_cast<int>(wholeNumber(in.nextNumber(), 0, 24).value_or(0));
  } catch (const DosError& e) {
    handleError(a, e.code());  // missing: no message; truncated: the program ends
  }
  a.run.stepCode = 0;
  a.run.profileComplete = a.profile.completionMark == "Y";
}

void writeProfile(Advisor& a) {
  a.run.stepCode = step::profileWrite;
  try {
    a.platform.files->writeAtomic(a.run.dataPath + "FIRMINFO.VNT", formatProfileFile(a.profile));
  } catch (const DosError& e) {
    handleError(a, e.code());  // message; the profile in memory stays as it is
  }
  a.run.stepCode = 0;
}

}  // namespace vnt
