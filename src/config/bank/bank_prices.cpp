/*
 * Supplies the shared empty price and writes store amounts as text. FormatCurrency first picks
 * grouped or plain digits, then forces the decimal mark that the flags name.
 */
#include "config/bank/bank_prices.h"

#include "generic/numbers/double_text.h"

namespace orvik::config {

// The object is built on the first call and shared by all callers, so the returned reference stays
// valid until the program ends.
const BankItemPriceInfo& BankItemPriceInfo::Default() {
  static const BankItemPriceInfo none;
  return none;
}

namespace currency_format_extensions {

namespace {

// Two bytes in UTF-8, so it is appended as text; a char-for-char replacement could not insert it.
constexpr std::string_view NoBreakSpace = "\xC2\xA0";

// Groups of three by no-break spaces and a decimal comma, as the Russian culture writes "N2".
std::string RussianN2(double value) {
  std::string western = generic::FormatDouble(value, "#,##0.00");
  std::string text;
  // Both marks are changed in a single pass, since replacing them one after the other would
  // confuse the new commas with the old ones. "1,234.50" becomes "1 234,50".
  for (char c : western) {
    if (c == ',')
      text += NoBreakSpace;
    else if (c == '.')
      text += ',';
    else
      text += c;
  }
  return text;
}

void ReplaceAll(std::string& text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
}

}  // namespace

std::string FormatCurrency(double value, CurrencyFormat format) {
  std::string text =
      HasFlag(format, CurrencyFormat::Spaces) ? RussianN2(value) : generic::FormatDouble(value, "F2");
  // Comma is tested first and wins if both marks are set.
  if (HasFlag(format, CurrencyFormat::Comma)) {
    ReplaceAll(text, '.', ',');
    return text;
  }
  if (HasFlag(format, CurrencyFormat::Point)) {
    ReplaceAll(text, ',', '.');
    return text;
  }
  // Reached with neither mark set, even if Spaces is; the text built above is then dropped and the
  // number is written ungrouped.
  return generic::FormatDouble(value, "F0");
}

}  // namespace currency_format_extensions

}  // namespace orvik::config
