// How a bank lot's cell writes its price, old price, description and amount; the purchase
// confirmation and the pack popups write lots the same way.
#pragma once

#include <cstdint>
#include <string>

#include "config/enumerations/enumerations.h"
#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"

namespace orvik::config {
class IBankItemInfo;
struct BankEntry;
struct BankItemPriceInfo;
}  // namespace orvik::config

namespace orvik::features::bank {

// Where the currency's sprite stands in a price: none, before the amount (with or without a blank),
// after it (with or without a blank).
ORVIK_ENUM(PriceFormat, std::int32_t, None = 0, LeftSpace = 1, Left = 2, RightSpace = 3, Right = 4)

class BankUIItem {
 public:
  static constexpr const char* BonusLootKey = "BANK_LOTS_BONUS_SUM_DESCR";
  static constexpr const char* TotalCountKey = "BANK_LOTS_TOTAL_COUNT";

  // The price as the buy button shows it: the store's text for real money, else the amount with the
  // currency's sprite placed as `format` says, sized when `size` is 1 or more. Empty without a lot or
  // a price.
  static std::string GetPriceText(const config::IBankItemInfo* info, PriceFormat format, std::int32_t size);
  // The price before the lot's discount; empty when there is none to show.
  static std::string GetOldPriceText(const config::IBankItemInfo& info);
  // `discount` is in percent; only 1 to 99.99 give an old price, always at least one above the price.
  static std::string GetOldPriceText(config::LootType priceType, double price, double discount,
                                     const config::BankItemPriceInfo* priceInfo);
  // The lot's localised description, filled with the amount it gives without its bonus, and a line of
  // the bonus when its badge counts one.
  static std::string GetDescriptionText(const config::BankEntry& entry, const generic::Quad& quantity);
  // The one item's count of a single-item lot, else the amount the lot gives.
  static std::string GetLootCountText(const config::BankEntry& entry, const generic::Quad& quantity);
  // The sprite of the price's currency; empty for real money.
  static std::string GetOldPriceIconName(const config::BankEntry& entry);
  // The currency a lot is priced in, real money whatever loot row carries the cash id; None without a
  // price.
  static config::LootType PriceType(const config::BankEntry& entry);
};

}  // namespace orvik::features::bank
