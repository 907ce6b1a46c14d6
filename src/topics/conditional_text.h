// Fitting a topic's lines to the user while they are loaded: state sections
// ("@CODE:"), conditional lines ("@IF") and profile placeholders ("@NAME" ...).
// Pure functions of the line, the profile and the state.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "advisor/business_profile.h"

namespace vnt {

// Per-file state of the "@CODE:" sections.
struct SectionState {
  enum Mode { normal, including, skipping, stop } mode = normal;
  bool foundOwnState = false;
};

// The number at the start of `text` as the loader reads it: blanks skipped,
// digits up to the first other character, none gives 0.
int leadingNumber(std::string_view text);

void applyStateSection(SectionState& state, std::string_view line, std::string_view stateCode);

// Whether condition `number` holds for the profile (numbers not in the table
// never hold).
bool conditionHolds(int number, const BusinessProfile& p);
// The line to store, or nullopt to drop it.
std::optional<std::string> testConditionalLine(std::string_view line, const BusinessProfile& p,
                                               std::string_view stateCode);
std::string replacePlaceholders(std::string line, const BusinessProfile& p, std::string_view stateName);

// The condition numbers the table knows (for the topic checker).
bool isKnownCondition(int number);

}  // namespace vnt
