// The TEST command: the entrepreneur self-test. Pages through the question
// file in the large text window, takes one answer per question, and shows
// the score (0-20) with its line of the interpretation file.
#pragma once
#include "advisor/menu_return.h"

namespace vnt {

struct Advisor;

// Question file (introduction page and ten question pages of 13 lines) and
// interpretation file (eight lines), both in the program directory.
inline constexpr const char* selfTestQuestionFile = "F120.VNT";
inline constexpr const char* selfTestInterpretationFile = "F119.VNT";

// Runs the test; Esc on the introduction or at a question ends it without a
// score. Leaves as the text viewing window does (the menu comes back on the
// same item).
MenuReturn runSelfTest(Advisor& a);

}  // namespace vnt
