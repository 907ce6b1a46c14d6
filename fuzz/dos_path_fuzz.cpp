// Fuzzes path resolution: each line of the input is an operation letter and a
// DOS path, carried out against a drive tree with links in and out of the
// drives. Whatever the path, the host path it resolves to lies beneath its
// drive, nothing outside the drives is read or changed.
#include "drive_tree.h"
#include "fuzz_support.h"

using namespace vnt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::DriveTree tree;
  tree.prepare();
  DosFiles files(fuzz::scratch().drives());
  const std::string input = fuzz::bytesOf(data, size);
  std::size_t start = 0;
  for (int n = 0; n < 16 && start < input.size(); ++n) {
    std::size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    const std::string path = line.substr(1);
    try {
      // The digits 0-9 name the operations (any other byte maps to one too).
      switch ((static_cast<unsigned char>(line[0]) + 2) % 10) {
        case 0: tree.checkBeneathDrive(files.hostPath(path)); break;
        case 1:
          if (files.readAll(path).find(fuzz::DriveTree::secret) != std::string::npos) std::abort();
          break;
        case 2: files.writeAtomic(path, "written"); break;
        case 3: files.openWrite(path, line.size() % 2 == 0)->write("appended"); break;
        case 4: files.remove(path); break;
        case 5: files.makeDirectory(path); break;
        case 6: files.changeDirectory(path); break;
        case 7: (void)files.exists(path); (void)files.directoryExists(path); break;
        case 8: files.setAttributesNormal(path); break;
        case 9: (void)files.fullPath(path); tree.checkBeneathDrive(files.hostWorkingDirectory()); break;
      }
    } catch (const DosError&) {
    }
  }
  tree.checkOutside();
  return 0;
}
