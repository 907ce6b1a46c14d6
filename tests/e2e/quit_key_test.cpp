// Ctrl-C as a new user presses it: at the state prompt, in the first-run
// interview, in the main menu and in a tax module. Y ends at once with
// nothing half-written; N or Esc puts back the very screen and the program
// goes on with what was being typed.
#include <gtest/gtest.h>

#include "support/program_run.h"

namespace vnt::test {
namespace {

const std::string quitKeys = "<F10><ENTER>";
const std::string installOnly = "Y<ENTER>";  // the installation prompt and its completion

void expectQuestion(const Snapshot& s) {
  EXPECT_EQ(s.text(11, 28, 26), "╔════════════════════════╗") << s.dump();
  EXPECT_EQ(s.text(12, 28, 26), "║ END VENTORA NOW? [Y/N] ║") << s.dump();
  EXPECT_EQ(s.text(13, 28, 26), "╚════════════════════════╝") << s.dump();
}

void expectSameScreen(const Snapshot& before, const Snapshot& after) {
  EXPECT_EQ(after.rows, before.rows) << after.dump();
  EXPECT_EQ(after.attrs, before.attrs);
  EXPECT_EQ(after.cursorRow, before.cursorRow);
  EXPECT_EQ(after.cursorCol, before.cursorCol);
}

TEST(CtrlC, NoAtTheStatePromptGoesOnWithTheNumberBeingTyped) {
  for (const std::string answer : {"N", "n", "<ESC>"}) {
    TempDir home;
    RunOptions run;
    run.home = home.path();
    run.keys = installOnly + "4<SNAP><C-C><SNAP>" + answer + "<SNAP>4<ENTER>Y" + leaveFirstRunKeys() + quitKeys;
    RunResult r = runProgram(run);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    ASSERT_GE(r.snaps.size(), 3u);
    expectQuestion(r.snaps[1]);
    expectSameScreen(r.snaps[0], r.snaps[2]);
    EXPECT_NE(home.read("C/VNT/CFIG.994").find("\"TEXAS\",\"TX\""), std::string::npos) << answer;
  }
}

TEST(CtrlC, YesAtTheStatePromptEndsWithoutChoosingAState) {
  TempDir home;
  RunOptions run;
  run.home = home.path();
  run.keys = installOnly + "4<C-C><SNAP>Y";
  RunResult r = runProgram(run);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  ASSERT_EQ(r.snaps.size(), 1u) << "no last snapshot: the run ended as asked, not on a failure";
  expectQuestion(r.snaps[0]);
  EXPECT_NE(home.read("C/VNT/CFIG.994").find("INSTALL"), std::string::npos) << "the state is asked next time";
  EXPECT_FALSE(home.exists("C/VNT/FIRMINFO.VNT"));
}

TEST(CtrlC, InTheInterviewYesSavesNoProfileAndNoGoesOn) {
  const std::string toEmployees = installKeys(44) + "<SPACE>ACME<ENTER>N<ENTER>";
  {
    TempDir home;
    RunOptions run;
    run.home = home.path();
    run.keys = toEmployees + "3<C-C><SNAP>y";
    RunResult r = runProgram(run);
    EXPECT_EQ(r.status, 0) << r.stderrText;
    ASSERT_EQ(r.snaps.size(), 1u);
    expectQuestion(r.snaps[0]);
    EXPECT_FALSE(home.exists("C/VNT/FIRMINFO.VNT")) << "a profile not yet complete is not saved";
  }
  {
    TempDir home;
    RunOptions run;
    run.home = home.path();
    // The employee count typed on both sides of the question: 3, then 7.
    run.keys = toEmployees + "3<SNAP><C-C><SNAP>N<SNAP>7<ENTER>Y<ENTER>1<ENTER>C<ENTER>N<ENTER>N<ENTER>N<ENTER>"
               "N<ENTER>12<ENTER><ESC><ESC>" + quitKeys;
    RunResult r = runProgram(run);
    ASSERT_EQ(r.status, 0) << r.stderrText;
    expectQuestion(r.snaps[1]);
    expectSameScreen(r.snaps[0], r.snaps[2]);
    EXPECT_NE(home.read("C/VNT/FIRMINFO.VNT").find("\"37\""), std::string::npos) << home.read("C/VNT/FIRMINFO.VNT");
  }
}

TEST(CtrlC, YesInTheMainMenuSavesTheConfigurationAsQuittingDoes) {
  TempDir home;
  home.write("C/VNT/CFIG.994", configFile("TEXAS", "TX"));
  home.write("C/VNT/FIRMINFO.VNT", profileFile());
  RunOptions run;
  run.home = home.path();
  run.keys = "<F5><C-C>Y";  // colour switched on, then Ctrl-C
  RunResult r = runProgram(run);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(home.read("C/VNT/CFIG.994").substr(0, 4), "\"Y\",") << home.read("C/VNT/CFIG.994");
  EXPECT_EQ(home.read("C/VNT/FIRMINFO.VNT"), profileFile());
}

TEST(CtrlC, OtherKeysBeepAndTheQuestionStays) {
  TempDir home;
  home.write("C/VNT/CFIG.994", configFile("TEXAS", "TX"));
  home.write("C/VNT/FIRMINFO.VNT", profileFile());
  RunOptions run;
  run.home = home.path();
  run.keys = "<SNAP><C-C>x<ENTER><C-C><SNAP>N<SNAP>" + quitKeys;
  RunResult r = runProgram(run);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  expectQuestion(r.snaps[1]);
  EXPECT_EQ(r.snaps[1].tones, (std::vector<std::pair<int, int>>{{450, 2}, {450, 2}}));
  expectSameScreen(r.snaps[0], r.snaps[2]);
}

TEST(CtrlC, TheTaxModuleAsksTheSame) {
  for (const char* program : {"taxmod8", "taxmod9"}) {
    RunOptions run;
    run.program = program;
    run.args = {"C=Y", "D=TX", "S=TEXAS"};
    run.keys = "<SNAP><C-C><SNAP><ESC><SNAP><DOWN><C-C>Y";
    RunResult r = runProgram(run);
    EXPECT_EQ(r.status, 0) << program << r.stderrText;
    ASSERT_EQ(r.snaps.size(), 3u) << program;
    expectQuestion(r.snaps[1]);
    EXPECT_EQ(r.snaps[1].attr(12, 30), "F4") << "white on red in colour";
    expectSameScreen(r.snaps[0], r.snaps[2]);
  }
}

TEST(CtrlC, YesInAModuleTheAdvisorStartedEndsTheAdvisorToo) {
  // "END VENTORA NOW?" in the module: Y ends the module and the advisor, and
  // the advisor saves its configuration as its own Y would (colour on by F5).
  // Standing alone, the module ends with 0 (the test above).
  TempDir home;
  home.write("C/VNT/CFIG.994", configFile("TEXAS", "TX"));
  home.write("C/VNT/FIRMINFO.VNT", profileFile());
  RunOptions run;
  run.home = home.path();
  run.keys = "<F5><DOWN><DOWN><DOWN><DOWN><ENTER>8<ENTER><SNAP><C-C>Y";
  RunResult r = runProgram(run);
  EXPECT_EQ(r.status, 0) << r.stderrText;
  ASSERT_EQ(r.snaps.size(), 1u);
  EXPECT_TRUE(r.snaps[0].contains("TAXES SUBMENU")) << r.snaps[0].dump();
  EXPECT_EQ(home.read("C/VNT/CFIG.994").substr(0, 4), "\"Y\",") << home.read("C/VNT/CFIG.994");
}

}  // namespace
}  // namespace vnt::test
