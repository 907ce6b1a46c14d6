// The main menu: five pull-down menus, the highlight and its keys, the ticker
// on row 1, F-keys, and the dispatch of the chosen item. The menu is one loop;
// every command returns how the menu comes back.
#pragma once
#include <string>

#include "advisor/menu_return.h"

namespace vnt {

struct Advisor;

// What the menu hands to other parts of the advisor. The start-up implements
// it, so the menu depends on nothing above the screen layer.
class MenuActions {
 public:
  virtual ~MenuActions() = default;
  [[noreturn]] virtual void quit(Advisor& a) = 0;   // F10
  virtual void reconfigure(Advisor& a) = 0;         // F4
  virtual void dosWindow(Advisor& a) = 0;           // F6
  virtual void taxModule(Advisor& a, char yearDigit) = 0;
  virtual void expert(Advisor& a) = 0;
  // Shows a reference list ("\258") in the text viewing window.
  virtual MenuReturn openTopics(Advisor& a, const std::string& referenceList) = 0;
  // Items run by other parts: 2 DATA, 3 INDX, 4 KEY, 6 TEST, 12-14 worksheets,
  // 42 START. Returns MenuReturn::none while a part is not present.
  virtual MenuReturn runItem(Advisor& a, int itemNumber) = 0;
};

// The 31-character text of menu item n (1-46).
const std::string& menuItemText(int n);
// The reference list of item n, or "" when the item runs a command.
std::string itemReferenceList(const Advisor& a, int n);

// enterMainMenu: runs until the quit path ends the program.
[[noreturn]] void runMainMenu(Advisor& a, MenuActions& actions);

}  // namespace vnt
