// Parses the key script of a scripted run into keys, snapshots and waits.
#include "platform/scripted/key_script.h"

#include <cctype>
#include <cmath>
#include <map>
#include <stdexcept>

#include "platform/services.h"

namespace vnt {
namespace {

// The longest wait a script may ask for: one day.
constexpr double maxWaitSeconds = 86400;

const std::map<std::string, std::string>& namedKeys() {
  static const std::map<std::string, std::string> table = {
      {"ENTER", "\r"},
      {"ESC", "\x1b"},
      {"TAB", "\t"},
      {"BS", "\b"},
      {"SPACE", " "},
      {"LT", "<"},
      {"UP", key::extended(key::scanUp)},
      {"DOWN", key::extended(key::scanDown)},
      {"LEFT", key::extended(key::scanLeft)},
      {"RIGHT", key::extended(key::scanRight)},
      {"PGUP", key::extended(key::scanPgUp)},
      {"PGDN", key::extended(key::scanPgDn)},
      {"HOME", key::extended(key::scanHome)},
      {"END", key::extended(key::scanEnd)},
      {"INS", key::extended(key::scanIns)},
      {"DEL", key::extended(key::scanDel)},
      {"F1", key::extended(key::scanF1)},
      {"F2", key::extended(key::scanF2)},
      {"F3", key::extended(key::scanF3)},
      {"F4", key::extended(key::scanF4)},
      {"F5", key::extended(key::scanF5)},
      {"F6", key::extended(key::scanF6)},
      {"F7", key::extended(key::scanF7)},
      {"F8", key::extended(key::scanF8)},
      {"F9", key::extended(key::scanF9)},
      {"F10", key::extended(key::scanF10)},
  };
  return table;
}

}  // namespace

KeyScript KeyScript::parse(std::string_view text) {
  KeyScript script;
  std::size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isspace(c)) {
      ++i;
      continue;
    }
    if (c != '<') {
      ScriptItem item;
      item.keyText = std::string(1, static_cast<char>(c));
      script.items_.push_back(item);
      ++i;
      continue;
    }
    std::size_t close = text.find('>', i);
    if (close == std::string_view::npos)
      throw std::invalid_argument("key script: unclosed token at offset " + std::to_string(i));
    std::string token(text.substr(i + 1, close - i - 1));
    for (auto& ch : token) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    i = close + 1;
    ScriptItem item;
    if (token == "SNAP") {
      item.kind = ScriptItem::snap;
    } else if (token.rfind("WAIT", 0) == 0) {
      item.kind = ScriptItem::wait;
      std::string number = token.substr(4);
      try {
        std::size_t used = 0;
        item.seconds = std::stod(number, &used);
        // Each empty poll advances the virtual clock one tick, so a wait must
        // be a finite, sane number of seconds (nan and inf would never end).
        if (used == 0 || !std::isfinite(item.seconds) || item.seconds < 0 || item.seconds > maxWaitSeconds)
          throw std::invalid_argument("");
      } catch (const std::exception&) {
        throw std::invalid_argument("key script: bad wait token <" + token + ">");
      }
    } else if (token.size() == 3 && token[0] == 'C' && token[1] == '-' && token[2] >= 'A' && token[2] <= 'Z') {
      // <C-A> .. <C-Z>: the control keys, character 1 to 26 (Ctrl-C is 3).
      item.keyText = std::string(1, static_cast<char>(token[2] - 'A' + 1));
    } else {
      auto found = namedKeys().find(token);
      if (found == namedKeys().end())
        throw std::invalid_argument("key script: unknown token <" + token + ">");
      item.keyText = found->second;
    }
    script.items_.push_back(item);
  }
  return script;
}

}  // namespace vnt
