// The profile interview's screens: each question in the dialog panel, the
// category list in the large window, the inventory check, the save and the
// hand-over to the checklist; and the first-run introduction.
#include "profile/profile_interview.h"

#include <optional>

#include "advisor/advisor.h"
#include "advisor/primitives.h"
#include "profile/category_file.h"
#include "profile/interview_answers.h"
#include "profile/profile_file.h"
#include "profile/startup_checklist.h"
#include "topics/text_viewer.h"

namespace vnt {
namespace {

class Interview {
 public:
  explicit Interview(Advisor& a) : a_(a), p_(a.profile) {}

  MenuReturn run() {
    paintLeftBackground(a_);
    for (int i = 1; i <= 10; ++i) a_.document.set(i, std::string(29, ' '));
    clearPanel();
    a_.color(0, 7);

    if (!askCompanyName()) return MenuReturn::dialog;
    clearPanel();
    a_.rows(12, 46, {"Have you already started (or", "acquired) this business?"});
    if (!yesNo(p_.alreadyStarted)) return MenuReturn::dialog;
    if (!askEmployees()) return MenuReturn::dialog;
    clearPanel();
    a_.at(10, 46, "Are you the sole owner of");
    a_.at(11, 46, p_.companyName + "?");
    if (!yesNo(p_.soleOwner)) return MenuReturn::dialog;
    if (!askEntity()) return MenuReturn::dialog;
    if (!askGrossRevenues()) return MenuReturn::dialog;
    if (!askRemainingYesNo()) return MenuReturn::dialog;
    askCategory();

    drawLargeWindow(a_);
    a_.color(0, 7);
    if (!checkInventory()) return leaveToMenu(a_);

    a_.at(17, 25, "...SAVING FIRM DATA ON DISK...");
    // Complete from here on, even when the write fails.
    p_.completionMark = "Y";
    a_.run.profileComplete = true;
    writeProfile(a_);
    return buildStartupChecklist(a_);
  }

 private:
  void clearPanel() { showDialogLines(a_, 10); }

  // Esc at a question after the first: the answers so far give way to the
  // stored profile.
  void abortInterview() {
    if (a_.run.colour())
      a_.color(15, 4);
    else
      a_.color(7, 0);
    a_.at(18, 46, " ...ABORTING DATA ENTRY....  ");
    a_.wait(3);
    readProfile(a_);
    clearDialogText(a_);
  }

  // "Y" or "N"; nullopt when Esc aborted the interview. The inventory check
  // asks further left, in the large window.
  std::optional<std::string> askYesNo(bool inventoryCheck = false) {
    a_.at(15, inventoryCheck ? 35 : 55, "[Yes or No]");
    for (;;) {
      const auto typed = readField(a_, 17, inventoryCheck ? 39 : 59, 5);
      if (!typed) {
        abortInterview();
        return std::nullopt;
      }
      if (auto answer = yesNoAnswer(*typed)) return answer;
      a_.beep(450, 2);
    }
  }

  // askYesNo into a profile field; false when aborted.
  bool yesNo(std::string& field) {
    auto answer = askYesNo();
    if (!answer) return false;
    field = *answer;
    return true;
  }

  bool askCompanyName() {
    a_.at(11, 46, "Enter below the name of your");
    a_.at(12, 46, "existing or proposed business");
    a_.at(14, 48, "(Maximum of 28 characters)");
    // Esc here leaves at once: nothing has been answered yet.
    const auto typed = readField(a_, 17, 47, 28);
    if (!typed) return false;
    p_.companyName = companyNameAnswer(*typed);
    return true;
  }

  bool askEmployees() {
    clearPanel();
    a_.rows(9, 46, {"How many employees will your", "business employ at any one",
                    "time during the coming year?"});
    a_.rows(13, 46, {"(Counting yourself if you are", "employed by your corporation)"});
    a_.at(18, 46, "(The MAXIMUM # of employees)");
    for (;;) {
      const auto typed = readField(a_, 17, 59, 4);
      if (!typed) {
        abortInterview();
        return false;
      }
      // A value out of range is asked again without a tone.
      if (auto count = employeeAnswer(*typed)) {
        p_.employeeCount = *count;
        return true;
      }
    }
  }

  bool askEntity() {
    const bool sole = p_.soleOwner == "Y";
    clearPanel();
    a_.rows(9, 48, {"The legal entity your firm", "has adopted (or will adopt)", "is the following:"});
    a_.at(13, 48, std::string("1 - ") + (sole ? "Sole Proprietorship" : "Partnership"));
    a_.at(14, 48, "2 - Corporation");
    if (!sole) a_.at(15, 48, "3 - Limited Liab. Company");
    for (;;) {
      const auto typed = readField(a_, 17, 59, 5);
      if (!typed) {
        abortInterview();
        return false;
      }
      if (auto entity = entityAnswer(*typed, sole)) {
        p_.entity = *entity;
        break;
      }
      a_.beep(500, 2);
    }
    p_.closelyHeld = "N";

    if (p_.entity == "Partnership" || p_.entity == "Corporation") {
      const bool corporation = p_.entity == "Corporation";
      clearPanel();
      a_.at(11, 49, "Is the " + p_.entity + " a" + (corporation ? "n" : ""));
      a_.at(12, 49, (corporation ? "S " : "Limited ") + p_.entity + "?");
      auto answer = askYesNo();
      if (!answer) return false;
      if (*answer == "Y") p_.entity = corporation ? "S Corporation" : "Limited Partnership";
    }
    if (p_.entity == "Corporation") {
      if (sole) {
        p_.closelyHeld = "Y";
      } else {
        clearPanel();
        a_.rows(9, 46, {"Do 5 or fewer people (includ-", "ing their `tax relatives')",
                        "control OVER 50% of the stock", "of the corporation?"});
        if (!yesNo(p_.closelyHeld)) return false;
      }
    }
    return true;
  }

