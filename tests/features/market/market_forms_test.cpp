// The creation panels' decisions and the cells' unit price, row by row of what the player may have
// typed and held.
#include <gtest/gtest.h>

#include "config/craft/craft_entries.h"
#include "features/market/views/market_forms.h"

namespace orvik::features::market::forms {
namespace {

using generic::Quad;

// One item for both forms. The listing form multiplies its minimum of 100 by the count, while the
// wish form compares it with the price of a single piece.
config::MarketplaceLootEntry Item() {
  config::MarketplaceLootEntry entry;
  entry.LootId = 101;
  entry.BottlesDeposit = 5;
  entry.MinPrice = 100;
  return entry;
}

TEST(MarketForms, AListingIsValidFromItsMinimumPriceAndDepositOn) {
  const config::MarketplaceLootEntry item = Item();
  struct Case {
    const config::MarketplaceLootEntry* entry;
    std::int64_t count, price, bottles;
    std::optional<std::string> advice;
  };
  // Each row settles what the row before it complained of, so the rows also pin the order of the
  // checks: item, price, minimum, deposit. Three pieces at 100 need 300, so 299 is one short, and
  // 4 bottles are one short of the deposit of 5.
  const Case cases[] = {
      {nullptr, 0, 0, 10, "TRADE_CREATE_YOUR_DESCR_NONE"},
      {nullptr, 0, 300, 10, "TRADE_CREATE_YOUR_DESCR_NOITEM"},
      {&item, 3, 0, 10, "TRADE_CREATE_YOUR_DESCR_NOPRICE"},
      {&item, 3, 299, 10, "TRADE_CREATE_YOUR_DESCR_NOMINPRICE"},
      {&item, 3, 300, 4, "TRADE_CREATE_YOUR_DESCR_NOBOTTLES"},
      {&item, 3, 300, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    LotFormView view = EvaluateLot({c.entry, c.count, c.price, Quad(c.bottles), 5});
    EXPECT_EQ(view.advice, c.advice) << c.price;
    EXPECT_EQ(view.canPutUp, !c.advice) << c.price;
  }
  // The last argument is the commission in percent, and fractions round up: 5% of 12345 is 617.25,
  // which is charged as 618 and leaves 11727.
  LotFormView valid = EvaluateLot({&item, 3, 12345, Quad(5), 5});
  EXPECT_EQ(valid.minPrice, "300");
  EXPECT_EQ(valid.deposit, "5") << "the deposit does not grow with the count";
  EXPECT_EQ(valid.comission, "618");
  EXPECT_EQ(valid.proceeds, 12345 - 618);
  LotFormView empty = EvaluateLot({nullptr, 0, 0, Quad(0), 5});
  EXPECT_EQ(empty.minPrice, "-");
  EXPECT_EQ(empty.comission, "-");
}

TEST(MarketForms, AWishMustBeAffordableAndATotalThatOverflowsNeverIs) {
  const config::MarketplaceLootEntry item = Item();
  struct Case {
    std::int64_t count, price, doubloons;
    std::optional<std::string> advice;
    std::string total;
  };
  // The price is per piece here, so the total is count times price: 2 at 500 need 1000 doubloons,
  // and 999 fail. The total is still written when the price is under the minimum, but becomes a
  // dash when there is no usable price or the product does not fit, as with 3 times 2^62.
  const Case cases[] = {
      {2, 0, 1000, "TRADE_CREATE_WISH_DESCR_NOPRICE", "-"},
      {2, -5, 1000, "TRADE_CREATE_WISH_DESCR_NOPRICE", "-"},
      {2, 99, 1000, "TRADE_CREATE_WISH_DESCR_NOMINPRICE", "198"},
      // Totals are written as every amount is, their thousands grouped.
      {2, 500, 999, "TRADE_CREATE_WISH_DESCR_NODOUBLOONS", "1,000"},
      {2, 500, 1000, std::nullopt, "1,000"},
      // A typed 19-digit price times the count would wrap negative in 64 bits.
      {2, ParseWishPrice("9223372036854775807"), 1000, "TRADE_CREATE_WISH_DESCR_NODOUBLOONS", "-"},
      {3, 4611686018427387904, 1000, "TRADE_CREATE_WISH_DESCR_NODOUBLOONS", "-"},
  };
  for (const Case& c : cases) {
    WishFormView view = EvaluateWish({&item, c.count, c.price, Quad(c.doubloons)});
    EXPECT_EQ(view.advice, c.advice) << c.price;
    EXPECT_EQ(view.canCreate, !c.advice) << c.price;
    EXPECT_EQ(view.total, c.total) << c.price;
  }
  EXPECT_EQ(EvaluateWish({&item, 2, 500, Quad(1000)}).minPrice, "100") << "per item";
  EXPECT_EQ(EvaluateWish({nullptr, 0, 5, Quad(1000)}).advice, "TRADE_CREATE_WISH_DESCR_NOITEM");
}

TEST(MarketForms, TypedPricesAndUnitPrices) {
  // A listing's price turns into 0 when it is negative, has stray characters or exceeds 64 bits. A
  // wish's price keeps its sign, and the form then refuses it as no price.
  EXPECT_EQ(ParseLotPrice("150"), 150);
  EXPECT_EQ(ParseLotPrice("-3"), 0);
  EXPECT_EQ(ParseLotPrice("12a"), 0);
  EXPECT_EQ(ParseLotPrice("99999999999999999999"), 0);
  EXPECT_EQ(ParseWishPrice("-3"), -3);
  EXPECT_EQ(ParseWishPrice(""), 0);
  // Unit prices round to one decimal and drop both a trailing ".0" and a leading zero, so 1000 / 6
  // gives 166.7 and 1 / 3 gives ".3".
  EXPECT_EQ(UnitPrice(10, 4), "2.5");
  EXPECT_EQ(UnitPrice(9, 3), "3");
  EXPECT_EQ(UnitPrice(1, 3), ".3");
  EXPECT_EQ(UnitPrice(7, 1), "7");
  EXPECT_EQ(UnitPrice(1000, 6), "166.7");
}

}  // namespace
}  // namespace orvik::features::market::forms
