// The names a text export may not take: only the last part of the completed
// name counts, in any case; neighbours of the reserved names stay free.
#include "documents/reserved_names.h"

#include <gtest/gtest.h>

namespace vnt {
namespace {

TEST(ReservedNames, OwnDataAndProgramFilesOnly) {
  struct Case {
    const char* name;
    bool reserved;
  };
  const Case cases[] = {
      {"C:\\VNT\\FIRMINFO.VNT", true}, {"C:\\VNT\\CFIG.994", true}, {"D:PLAN.VNT", true},
      {"C:\\TEMP\\mark.vnt", true},    {"A:HIRE.VNT.", true},       {"C:\\VNT\\HELP.VNT", true},
      {"C:\\VNT\\F100.VNT", true},     {"C:\\VNT\\F437.VNT", true}, {"C:\\VNT\\F099.VNT", false},
      {"C:\\VNT\\F438.VNT", false},    {"C:\\VNT\\F1X2.VNT", false}, {"C:\\VNT\\FIRMINFO.TXT", false},
      {"C:\\VNT\\CFIG.995", false},    {"C:\\VNT\\PLAN.VNT\\X", false}, {"C:\\VNT\\REPORT.TXT", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isReservedFileName(c.name, "CFIG.994"), c.reserved) << c.name;
}

}  // namespace
}  // namespace vnt
