// The self-test's screens and keys: question pages, answers, the result.
#include "selftest/self_test.h"

#include "advisor/advisor.h"
#include "advisor/primitives.h"
#include "platform/basic_text.h"
#include "selftest/self_test_score.h"
#include "topics/render_window.h"
#include "topics/text_viewer.h"
#include "topics/topic_loader.h"

namespace vnt {
namespace {

constexpr int pageLines = 13;
const std::string blank71(71, ' ');

bool isEsc(const std::string& k) { return k == "\x1b"; }

// Loads a file into the store from line 1.
void loadFromTop(Advisor& a, const char* fileName) {
  a.doc.lastLine = 0;
  loadTopicFile(a, fileName);
}

// One answer: the points, or none when the user pressed Esc. Other keys are
// refused with a tone and the wait goes on.
std::optional<int> askAnswer(Advisor& a) {
  a.at(21, 20, "PRESS `A'  `B'  OR  `C' FOR YOUR ANSWER");
  for (;;) {
    const std::string k = a.waitKey();
    if (isEsc(k)) return std::nullopt;
    if (auto points = answerPoints(k)) return points;
    a.beep(500, 4);
  }
}

void showResult(Advisor& a, int score) {
  loadFromTop(a, selfTestInterpretationFile);
  // A missing or short file gives no interpretation rather than a line the
  // question file left in the store. A longer line is cut: the arrow and 70
  // characters fill the text area exactly.
  const int line = interpretationLine(score);
  std::string interpretation = line <= a.doc.lastLine ? a.document[line] : std::string();
  if (interpretation.size() > 70) interpretation.resize(70);

  a.colorC(0, 7);
  a.rows(10, 12,
         {"THE TEST IS OVER....Press any key to see your score.", "",
          "YOUR SCORE MAY RANGE FROM 0 TO 20, WITH 0 INDICATING",
          "THE VERY LEAST DEGREE OF SUITABILITY FOR STARTING YOUR",
          "OWN BUSINESS, AND 20 REPRESENTING THE HIGHEST APTITUDE.",
          "NOTE: This test is not foolproof, but if you've answered",
          "the questions as truthfully as possible, the results",
          "should at least give you some insight about yourself."});
  a.at(21, 5, blank71);
  a.waitKey();
  a.at(19, 8, "YOUR SCORE (FROM 0 TO 20) IS:  " + basicStr(score) + " ");
  a.at(20, 8, "INTERPRETATION:");
  a.at(21, 5, "\x10" + interpretation);
  a.waitKey();
}

}  // namespace

MenuReturn runSelfTest(Advisor& a) {
  DocumentState& d = a.doc;
  drawLargeWindow(a);
  loadFromTop(a, selfTestQuestionFile);
  // The page after the last question, and the pages of a short or missing
  // file, show blank lines rather than an earlier document.
  for (int k = d.lastLine + 1; k <= d.lastLine + pageLines; ++k) a.document.set(k, blank71);
  d.windowTop = 1;
  d.windowBottom = pageLines;
  d.scrollLimit = 400;
  renderWindow(a);

  if (isEsc(a.waitKey())) return leaveToMenu(a);
  int score = 0;
  for (int page = 1;; ++page) {
    a.platform.keyboard->discardTypeahead(16);
    d.windowTop += pageLines;
    d.windowBottom += pageLines;
    renderWindow(a);
    if (page > selfTestQuestions) break;
    const std::optional<int> points = askAnswer(a);
    if (!points) return leaveToMenu(a);
    score += *points;
  }
  showResult(a, score);
  return leaveToMenu(a);
}

}  // namespace vnt
