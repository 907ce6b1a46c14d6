// The main menu loop: draws the menu bar, the open menu's box and its items,
// waits for a key with the ticker running, moves the highlight and carries out
// the chosen item. Commands come back as a MenuReturn and the loop re-enters
// itself; nothing here recurses, so a day-long session keeps a flat stack.
#include "screen/main_menu.h"

#include "advisor/advisor.h"
#include "advisor/box_chars.h"
#include "advisor/primitives.h"
#include "advisor/ticker.h"
#include "screen/help_window.h"
#include "screen/menu_table.h"

namespace vnt {

namespace {

class MainMenu {
 public:
  MainMenu(Advisor& a, MenuActions& actions) : a_(a), m_(a.menu), actions_(actions) {}

  [[noreturn]] void run() {
    // Entering from the start-up: item 1 of menu 1.
    m_.currentItem = 0;
    resetReentry();
    bool redraw = true;
    for (;;) {
      if (redraw) drawCycle();
      redraw = actOn(waitForKey());
    }
  }

 private:
  int highlighted() const { return m_.firstItem - 1 + m_.currentItem; }

  // Full repaint of the main-menu screen; every such paint also resets the
  // document line store.
  void fullRepaint() {
    paintScreen(a_, false);
    a_.resetDocumentStore();
  }

  // Arranges that the next cycle draws the box anew around the same item.
  void sameItemAgain() {
    --m_.currentItem;
    m_.itemStep = 1;
    if (m_.menuStep == 0) {
      --m_.currentMenu;
      m_.menuStep = 1;
    }
  }

  // Back to menu 1; the caller has put the highlight one position before the
  // one wanted, which then wraps into menu 1's items.
  void resetReentry() {
    m_.itemStep = 1;
    m_.currentMenu = 0;
    m_.menuStep = 1;
    fullRepaint();
  }

  void keepReentry() {
    sameItemAgain();
    fullRepaint();
  }

  // How the loop goes on after a command; true means "draw the cycle".
  bool comeBack(MenuReturn r) {
    switch (r) {
      case MenuReturn::none:
        return false;
      case MenuReturn::keep:
        keepReentry();
        return true;
      case MenuReturn::reset:
        --m_.currentItem;
        resetReentry();
        return true;
      case MenuReturn::dialog:
        clearDialogText(a_);
        eraseDialogWindow(a_);
        sameItemAgain();
        return true;
    }
    return false;
  }

  void drawCycle() {
    buildMenuTable(a_);
    if (m_.menuStep != 0) {
      m_.currentMenu += m_.menuStep;
      if (m_.currentMenu < 1) m_.currentMenu = 5;
      if (m_.currentMenu > 5) m_.currentMenu = 1;
    }
    drawMenuBar();
    const TopMenu& open = topMenu(m_.currentMenu);
    m_.itemCount = open.itemCount;
    m_.firstItem = open.firstItem;
    if (m_.menuStep != 0) drawMenuBox(open);
    m_.menuStep = 0;
    drawItemList();
  }

  void drawMenuBar() {
    const int wc = a_.run.windowColor;
    for (int m = 1; m <= 5; ++m) {
      const bool isOpen = m == m_.currentMenu;
      if (!a_.run.colour())
        isOpen ? a_.color(0, 7) : a_.color(7, 0);
      else if (wc == 7)
        isOpen ? a_.color(15, 0) : a_.color(0, 7);
      else
        isOpen ? a_.color(0, 7) : a_.color(7, wc);
      const TopMenu& t = topMenu(m);
      a_.at(4, t.barColumn, std::string(" ") + t.name + " ");
    }
    a_.color(7, 0);
  }

  void drawMenuBox(const TopMenu& open) {
    const int n = open.itemCount;
    const std::string frame = cp::rep(a_.run.frameChar, 1);
    // A shorter box than the last one leaves the old bottom standing;
    // paint the background over it first.
    if (n < 13) {
      if (a_.run.colour())
        a_.color(0, a_.run.backgroundColor);
      else
        a_.color(7, 0);
      for (int row = n + 9; row <= 23; ++row) a_.at(row, 1, cp::rep(a_.run.fillChar, 39));
    }
    a_.colorC(14, 0);
    a_.at(8, 5, cp::dTopLeft + cp::rep(cp::dHz, 32) + cp::dTopRight);
    a_.colorC(15, 4);
    a_.at(8, menuTitleColumn(open.name), std::string(" ") + open.name + " MENU ");
    for (int row = 9; row <= 8 + n; ++row) {
      a_.colorC(3, 0);
      a_.at(row, 4, frame);
      a_.colorC(14, 0);
      a_.at(row, 5, std::string(1, cp::dVt) + " ");
      a_.at(row, 38, std::string(1, cp::dVt));
    }
    a_.colorC(3, 0);
    a_.at(9 + n, 4, frame);
    a_.colorC(14, 0);
    a_.screen.print(cp::dBottomLeft + cp::rep(cp::dHz, 32) + cp::dBottomRight);
    a_.colorC(3, 0);
    a_.at(10 + n, 4, cp::rep(a_.run.frameChar, 33));
  }

  void drawItemList() {
    if (m_.currentItem >= 1 && m_.itemStep == 0) return;
    m_.currentItem += m_.itemStep;
    m_.itemStep = 0;
    if (m_.currentItem < 1) m_.currentItem = m_.itemCount;
    while (m_.currentItem > m_.itemCount) m_.currentItem -= m_.itemCount;
    for (int i = 1; i <= m_.itemCount; ++i) {
      const std::string& text = menuItemText(m_.firstItem - 1 + i);
      const int row = 8 + i;
      a_.color(15, 0);
      a_.at(row, 6, " " + text.substr(0, 1));
      a_.color(7, 0);
      a_.screen.print(text.substr(1, 4));
      a_.colorC(6, 0);
      a_.at(row, 12, text.substr(5));
      if (i == m_.currentItem) {
        a_.color(0, 7);
        a_.at(row, 6, " " + text);
      }
      a_.color(7, 0);
    }
  }

