// One store product's price as the store reports it, and how the shop writes a store price.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "generic/enums/enums.h"

namespace orvik::config {

// How the store writes its prices: the decimal mark, and whether it groups digits with spaces.
ORVIK_ENUM(CurrencyFormat, std::int32_t, Default = 0, Comma = 1, Point = 2, Spaces = 4)

inline CurrencyFormat operator|(CurrencyFormat a, CurrencyFormat b) {
  return static_cast<CurrencyFormat>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
inline bool HasFlag(CurrencyFormat value, CurrencyFormat flag) {
  return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) != 0;
}

struct BankItemPriceInfo {
  BankItemPriceInfo() = default;
  BankItemPriceInfo(std::string id, std::string sourcePrice, double price)
      : Id(std::move(id)), SourcePrice(std::move(sourcePrice)), Price(price) {}

  // No product: empty texts and price 0.
  static const BankItemPriceInfo& Default();

  std::string Id;
  std::string SourcePrice;
  double Price = 0;
  // A text with a "{0}" place for the amount, and how to write the amount.
  std::pair<std::string, CurrencyFormat> LocalizedPrice{std::string(), CurrencyFormat::Default};
};

namespace currency_format_extensions {
// A price as the store's format writes it: two decimals with the store's mark (grouped in threes by
// no-break spaces with `Spaces`), or a whole number when the format names no mark.
std::string FormatCurrency(double value, CurrencyFormat format);
}  // namespace currency_format_extensions

}  // namespace orvik::config
