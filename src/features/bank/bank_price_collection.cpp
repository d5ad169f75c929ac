/*
 * Derives a template from each store price text and one number format for all of them together. It
 * works in three passes: find the mark that stands furthest right, cut the number out of each
 * text, then write the shared format into the entries that have a text. The format has to come
 * last, because a single text can change it for all.
 */
#include "features/bank/bank_price_collection.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "generic/numbers/double_text.h"

namespace orvik::features::bank {

using config::CurrencyFormat;

namespace {

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

long LastIndex(const std::string& text, char c) {
  auto found = text.rfind(c);
  return found == std::string::npos ? -1 : static_cast<long>(found);
}

// The price truncated toward zero to a 64-bit integer, saturating outside its range.
std::string WholePrice(double price) {
  // NaN is the one value unequal to itself. It would slip past both bounds below and reach a cast
  // that is undefined for it.
  if (!(price == price)) return "0";
  if (price >= 9.2233720368547758e18) return std::to_string(std::numeric_limits<std::int64_t>::max());
  if (price <= -9.2233720368547758e18) return std::to_string(std::numeric_limits<std::int64_t>::min());
  return std::to_string(static_cast<std::int64_t>(price));
}

}  // namespace

void BankPriceCollection::UpdateLocalizedPrices() {
  if (empty()) return;
  long comma = -1;
  long point = -1;
  for (const auto& [id, info] : *this) {
    if (!info || Blank(info->SourcePrice)) continue;
    comma = std::max(comma, LastIndex(info->SourcePrice, ','));
    point = std::max(point, LastIndex(info->SourcePrice, '.'));
  }
  CurrencyFormat mark = CurrencyFormat::Default;
  // The mark found furthest right names the format, and a tie goes to the point. "$1,234.56" has
  // its comma at 2 and its point at 6, so it gives Point.
  if (point != -1 && point >= comma)
    mark = CurrencyFormat::Point;
  else if (comma != -1)
    mark = CurrencyFormat::Comma;

  bool spaces = false;
  for (auto& [id, info] : *this) {
    if (!info || info->SourcePrice.empty()) continue;
    const std::string& source = info->SourcePrice;
    auto first = std::find_if(source.begin(), source.end(), IsDigit);
    if (first == source.end()) continue;
    auto last = std::find_if(source.rbegin(), source.rend(), IsDigit).base();
    // Runs from the first digit to the last, separators included: "$4.99" gives "4.99" here and
    // "${0}" as its template below.
    const std::string number(first, last);
    std::string stripped;
    for (std::size_t at = 0; at < source.size();) {
      if (source.compare(at, number.size(), number) == 0) {
        at += number.size();
      } else {
        stripped += source[at];
        ++at;
      }
    }
    const auto firstIndex = static_cast<std::size_t>(first - source.begin());
    std::string templ = stripped;
    templ.insert(std::min(firstIndex, templ.size()), "{0}");
    if (!spaces) {
      spaces = std::any_of(number.begin(), number.end(),
                           [](char c) { return !IsDigit(c) && c != ',' && c != '.'; });
    }
    info->LocalizedPrice = {templ, CurrencyFormat::Default};
  }

  const CurrencyFormat format = spaces ? mark | CurrencyFormat::Spaces : mark;
  for (auto& [id, info] : *this) {
    if (!info) continue;
    if (info->SourcePrice.empty()) {
      info->LocalizedPrice = {WholePrice(info->Price), CurrencyFormat::Default};
    } else {
      info->LocalizedPrice = {info->LocalizedPrice.first, format};
    }
  }
}

}  // namespace orvik::features::bank
