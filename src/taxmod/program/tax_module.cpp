// The module's main loop: the submenu, the dispatch of its commands, and the
// resume point after an execution error (a fresh submenu on ENTR, the tax
// record as it was).
#include "taxmod/program/tax_module.h"

#include <stdexcept>

#include "taxmod/program/ctax_screen.h"
#include "taxmod/program/entr_command.h"
#include "taxmod/program/help_command.h"
#include "taxmod/program/item_catalogue.h"
#include "taxmod/program/itax_command.h"
#include "taxmod/program/submenu.h"
#include "taxmod/program/will_screen.h"

namespace vnt::tax {
namespace {

enum class AfterCommand { submenu, wholeScreen, end };

AfterCommand dispatch(TaxModule& m) {
  TaxScreen& s = m.screen;
  s.beep(200, 1);
  s.beep(425, 1);
  s.blankRow25();
  const Command c = m.cursor;
  if (c == Command::main) return AfterCommand::end;
  m.running = c;
  drawMenuEntry(m, static_cast<int>(c));
  if (c != Command::help) s.drawInputWindow(c == Command::entr ? WindowTitle::incomeTaxInput : WindowTitle::dialog);
  s.fillBackground(24, 1, 79);
  if (c == Command::entr || c == Command::ctax) s.drawEscHint();
  switch (c) {
    case Command::entr:
      runEntryCommand(m);
      return AfterCommand::submenu;
    case Command::itax:
      return runReportCommand(m) ? AfterCommand::wholeScreen : AfterCommand::submenu;
    case Command::ctax:
      runCorporateTaxCommand(m);
      return AfterCommand::submenu;
    case Command::will:
      return runEstateCommand(m) ? AfterCommand::wholeScreen : AfterCommand::submenu;
    case Command::help:
      runHelpCommand(m);
      return AfterCommand::wholeScreen;
    case Command::main:
      break;
  }
  return AfterCommand::end;
}

}  // namespace

TaxModule::TaxModule(Platform& p, const YearTable& table, ModuleSettings moduleSettings)
    : platform(p), year(table), settings(std::move(moduleSettings)), screen(p, settings.colour),
      catalogue(itemCatalogue(table)) {}

void runTaxModule(Platform& platform, const YearTable& table) {
  TaxModule m(platform, table, readCommandTail(" " + platform.commandLine));
  // Ctrl-C asks before the module ends; the module keeps no files.
  const bool colour = m.settings.colour;
  platform.quit.colour = [colour] { return colour; };
  platform.screen.showCursor(false);
  for (;;) {
    // Start-up step 3 onwards: also where an execution error resumes.
    checkStateName(m.settings);
    drawMainScreen(m);
    try {
      for (;;) {
        const std::string k = m.screen.waitKey();
        if (const std::optional<Command> moved = moveCursor(k, m.cursor)) {
          m.cursor = *moved;
        } else if (key::scanOf(k) == key::scanF1) {
          showCommandHelp(m);
        } else if (k.size() == 1 && k[0] == key::enter) {
          switch (dispatch(m)) {
            case AfterCommand::end: return;
            case AfterCommand::wholeScreen: drawMainScreen(m); continue;
            case AfterCommand::submenu: m.screen.restoreBackground(); break;
          }
        }
        drawSubmenu(m);
      }
    } catch (const TaxExecutionError&) {
      m.cursor = Command::entr;
    } catch (const std::logic_error&) {
      // A fault in the module's own arithmetic or bounds: the same way back.
      m.cursor = Command::entr;
    }
  }
}

}  // namespace vnt::tax
