// Starting other programs and the DOS window.
#include "startup/programs.h"

#include "advisor/advisor.h"
#include "advisor/error_handler.h"
#include "advisor/primitives.h"
#include "platform/command_interpreter.h"
#include "platform/dos_files.h"
#include "platform/quit_confirm.h"

namespace vnt {

std::string commandTail(const Advisor& a) {
  return " C=" + a.run.colorMode + " D=" + a.run.stateCode + " S=" + a.run.stateName;
}

void runAndEnd(Advisor& a, const std::string& program) {
  a.run.stepCode = step::restart;
  a.present();
  if (!a.platform.shell->startProgram(program, "")) handleError(a, err::fileNotFound);
  a.run.stepCode = 0;
  // The restarted program is the rest of this run: its status is the run's
  // (a Ctrl-C and Y there is the user's own end of the run).
  const int status = a.platform.shell->lastExitStatus();
  throw ProgramEnd{status == endedByQuitKeyStatus ? 0 : status};
}

void startTaxModule(Advisor& a, char yearDigit) {
  a.run.lastFileName = std::string("TAXMOD") + yearDigit + ".EXE";
  a.present();
  a.platform.shell->run(a.run.lastFileName + commandTail(a));
  // "END VENTORA NOW?" answered Y in the module ends the advisor too, as Y
  // would here: the configuration saved where F10 saves it, nothing else.
  if (a.platform.shell->lastExitStatus() == endedByQuitKeyStatus) {
    if (a.platform.quit.beforeQuit) a.platform.quit.beforeQuit();
    throw QuitRequested{};
  }
}

void startExpert(Advisor& a) {
  a.present();
  if (a.platform.shell->startProgram("CONSULT.EXE", commandTail(a))) return;
  // The interpreter's one-line complaint would be painted over by the menu
  // at once: say what is missing and where it was looked for, and wait.
  std::string dir = a.platform.files->config().programDir;
  const std::size_t room = messageBoxLastColumn - 16 + 1;
  if (dir.size() > room) dir = "..." + dir.substr(dir.size() - (room - 3));
  a.beep(450, 3);
  drawEscBar(a);  // the interpreter's line went where the cursor was
  drawMessageBox(a);
  a.at(17, 26, "EXPERT PROGRAM NOT INSTALLED");
  a.at(18, 15, "\"consult\" is looked for in the program directory");
  a.atWithin(19, 16, dir, messageBoxLastColumn);
  a.at(20, 15, "and on PATH.          Press any key to go on...");
  a.waitKey();
}

void openDosWindow(Advisor& a) {
  a.color(7, 0);
  a.screen.clear();
  a.colorC(0, 7);
  a.at(4, 35, " \xC9\xCD\xCD\xCD\xCB\xCD\xCD\xCD\xBB ");
  a.at(5, 35, " \xBA   \xBA   \xBA ");
  a.at(6, 35, " \xCC\xCD\xCD\xCD\xCE\xCD\xCD\xCD\xB9 ");
  a.at(7, 35, " \xBA   \xBA   \xBA ");
  a.at(8, 35, " \xC8\xCD\xCD\xCD\xCA\xCD\xCD\xCD\xBC ");
  a.colorC(15, 4);
  a.at(2, 33, "\xBA DOS  WINDOW \xBA");
  a.colorC(7, 1);
  a.at(10, 15, "\xBA TYPE ");
  a.colorC(16, 7);
  a.screen.print(" Exit ");
  a.colorC(7, 1);
  a.screen.print(" to return to VENTORA \xBA");
  a.screen.locate(11, 1);
  a.color(7, 0);
  a.present();

  DosFiles& files = *a.platform.files;
  const std::string noted = files.currentDirectory();
  try {
    a.platform.shell->interactive();
  } catch (const DosError& e) {
    handleError(a, e.code());  // no shell at all: the program cannot go on
  }
  try {
    files.changeDrive(noted[0]);
    files.changeDirectory(noted);
  } catch (const DosError&) {
    // The directory was current a moment ago; nothing else to go back to.
  }
}

}  // namespace vnt
