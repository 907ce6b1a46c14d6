// Fuzzes the command interpreter: each line of the input is a command line
// run against the drive tree (links in and out of the drives included). No
// command changes anything outside the drives, and a program would only ever
// start in a directory beneath one.
#include "drive_tree.h"
#include "fuzz_support.h"

using namespace vnt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::DriveTree tree;
  tree.prepare();
  fuzz::FuzzAdvisor f("");
  const std::string input = fuzz::bytesOf(data, size);
  std::size_t start = 0;
  for (int n = 0; n < 8 && start < input.size(); ++n) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    start = end + 1;
    f.launcher.lastDir.clear();
    f.shell.run(line.empty() ? std::string("CD") : line);  // an empty line would open the shell
    if (!f.launcher.lastDir.empty()) tree.checkBeneathDrive(f.launcher.lastDir);
  }
  tree.checkOutside();
  return 0;
}
