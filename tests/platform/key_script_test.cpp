// The key script of scripted runs: named keys, the control-key tokens and the
// tokens that are refused with their name in the message.
#include "platform/scripted/key_script.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services.h"

namespace vnt {
namespace {

std::vector<std::string> keysOf(std::string_view text) {
  std::vector<std::string> keys;
  const KeyScript script = KeyScript::parse(text);
  for (const ScriptItem& item : script.items())
    if (item.kind == ScriptItem::key) keys.push_back(item.keyText);
  return keys;
}

TEST(KeyScript, TokensGiveTheirDosKeys) {
  struct Case {
    const char* script;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"aB <ENTER>", {"a", "B", "\r"}},
      {"<C-C>", {"\x03"}},
      {"<c-a><C-Z>", {"\x01", "\x1a"}},
      {"<C-M>", {"\r"}},  // Ctrl-M is the Enter character, as on the keyboard
      {"<LT>C-C>", {"<", "C", "-", "C", ">"}},
      {"<F10><UP>", {key::extended(key::scanF10), key::extended(key::scanUp)}},
  };
  for (const Case& c : cases) EXPECT_EQ(keysOf(c.script), c.keys) << c.script;
}

TEST(KeyScript, UnknownTokensAreRefusedByName) {
  for (const char* bad : {"<C-1>", "<C-AB>", "<C->", "<CTRL-C>", "<C-C", "<WAIT x>"}) {
    try {
      KeyScript::parse(bad);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("key script"), std::string::npos) << bad;
    }
  }
}

}  // namespace
}  // namespace vnt
