// What the marketplace's creation panels and listing cells show and allow, worked out from the
// entry the player typed: the listing form's advice and figures, the wish form's total and advice,
// and a listing's price per item.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generic/numbers/quad.h"

namespace orvik::config {
struct MarketplaceLootEntry;
}

namespace orvik::features::market::forms {

// The mark shown in place of a value that has no data yet.
inline constexpr std::string_view kNoData = "-";

// A listing's price as typed: a whole number above zero, else no price (0).
std::int64_t ParseLotPrice(std::string_view text);
// A wish's price per item as typed: the number, 0 when it does not parse; below 1 counts as no price.
std::int64_t ParseWishPrice(std::string_view text);

struct LotForm {
  const config::MarketplaceLootEntry* entry = nullptr;  // the chosen item's row; none without an item
  std::int64_t count = 0;
  std::int64_t price = 0;  // for the whole listing
  generic::Quad bottles;   // held
  std::int32_t comissionPercent = 0;
};

struct LotFormView {
  std::string minPrice;               // {0} of "TRADE_CREATE_MIN_PRICE"
  std::string deposit;                // {0} of "TRADE_CREATE_DEPOSIT"
  std::string comission;              // {0} of "TRADE_CREATE_COMMISSION"
  std::optional<std::string> advice;  // the advice key; none when the listing may be put up
  bool canPutUp = false;
  std::int64_t proceeds = 0;  // {0} of "TRADE_CREATE_YOUR_DESCR1" when it may be put up
};

LotFormView EvaluateLot(const LotForm& form);

struct WishForm {
  const config::MarketplaceLootEntry* entry = nullptr;
  std::int64_t count = 0;
  std::int64_t price = 0;   // per item
  generic::Quad doubloons;  // held
};

struct WishFormView {
  std::string minPrice;  // {0} of "TRADE_CREATE_MIN_PRICE", per item
  std::string total;     // {0} of "TRADE_CREATE_WISH_TOTAL_PRICE"
  std::optional<std::string> advice;
  bool canCreate = false;
};

// A total of price times count that does not fit in 64 bits counts as more than any balance.
WishFormView EvaluateWish(const WishForm& form);

// A listing's price per item: the price itself for one item, else the quotient with at most one
// decimal and no leading zero (10 over 4 is "2.5", 9 over 3 is "3", 1 over 3 is ".3").
std::string UnitPrice(std::int64_t price, std::int64_t quantity);

}  // namespace orvik::features::market::forms
