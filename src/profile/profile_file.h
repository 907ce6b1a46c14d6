// FIRMINFO.VNT: the business profile's file, its reader and its writer.
#pragma once
#include <string>

#include "advisor/business_profile.h"

namespace vnt {

struct Advisor;

// The 14 lines of FIRMINFO.VNT for a profile (CR LF line ends).
std::string formatProfileFile(const BusinessProfile& p);

// Reads dataPath + "FIRMINFO.VNT". A missing file leaves the record as it was;
// a file that ends early reaches the error handler (and ends the program).
void readProfile(Advisor& a);
// Writes dataPath + "FIRMINFO.VNT" (to a temporary file renamed over the old).
void writeProfile(Advisor& a);

}  // namespace vnt
