// The record files' items as they are written and read back: configuration
// and business profile, and the numeric reading the answers go through.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "advisor/advisor.h"
#include "advisor/record_reader.h"
#include "platform/basic_text.h"
#include "profile/profile_file.h"
#include "startup/configuration.h"

namespace vnt {
namespace {

TEST(BasicVal, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"07", 7},      {" 12", 12},     {"7x", 7},     {"x7", 0},    {"", 0},
      {"-3", -3},     {"+4", 4},       {"2.5", 2.5},  {".5", 0.5},  {"9E9", 9e9},
      {"1e-2", 0.01}, {"12E", 12},     {"3D2", 300},  {"-", 0},     {"  -0.25kg", -0.25},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(basicVal(c.text), c.value) << '"' << c.text << '"';
}

// Every whole number the programs take from text passes this one check, so a
// value beyond the target type (1E10 for an int, 1E999) is refused instead of
// converted.
TEST(WholeValue, RefusesWhatIsNotAFiniteWholeNumberInRange) {
  constexpr long longMax = std::numeric_limits<long>::max();
  constexpr long longMin = std::numeric_limits<long>::min();
  struct Case {
    const char* text;
    long lo, hi;
    std::optional<long> value;
  } cases[] = {
      {"7", 0, 15, 7},           {"7.9", 0, 15, 7},          {"-0.5", -5, 5, -1},        {"15", 0, 15, 15},
      {"16", 0, 15, {}},         {"-1", 0, 15, {}},          {"x", 0, 15, 0},            {"x", 1, 51, {}},
      {"1E10", 0, 2147483647, {}}, {"2147483647", 0, 2147483647, 2147483647},
      {"1E999", 0, longMax, {}}, {"-1E999", longMin, 0, {}}, {"9.3E18", 0, longMax, {}},
      {"9E18", 0, longMax, 9000000000000000000L},           {"-9.3E18", longMin, 0, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(wholeValue(c.text, c.lo, c.hi), c.value) << '"' << c.text << '"';
  const double notFinite[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
  for (double v : notFinite) EXPECT_EQ(wholeNumber(v, longMin, longMax), std::nullopt) << v;
  // 2^63 is just past long's range, although it compares equal to (double)LONG_MAX.
  EXPECT_EQ(wholeNumber(9223372036854775808.0, 0, longMax), std::nullopt);
}

TEST(RecordReader, SplitsQuotedItemsAtCommasAndLineEnds) {
  RecordReader in("\"Y\",\"NEW YORK\",\"NY\"\r\n\"A, B\"\r\n  42  \r\n\"\"\r\n");
  EXPECT_EQ(in.nextText(), "Y");
  EXPECT_EQ(in.nextText(), "NEW YORK");
  EXPECT_EQ(in.nextText(), "NY");
  EXPECT_EQ(in.nextText(), "A, B");
  EXPECT_DOUBLE_EQ(in.nextNumber(), 42);
  EXPECT_EQ(in.nextText(), "");
  EXPECT_TRUE(in.atEnd());
  try {
    in.nextText();
    FAIL() << "reading past the end must fail";
  } catch (const DosError& e) {
    EXPECT_EQ(e.code(), err::inputPastEnd);
  }
}

TEST(RecordReader, AnItemCutOffBeforeItsQuoteEndsAtTheLineEnd) {
  RecordReader in("\"UNFINISHED\r\n\"NEXT\"\r\n");
  EXPECT_EQ(in.nextText(), "UNFINISHED");
  EXPECT_EQ(in.nextText(), "NEXT");
}

TEST(Configuration, FormatsTheSixItems) {
  Platform platform;
  Advisor a(platform);
  a.run.colorMode = "Y";
  a.run.stateName = "DISTRICT OF COLUMBIA";
  a.run.stateCode = "DC";
  a.run.dataPath = "D:\\VNT\\";
  a.run.screenSetting = " 9/ 1";
  EXPECT_EQ(formatConfiguration(a, a.run.stateName),
            "\"Y\",\"DISTRICT OF COLUMBIA\",\"DC\",\"D:\\VNT\\\",\"10-01-1999\",\" 9/ 1\"\r\n");
  a.run.stateCode.clear();
  a.run.screenSetting.clear();
  EXPECT_EQ(formatConfiguration(a, "INSTALL"), "\"Y\",\"INSTALL\",\"\",\"D:\\VNT\\\",\"10-01-1999\",\"\"\r\n");
}

TEST(BusinessProfileFile, FourteenLinesThatReadBackUnchanged) {
  BusinessProfile p;
  p.companyName = "SMITH, JONES & CO";
  p.alreadyStarted = "Y";
  p.employeeCount = "12";
  p.soleOwner = "N";
  p.entity = "S Corporation";
  p.closelyHeld = "N";
  p.grossClass = "Over  $5 Mil.";
  p.franchise = "";
  p.exporter = "N";
  p.hasInventory = "Y";
  p.pensionPlan = "Y";
  p.businessType = "Retail store";
  p.completionMark = "Y";
  p.businessCategory = 1;
  const std::string file = formatProfileFile(p);
  EXPECT_EQ(file,
            "\"SMITH, JONES & CO\"\r\n\"Y\"\r\n\"12\"\r\n\"N\"\r\n\"S Corporation\"\r\n\"N\"\r\n"
            "\"Over  $5 Mil.\"\r\n\"\"\r\n\"N\"\r\n\"Y\"\r\n\"Y\"\r\n\"Retail store\"\r\n\"Y\"\r\n1\r\n");
  RecordReader in(file);
  EXPECT_EQ(in.nextText(), p.companyName);
  for (int i = 0; i < 6; ++i) in.nextText();
  EXPECT_EQ(in.nextText(), "");  // the franchise field of an existing business
}

}  // namespace
}  // namespace vnt
