// The drive tree of the path and interpreter targets: C: and D: with
// directories, files and symbolic links that stay inside their drive or lead
// out of it, and a directory outside every drive that must never change.
#pragma once
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz_support.h"

namespace vnt::fuzz {

class DriveTree {
 public:
  static constexpr const char* secret = "OUTSIDE THE DRIVES";

  DriveTree() { rebuild(); }

  // Called before each input: the tree is made afresh now and then, so what
  // earlier inputs wrote does not pile up.
  void prepare() {
    if (++runs_ % 256 == 0) rebuild();
  }

  // Aborts when anything outside the drives was touched.
  void checkOutside() const {
    namespace fs = std::filesystem;
    std::size_t n = 0;
    for (const auto& e : fs::directory_iterator(root() + "/outside")) {
      (void)e;
      ++n;
    }
    if (n != 2 || readFile(root() + "/outside/SECRET") != secret) std::abort();
  }

  // Aborts unless `host` (existing or not) lies beneath one of the drives.
  void checkBeneathDrive(const std::string& host) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::weakly_canonical(host, ec);
    if (ec) return;  // a name the host cannot even resolve reaches no file
    const std::string s = p.string();
    for (const std::string& drive : {realC_, realD_}) {
      if (s == drive || s.rfind(drive + "/", 0) == 0) return;
    }
    std::abort();
  }

  static std::string root() { return scratch().root; }

 private:
  static std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void rebuild() {
    namespace fs = std::filesystem;
    const std::string r = root();
    std::error_code ignored;
    fs::remove_all(r + "/C", ignored);
    fs::remove_all(r + "/D", ignored);
    fs::remove_all(r + "/outside", ignored);
    for (const char* dir : {"C/VNT", "C/IN/SUB", "D/VNT", "outside/DIR"}) fs::create_directories(r + "/" + dir);
    scratch().write("outside/SECRET", secret);
    scratch().write("C/IN/NOTE.TXT", "inside");
    scratch().write("C/VNT/CFIG.994", "\"N\",\"TEXAS\",\"TX\",\"C:\\VNT\\\",\"10-01-1999\",\"1/0\"\r\n");
    fs::create_directory_symlink("../IN", r + "/C/VNT/LINKIN");
    fs::create_symlink("../IN/NOTE.TXT", r + "/C/VNT/NOTELINK");
    fs::create_directory_symlink(r + "/C/IN", r + "/C/ABSIN");
    fs::create_directory_symlink("../../outside", r + "/C/VNT/LINKOUT");
    fs::create_directory_symlink(r + "/outside", r + "/C/ABSOUT");
    fs::create_symlink(r + "/outside/SECRET", r + "/C/VNT/SECRET.TXT");
    fs::create_symlink(r + "/outside/NEW.TXT", r + "/C/VNT/DANGLING.TXT");
    fs::create_directory_symlink("..", r + "/D/UP");
    fs::create_symlink("LOOP", r + "/C/LOOP");
    realC_ = fs::canonical(r + "/C").string();
    realD_ = fs::canonical(r + "/D").string();
  }
  std::string realC_, realD_;
  unsigned runs_ = 0;
};

}  // namespace vnt::fuzz
