// RunState and the shared stores: the advisor's one run-wide record, read by
// every part of the program; MenuState is the main menu's part of it.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace vnt {

struct RunState {
  std::string colorMode = "N";  // "Y" colour, "N" monochrome
  const std::string versionText = "99.4";
  const std::string configFileName = "CFIG.994";
  const std::string releaseDate = "10-01-1999";
  std::string dataPath;   // "" (current directory) or "D:\VNT\"
  std::string dataDrive;  // "D:" or ""
  bool driveCWritable = false;
  std::string stateName;  // "INSTALL" while no state is chosen
  std::string stateCode;
  std::string screenSetting;
  int backgroundColor = 1;
  int textureIndex = 0;
  int windowColor = 4;
  int fillChar = 32;
  int frameChar = 32;
  int repaintCount = -1;
  bool profileComplete = false;
  bool firstRunPending = false;
  std::string commandCode;   // "DATA", "STAR", ...
  std::string documentKind;  // "CHEK", "EDIT" or ""
  int stepCode = 0;
  std::string lastFileName;
  const std::string rulerLine = std::string(78, '\xDF');
  const std::string padTen = std::string(10, ' ');

  bool colour() const { return colorMode == "Y"; }
};

struct MenuState {
  int currentMenu = 1;
  int itemCount = 9;
  int firstItem = 1;
  int currentItem = 0;
  int menuStep = 0;
  int itemStep = 0;
  bool helpAllowed = false;
  int tickerSum = 0;  // running sum of the seconds the ticker has read; picks its colour
};

// A store of text lines with a fixed index range. Writes outside the range are
// refused (the caller is told) instead of corrupting memory.
class LineStore {
 public:
  explicit LineStore(int lastIndex) : lines_(lastIndex + 1) {}
  int lastIndex() const { return static_cast<int>(lines_.size()) - 1; }
  bool inRange(int i) const { return i >= 0 && i <= lastIndex(); }
  const std::string& operator[](int i) const { return inRange(i) ? lines_[i] : empty_; }
  bool set(int i, std::string text) {
    if (!inRange(i)) return false;
    lines_[i] = std::move(text);
    return true;
  }
  std::string& at(int i) { return lines_.at(i); }
  void clear() { for (auto& l : lines_) l.clear(); }
  long bytesUsed() const {
    long n = 0;
    for (const auto& l : lines_) n += static_cast<long>(l.size());
    return n;
  }

 private:
  std::vector<std::string> lines_;
  static inline const std::string empty_{};
};

}  // namespace vnt
