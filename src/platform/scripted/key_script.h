// KeyScript: the parsed key script of a scripted run. Tokens: a printable
// character is itself; <ENTER> <ESC> <TAB> <BS> <SPACE> <UP> <DOWN> <LEFT>
// <RIGHT> <PGUP> <PGDN> <HOME> <END> <INS> <DEL> <F1>..<F10> <LT>, <C-A>..<C-Z>
// (the control keys 1 to 26); <SNAP>;
// <WAIT n> (n seconds, at most one day). White space between tokens is ignored.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vnt {

struct ScriptItem {
  enum Kind { key, snap, wait } kind = key;
  std::string keyText;  // the DOS key for `key`
  double seconds = 0;   // for `wait`
};

class KeyScript {
 public:
  KeyScript() = default;
  // Throws std::invalid_argument naming the bad token.
  static KeyScript parse(std::string_view text);
  bool atEnd() const { return pos_ >= items_.size(); }
  const ScriptItem& peek() const { return items_[pos_]; }
  void advance() { ++pos_; }
  std::size_t position() const { return pos_; }
  void setPosition(std::size_t p) { pos_ = p; }
  const std::vector<ScriptItem>& items() const { return items_; }

 private:
  std::vector<ScriptItem> items_;
  std::size_t pos_ = 0;
};

}  // namespace vnt
