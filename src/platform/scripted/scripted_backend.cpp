// The scripted backend: keys from a script, a virtual clock, snapshots of the
// screen as text, tones recorded.
#include "platform/scripted/scripted_backend.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/basic_text.h"
#include "platform/cp437.h"

namespace vnt {
namespace {
constexpr double tickSeconds = 1.0 / 18.2;
}

ScriptedBackend::ScriptedBackend(TextScreen& screen, KeyScript script, DateTime start)
    : screen_(screen), script_(std::move(script)), startDate_(start),
      clock_(start.secondsSinceMidnight()) {}

std::string ScriptedBackend::takeKey(bool waiting) {
  for (;;) {
    if (waitUntil_ >= 0) {
      if (clock_ < waitUntil_) {
        if (!waiting) {
          // Every poll inside a wait finds nothing; time goes on meanwhile.
          clock_ += tickSeconds;
          return "";
        }
        clock_ = waitUntil_;
      }
      waitUntil_ = -1;
    }
    if (script_.atEnd()) throw ScriptExhausted{};
    const ScriptItem item = script_.peek();
    script_.advance();
    switch (item.kind) {
      case ScriptItem::snap:
        takeSnapshot();
        break;
      case ScriptItem::wait:
        waitUntil_ = clock_ + item.seconds;
        break;
      case ScriptItem::key:
        return item.keyText;
    }
  }
}

std::string ScriptedBackend::waitKey() { return takeKey(true); }
std::string ScriptedBackend::pollKey() { return takeKey(false); }

DateTime ScriptedBackend::now() {
  DateTime t = startDate_;
  // A clock handed over in a state file is outside input: beyond a long it
  // counts as midnight rather than an undefined conversion.
  long whole = wholeNumber(clock_, 0, std::numeric_limits<long>::max()).value_or(0);
  whole %= 86400;
  t.hour = static_cast<int>(whole / 3600);
  t.minute = static_cast<int>(whole / 60 % 60);
  t.second = static_cast<int>(whole % 60);
  return t;
}

void ScriptedBackend::wait(double seconds) {
  if (seconds > 0) clock_ += seconds;
}

void ScriptedBackend::tone(int hz, int ticks) {
  pendingTones_.push_back({hz, ticks});
  allTones_.push_back({hz, ticks});
}

std::string ScriptedBackend::snapshot() {
  std::string out = "=== snap " + std::to_string(snapCount_ + 1) + " cursor " +
                    std::to_string(screen_.cursorRow()) + "," +
                    std::to_string(screen_.cursorCol()) + "\n";
  for (int r = 1; r <= screenRows; ++r) {
    for (int c = 1; c <= screenCols; ++c) out += cp437::toUtf8(screen_.at(r, c).ch);
    out += '\n';
  }
  char hex[4];
  for (int r = 1; r <= screenRows; ++r) {
    for (int c = 1; c <= screenCols; ++c) {
      const Cell& cell = screen_.at(r, c);
      int bg = (cell.bg & 7) | (cell.fg >= 16 ? 8 : 0);
      std::snprintf(hex, sizeof hex, "%X%X", cell.fg & 15, bg);
      out += hex;
    }
    out += '\n';
  }
  for (const auto& t : pendingTones_)
    out += "tone " + std::to_string(t.hz) + " " + std::to_string(t.ticks) + "\n";
  return out;
}

void ScriptedBackend::takeSnapshot() {
  std::string snap = snapshot();
  ++snapCount_;
  pendingTones_.clear();
  snapshots_ += snap;
  if (sink_) sink_(snap);
}

}  // namespace vnt
