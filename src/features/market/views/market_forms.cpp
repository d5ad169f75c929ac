/*
 * Turns typed prices into numbers and decides what the listing and wish forms show and allow. The
 * parsers yield 0 for unreadable text, which the evaluators treat as no price. EvaluateLot and
 * EvaluateWish each take a snapshot of a form and return its texts, one advice key at most and
 * whether it may be submitted. Nothing here keeps state, so the functions can be called in any
 * order.
 */
#include "features/market/views/market_forms.h"

#include <charconv>
#include <cmath>

#include "config/craft/craft_entries.h"
#include "generic/numbers/big_number.h"
#include "model/formulas/market_fees.h"

namespace orvik::features::market::forms {

namespace {

// The whole text must be a number that fits: "12a", "1,000", " 5" and an overflowing value all
// give nullopt. std::from_chars does not accept a leading plus, so it is dropped first and "+5"
// reads as 5.
std::optional<std::int64_t> ParseInteger(std::string_view text) {
  std::int64_t value = 0;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::int64_t ParseLotPrice(std::string_view text) {
  const auto value = ParseInteger(text);
  return value && *value > 0 ? *value : 0;
}

// Negative values pass through, and EvaluateWish then treats them as no price because they are
// below 1.
std::int64_t ParseWishPrice(std::string_view text) { return ParseInteger(text).value_or(0); }

LotFormView EvaluateLot(const LotForm& form) {
  LotFormView view;
  const std::string noData(kNoData);
  view.minPrice = noData;
  view.deposit = noData;
  std::int64_t minimum = 0;
  if (form.entry) {
    // Counts are capped by the listing item limit and prices by the table, so the product fits.
    minimum = form.entry->MinPrice * form.count;
    view.minPrice = generic::BigNumber::Grouped(static_cast<double>(minimum));
    view.deposit = generic::BigNumber::Grouped(static_cast<double>(form.entry->BottlesDeposit));
  }
  const std::int32_t comission = model::market_fees::Commission(form.price, form.comissionPercent);
  view.comission = form.price < 1 ? noData : generic::BigNumber::Grouped(static_cast<double>(comission));
  // The first failing check wins, so the order sets which problem the player is told about first.
  if (!form.entry) {
    view.advice = form.price < 1 ? "TRADE_CREATE_YOUR_DESCR_NONE" : "TRADE_CREATE_YOUR_DESCR_NOITEM";
  } else if (form.price < 1) {
    view.advice = "TRADE_CREATE_YOUR_DESCR_NOPRICE";
  } else if (form.price < minimum) {
    view.advice = "TRADE_CREATE_YOUR_DESCR_NOMINPRICE";
  } else if (form.bottles < generic::Quad(static_cast<std::int64_t>(form.entry->BottlesDeposit))) {
    view.advice = "TRADE_CREATE_YOUR_DESCR_NOBOTTLES";
  } else {
    view.canPutUp = true;
    // The deposit is not subtracted: a price of 1000 with a commission of 50 gives 950.
    view.proceeds = form.price - comission;
  }
  return view;
}

WishFormView EvaluateWish(const WishForm& form) {
  WishFormView view;
  const std::string noData(kNoData);
  view.minPrice =
      form.entry ? generic::BigNumber::Grouped(static_cast<double>(form.entry->MinPrice)) : noData;
  view.total = noData;
  if (!form.entry) {
    view.advice = form.price < 1 ? "TRADE_CREATE_WISH_DESCR_NONE" : "TRADE_CREATE_WISH_DESCR_NOITEM";
    return view;
  }
  if (form.price < 1) {
    view.advice = "TRADE_CREATE_WISH_DESCR_NOPRICE";
    return view;
  }
  std::int64_t total = 0;
  // A total beyond int64 counts as unaffordable and is shown as no data; a plain multiplication
  // would be undefined behaviour.
  const bool overflows = __builtin_mul_overflow(form.price, form.count, &total);
  view.total = overflows ? noData : generic::BigNumber::Grouped(static_cast<double>(total));
  if (form.price < form.entry->MinPrice) {
    view.advice = "TRADE_CREATE_WISH_DESCR_NOMINPRICE";
  } else if (overflows || form.doubloons < generic::Quad(total)) {
    view.advice = "TRADE_CREATE_WISH_DESCR_NODOUBLOONS";
  } else {
    view.canCreate = true;
  }
  return view;
}

std::string UnitPrice(std::int64_t price, std::int64_t quantity) {
  // Also keeps a quantity of zero away from the division below.
  if (quantity == 1 || quantity == 0) return generic::BigNumber::Grouped(static_cast<double>(price));
  // Rounds to one decimal by working in tenths: 10 for 4 gives 25, shown as "2.5". With no whole
  // part the zero is left out, so 1 for 3 gives ".3", while 1 for 100 rounds to "0".
  const double tenths = std::round(static_cast<double>(price) / static_cast<double>(quantity) * 10.0);
  const auto whole = static_cast<std::int64_t>(tenths / 10.0);
  const auto digit = static_cast<std::int64_t>(std::fabs(tenths - static_cast<double>(whole) * 10.0));
  std::string text = whole == 0 ? std::string() : generic::BigNumber::Grouped(static_cast<double>(whole));
  if (digit != 0) return text + "." + std::to_string(digit);
  return text.empty() ? "0" : text;
}

}  // namespace orvik::features::market::forms
