// KeyDecoder: terminal input bytes -> DOS keys (one character, or character 0
// and a scan code). A pure push parser: bytes in, elapsed time in, keys out, so
// every terminal's sequences are tested from tables without a tty.
#pragma once
#include <deque>
#include <string>
#include <string_view>

namespace vnt {

class KeyDecoder {
 public:
  // A lone Esc (or an unfinished sequence) is given up after this long,
  // counted from the read that brought its last byte. Terminals, tmux and the
  // console write a key's sequence in one go, so its bytes arrive in one read
  // or within a millisecond or two; a lone Esc still acts at once to the eye.
  static constexpr int escTimeoutMs = 10;

  // Feeds bytes that arrived at time nowMs (milliseconds, any origin).
  void feed(std::string_view bytes, long nowMs);
  // Call when no byte arrived until nowMs: completes a pending lone Esc once
  // escTimeoutMs have passed since it arrived.
  void tick(long nowMs);
  // Next decoded key, or "" when none is ready.
  std::string next();
  bool pending() const { return !buffer_.empty(); }
  // While pending(): the time at which tick() gives the waiting bytes up.
  long deadlineMs() const { return lastByteMs_ + escTimeoutMs; }
  bool hasKey() const { return !keys_.empty(); }
  // Forgets decoded keys and unfinished bytes (the terminal changes hands).
  void clear();

 private:
  void decode(bool timedOut);
  std::string buffer_;  // bytes not yet decoded (an unfinished sequence)
  long lastByteMs_ = 0;
  bool skippingCsi_ = false;  // inside the rest of an overlong sequence
  std::deque<std::string> keys_;
};

}  // namespace vnt
