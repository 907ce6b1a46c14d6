// TestAdvisor: an Advisor on the scripted backend for unit tests. Keys come
// from a key script, the clock is virtual, the random source is fixed, and a
// copy of the screen is kept at every waiting key read so a test can look at
// what the user saw while a prompt waited.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "advisor/advisor.h"
#include "platform/scripted/scripted_backend.h"

namespace vnt::test {

class FixedRandom final : public Random {
 public:
  double value = 0.5;
  double next() override { return value; }
};

// Passes keys on from the script and keeps the screen of every waiting read.
class RecordingKeyboard final : public Keyboard {
 public:
  RecordingKeyboard(Keyboard& inner, const TextScreen& screen) : inner_(inner), screen_(screen) {}
  std::string waitKey() override {
    seenAtWait.push_back(screen_);
    return inner_.waitKey();
  }
  std::string pollKey() override { return inner_.pollKey(); }
  void discardTypeahead(int limit) override { inner_.discardTypeahead(limit); }
  std::vector<TextScreen> seenAtWait;

 private:
  Keyboard& inner_;
  const TextScreen& screen_;
};

struct TestAdvisor {
  explicit TestAdvisor(std::string_view keys = "",
                       DateTime start = DateTime{1999, 10, 1, 9, 0, 0})
      : backend(platform.screen, KeyScript::parse(keys), start),
        keyboard(backend, platform.screen),
        advisor(platform) {
    platform.display = &backend;
    platform.keyboard = &keyboard;
    platform.clock = &backend;
    platform.tone = &backend;
    platform.random = &random;
    RunState& r = advisor.run;
    r.colorMode = "Y";
    r.stateName = "TEXAS";
    r.stateCode = "TX";
    r.dataPath = "D:\\VNT\\";
    r.dataDrive = "D:";
    r.profileComplete = true;
  }

  // `length` CP437 characters of the screen from (row, col).
  static std::string text(const TextScreen& s, int row, int col, int length) {
    return s.rowText(row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(length));
  }
  std::string text(int row, int col, int length) const { return text(platform.screen, row, col, length); }
  const Cell& cell(int row, int col) const { return platform.screen.at(row, col); }

  Platform platform;
  ScriptedBackend backend;
  RecordingKeyboard keyboard;
  FixedRandom random;
  Advisor advisor;
};

}  // namespace vnt::test