  // Waits for a key with the ticker running on row 1.
  std::string waitForKey() {
    m_.helpAllowed = true;
    drawStatusAndKeys(a_, highlighted());
    for (;;) {
      std::string k = a_.pollKey();
      if (k.empty()) k = runTicker(a_);
      if (!k.empty()) return k;
    }
  }

  // Acts on one key; true when the next cycle is to be drawn, false to go
  // back to waiting.
  bool actOn(std::string k) {
    m_.helpAllowed = false;
    if (key::isExtended(k)) {
      switch (key::scanOf(k)) {
        case key::scanUp: k = "-"; break;
        case key::scanDown: k = "+"; break;
        case key::scanLeft: k = "4"; break;
        case key::scanRight: k = "6"; break;
        case key::scanF1:
          // Help is offered only here, while the menu waits; the key that
          // closes the help window is not acted on.
          showItemHelp(a_, highlighted());
          return false;
        case key::scanF4:
          if (!a_.run.dataPath.empty() && a_.run.dataPath[0] == 'C') return false;
          drawEscBar(a_);
          actions_.reconfigure(a_);
          return comeBack(MenuReturn::reset);
        case key::scanF5:
          a_.run.colorMode = a_.run.colour() ? "N" : "Y";
          stepBackground(a_);
          return comeBack(MenuReturn::keep);
        case key::scanF6:
          actions_.dosWindow(a_);
          return comeBack(MenuReturn::reset);
        case key::scanF10:
          actions_.quit(a_);  // does not return
          return false;
        default:
          return false;
      }
    }
    if (k.size() != 1) return false;
    switch (k[0]) {
      case ' ': case '+': case '2':
        m_.itemStep = 1;
        return true;
      case '-': case '8':
        m_.itemStep = -1;
        return true;
      case key::tab: case '6':
        m_.menuStep = 1;
        m_.currentItem = 0;
        m_.itemStep = 1;
        return true;
      case key::backspace: case '4':
        m_.menuStep = -1;
        m_.currentItem = 0;
        m_.itemStep = 1;
        return true;
      case key::enter:
        a_.run.commandCode = menuItemText(highlighted()).substr(0, 4);
        return dispatch(highlighted());
      default:
        break;
    }
    int code = static_cast<unsigned char>(k[0]);
    if (code > 90) code -= 32;
    if (code >= 'A' && code <= 'Z') return jumpToLetter(static_cast<char>(code));
    return false;
  }

  // Moves the highlight to the next item (cyclically, after the highlighted
  // one) whose hot letter is the key.
  bool jumpToLetter(char letter) {
    for (int step = 1; step <= m_.itemCount; ++step) {
      const int i = (m_.currentItem - 1 + step) % m_.itemCount + 1;
      if (menuItemText(m_.firstItem - 1 + i)[0] == letter) {
        m_.currentItem = i - 1;
        m_.itemStep = 1;
        return true;
      }
    }
    return false;
  }

  bool dispatch(int n) {
    if (a_.freeMemory() < 25000) a_.document.clear();
    drawEscBar(a_);
    // Until a complete profile exists every item runs the profile interview.
    if (!a_.run.profileComplete) {
      n = 2;
      a_.run.commandCode = "DATA";
    }
    switch (n) {
      case 2: case 3: case 4: {
        drawDialogWindow(a_, DialogMode::plain);
        const MenuReturn r = actions_.runItem(a_, n);
        if (r == MenuReturn::none) {
          // The part is not there: take the empty dialog window away again.
          clearDialogText(a_);
          eraseDialogWindow(a_);
        }
        return comeBack(r);
      }
      case 5:
        return chooseTaxYear();
      case 6: case 12: case 13: case 14:
        return comeBack(actions_.runItem(a_, n));
      case 7:
        stepBackground(a_);
        return comeBack(MenuReturn::keep);
      case 9:
        actions_.expert(a_);
        return comeBack(MenuReturn::reset);
      case 42: {
        drawLargeWindow(a_);
        const MenuReturn r = actions_.runItem(a_, n);
        // The large window covers the menu box: nothing but a repaint
        // brings the menu back.
        return comeBack(r == MenuReturn::none ? MenuReturn::keep : r);
      }
      default:
        break;
    }
    const std::string list = itemReferenceList(a_, n);
    if (list.empty()) return false;
    if (n == 20) a_.document.clear();
    a_.document.set(1, list);
    return comeBack(actions_.openTopics(a_, list));
  }

  bool chooseTaxYear() {
    if (a_.run.colour())
      a_.color(15, 4);
    else
      a_.color(7, 0);
    drawDoubleBox(a_, 11, 13, 4);
    a_.at(12, 19, "SELECT TAX YEAR MODULE:");
    a_.at(14, 19, "   8 - 1998 MODULE");
    a_.at(15, 19, "   9 - 1999 MODULE");
    for (;;) {
      const std::string k = a_.waitKey();
      if (k.size() != 1) continue;
      if (k[0] == key::esc) return comeBack(MenuReturn::keep);
      if (k[0] == '8' || k[0] == '9') {
        actions_.taxModule(a_, k[0]);
        // One before TAXES, so that the reset lands on it.
        m_.currentItem = 4;
        resetReentry();
        return true;
      }
    }
  }

  Advisor& a_;
  MenuState& m_;
  MenuActions& actions_;
};

}  // namespace

void runMainMenu(Advisor& a, MenuActions& actions) { MainMenu(a, actions).run(); }

}  // namespace vnt
