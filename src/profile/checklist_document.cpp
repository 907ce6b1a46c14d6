// The checklist's line model and the facts its rules read.
#include "profile/checklist_document.h"

#include <cmath>

#include "platform/basic_text.h"

namespace vnt {

void ChecklistDocument::append(std::string text, std::string tail) {
  ChecklistLine& l = line(index++);
  l.text = std::move(text);
  l.tail = std::move(tail);
}

void ChecklistDocument::put(int number, std::string text) { line(number).text = std::move(text); }

ChecklistLine& ChecklistDocument::line(int number) {
  if (number < 1) number = 0;
  if (number >= static_cast<int>(lines_.size())) lines_.resize(static_cast<std::size_t>(number) + 1);
  return lines_[static_cast<std::size_t>(number)];
}

const ChecklistLine& ChecklistDocument::line(int number) const {
  static const ChecklistLine none;
  if (number < 1 || number >= static_cast<int>(lines_.size())) return none;
  return lines_[static_cast<std::size_t>(number)];
}

ChecklistFacts::ChecklistFacts(const BusinessProfile& p, std::string name, std::string code)
    : profile(p), stateName(std::move(name)), st(std::move(code)) {
  stn = st == "DC" ? "D.C." : stateName;
  // The interview stores 0-9999; a file edited by hand must not push the
  // numeric tests outside that range.
  // A hand-edited count above the interview's limit counts as the limit.
  employees = wholeNumber(std::min(basicVal(p.employeeCount), 9999.0), 0, 9999).value_or(0);
}

bool ChecklistFacts::stateIn(std::string_view list) const {
  // Every list entry is a two-letter code; an empty or odd code is in none.
  return st.size() == 2 && contains(list, st);
}

}  // namespace vnt
