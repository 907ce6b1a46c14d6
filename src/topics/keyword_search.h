// The key-word search: a word typed in the dialog window is looked for in the
// index labels and the key-word entries, in other letter cases and shortened
// forms, one possible match at a time for the user to confirm.
#pragma once
#include <array>
#include <string>

#include "advisor/menu_return.h"

namespace vnt {

struct Advisor;

// The three case forms of a typed word: as typed (upper case), capitalised
// (later letters lowered) and lower case.
struct CaseForms {
  std::string upper, capitalised, lower;
};
CaseForms caseForms(const std::string& word);

// Lines the user declined during one search; the eleventh and later declines
// are not remembered.
class RejectedLines {
 public:
  void clear() { slots_.fill(0); }
  void add(int line);
  bool contains(int line) const;

 private:
  std::array<int, 10> slots_{};
};

// The KEY command; the dialog window is drawn. Returns dialog on Esc in the
// field, keep (the exit path) after Esc elsewhere, or what the viewer returns
// once a match was opened.
MenuReturn searchKeyWord(Advisor& a);

}  // namespace vnt
