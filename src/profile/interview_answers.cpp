// The profile interview's answer rules.
#include "profile/interview_answers.h"

#include <cmath>

#include "platform/basic_text.h"

namespace vnt {

std::optional<std::string> yesNoAnswer(const std::string& typed) {
  if (!typed.empty() && (typed[0] == 'Y' || typed[0] == 'N')) return typed.substr(0, 1);
  return std::nullopt;
}

std::string companyNameAnswer(const std::string& typed) {
  return typed.size() < 5 ? typed + "     " : typed;
}

std::optional<std::string> employeeAnswer(const std::string& typed) {
  const std::optional<long> value = wholeValue(typed, 0, 9999);
  if (!value) return std::nullopt;
  return std::to_string(*value);
}

std::optional<std::string> entityAnswer(const std::string& typed, bool soleOwner) {
  if (typed == "1") return soleOwner ? "Sole Proprietorship" : "Partnership";
  if (typed == "2") return "Corporation";
  if (typed == "3" && !soleOwner) return "LLC";
  return std::nullopt;
}

std::optional<std::string> grossClassAnswer(const std::string& typed) {
  if (typed == "A") return "Over $10 Mil.";
  if (typed == "B") return "Over  $5 Mil.";
  if (typed == "C") return "Under $5 Mil.";
  return std::nullopt;
}

int categoryAnswer(const std::string& typed) {
  return static_cast<int>(wholeValue(typed, 1, 24).value_or(0));
}

bool descriptionAccepted(const std::string& typed) { return typed.size() >= 4; }

InventoryCheck inventoryCheckFor(int category, const std::string& hasInventory) {
  if (category >= 1 && category <= 7 && hasInventory == "N") return InventoryCheck::usuallyDo;
  if (category >= 8 && category <= 23 && hasInventory == "Y") return InventoryCheck::usuallyDoNot;
  return InventoryCheck::none;
}

}  // namespace vnt
