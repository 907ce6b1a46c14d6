// An advisor on the scripted backend with the shipped category file in its
// program directory and a data directory on D:, for running the interview
// and the checklist in process.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "advisor/primitives.h"
#include "profile/profile_file.h"
#include "profile/profile_interview.h"
#include "support/fixture_drives.h"
#include "support/test_advisor.h"

namespace vnt::test {

inline std::string shippedFile(const std::string& name) { return readHostFile(programDir() + "/" + name); }

// The answers of a complete interview for a multi-owner corporation that is
// closely held, with inventories and a pension plan, in retail (no check).
inline const std::string completeAnswers =
    "ACME<SPACE>TOOLS<ENTER>N<ENTER>3<ENTER>N<ENTER>2<ENTER>N<ENTER>Y<ENTER>C<ENTER>N<ENTER>N<ENTER>Y<ENTER>"
    "Y<ENTER>1<ENTER>";

// FIRMINFO.VNT of a profile saved earlier.
inline const std::string storedProfile =
    "\"OLD FIRM\"\r\n\"Y\"\r\n\"7\"\r\n\"Y\"\r\n\"Sole Proprietorship\"\r\n\"N\"\r\n\"Under $5 Mil.\"\r\n\"\"\r\n"
    "\"N\"\r\n\"N\"\r\n\"N\"\r\n\"Consulting\"\r\n\"Y\"\r\n20\r\n";

// Passes the clock on and keeps the screen of every timed wait, so a test
// can see a message that stands only while the program waits.
class RecordingClock final : public Clock {
 public:
  RecordingClock(Clock& inner, const TextScreen& screen) : inner_(inner), screen_(screen) {}
  DateTime now() override { return inner_.now(); }
  void wait(double seconds) override {
    seenAtWait.emplace_back(seconds, screen_);
    inner_.wait(seconds);
  }
  std::vector<std::pair<double, TextScreen>> seenAtWait;

 private:
  Clock& inner_;
  const TextScreen& screen_;
};

struct InterviewFixture : FixtureDrives {
  explicit InterviewFixture(std::string_view keys) : t(keys), a(t.advisor), clock(t.backend, t.platform.screen) {
    t.platform.clock = &clock;
    t.platform.files = files.get();
    t.platform.textCapacity = 1000000;
    programs.write("F118.VNT", shippedFile("F118.VNT"));
    a.run.commandCode = "DATA";
    a.run.profileComplete = false;
  }

  // The DATA command as the menu starts it.
  MenuReturn run() {
    drawDialogWindow(a, DialogMode::plain);
    return runProfileInterview(a);
  }

  // The first screen, among those seen while a key was awaited, that shows
  // the text at (row, col); nullptr when none did.
  const TextScreen* screenWith(int row, int col, const std::string& text) const {
    for (const TextScreen& s : t.keyboard.seenAtWait)
      if (TestAdvisor::text(s, row, col, static_cast<int>(text.size())) == text) return &s;
    return nullptr;
  }
  bool everShown(const std::string& text) const {
    for (const TextScreen& s : t.keyboard.seenAtWait)
      for (int r = 1; r <= 25; ++r)
        if (s.rowText(r).find(text) != std::string::npos) return true;
    return false;
  }
  std::vector<std::pair<int, int>> tones() const {
    std::vector<std::pair<int, int>> out;
    for (const ToneRecord& r : t.backend.tones()) out.emplace_back(r.hz, r.ticks);
    return out;
  }
  std::string stored() const { return home.read("D/VNT/FIRMINFO.VNT"); }
  // Field n (1-14) of the stored profile, as it stands in its line.
  std::string storedField(int n) const {
    std::string bytes = stored();
    for (int i = 1; i < n; ++i) bytes.erase(0, bytes.find("\r\n") + 2);
    return bytes.substr(0, bytes.find("\r\n"));
  }

  TestAdvisor t;
  Advisor& a;
  RecordingClock clock;
};

}  // namespace vnt::test
