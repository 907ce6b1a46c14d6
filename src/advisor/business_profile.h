// BusinessProfile: the one description of the user's business, held as the
// texts that are stored in FIRMINFO.VNT. Conditional text, the checklist and
// the interview read it; profile/profile_file reads and writes its file.
#pragma once
#include <string>

namespace vnt {

struct BusinessProfile {
  std::string companyName;
  std::string alreadyStarted;
  std::string employeeCount;
  std::string soleOwner;
  std::string entity;
  std::string closelyHeld;
  std::string grossClass;
  std::string franchise;
  std::string exporter;
  std::string hasInventory;
  std::string pensionPlan;
  std::string businessType;
  std::string completionMark;
  int businessCategory = 0;
};

}  // namespace vnt
