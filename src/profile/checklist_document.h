// The start-up checklist as it is being written: numbered lines, each a text
// and its reference tail kept apart, appended at a running index; and the
// facts every section tests (employee count, state code and name).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "advisor/business_profile.h"

namespace vnt {

struct ChecklistLine {
  std::string text;
  std::string tail;  // "\247", "\246\231" ... or ""
};

class ChecklistDocument {
 public:
  // Line numbers run from 1; the index is where the next line goes.
  int index = 1;

  // Stores the line at the index and moves on.
  void append(std::string text, std::string tail = "");
  // Leaves `n` lines empty.
  void blank(int n = 1) { index += n; }
  // A line at a fixed number (the header block); the index is not moved.
  void put(int number, std::string text);
  // The line last appended.
  ChecklistLine& last() { return line(index - 1); }
  // Any line (empty until written); the document grows to hold it.
  ChecklistLine& line(int number);
  const ChecklistLine& line(int number) const;
  // Highest line number that exists (written or left empty).
  int size() const { return static_cast<int>(lines_.size()) - 1; }

 private:
  std::vector<ChecklistLine> lines_{1};  // [0] unused
};

// What the rules test besides the profile's texts.
struct ChecklistFacts {
  const BusinessProfile& profile;
  std::string stateName;  // as listed (the LOCATION line, real-estate withholding)
  std::string st;         // the state's code
  std::string stn;        // the state as items name it: "D.C." for the District
  long employees = 0;     // the number of employees, 0-9999

  ChecklistFacts(const BusinessProfile& p, std::string name, std::string code);
  // The state is one of a blank-separated list of codes.
  bool stateIn(std::string_view list) const;
  bool stateIs(std::string_view code) const { return st == code; }
  int category() const { return profile.businessCategory; }
};

inline bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}
inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace vnt
