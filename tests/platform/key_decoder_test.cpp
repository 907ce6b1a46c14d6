// KeyDecoder: byte strings as the common terminals send them, and the DOS keys
// they must give; then the timing of a lone Esc and of split sequences.
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/services.h"

namespace vnt {
namespace {

using Keys = std::vector<std::string>;

std::string ext(int scan) { return key::extended(scan); }

// All keys decoded from bytes fed at once, with time to give up an Esc.
Keys decode(std::string_view bytes) {
  KeyDecoder d;
  d.feed(bytes, 1000);
  d.tick(1000 + KeyDecoder::escTimeoutMs);
  Keys keys;
  for (std::string k = d.next(); !k.empty(); k = d.next()) keys.push_back(k);
  return keys;
}

// Readable names for failure messages.
std::string show(const Keys& keys) {
  std::string s;
  for (const std::string& k : keys) {
    s += key::isExtended(k) ? "\\0+" + std::to_string(key::scanOf(k)) : k == "\x1b" ? "Esc" : k;
    s += " ";
  }
  return s;
}

struct Case {
  const char* what;
  std::string bytes;
  Keys keys;
};

class Sequences : public ::testing::TestWithParam<Case> {};

TEST_P(Sequences, DecodeToDosKeys) {
  const Case& c = GetParam();
  Keys got = decode(c.bytes);
  EXPECT_EQ(got, c.keys) << c.what << ": got " << show(got) << " want " << show(c.keys);
}

const Case kPlainKeys[] = {
    {"letters and digits", "aZ7", {"a", "Z", "7"}},
    {"Enter as CR", "\r", {"\r"}},
    {"Enter as LF (pasted line end)", "\n", {"\r"}},
    {"Tab", "\t", {"\t"}},
    {"Backspace as DEL", "\x7f", {"\b"}},
    {"Backspace as ^H", "\x08", {"\b"}},
    {"Ctrl-C is an ordinary key", "\x03", {"\x03"}},
    {"Ctrl-@ sends NUL, reported as \\0+3", std::string(1, '\0'), {ext(3)}},
    {"several keys in one read", "\x1b[A\x1b[Bq\r", {ext(72), ext(80), "q", "\r"}},
};

const Case kXterm[] = {
    {"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {ext(72), ext(80), ext(77), ext(75)}},
    {"SS3 arrows (application cursor keys)", "\x1bOA\x1bOB\x1bOC\x1bOD", {ext(72), ext(80), ext(77), ext(75)}},
    {"Ctrl+Up", "\x1b[1;5A", {ext(72)}},
    {"Shift+Left", "\x1b[1;2D", {ext(75)}},
    {"Alt+Right", "\x1b[1;3C", {ext(77)}},
    {"Ctrl+Shift+Down", "\x1b[1;6B", {ext(80)}},
    {"Home/End CSI", "\x1b[H\x1b[F", {ext(71), ext(79)}},
    {"Home/End SS3", "\x1bOH\x1bOF", {ext(71), ext(79)}},
    {"Ctrl+Home", "\x1b[1;5H", {ext(71)}},
    {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {ext(82), ext(83), ext(73), ext(81)}},
    {"Ctrl+Del, Shift+PgDn", "\x1b[3;5~\x1b[6;2~", {ext(83), ext(81)}},
    {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {ext(59), ext(60), ext(61), ext(62)}},
    {"Shift+F1, Ctrl+F4 CSI", "\x1b[1;2P\x1b[1;5S", {ext(59), ext(62)}},
    {"F5-F10", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
     {ext(63), ext(64), ext(65), ext(66), ext(67), ext(68)}},
    {"Ctrl+F5, Shift+F10", "\x1b[15;5~\x1b[21;2~", {ext(63), ext(68)}},
    {"F11 F12", "\x1b[23~\x1b[24~", {ext(133), ext(134)}},
    {"Shift+Tab", "\x1b[Z", {ext(15)}},
    {"modifyOtherKeys Ctrl+Enter", "\x1b[27;5;13~", {"\r"}},
    {"kitty CSI u", "\x1b[97u\x1b[27u", {"a", "\x1b"}},
    {"keypad in application mode", "\x1bOp\x1bOy\x1bOM\x1bOk", {"0", "9", "\r", "+"}},
};

const Case kOtherTerminals[] = {
    {"PuTTY F1-F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {ext(59), ext(60), ext(61), ext(62)}},
    {"Linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {ext(59), ext(60), ext(61), ext(62), ext(63)}},
    {"tmux/screen Home End", "\x1b[1~\x1b[4~", {ext(71), ext(79)}},
    {"rxvt Home End", "\x1b[7~\x1b[8~", {ext(71), ext(79)}},
    {"rxvt Ctrl+Ins, Shift+Del", "\x1b[2^\x1b[3$", {ext(82), ext(83)}},
    {"rxvt Shift+Up, Ctrl+Down", "\x1b[a\x1bOb", {ext(72), ext(80)}},
    {"old xterm modifier in SS3", "\x1bO5A\x1bO2P", {ext(72), ext(59)}},
};

const Case kSwallowed[] = {
    {"unknown tilde number", "\x1b[99~x", {"x"}},
    {"bracketed paste markers", "\x1b[200~ab\x1b[201~", {"a", "b"}},
    {"device attributes reply", "\x1b[?1;2cx", {"x"}},
    {"cursor position report", "\x1b[12;40Rx", {"x"}},
    {"keypad centre", "\x1b[E\x1b[Gx", {"x"}},
    {"unknown SS3", "\x1bOzx", {"x"}},
    {"Linux console unknown", "\x1b[[Zx", {"x"}},
    {"sequence broken off by Esc", "\x1b[1;5\x1b[A", {ext(72)}},
    {"endless parameters", "\x1b[" + std::string(100, '1') + "~x", {"x"}},
    // Code points that are no characters never become a key of several bytes.
    {"CSI u naming a surrogate", "\x1b[55555ux", {"x"}},
    {"modifyOtherKeys naming a surrogate", "\x1b[27;5;56000~x", {"x"}},
    {"CSI u above U+10FFFF", "\x1b[1114112ux", {"x"}},
    {"CSI u naming non-characters", "\x1b[65534u\x1b[65535u\x1b[64976ux", {"x"}},
    {"CSI u of a letter with a CP437 form", "\x1b[233ux", {"\x82", "x"}},
};

const Case kEsc[] = {
    {"lone Esc after the timeout", "\x1b", {"\x1b"}},
    {"Esc then a letter (or Alt+letter) keeps the Esc", "\x1bx", {"\x1b", "x"}},
    {"Esc Esc", "\x1b\x1b", {"\x1b", "\x1b"}},
    {"Esc then Enter", "\x1b\r", {"\x1b", "\r"}},
    {"Esc then an arrow", "\x1b\x1b[A", {"\x1b", ext(72)}},
    {"unfinished CSI at the timeout is swallowed", "\x1b[1;", {}},
};

const Case kUtf8[] = {
    {"accented letter", "\xC3\xA9", {"\x82"}},
    {"shade block", "\xE2\x96\x91", {"\xB0"}},
    {"one half", "\xC2\xBD", {"\xAB"}},
    {"Greek beta for the sharp s", "\xCE\xB2", {"\xE1"}},
    {"no CP437 form: swallowed", "\xE2\x82\xAC" "a", {"a"}},
    {"emoji: swallowed", "\xF0\x9F\x98\x80" "a", {"a"}},
    {"Latin-1 byte passes as a code page byte", "\xE9x", {"\xE9", "x"}},
    {"stray continuation byte", "\x80", {"\x80"}},
    {"truncated at the timeout", "\xC3", {"\xC3"}},
};

INSTANTIATE_TEST_SUITE_P(PlainKeys, Sequences, ::testing::ValuesIn(kPlainKeys));
INSTANTIATE_TEST_SUITE_P(Xterm, Sequences, ::testing::ValuesIn(kXterm));
INSTANTIATE_TEST_SUITE_P(OtherTerminals, Sequences, ::testing::ValuesIn(kOtherTerminals));
INSTANTIATE_TEST_SUITE_P(Swallowed, Sequences, ::testing::ValuesIn(kSwallowed));
INSTANTIATE_TEST_SUITE_P(Esc, Sequences, ::testing::ValuesIn(kEsc));
INSTANTIATE_TEST_SUITE_P(Utf8, Sequences, ::testing::ValuesIn(kUtf8));

TEST(KeyDecoderTiming, LoneEscWaitsForTheTimeout) {
  KeyDecoder d;
  d.feed("\x1b", 100);
  EXPECT_EQ(d.next(), "");
  EXPECT_TRUE(d.pending());
  EXPECT_EQ(d.deadlineMs(), 100 + KeyDecoder::escTimeoutMs);
  d.tick(100 + KeyDecoder::escTimeoutMs - 1);
  EXPECT_EQ(d.next(), "");
  d.tick(100 + KeyDecoder::escTimeoutMs);
  EXPECT_EQ(d.next(), "\x1b");
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoderTiming, SequenceSplitAcrossReads) {
  // Each read starts the timeout again: a sequence that trickles in byte by
  // byte is one key as long as no gap reaches the timeout.
  const int gap = KeyDecoder::escTimeoutMs - 1;
  KeyDecoder d;
  d.feed("\x1b", 0);
  d.tick(gap);
  d.feed("[1;", gap);
  d.tick(2 * gap);
  EXPECT_EQ(d.next(), "");
  d.feed("5", 2 * gap);
  d.tick(3 * gap);
  d.feed("A", 3 * gap);
  EXPECT_EQ(d.next(), ext(72));
  EXPECT_FALSE(d.pending());
  // Split after the Esc, as a slow link may deliver F1.
  d.feed("\x1b", 100);
  d.tick(100 + gap);
  d.feed("OP", 100 + gap);
  EXPECT_EQ(d.next(), ext(59));
}

TEST(KeyDecoderTiming, EscInsideOneReadIsDecidedAtOnce) {
  struct OneRead {
    const char* what;
    std::string bytes;
    std::vector<std::string> keys;  // decoded without any waiting
    bool pending;                   // an Esc at the end still waits
  };
  const OneRead cases[] = {
      {"Esc then a letter (Alt+x)", "\x1bx", {"\x1b", "x"}, false},
      {"two Escs, the second waits", "\x1b\x1b", {"\x1b"}, true},
      {"keys then a lone Esc", "ab\x1b", {"a", "b"}, true},
      {"an arrow then a lone Esc", "\x1b[A\x1b", {ext(72)}, true},
  };
  for (const OneRead& c : cases) {
    KeyDecoder d;
    d.feed(c.bytes, 0);
    std::vector<std::string> got;
    for (std::string k = d.next(); !k.empty(); k = d.next()) got.push_back(k);
    EXPECT_EQ(got, c.keys) << c.what;
    EXPECT_EQ(d.pending(), c.pending) << c.what;
    d.tick(KeyDecoder::escTimeoutMs);
    if (c.pending) {
      EXPECT_EQ(d.next(), "\x1b") << c.what;
    }
  }
}

TEST(KeyDecoderTiming, Utf8SplitAcrossReads) {
  KeyDecoder d;
  d.feed("\xE2\x95", 0);
  EXPECT_EQ(d.next(), "");
  d.feed("\x94", 5);
  EXPECT_EQ(d.next(), "\xC9");  // U+2554, the double-line corner
}

TEST(KeyDecoderTiming, LateBytesDoNotCompleteAnOldEsc) {
  // Esc pressed, then much later "[" and "A" typed: three keys, not Up, even
  // when nobody ticked in between.
  KeyDecoder d;
  d.feed("\x1b", 0);
  d.feed("[A", 500);
  EXPECT_EQ(d.next(), "\x1b");
  EXPECT_EQ(d.next(), "[");
  EXPECT_EQ(d.next(), "A");
}

TEST(KeyDecoderTiming, UnfinishedSequenceLeaksNothing) {
  KeyDecoder d;
  d.feed("\x1b[15", 0);
  d.tick(KeyDecoder::escTimeoutMs);
  EXPECT_EQ(d.next(), "");
  EXPECT_FALSE(d.pending());
  d.feed("~", 3 * KeyDecoder::escTimeoutMs);  // the rest arriving late is just a character
  EXPECT_EQ(d.next(), "~");
}

TEST(KeyDecoder, ClearForgetsKeysAndUnfinishedBytes) {
  KeyDecoder d;
  d.feed("ab\x1b[", 0);
  d.clear();
  EXPECT_FALSE(d.pending());
  EXPECT_FALSE(d.hasKey());
  d.feed("A", 1);
  EXPECT_EQ(d.next(), "A");
}

}  // namespace
}  // namespace vnt
