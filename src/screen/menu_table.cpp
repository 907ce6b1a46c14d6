// The menu table: the five top menus and the 46 items with their 31-character
// texts and the reference lists of the items that show topic texts.
#include "screen/menu_table.h"

#include "advisor/advisor.h"
#include "advisor/rounding.h"
#include "screen/main_menu.h"

namespace vnt {

namespace {

struct ItemDef {
  std::string text;        // hot letter, command code and description
  std::string references;  // "" for an item that runs a command
};

// Item 1's list carries a note after the reference, as the table has always
// stored it; the topic loader stops reading a list at the first non-reference.
const std::array<ItemDef, 47>& items() {
  static const std::array<ItemDef, 47> table{{
    {"", ""},
    {"NEW   Latest laws, developments", "\\235          'NEWS COMMAND"},  // 1
    {"DATA  Enter data about company ", ""},  // 2
    {"INDX  Quick scan of topic index", ""},  // 3
    {"KEY   Search for key words     ", ""},  // 4
    {"TAXES Tax Calculations Submenu ", ""},  // 5
    {"TEST  Entrepreneurs' self-test ", ""},  // 6
    {"SCRN  Screen colors and texture", ""},  // 7
    {"USER  User manual, general help", "\\122"},  // 8
    {"XPERT Consult EXPERT for advice", ""},  // 9
    {"MONY Money sources for startups", "\\211"},  // 10
    {"ENTY Selecting the legal entity", "\\117"},  // 11
    {"PLAN Develop a business plan   ", ""},  // 12
    {"MARK Marketing feasiblty. study", ""},  // 13
    {"HIRE Hiring & personnel policy ", ""},  // 14
    {"BUY  Buy an existing business? ", "\\215"},  // 15
    {"TRAP Traps in buying a business", "\\216"},  // 16
    {"FRAN Franchises---pros and cons", "\\217\\218\\425"},  // 17
    {"NEG  Negotiating the purchase  ", "\\219"},  // 18
    {"CLOS Closing deal--legal points", "\\220"},  // 19
    {"INTX Income tax, estimated tax ", "\\246\\231"},  // 20
    {"WITH Withholding income taxes  ", "\\247\\230\\270"},  // 21
    {"FICA Social Security (FICA) tax", "\\258"},  // 22
    {"UNEM Unemployment taxes        ", "\\260\\261"},  // 23
    {"S/E  Self-Employment tax       ", "\\262"},  // 24
    {"EXC  Excise taxes              ", "\\263\\264"},  // 25
    {"SALE State sales and use taxes ", "\\265\\264"},  // 26
    {"PROP Real & pers. property tax ", "\\266\\270"},  // 27
    {"INFO Information returns (1099)", "\\267"},  // 28
    {"LIC  Licensing requirements    ", "\\254"},  // 29
    {"NAME Business name registration", "\\209\\208\\207"},  // 30
    {"COMP Workers' Compensation laws", "\\239"},  // 31
    {"WAGE Wage-hour, child labor law", "\\251\\226\\253"},  // 32
    {"OSHA Safety & Health regulation", "\\249"},  // 33
    {"EBP  Employee ben. plans--ERISA", "\\252"},  // 34
    {"FAIR Fair employment laws      ", "\\248\\128\\129\\130\\417"},  // 35
    {"IMMI Immigration laws -- hiring", "\\255"},  // 36
    {"SEC  Securities law/regulations", "\\268"},  // 37
    {"EPA  Environmental regulations ", "\\402\\403"},  // 38
    {"LEASE Signing a business lease ", "\\256"},  // 39
    {"ACQ   Acquire existing business", "\\257"},  // 40
    {"EVAL  Evaluating a franchise   ", "\\218"},  // 41
    {"START Startups:  Your checklist", ""},  // 42
    {"CTRL  Internal finan. controls ", "\\203"},  // 43
    {"FLOW  Maximizing your cash flow", "\\225"},  // 44
    {"INDEP Independent contractors? ", "\\259"},  // 45
    {"DISAB Hiring checklist -- ADA  ", "\\407"},  // 46
  }};
  return table;
}

const std::array<TopMenu, 6> topMenus{{
    {"", 0, 0, 0},
    {"MAIN", 9, 1, 4},
    {"Business Start Up", 10, 10, 12},
    {"Tax Info", 9, 20, 34},
    {"Legal Matters", 10, 29, 47},
    {"Checklists", 8, 39, 65},
}};

}  // namespace

const TopMenu& topMenu(int m) { return topMenus.at(m >= 1 && m <= 5 ? m : 1); }

int menuTitleColumn(std::string_view name) {
  return static_cast<int>(roundHalfEven(19.0 - static_cast<double>(name.size()) / 2.0));
}

const std::string& menuItemText(int n) { return items().at(n >= 1 && n <= 46 ? n : 0).text; }

std::string itemReferenceList(const Advisor& a, int n) {
  if (n == 20 && a.profile.entity.rfind("S Cor", 0) == 0) return "\\246\\234";
  return items().at(n >= 1 && n <= 46 ? n : 0).references;
}

void buildMenuTable(Advisor& a) {
  for (int n = 1; n <= 46; ++n) a.menuItems.set(n, menuItemText(n));
}

}  // namespace vnt