  bool askGrossRevenues() {
    clearPanel();
    a_.rows(9, 46, {"Select whichever describes", "your company's average annual",
                    "GROSS revenues for the last", "3 years:"});
    a_.rows(13, 50, {"A - Over $10 mil. a year", "B - $5 to $10 million", "C - $5 million or less"});
    a_.colorC(15, 0);
    drawDoubleBox(a_, 11, 7, 4);
    a_.rows(12, 9, {"ENTER `C' IF YOU'RE STARTING A", "NEW BUSINESS, OR ARE BUYING AN",
                    "EXISTING BUSINESS --UNLESS YOU", "ARE BUYING THE STOCK OF A CORP"});
    a_.color(0, 7);
    for (;;) {
      const auto typed = readField(a_, 17, 59, 5);
      if (!typed) {
        paintLeftBackground(a_);
        abortInterview();
        return false;
      }
      if (auto gross = grossClassAnswer(*typed)) {
        p_.grossClass = *gross;
        break;
      }
      a_.beep(475, 3);
    }
    clearPanel();
    paintLeftBackground(a_);
    a_.color(0, 7);
    return true;
  }

  // Franchise (a start-up only), exports, inventories, retirement plan.
  bool askRemainingYesNo() {
    if (p_.alreadyStarted == "Y") {
      p_.franchise.clear();
    } else {
      a_.rows(10, 46, {"Is the business you plan to", "start going to be a franchise", "operation?"});
      if (!yesNo(p_.franchise)) return false;
    }
    clearPanel();
    a_.rows(11, 46, {"Does (or will) this business", "have significant export sales",
                     "to FOREIGN customers/clients?"});
    if (!yesNo(p_.exporter)) return false;
    clearPanel();
    a_.rows(10, 46, {"Does the type of business you", "engage in generate a material",
                     "portion  of its sales from an", "INVENTORY of merchandise?"});
    if (!yesNo(p_.hasInventory)) return false;
    clearPanel();
    a_.at(10, 46, "Will your business maintain a");
    if (p_.entity.find("Corp") != std::string::npos)
      a_.rows(11, 46, {"pension or profit-sharing", "plan?"});
    else
      a_.at(11, 46, "Keogh retirement plan?");
    return yesNo(p_.pensionPlan);
  }

  // The category list; Esc does not leave it.
  void askCategory() {
    drawLargeWindow(a_);
    a_.color(0, 7);
    readCategoryFile(a_);
    for (int i = 1; i <= 24; ++i)
      a_.at(i <= 12 ? 8 + i : i - 4, i <= 12 ? 6 : 43, categoryListEntry(i, categoryName(a_.document[i])));
    a_.at(21, 8, "SELECT THE CATEGORY ABOVE THAT BEST DESCRIBES YOUR BUSINESS:");
    int category = 0;
    while (category == 0) {
      category = categoryAnswer(readField(a_, 21, 70, 2).value_or(""));
      if (category == 0) a_.beep(500, 4);
    }
    p_.businessCategory = category;
    p_.businessType = categoryName(a_.document[category]);
    if (category < 23) return;
    for (;;) {
      a_.at(21, 5, "DESCRIBE (IN 26 CHARS) THE TYPE OF BUSINESS  ");
      const std::string typed = readField(a_, 21, 50, 26).value_or("");
      if (descriptionAccepted(typed)) {
        p_.businessType = typed;
        return;
      }
      a_.beep(450, 2);
    }
  }

  // False when Esc aborted the interview here.
  bool checkInventory() {
    const InventoryCheck check = inventoryCheckFor(p_.businessCategory, p_.hasInventory);
    if (check == InventoryCheck::none) return true;
    a_.beep(550, 5);
    a_.at(9, 15, "Firms in the " + p_.businessType + " category");
    a_.at(10, 15, std::string("usually DO ") + (check == InventoryCheck::usuallyDoNot ? "NOT " : "") +
                      "have inventories.  Please verify:");
    a_.at(12, 20, "DOES YOUR BUSINESS GENERATE SIGNIFICANT");
    a_.at(13, 20, "SALES FROM GOODS HELD IN INVENTORY?");
    auto answer = askYesNo(true);
    if (!answer) return false;
    p_.hasInventory = *answer;
    return true;
  }

  Advisor& a_;
  BusinessProfile& p_;
};

void showIntroduction(Advisor& a) {
  a.color(15, 0);
  a.screen.clear();
  a.color(15, 1);
  drawDoubleBox(a, 8, 24, 9, true);
  a.rows(9, 25, {"Much of the information that is", "presented to you in the program",
                 "is customized to reflect YOUR", "particular business.  PRESS ANY",
                 "KEY now to answer a few simple", "questions about your existing /",
                 "proposed business.  (Select the", "`DATA' menu item any time later",
                 "to change this information....)"});
  a.wait(2);
  a.waitKey();
}

}  // namespace

MenuReturn runProfileInterview(Advisor& a) { return Interview(a).run(); }

void firstRunIntroduction(Advisor& a) {
  for (;;) {
    showIntroduction(a);
    a.color(15, 0);
    a.screen.clear();
    drawDialogWindow(a, DialogMode::plain);
    a.run.commandCode = "DATA";
    if (runProfileInterview(a) != MenuReturn::dialog) return;
  }
}

}  // namespace vnt
