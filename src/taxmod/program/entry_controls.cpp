// Field editor and prompts. Every refusal is a beep and the same field again.
#include "taxmod/program/entry_controls.h"

#include "platform/basic_text.h"
#include "taxmod/program/box_text.h"
#include "taxmod/program/money_text.h"

namespace vnt::tax {

char filterKey(std::string_view key) {
  if (key.size() != 1) return ' ';
  char c = key[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const unsigned char u = static_cast<unsigned char>(c);
  if ((u >= 35 && u <= 94) || c == '!' || c == '`') return c;
  if (c == key::backspace || c == key::enter || c == key::esc) return c;
  return ' ';
}

std::optional<std::string> editField(TaxScreen& s, int row, int col, int width) {
  if (width <= 0) width = 8;
  const Attr w = s.palette().window;
  for (;;) {
    s.put(row, col - 1, std::string(1, box::pointer), s.palette().fieldPointer);
    s.fill(row, col, width, ' ', w);
    char c = filterKey(s.waitKey());
    if (c == key::enter || c == key::backspace) continue;
    if (c == key::esc) return std::nullopt;
    std::string text(1, c);
    for (;;) {
      s.put(row, col, text, w);
      c = filterKey(s.waitKey());
      if (c == key::esc) return std::nullopt;
      if (c == key::enter) return text;
      if (c == key::backspace) {
        text.pop_back();
        s.put(row, col + static_cast<int>(text.size()), " ", w);
        if (text.empty()) break;
        continue;
      }
      if (static_cast<int>(text.size()) < width) text += c;
    }
  }
}

char askYesNo(TaxScreen& s, std::string_view line1, std::string_view line2, std::string_view line3) {
  const Attr w = s.palette().window;
  s.put(11, 40, line1, w);
  s.put(12, 40, line2, w);
  s.put(13, 40, line3, w);
  s.put(15, 49, "[Y or N]", w);
  for (;;) {
    const std::optional<std::string> answer = editField(s, 17, 52, 1);
    if (answer && (*answer == "Y" || *answer == "N")) {
      s.clearDialogArea();
      return (*answer)[0];
    }
    s.beep(450, 2);
  }
}

double fieldValue(std::string_view text) { return basicVal(text); }

std::string withoutDigitGroupCommas(std::string_view text) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool separator = text[i] == ',' && i > 0 && i + 1 < text.size() && digit(text[i - 1]) && digit(text[i + 1]);
    if (!separator) out += text[i];
  }
  return out;
}

std::optional<Amount> askAmount(TaxScreen& s, const TaxList& list, const AmountDialog& d) {
  const Attr w = s.palette().window;
  s.put(9, 39, "ENTER AMOUNT FOR THIS ITEM:", w);
  if (!d.personLabel.empty()) s.put(12, 47, d.personLabel, w);
  if (const int at = list.findCaption(d.item); at >= 0)
    s.put(10, 39, std::string(1, box::pointer) + list.line(at).substr(0, captionWidth), w);
  s.put(11, 39, "CURRENT VALUE:  " + printedNumber(d.currentValue), w);
  for (int i = 0; i < 3; ++i) s.put(15 + i, 39, d.help[static_cast<std::size_t>(i)], w);
  s.put(19, 40, signRuleText(d.rule), w);
  for (;;) {
    const std::optional<std::string> text = editField(s, 13, 50, d.width);
    if (!text) {
      s.clearDialogArea();
      return std::nullopt;
    }
    const double v = fieldValue(withoutDigitGroupCommas(*text));
    if (d.rule == SignRule::negativeOnly && v > 0) {
      s.beep(400, 3);
      continue;
    }
    if (d.rule == SignRule::nonNegative && v < 0) {
      s.beep(400, 5);
      continue;
    }
    const Amount amount = dollars(v);
    s.clearDialogArea();
    return amount;
  }
}

}  // namespace vnt::tax
