// KeyDecoder: the escape sequences of xterm and its descendants, PuTTY, rxvt,
// the Linux console and tmux/screen, turned into the keys a PC keyboard gives.
// We parse the sequences ourselves instead of trusting TERM: inside tmux with
// TERM=screen, and in many emulators, the terminfo entry does not describe the
// modified keys the terminal actually sends.
#include "platform/terminal/key_decoder.h"

#include <vector>

#include "platform/cp437.h"
#include "platform/services.h"

namespace vnt {
namespace {

// One decoding step: `used` bytes taken from the front of the input, giving
// `key` (empty when the bytes are swallowed). used == 0: wait for more bytes.
struct Step {
  std::size_t used = 0;
  std::string key;
  bool overlong = false;  // a CSI too long to hold: the rest of it is skipped
};

// A sequence that never ends is dropped rather than held on to forever.
constexpr std::size_t kMaxSequence = 64;

constexpr int scanShiftTab = 15, scanF11 = 133, scanF12 = 134;

std::string ext(int scan) { return key::extended(scan); }

// A single byte outside any sequence. The PC gives Backspace as 8 whatever the
// terminal's erase character is (DEL or ^H), and Enter as 13 (a pasted line
// end arrives as LF). Ctrl-@ sends NUL, which the PC reports as "\0" + 3.
std::string plainKey(unsigned char b) {
  switch (b) {
    case 0x7F: return std::string(1, key::backspace);
    case 0x0A: return std::string(1, key::enter);
    case 0x00: return ext(3);
    default: return std::string(1, static_cast<char>(b));
  }
}

// A key reported as a Unicode code point (kitty's CSI u, xterm's
// modifyOtherKeys): the CP437 byte of that character, if it has one.
std::string codePointKey(long cp) {
  if (cp < 0) return {};
  if (cp < 0x80) return plainKey(static_cast<unsigned char>(cp));
  if (cp > 0x10FFFF) return {};
  // Surrogates and non-characters are no keys: dropped like unknown sequences.
  if ((cp >= 0xD800 && cp <= 0xDFFF) || (cp >= 0xFDD0 && cp <= 0xFDEF) || (cp & 0xFFFE) == 0xFFFE) return {};
  std::string utf8;
  auto c = static_cast<char32_t>(cp);
  if (c < 0x800) {
    utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  } else if (c < 0x10000) {
    utf8 = {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  } else {
    return {};
  }
  std::string b = cp437::fromUtf8(utf8);
  return b.size() == 1 && b != "?" ? b : std::string{};
}

// Numeric parameters of a CSI sequence ("1;5" -> {1,5}); an empty field is -1.
std::vector<long> numbers(std::string_view params) {
  std::vector<long> out;
  long value = -1;
  for (char c : params) {
    if (c == ';' || c == ':') {
      out.push_back(value);
      value = -1;
    } else if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 0x7FFFFFF) value = 0x7FFFFFF;
    }
  }
  out.push_back(value);
  return out;
}

// The VT220-style "number ~" keys. xterm, PuTTY, rxvt, the Linux console and
// screen/tmux differ in which numbers they use for Home/End and F1-F5, so all
// their variants are accepted (PuTTY and rxvt send 11-15 for F1-F5; rxvt and
// tmux with TERM=screen send 1/4 or 7/8 for Home/End).
std::string tildeKey(long n) {
  switch (n) {
    case 1: case 7: return ext(key::scanHome);
    case 2: return ext(key::scanIns);
    case 3: return ext(key::scanDel);
    case 4: case 8: return ext(key::scanEnd);
    case 5: return ext(key::scanPgUp);
    case 6: return ext(key::scanPgDn);
    case 11: case 12: case 13: case 14: case 15: return ext(key::scanF1 + static_cast<int>(n - 11));
    case 17: case 18: case 19: case 20: case 21: return ext(key::scanF6 + static_cast<int>(n - 17));
    case 23: return ext(scanF11);
    case 24: return ext(scanF12);
    default: return {};
  }
}

// Letter keys shared by the CSI and SS3 forms.
std::string letterKey(char final) {
  switch (final) {
    case 'A': return ext(key::scanUp);
    case 'B': return ext(key::scanDown);
    case 'C': return ext(key::scanRight);
    case 'D': return ext(key::scanLeft);
    case 'H': return ext(key::scanHome);
    case 'F': return ext(key::scanEnd);
    case 'P': case 'Q': case 'R': case 'S': return ext(key::scanF1 + (final - 'P'));
    // rxvt reports Shift+arrows (CSI) and Ctrl+arrows (SS3) with lower case.
    case 'a': return ext(key::scanUp);
    case 'b': return ext(key::scanDown);
    case 'c': return ext(key::scanRight);
    case 'd': return ext(key::scanLeft);
    default: return {};
  }
}

// ESC [ params final. Modifiers (the second parameter of the xterm forms,
// "1;5A" = Ctrl+Up) are dropped: the programs know only the plain keys.
std::string csiKey(std::string_view params, char final) {
  if (!params.empty() && (params[0] == '?' || params[0] == '<' || params[0] == '>' || params[0] == '='))
    return {};  // replies and mouse reports, never keys
  std::vector<long> p = numbers(params);
  long first = p[0];
  switch (final) {
    case '~': case '^': case '$': case '@':  // rxvt marks Ctrl/Shift with ^ $ @
      if (first == 27 && p.size() >= 3) return codePointKey(p[2]);  // modifyOtherKeys
      return tildeKey(first);
    case 'u': return codePointKey(first);  // kitty's keyboard protocol
    case 'Z': return ext(scanShiftTab);
    case 'P': case 'Q': case 'R': case 'S':
      // Only "ESC [ P" or the modified "ESC [ 1;m P"; anything else with these
      // finals (a cursor position report) is not a key.
      return first <= 1 ? letterKey(final) : std::string{};
    default: return letterKey(final);
  }
}

// SS3 keys: ESC O final, with an optional modifier digit some terminals put
// in between ("ESC O 5 A"). The keypad's application mode arrives here too.
std::string ss3Key(char final) {
  if (final == 'M') return std::string(1, key::enter);
  if (final >= 'p' && final <= 'y') return std::string(1, static_cast<char>('0' + (final - 'p')));
  switch (final) {
    case 'j': return "*";
    case 'k': return "+";
    case 'l': return ",";
    case 'm': return "-";
    case 'n': return ".";
    case 'o': return "/";
    case 'X': return "=";
    default: return letterKey(final);
  }
}

// What to do with bytes that end before their sequence does: wait for the
// rest, or (once the Esc timeout has passed) swallow them.
Step unfinished(std::string_view s, bool timedOut) { return timedOut ? Step{s.size(), {}} : Step{}; }

bool isFinal(unsigned char c) { return (c >= 0x40 && c <= 0x7E) || c == '$'; }
bool isCsiBody(unsigned char c) { return c >= 0x20 && c <= 0x3F && c != '$'; }

Step parseCsi(std::string_view s, bool timedOut) {
  std::size_t i = 2;
  if (i >= s.size()) return unfinished(s, timedOut);
  if (s[i] == '[') {  // the Linux console's F1-F5: ESC [ [ A .. ESC [ [ E
    if (i + 1 >= s.size()) return unfinished(s, timedOut);
    char f = s[i + 1];
    if (f >= 'A' && f <= 'E') return {i + 2, ext(key::scanF1 + (f - 'A'))};
    if (isFinal(static_cast<unsigned char>(f))) return {i + 2, {}};
    return {i + 1, {}};
  }
  for (; i < s.size(); ++i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (isFinal(c)) return {i + 1, csiKey(s.substr(2, i - 2), static_cast<char>(c))};
    // Any other byte (Esc, a control, non-ASCII) breaks the sequence off: what
    // came so far is dropped and decoding starts again at that byte.
    if (!isCsiBody(c)) return {i, {}};
    if (i >= kMaxSequence) return {i, {}, true};
  }
  return unfinished(s, timedOut);
}

Step parseSs3(std::string_view s, bool timedOut) {
  std::size_t i = 2;
  while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';')) ++i;
  if (i >= s.size()) return unfinished(s, timedOut);
  auto c = static_cast<unsigned char>(s[i]);
  if (c < 0x40 || c > 0x7E) return {i, {}};
  return {i + 1, ss3Key(static_cast<char>(c))};
}

