// The entry list of the topic index and the INDX browser.
#include "topics/topic_index.h"

#include "advisor/advisor.h"
#include "advisor/box_chars.h"
#include "advisor/primitives.h"
#include "topics/text_viewer.h"
#include "topics/topic_index_table.h"

namespace vnt {
namespace {

constexpr char block = '\xDB';

// "@STATE" becomes " -- " and the state's name, or " -- STATE" when the name
// would run past the label's 28 columns; the item keeps its length.
std::string withStateName(std::string item, std::size_t at, const std::string& stateName) {
  std::string r = " -- " + stateName;
  if (at + 1 + r.size() > 29) r = " -- STATE";
  for (std::size_t i = 0; i < r.size() && at + i < item.size(); ++i) item[at + i] = r[i];
  return item;
}

bool hasEntryBackslash(const std::string& line) {
  const std::size_t b = line.find('\\');
  return b != std::string::npos && b == 28;
}

}  // namespace

std::vector<std::string> entryLines(EntryMode mode, const std::string& stateName, const std::string& stateCode) {
  std::vector<std::string> lines;
  for (const std::string& t : texts::indexItems()) {
    if (t == "@ENDKEY") break;
    if (t == "@ENDINDX" && mode == EntryMode::index) break;
    const std::size_t at = t.find('@');
    if (at == std::string::npos) {
      lines.push_back(t);
    } else if (const std::size_t s = t.find("@STATE"); s != std::string::npos) {
      lines.push_back(withStateName(t, s, stateName));
    } else if (t.size() >= 3 && t.compare(t.size() - 2, 2, stateCode) == 0 && stateCode.size() == 2) {
      lines.push_back(t.substr(0, t.size() - 3));
    }
  }
  return lines;
}

int buildEntryList(Advisor& a, EntryMode mode) {
  const std::vector<std::string> lines = entryLines(mode, a.run.stateName, a.run.stateCode);
  int k = 0;
  for (const std::string& line : lines) a.document.set(++k, line);
  a.doc.scrollLimit = mode == EntryMode::index ? k - 10 : k;
  return k;
}

void clearMenuBoxArea(Advisor& a) {
  if (a.run.colour())
    a.color(0, a.run.backgroundColor);
  else
    a.color(7, 0);
  for (int row = 8; row <= 23; ++row) a.at(row, 1, cp::rep(a.run.fillChar, 39));
}

namespace {

class IndexBrowser {
 public:
  explicit IndexBrowser(Advisor& a) : a_(a), d_(a.doc) {}

  MenuReturn run() {
    clearMenuBoxArea(a_);
    a_.color(0, 7);
    buildEntryList(a_, EntryMode::index);
    a_.document.set(4, "Press Up/Down cursor keys to");
    a_.document.set(5, "scan index, or <Esc> to exit");
    a_.document.set(7, "(Press first letter to jump)");
    a_.document.set(9, "Use PG-UP / PG-DN for paging");
    a_.colorC(14, 0);
    a_.at(22, 46, "Press <ENTER> to select \x10Item");
    a_.color(0, 7);
    d_.windowTop = 4;
    d_.windowBottom = 13;
    for (;;) {
      draw();
      a_.platform.keyboard->discardTypeahead(15);
      for (;;) {
        const std::string k = a_.waitKey();
        if (k.size() == 1 && k[0] == key::esc) {
          // The selection hint stands below the dialog window, which the
          // menu erases; it goes with it.
          if (a_.run.colour())
            a_.color(0, a_.run.backgroundColor);
          else
            a_.color(7, 0);
          a_.at(22, 46, cp::rep(a_.run.fillChar, 29));
          return MenuReturn::dialog;
        }
        if (k.size() == 1 && k[0] == key::enter) {
          if (a_.document[d_.windowBottom].find('\\') == std::string::npos) break;
          a_.run.documentKind.clear();
          return openTopics(a_);
        }
        if (act(k)) break;
      }
    }
  }

 private:
  void move(int by) {
    d_.windowTop += by;
    d_.windowBottom += by;
  }

  // The keys that move the window; false for a key the browser ignores.
  bool act(const std::string& k) {
    if (k == "-") return move(-1), true;
    if (k == "+" || k == " ") return move(1), true;
    if (const auto step = scrollStep(k)) {
      switch (*step) {
        case -1: case 1: move(*step); break;
        case -12: move(-9); break;
        case 12: move(9); break;
        case 55: d_.windowTop = 11; d_.windowBottom = 20; break;
        default: d_.windowBottom = d_.scrollLimit; d_.windowTop = d_.scrollLimit - 9; break;
      }
      return true;
    }
    if (k.size() == 1 && ((k[0] >= 'A' && k[0] <= 'Z') || (k[0] >= 'a' && k[0] <= 'z'))) {
      jumpTo(k[0] >= 'a' ? static_cast<char>(k[0] - 32) : k[0]);
      return true;
    }
    return false;
  }

  // The first entry under the letter moves up the window as far as the
  // entries under the same letter allow; the selection line holds the last
  // of them that fits.
  void jumpTo(char letter) {
    int f = 0;
    for (int k = 11; k <= d_.scrollLimit; ++k) {
      if (!a_.document[k].empty() && a_.document[k][0] == letter) {
        f = k;
        break;
      }
    }
    if (f == 0) return;
    d_.windowBottom = f;
    d_.windowTop = f - 9;
    for (int k = f + 1; d_.windowBottom > d_.windowTop; ++k) {
      const std::string& line = a_.document[k];
      if (line.empty() || (line[0] != letter && line[0] != '.')) break;
      ++d_.windowTop;
    }
    d_.windowBottom = d_.windowTop + 9;
  }

  void draw() {
    a_.color(0, 7);
    if (d_.windowTop < 1) {
      a_.beep(450, 2);
      d_.windowTop = 1;
      d_.windowBottom = 10;
    }
    if (d_.windowBottom > d_.scrollLimit + 9) {
      d_.windowBottom = d_.scrollLimit + 9;
      d_.windowTop = d_.windowBottom - 9;
      a_.beep(550, 3);
    }
    for (int k = d_.windowTop; k <= d_.windowBottom; ++k) {
      const std::string& line = a_.document[k];
      const int row = k - d_.windowTop + 9;
      if (!line.empty() && line[0] == block) {
        a_.at(row, 46, std::string(29, block));
      } else {
        std::string shown = line.substr(0, std::min<std::size_t>(line.size(), 28));
        shown.resize(28, ' ');
        a_.at(row, 46, " " + shown);
      }
    }
    if (d_.windowBottom <= d_.scrollLimit && d_.windowBottom > 12 && hasEntryBackslash(a_.document[d_.windowBottom]))
      a_.at(18, 46, "\x10");
    a_.color(7, 0);
  }

  Advisor& a_;
  DocumentState& d_;
};

}  // namespace

MenuReturn browseIndex(Advisor& a) { return IndexBrowser(a).run(); }

}  // namespace vnt
