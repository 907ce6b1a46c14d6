// The text viewing window's loop, reference following and exit path.
#include "topics/text_viewer.h"

#include "advisor/advisor.h"
#include "advisor/primitives.h"
#include "advisor/ticker.h"
#include "platform/basic_text.h"
#include "topics/render_window.h"
#include "topics/topic_loader.h"

namespace vnt {
namespace {

const std::string blank71(71, ' ');

// What the window loop ended with.
enum class Leave { followTail, followLink, exit };

std::string listFrom(const std::string& line) {
  auto at = line.find('\\');
  return at == std::string::npos ? std::string() : line.substr(at);
}

void loadFromWindowLine(Advisor& a) { loadReferenceList(a, listFrom(a.document[a.doc.windowBottom])); }

// viewDocument steps 2-5: window position, returns, the instruction box.
void placeWindow(Advisor& a) {
  DocumentState& d = a.doc;
  d.windowTop = 5;
  d.windowBottom = 17;
  d.scrollLimit = d.lastLine + 1;
  if (d.returnLine > 0) {
    d.windowBottom = d.returnLine + 7;
    d.windowTop = d.windowBottom - 12;
    d.returnLine = 0;
    if (d.followMode == "XREF") {
      d.windowBottom = d.linkReturnBottom;
      d.linkReturnBottom = 0;
      d.windowTop = d.windowBottom - 12;
      d.followMode.clear();
    }
  }
  if (d.pendingReturnLine > 0) {
    d.returnLine = d.pendingReturnLine;
    d.pendingReturnLine = 0;
  }
  const std::string rule(71, '\xC4');
  a.document.set(6, rule);
  a.document.set(10, rule);
  a.document.set(7, "           PRESS UP/DN CURSOR KEYS OR SPACE BAR TO SCAN TEXT           ");
  a.document.set(9, "       USE PG-UP/PG-DN KEYS TO TURN PAGES, <Esc> TO EXIT TO MENU       ");
}

std::string nextKey(Advisor& a) {
  for (;;) {
    std::string k = a.pollKey();
    if (k.empty()) k = runTicker(a);
    if (!k.empty()) return k;
  }
}

bool currentLineHasTail(const Advisor& a) {
  return a.document[a.doc.windowBottom - 7].find('\\') == 71;
}

// The file-action menu; returns true when the user leaves the document.
bool fileActionMenu(Advisor& a) {
  showFileActionMenu(a);
  for (;;) {
    std::string k = a.waitKey();
    if (k == "\r") return false;
    if (k == "P" || k == "p") {
      renderWindow(a);
      if (a.hooks.printDocument) a.hooks.printDocument(a);
      return false;
    }
    if (k == "S" || k == "s") {
      if (a.hooks.saveDocument) a.hooks.saveDocument(a);
      return false;
    }
    if (k == "\x1b") return true;
  }
}

// The window loop (viewDocument step 6) until a reference is followed or the
// user leaves.
Leave windowLoop(Advisor& a) {
  DocumentState& d = a.doc;
  for (;;) {
    renderWindow(a);
    if (d.activeLink == 0) drawEscBar(a);
    a.platform.keyboard->discardTypeahead(15);
    // Keys the window has no use for are ignored and the wait goes on.
    for (bool redraw = false; !redraw;) {
      const std::string k = nextKey(a);
      if (k == "\r") {
        if (d.activeLink > 0) return Leave::followLink;
        const std::string& code = a.run.commandCode;
        if (currentLineHasTail(a) && (code == "STAR" || code == "DATA")) return Leave::followTail;
        continue;
      }
      if (k == "\x1b") {
        if (fileActionMenu(a)) return Leave::exit;
        redraw = true;
        continue;
      }
      int move = 0;
      if (k == "-") move = -1;
      else if (k == " " || k == "+") move = 1;
      else if (auto step = scrollStep(k)) move = *step;
      if (move == 0) continue;
      if (move == 55) {
        d.windowTop = 13;
        d.windowBottom = 25;
      } else if (move == 49) {
        d.windowBottom = d.scrollLimit;
        d.windowTop = d.scrollLimit - 12;
      } else {
        d.windowTop += move;
        d.windowBottom += move;
      }
      redraw = true;
    }
  }
}

void followTail(Advisor& a) {
  DocumentState& d = a.doc;
  a.run.documentKind.clear();
  const int current = d.windowBottom - 7;
  const std::string list = a.document[current].substr(71);
  d.pendingReturnLine = current;
  for (int i = 1; i <= 10; ++i) a.document.set(i, blank71);
  for (int i = 11; i <= storeTextLimit; ++i) a.document.set(i, "");
  a.document.set(1, list);
  d.windowBottom = 1;
  d.followMode = "ON";
  loadFromWindowLine(a);
}

void followLink(Advisor& a) {
  DocumentState& d = a.doc;
  d.linkReturnBottom = d.windowBottom;
  d.pendingReturnLine = d.windowTop;
  d.followMode = "XREF";
  // The way back leads to the document that held the link.
  d.linkReturnList = a.run.documentKind.empty() ? d.sourceList : std::string();
  d.windowBottom = d.activeLink;
  d.activeLink = 0;
  loadFromWindowLine(a);
}

// The shared loop of openTopics and viewDocument: the document in the store
// is shown until the user leaves to the menu.
MenuReturn runViewer(Advisor& a) {
  DocumentState& d = a.doc;
  for (;;) {
    finishDocument(a);
    placeWindow(a);
    switch (windowLoop(a)) {
      case Leave::followTail:
        followTail(a);
        continue;
      case Leave::followLink:
        followLink(a);
        continue;
      case Leave::exit:
        break;
    }
    if (d.followMode == "XREF") {
      std::string back = d.linkReturnList.empty() ? std::string("\\117") : d.linkReturnList;
      d.linkReturnList.clear();
      loadReferenceList(a, back);
      continue;
    }
    if (d.followMode == "ON") {
      d.followMode.clear();
      if (a.hooks.rebuildChecklist) {
        a.hooks.rebuildChecklist(a);
        continue;
      }
    }
    return leaveToMenu(a);
  }
}

}  // namespace

MenuReturn leaveToMenu(Advisor& a) {
  // A later document never opens at a stale position, whichever way the
  // run goes on.
  a.doc.clearReturns();
  if (a.run.firstRunPending && a.hooks.resumeStartup) a.hooks.resumeStartup(a);
  return MenuReturn::keep;
}

MenuReturn openTopics(Advisor& a) {
  drawLargeWindow(a);
  loadFromWindowLine(a);
  return runViewer(a);
}

MenuReturn viewDocument(Advisor& a) {
  // A worksheet is only finished here; its editor shows it.
  if (a.run.documentKind == "EDIT") {
    finishDocument(a);
    return MenuReturn::none;
  }
  return runViewer(a);
}

void showFileActionMenu(Advisor& a) {
  drawDoubleBox(a, 11, 24, 6, true);
  const std::string& kind = a.run.documentKind;
  const std::string noun = kind == "EDIT" ? "WORKSHEET" : kind == "CHEK" ? "CHECKLIST" : "THIS FILE";
  a.at(12, 30, "\x10 PLEASE SELECT ONE: \x11");
  a.at(13, 25, std::string("<Enter>= CONTINUE ") + (kind == "EDIT" ? "EDITING" : ""));
  a.at(14, 26, std::string("<ESC> = ") + (a.doc.returnLine > 0 ? "RETURN TO LAST FILE" : "EXIT BACK TO MENU"));
  a.at(15, 26, "  P   = PRINT " + noun);
  a.at(16, 26, "  S   = SAVE " + noun + " ON DISK");
  a.at(17, 26, "        AS AN ASCII FILE      ");
}

}  // namespace vnt