Step parseEscape(std::string_view s, bool timedOut) {
  if (s.size() == 1) return timedOut ? Step{1, std::string(1, key::esc)} : Step{};
  if (s[1] == '[') return parseCsi(s, timedOut);
  if (s[1] == 'O') return parseSs3(s, timedOut);
  // Esc followed by anything else is the Esc key and then that key. (A
  // terminal's Alt+x arrives the same way; Esc matters far more to the
  // programs, so it is never lost.)
  return {1, std::string(1, key::esc)};
}

// UTF-8 input: a character with a CP437 form arrives as that byte; one
// without is swallowed. Bytes that are not UTF-8 are taken as code page bytes.
Step parseUtf8(std::string_view s, bool timedOut) {
  auto b0 = static_cast<unsigned char>(s[0]);
  std::size_t len = (b0 >= 0xC2 && b0 <= 0xDF) ? 2 : (b0 >= 0xE0 && b0 <= 0xEF) ? 3 : (b0 >= 0xF0 && b0 <= 0xF4) ? 4 : 0;
  Step raw{1, std::string(1, static_cast<char>(b0))};
  if (len == 0) return raw;
  for (std::size_t i = 1; i < len && i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return raw;
  if (s.size() < len) return timedOut ? raw : Step{};
  std::string b = cp437::fromUtf8(s.substr(0, len));
  if (b == "?") return {len, {}};
  if (b.size() != 1) return raw;  // overlong or a surrogate: not UTF-8 after all
  return {len, b};
}

Step parseOne(std::string_view s, bool timedOut) {
  auto b = static_cast<unsigned char>(s[0]);
  if (b == 0x1B) return parseEscape(s, timedOut);
  if (b >= 0x80) return parseUtf8(s, timedOut);
  return {1, plainKey(b)};
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, long nowMs) {
  // Bytes left waiting longer than the timeout belong to an earlier key
  // press, whether or not the caller ticked in between.
  tick(nowMs);
  buffer_.append(bytes);
  lastByteMs_ = nowMs;
  decode(false);
}

void KeyDecoder::tick(long nowMs) {
  if (nowMs - lastByteMs_ < escTimeoutMs) return;
  skippingCsi_ = false;
  if (!buffer_.empty()) decode(true);
}

std::string KeyDecoder::next() {
  if (keys_.empty()) return {};
  std::string k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

void KeyDecoder::clear() {
  skippingCsi_ = false;
  buffer_.clear();
  keys_.clear();
}

void KeyDecoder::decode(bool timedOut) {
  std::size_t pos = 0;
  while (pos < buffer_.size()) {
    if (skippingCsi_) {
      auto c = static_cast<unsigned char>(buffer_[pos]);
      if (isCsiBody(c)) {
        ++pos;
        continue;
      }
      skippingCsi_ = false;
      if (isFinal(c)) ++pos;
      continue;
    }
    Step step = parseOne(std::string_view(buffer_).substr(pos), timedOut);
    if (step.used == 0) break;
    if (!step.key.empty()) keys_.push_back(std::move(step.key));
    skippingCsi_ = step.overlong;
    pos += step.used;
  }
  buffer_.erase(0, pos);
}

}  // namespace vnt
