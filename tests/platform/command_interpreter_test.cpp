// The command interpreter against a scratch drive map, with a launcher that
// only records what it was asked to start: the IF/CD/drive/COPY/DEL lines of
// the installation, program starts with their tails, and the messages a DOS
// prompt would show (on the screen only where the programs show them).
#include "platform/command_interpreter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos_files.h"
#include "platform/text_screen.h"
#include "platform_fixture.h"

namespace vnt {
namespace {

using testing::fileBytes;
using testing::hostExists;
using testing::putFile;

struct Launch {
  std::string exe;
  std::vector<std::string> args;
  std::string dir;
};

class RecordingLauncher final : public ProcessLauncher {
 public:
  bool run(const std::string& exe, const std::vector<std::string>& args, const std::string& dir) override {
    launches.push_back({exe, args, dir});
    return startable;
  }
  void runShell(const std::string& dir) override { shellDirs.push_back(dir); }

  std::vector<Launch> launches;
  std::vector<std::string> shellDirs;
  bool startable = true;
};

std::string trimmedRow(const TextScreen& s, int row) {
  std::string t = s.rowText(row);
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

class CommandInterpreterTest : public testing::DriveMapTest {
 protected:
  CommandInterpreterTest() {
    putFile(siblings() + "/vntmain", "#!/bin/sh\n", true);
    putFile(siblings() + "/taxmod8", "#!/bin/sh\n", true);
    // taxmod9 is missing from this installation.
  }
  std::string siblings() const { return root() + "/bin"; }
  std::vector<std::string> screenLines() const {
    std::vector<std::string> lines;
    for (int r = 1; r < screen.cursorRow(); ++r) lines.push_back(trimmedRow(screen, r));
    return lines;
  }

  DosFiles files{config()};
  TextScreen screen;
  RecordingLauncher launcher;
  CommandInterpreter shell{files, screen, launcher, siblings()};
};

TEST_F(CommandInterpreterTest, IfNotExistProgramChangesToVnt) {
  std::filesystem::create_directories(c() + "/DOCS");
  shell.run("IF NOT EXIST VNTMAIN.EXE CD \\DOCS");  // the program is seen in C:\VNT
  EXPECT_EQ(files.currentDirectory(), "C:\\VNT");
  shell.run("IF EXIST VNTMAIN.EXE CD \\DOCS");
  EXPECT_EQ(files.currentDirectory(), "C:\\DOCS");
  shell.run("IF NOT EXIST VNTMAIN.EXE CD\\VNT");  // started elsewhere: back to \VNT
  EXPECT_EQ(files.currentDirectory(), "C:\\VNT");
  EXPECT_TRUE(screenLines().empty());
}

TEST_F(CommandInterpreterTest, IfExistSeesTheUsersFilesOnly) {
  putFile(prog() + "/CFIG.994", "shipped by mistake");
  putFile(d() + "/VNT/CFIG.994", "old configuration");
  shell.run("IF EXIST C:\\VNT\\CFIG.994 DEL C:\\VNT\\CFIG.994");
  shell.run("IF EXIST D:\\VNT\\CFIG.994 DEL D:\\VNT\\CFIG.994");
  shell.run("IF EXIST D:\\VNT\\CFIG.994 DEL D:\\VNT\\CFIG.994");  // gone now: nothing to say
  EXPECT_TRUE(hostExists(prog() + "/CFIG.994"));
  EXPECT_FALSE(hostExists(d() + "/VNT/CFIG.994"));
  EXPECT_TRUE(screenLines().empty());
}

TEST_F(CommandInterpreterTest, ChangesDirectoryInEveryWrittenForm) {
  std::filesystem::create_directories(c() + "/Docs/Old");
  struct Case {
    const char* command;
    const char* after;
  } cases[] = {
      {"CD\\DOCS", "C:\\DOCS"}, {"CD..", "C:\\"},           {"cd docs", "C:\\DOCS"},
      {"CD OLD", "C:\\DOCS\\OLD"}, {"CD \\", "C:\\"},       {"CHDIR \\docs\\old", "C:\\DOCS\\OLD"},
      {"CD ..\\..\\..", "C:\\"}, {"CD\\VNT", "C:\\VNT"},
  };
  for (const auto& t : cases) {
    shell.run(t.command);
    EXPECT_EQ(files.currentDirectory(), t.after) << t.command;
  }
  shell.run("CD\\NOPE");
  shell.run("CD Q:\\X");
  EXPECT_EQ(files.currentDirectory(), "C:\\VNT");
  EXPECT_TRUE(screenLines().empty());
  EXPECT_EQ(shell.notes(), (std::vector<std::string>{"Invalid directory", "Invalid drive specified"}));
}

TEST_F(CommandInterpreterTest, DriveChange) {
  shell.run("D:");
  EXPECT_EQ(files.currentDirectory(), "D:\\");
  shell.run("q:");
  shell.run("E:");  // configured, but its directory does not exist
  EXPECT_EQ(files.currentDrive(), 'D');
  // Never drawn over the program's screen (the installation's window).
  EXPECT_TRUE(screenLines().empty());
  EXPECT_EQ(shell.notes(), (std::vector<std::string>{"Invalid drive specified", "Invalid drive specified"}));
}

TEST_F(CommandInterpreterTest, CopiesIntoADirectoryOrToAName) {
  putFile(c() + "/PLAN.VNT", std::string("plan\r\n\xDB\x1A", 8));
  std::filesystem::create_directories(d() + "/VNT");
  shell.run("COPY C:\\PLAN.VNT D:\\VNT");
  EXPECT_EQ(fileBytes(d() + "/VNT/PLAN.VNT"), std::string("plan\r\n\xDB\x1A", 8));
  shell.run("copy c:\\plan.vnt d:\\vnt\\copy.vnt");
  EXPECT_EQ(fileBytes(d() + "/VNT/COPY.VNT"), fileBytes(c() + "/PLAN.VNT"));
  shell.run("COPY C:\\PLAN.VNT C:\\VNT");  // C:\VNT of a first run gets its user side
  EXPECT_TRUE(hostExists(c() + "/VNT/PLAN.VNT"));
  EXPECT_EQ(screenLines(), std::vector<std::string>(3, "        1 file(s) copied"));
}

TEST_F(CommandInterpreterTest, CopyReportsWhatIsNotCopied) {
  putFile(c() + "/PLAN.VNT", "plan");
  shell.run("COPY C:\\MARK.VNT D:\\VNT");
  shell.run("COPY C:\\PLAN.VNT D:\\NODIR\\PLAN.VNT");
  shell.run("COPY C:\\PLAN.VNT C:\\");
  EXPECT_EQ(screenLines(), (std::vector<std::string>{"File not found - C:\\MARK.VNT", "        0 file(s) copied",
                                                     "Path not found", "        0 file(s) copied",
                                                     "File cannot be copied onto itself", "        0 file(s) copied"}));
  EXPECT_EQ(fileBytes(c() + "/PLAN.VNT"), "plan");
}

TEST_F(CommandInterpreterTest, DeletesUserFiles) {
  putFile(c() + "/VNT/OLD.VNT", "x");
  putFile(prog() + "/HELP.VNT", "help");
  shell.run("DEL OLD.VNT");
  EXPECT_FALSE(hostExists(c() + "/VNT/OLD.VNT"));
  shell.run("DEL OLD.VNT");
  shell.run("DEL HELP.VNT");
  EXPECT_TRUE(hostExists(prog() + "/HELP.VNT"));
  EXPECT_TRUE(screenLines().empty());
  EXPECT_EQ(shell.notes(), (std::vector<std::string>{"File not found", "Access denied"}));
}

TEST_F(CommandInterpreterTest, TaxModuleGetsItsTailAsArguments) {
  shell.run("TAXMOD8.EXE C=Y D=DC S=DISTRICT OF COLUMBIA");
  ASSERT_EQ(launcher.launches.size(), 1u);
  const Launch& l = launcher.launches[0];
  EXPECT_EQ(l.exe, siblings() + "/taxmod8");
  EXPECT_EQ(l.args, (std::vector<std::string>{"C=Y", "D=DC", "S=DISTRICT", "OF", "COLUMBIA"}));
  EXPECT_EQ(l.dir, c() + "/VNT");
  // The program joins its arguments again: the state name arrives whole.
  std::string joined;
  for (const auto& a : l.args) joined += (joined.empty() ? "" : " ") + a;
  EXPECT_EQ(joined.substr(joined.find("S=") + 2), "DISTRICT OF COLUMBIA");
  EXPECT_TRUE(screenLines().empty());
}

TEST_F(CommandInterpreterTest, ChildRunsInTheCurrentDosDirectory) {
  std::filesystem::create_directories(d() + "/Work");
  shell.run("D:");
  shell.run("CD WORK");
  EXPECT_TRUE(shell.startProgram("vntmain", ""));
  shell.interactive();
  ASSERT_EQ(launcher.launches.size(), 1u);
  EXPECT_EQ(launcher.launches[0].exe, siblings() + "/vntmain");
  EXPECT_TRUE(launcher.launches[0].args.empty());
  EXPECT_EQ(launcher.launches[0].dir, d() + "/Work");
  EXPECT_EQ(launcher.shellDirs, std::vector<std::string>{d() + "/Work"});
}

TEST_F(CommandInterpreterTest, LocatesOtherProgramsInProgramDirectoryThenPath) {
  putFile(prog() + "/consult", "#!/bin/sh\n", true);
  putFile(root() + "/path/helper", "#!/bin/sh\n", true);
  putFile(root() + "/path/consult", "#!/bin/sh\n", true);
  putFile(root() + "/path/notexec", "data");
  const char* oldPath = std::getenv("PATH");
  std::string saved = oldPath ? oldPath : "";
  ::setenv("PATH", ("relative:" + root() + "/path").c_str(), 1);
  EXPECT_EQ(shell.locate("CONSULT.EXE"), prog() + "/consult");
  EXPECT_EQ(shell.locate("helper.exe"), root() + "/path/helper");
  EXPECT_EQ(shell.locate("HELPER"), root() + "/path/helper");
  EXPECT_EQ(shell.locate("NOTEXEC.EXE"), "");
  EXPECT_EQ(shell.locate("TAXMOD9.EXE"), "");  // a sibling is never looked for elsewhere
  for (const char* odd : {"..\\PATH\\HELPER.EXE", "../path/helper", "C:HELPER.EXE", "HEL*.EXE", "", ".EXE"}) {
    EXPECT_EQ(shell.locate(odd), "") << odd;
  }
  ::setenv("PATH", saved.c_str(), 1);
}

TEST_F(CommandInterpreterTest, ProgramThatCannotBeStartedIsABadCommand) {
  shell.run("TAXMOD9.EXE C=N D=OH S=OHIO");
  EXPECT_TRUE(launcher.launches.empty());
  launcher.startable = false;
  EXPECT_FALSE(shell.startProgram("VNTMAIN.EXE", ""));
  EXPECT_EQ(launcher.launches.size(), 1u);
  EXPECT_EQ(screenLines(), (std::vector<std::string>{"Bad command or file name", "Bad command or file name"}));
}

TEST(SplitTailTest, SplitsAtBlanks) {
  struct Case {
    const char* tail;
    std::vector<std::string> args;
  } cases[] = {
      {"", {}},
      {" C=Y D=CA S=CALIFORNIA", {"C=Y", "D=CA", "S=CALIFORNIA"}},
      {"  A   B\tC  ", {"A", "B", "C"}},
      {" *.VNT $HOME ; X", {"*.VNT", "$HOME", ";", "X"}},  // nothing is expanded
  };
  for (const auto& t : cases) EXPECT_EQ(splitTail(t.tail), t.args) << t.tail;
}

}  // namespace
}  // namespace vnt
