// Other programs from the menu: the tax modules and the expert program get
// the command tail whole, the DOS window runs the user's shell where the
// advisor is, and F4 moves the data directory to another drive.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>


#include "support/program_run.h"

namespace vnt::test {
namespace {

// A copy of vntmain in a directory of its own, with stand-ins for the tax
// modules and the expert program that write down how they were started.
struct StandIns {
  TempDir bin, home, record;
  StandIns() {
    bin.write("vntmain", readHostFile(binDir() + "/vntmain"));
    ::chmod(bin.file("vntmain").c_str(), 0755);
    for (const char* name : {"taxmod8", "taxmod9", "consult", "shell"}) {
      bin.write(name, std::string("#!/bin/sh\n{ echo \"") + name + " $#\"; for a in \"$@\"; do echo \"[$a]\"; done; pwd; } >> " +
                          record.file("calls") + "\n");
      ::chmod(bin.file(name).c_str(), 0755);
    }
  }
  RunResult run(const std::string& keys, const std::string& config) {
    home.write("C/VNT/CFIG.994", config);
    home.write("C/VNT/FIRMINFO.VNT", profileFile());
    RunOptions o;
    o.program = bin.file("vntmain");
    o.home = home.path();
    o.keys = keys;
    o.env["PATH"] = bin.path() + ":/usr/bin:/bin";
    o.env["SHELL"] = bin.file("shell");
    return runProgram(o);
  }
  std::string calls() const { return record.read("calls"); }
};

const std::string dcConfig = configFile("DISTRICT OF COLUMBIA", "DC", "Y");

TEST(OtherPrograms, TaxModulesGetTheTailWithTheWholeStateName) {
  StandIns s;
  // TAXES is item 5 of the main menu; Esc at the year question starts nothing.
  RunResult r = s.run("<DOWN><DOWN><DOWN><DOWN><ENTER><SNAP><ESC><ENTER>8<ENTER>9<SNAP><F10><ENTER>", dcConfig);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.snaps[0].contains("SELECT TAX YEAR MODULE:"));
  EXPECT_EQ(s.calls(), "taxmod8 5\n[C=Y]\n[D=DC]\n[S=DISTRICT]\n[OF]\n[COLUMBIA]\n" + s.home.file("C/VNT") +
                           "\ntaxmod9 5\n[C=Y]\n[D=DC]\n[S=DISTRICT]\n[OF]\n[COLUMBIA]\n" + s.home.file("C/VNT") + "\n");
  // Back from the module, the highlight (black on grey) is on TAXES again.
  EXPECT_EQ(r.snaps[1].attr(13, 7), "07");
  EXPECT_NE(r.snaps[1].attr(12, 7), "07");
}

TEST(OtherPrograms, ExpertProgramAndTheDosWindow) {
  StandIns s;
  RunResult r = s.run("XX<ENTER><F6><SNAP><F10><ENTER>", dcConfig);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  const std::string calls = s.calls();
  EXPECT_EQ(calls.substr(0, 10), "consult 5\n");
  EXPECT_NE(calls.find("shell 0\n" + s.home.file("C/VNT") + "\n"), std::string::npos);
}

TEST(OtherPrograms, AMissingExpertProgramIsReportedAndAKeyGoesOn) {
  StandIns s;
  ::unlink(s.bin.file("consult").c_str());
  RunResult r = s.run("XX<ENTER><SNAP><SPACE><SNAP><F10><ENTER>", dcConfig);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  ASSERT_GE(r.snaps.size(), 2u);
  const Snapshot& shown = r.snaps[0];
  EXPECT_EQ(shown.text(17, 26, 28), "EXPERT PROGRAM NOT INSTALLED") << shown.dump();
  EXPECT_TRUE(shown.contains("\"consult\" is looked for in the program directory"));
  EXPECT_TRUE(shown.contains("and on PATH."));
  EXPECT_EQ(shown.text(16, 66, 1), "╗");
  EXPECT_FALSE(shown.contains("Bad command or file name")) << shown.dump();
  // The key goes back to the menu with the highlight on XPERT.
  EXPECT_TRUE(r.snaps[1].contains(" MAIN MENU "));
  EXPECT_FALSE(r.snaps[1].contains("EXPERT PROGRAM NOT INSTALLED"));
  EXPECT_EQ(r.snaps[1].attr(17, 7), "07");
}

TEST(Reconfigure, F4MovesTheConfigurationAndProfileToAnotherDrive) {
  StandIns s;
  TempDir drive;
  drive.write("VNT/.keep", "");
  const std::string onD = configFile("TEXAS", "TX", "N", "D:\\VNT\\");
  // The configuration lives on D:, so F4 is offered; move it to C:.
  s.home.write("C/VNT/CFIG.994", "");
  RunOptions o;
  o.program = "vntmain";
  o.home = s.home.path();
  o.env["VENTORA_DRIVE_D"] = drive.path();
  drive.write("VNT/CFIG.994", onD);
  drive.write("VNT/FIRMINFO.VNT", profileFile());
  ::remove(s.home.file("C/VNT/CFIG.994").c_str());
  o.keys = "<SNAP><F4><SNAP>Y1<ENTER><SNAP><ENTER>C<ENTER><SNAP><F10><ENTER>";
  RunResult r = runProgram(o);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_TRUE(r.snaps[0].contains("F4-RECONFIG"));
  EXPECT_TRUE(r.snaps[1].contains("DRIVE:  D:"));
  // After the refused "1" the drive question is asked again.
  EXPECT_TRUE(r.snaps[2].contains("Enter drive on which you want"));
  EXPECT_FALSE(r.snaps[3].contains("F4-RECONFIG"));
  EXPECT_EQ(s.home.read("C/VNT/CFIG.994"), "\"N\",\"TEXAS\",\"TX\",\"C:\\VNT\\\",\"10-01-1999\",\"0/0\"\r\n");
  EXPECT_EQ(s.home.read("C/VNT/FIRMINFO.VNT"), drive.read("VNT/FIRMINFO.VNT"));
  EXPECT_FALSE(drive.exists("VNT/CFIG.994"));
}

TEST(Reconfigure, MovingToTheDriveThatHoldsTheDataKeepsTheConfiguration) {
  TempDir home, drive;
  const std::string onD = configFile("TEXAS", "TX", "N", "D:\\VNT\\");
  drive.write("VNT/CFIG.994", onD);
  RunOptions o;
  o.home = home.path();
  o.env["VENTORA_DRIVE_D"] = drive.path();
  o.keys = leaveFirstRunKeys() + "<F4>YD<ENTER><F10><ENTER>";
  RunResult r = runProgram(o);
  ASSERT_EQ(r.status, 0) << r.stderrText;
  EXPECT_EQ(drive.read("VNT/CFIG.994"), "\"N\",\"TEXAS\",\"TX\",\"D:\\VNT\\\",\"10-01-1999\",\"0/0\"\r\n");
}

TEST(Restart, AMissingProgramFileAfterInstallationIsReported) {
  // The advisor under another name: after installing, its sibling vntmain
  // cannot be found.
  TempDir bin;
  bin.write("advisor", readHostFile(binDir() + "/vntmain"));
  ::chmod(bin.file("advisor").c_str(), 0755);
  RunOptions o;
  o.program = bin.file("advisor");
  o.keys = "Y<ENTER>";
  RunResult r = runProgram(o);
  ASSERT_FALSE(r.snaps.empty());
  EXPECT_EQ(r.last().text(1, 1, 27), "CAN'T FIND VNTMAIN.EXE FILE");
  EXPECT_EQ(r.status, 1);
}

}  // namespace
}  // namespace vnt::test
