/*
 * Checks that a bank price collection turns the store's price texts into one currency format for
 * the whole collection plus a template for each text, and that FormatCurrency writes numbers in
 * such a format. Store builds a collection and runs UpdateLocalizedPrices, which must come before
 * LocalizedPrice is read. In that pair, first is the template with {0} for the number and second
 * is the format.
 */
#include "features/bank/bank_price_collection.h"

#include <gtest/gtest.h>

namespace orvik::features::bank {
namespace {

using config::BankItemPriceInfo;
using config::CurrencyFormat;

// Ids follow list position, so the first price is "p0", the second "p1".
BankPriceCollection Store(std::initializer_list<std::pair<std::string, double>> prices) {
  BankPriceCollection collection;
  int n = 0;
  for (const auto& [text, price] : prices) {
    std::string id = "p" + std::to_string(n++);
    collection[id] = std::make_shared<BankItemPriceInfo>(id, text, price);
  }
  collection.UpdateLocalizedPrices();
  return collection;
}

TEST(BankPriceCollection, OneStyleForTheWholeStore) {
  struct Case {
    std::initializer_list<std::pair<std::string, double>> prices;
    CurrencyFormat format;
    std::string firstTemplate;
  } cases[] = {
      {{{"$0.99", 0.99}, {"$4.99", 4.99}}, CurrencyFormat::Point, "${0}"},
      {{{"1 299,00 \xE2\x82\xAC", 1299}, {"99,00 \xE2\x82\xAC", 99}},
       CurrencyFormat::Comma | CurrencyFormat::Spaces,
       "{0} \xE2\x82\xAC"},
      {{{"$1,299.00", 1299}}, CurrencyFormat::Point, "${0}"},
      {{{"abc,99", 0}, {"$1.5", 1.5}}, CurrencyFormat::Comma, "abc,{0}"},
  };
  for (const Case& c : cases) {
    BankPriceCollection store = Store(c.prices);
    for (const auto& [id, info] : store)
      EXPECT_EQ(info->LocalizedPrice.second, c.format) << info->SourcePrice;
    // For "abc,99" the comma precedes the first digit, so it stays in the template "abc,{0}", yet
    // the expected common format is Comma, for "$1.5" too.
    EXPECT_EQ(store.begin()->second->LocalizedPrice.first, c.firstTemplate);
  }
}

TEST(BankPriceCollection, PricesWithoutAStoreTextOrDigits) {
  BankPriceCollection store = Store({{"", 4.99}, {"free", 0}, {"  ", 0}, {"$2.50", 2.5}});
  // An empty text falls back to the price cut to a whole number: 4.99 gives "4", not "5".
  EXPECT_EQ(store["p0"]->LocalizedPrice,
            (std::pair<std::string, CurrencyFormat>{"4", CurrencyFormat::Default}));
  // No digits: the template stays as it was, the common format is set.
  EXPECT_EQ(store["p1"]->LocalizedPrice, (std::pair<std::string, CurrencyFormat>{"", CurrencyFormat::Point}));
  // Two spaces count as a text without digits, not as an empty one.
  EXPECT_EQ(store["p2"]->LocalizedPrice, (std::pair<std::string, CurrencyFormat>{"", CurrencyFormat::Point}));
}

TEST(BankPriceCollection, TheNumberRunsFromTheFirstDigitToTheLast) {
  BankPriceCollection store = Store({{"5 (5)", 5}});
  // The run "5 (5" becomes {0}, leaving ")"; the space inside it gives Spaces.
  EXPECT_EQ(store["p0"]->LocalizedPrice,
            (std::pair<std::string, CurrencyFormat>{"{0})", CurrencyFormat::Spaces}));
}

TEST(FormatCurrency, TheStoresMarkOrAWholeNumber) {
  using config::currency_format_extensions::FormatCurrency;
  EXPECT_EQ(FormatCurrency(123.456, CurrencyFormat::Comma), "123,46");
  EXPECT_EQ(FormatCurrency(123.456, CurrencyFormat::Point), "123.46");
  EXPECT_EQ(FormatCurrency(123.456, CurrencyFormat::Default), "123");
  EXPECT_EQ(FormatCurrency(123.456, CurrencyFormat::Spaces), "123");
  // The literal is split because a hex escape takes in each hex digit after it, so "\xA0" must end
  // before "000".
  EXPECT_EQ(FormatCurrency(1e6, CurrencyFormat::Spaces | CurrencyFormat::Comma),
            "1\xC2\xA0"
            "000\xC2\xA0"
            "000,00");
}

}  // namespace
}  // namespace orvik::features::bank
