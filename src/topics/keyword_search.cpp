// The KEY command: the prompt, the passes over the entry list and the match
// question.
#include "topics/keyword_search.h"

#include <optional>

#include "advisor/advisor.h"
#include "advisor/primitives.h"
#include "topics/text_viewer.h"
#include "topics/topic_index.h"

namespace vnt {

CaseForms caseForms(const std::string& word) {
  CaseForms f{word, word, word};
  for (std::size_t i = 1; i < f.capitalised.size(); ++i) {
    char& c = f.capitalised[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  f.lower = f.capitalised;
  if (!f.lower.empty() && f.lower[0] >= 'A' && f.lower[0] <= 'Z') f.lower[0] = static_cast<char>(f.lower[0] + 32);
  return f;
}

void RejectedLines::add(int line) {
  for (int& slot : slots_) {
    if (slot == 0) {
      slot = line;
      return;
    }
  }
}

bool RejectedLines::contains(int line) const {
  for (int slot : slots_)
    if (slot == line) return true;
  return false;
}

namespace {

const char* const searching = "      ...Searching...        ";

bool isEsc(const std::string& k) { return k.size() == 1 && k[0] == key::esc; }

// How a pass or a message ended: a confirmed line, or Esc (the search ends
// through the viewer's exit path), or neither.
struct PassResult {
  int line = 0;
  bool esc = false;
  bool done() const { return line > 0 || esc; }
};

class KeyWordSearch {
 public:
  explicit KeyWordSearch(Advisor& a) : a_(a) {}

  MenuReturn run() {
    buildEntryList(a_, EntryMode::keyWords);
    a_.document.set(2, "TYPE IN A KEY WORD FOR WHICH ");
    a_.document.set(3, "YOU WISH TO SEARCH THE INDEX ");
    a_.document.set(6, "   Press <Enter> when ready  ");
    a_.document.set(7, "    OR Press <Esc> to exit   ");
    for (;;) {
      a_.document.set(9, "(No fewer than 5 characters) ");
      showDialogLines(a_, 10);
      const std::optional<std::string> typed = readField(a_, 17, 47, 28);
      if (!typed) return MenuReturn::dialog;
      std::string word = *typed;
      if (word.size() < 5) {
        if (tooShort()) return leaveToMenu(a_);
        continue;
      }
      a_.at(17, 46, searching);
      // The search starts at the first letter: "1099 LEASE" is "LEASE".
      while (!word.empty() && !(word[0] >= 'A' && word[0] <= 'Z')) word.erase(0, 1);
      if (word.size() < 5) {
        if (tooShort()) return leaveToMenu(a_);
        continue;
      }
      rejected_.clear();
      const PassResult found = passes(word);
      if (found.esc) return leaveToMenu(a_);
      if (found.line > 0) {
        a_.doc.windowBottom = found.line;
        a_.run.documentKind.clear();
        return openTopics(a_);
      }
      a_.colorC(0, 3);
      a_.at(17, 46, "...NOT FOUND...PRESS ANY KEY ");
      a_.beep(550, 2);
      if (isEsc(a_.waitKey())) return leaveToMenu(a_);
    }
  }

 private:
  // The 5-character message; true when the user pressed Esc at it.
  bool tooShort() {
    a_.color(0, 7);
    a_.at(17, 46, a_.document[9]);
    a_.beep(550, 2);
    return isEsc(a_.waitKey());
  }

  PassResult passes(const std::string& word) {
    const CaseForms forms = caseForms(word);
    if (PassResult r = matchPass(forms.upper); r.done()) return r;
    if (PassResult r = matchPass("..." + forms.capitalised); r.done()) return r;
    for (const std::string* form : {&forms.upper, &forms.capitalised, &forms.lower})
      if (PassResult r = shortenedPasses(*form); r.done()) return r;
    return {};
  }

  // The form cut shorter one character at a time down to five, and each cut
  // also tried from the word after its first blank.
  PassResult shortenedPasses(const std::string& w) {
    for (int length = static_cast<int>(w.size()) - 1; length >= 5; --length) {
      std::string t = w.substr(0, static_cast<std::size_t>(length));
      for (;;) {
        if (isEsc(a_.pollKey())) return {0, true};
        if (t.size() < 5 || (t.size() == 6 && t.back() == ' ')) break;
        if (PassResult r = matchPass(t); r.done()) return r;
        const std::size_t blank = t.find(' ');
        if (blank == std::string::npos || t.size() - blank - 1 <= 3) break;
        t = t.substr(blank + 1);
      }
    }
    return {};
  }

  PassResult matchPass(const std::string& t) {
    for (int k = 11; k <= a_.doc.scrollLimit; ++k) {
      const std::string& line = a_.document[k];
      if (line.find('\\') == std::string::npos || line.find(t) == std::string::npos || rejected_.contains(k))
        continue;
      const char answer = ask(line);
      a_.color(0, 7);
      a_.at(17, 46, searching);
      clearMenuBoxArea(a_);
      if (answer == 'Y') return {k, false};
      if (answer == key::esc) return {0, true};
      rejected_.add(k);
    }
    return {};
  }

  // The match question; 'Y', 'N' or Esc.
  char ask(const std::string& line) {
    if (a_.run.colour())
      a_.color(0, 3);
    else
      a_.color(0, 7);
    a_.at(17, 46, "\x10 ...Possible match found... ");
    drawDoubleBox(a_, 11, 4, 3, true);
    a_.at(12, 6, "\x10 " + line.substr(0, std::min<std::size_t>(line.size(), 28)));
    a_.at(14, 14, "O.K.?   [Y/N]        ");
    for (;;) {
      const std::string k = a_.waitKey();
      if (k == "Y" || k == "y") return 'Y';
      if (k == "N" || k == "n") return 'N';
      if (isEsc(k)) return key::esc;
    }
  }

  Advisor& a_;
  RejectedLines rejected_;
};

}  // namespace

MenuReturn searchKeyWord(Advisor& a) { return KeyWordSearch(a).run(); }

}  // namespace vnt
