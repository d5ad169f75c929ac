/*
 * Checks spending, counting and moving loot through LootHelper, which picks the gold profile or
 * the item profile by the kind or id asked for. The fixture wires the helper to both profiles and
 * to a currency notifier, then starts each test with 100 gold and 5 of item 40. Balances are read
 * back from the profiles themselves, and a recorder subscribed to the notifier shows which spends
 * were announced.
 */
#include "core/loot/loot_helper.h"

#include <gtest/gtest.h>

#include "../support/fixture_loot.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/eviction_config.h"
#include "config/loot/loot_config.h"
#include "model/events/currency_events.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"

namespace orvik::core {
namespace {

using config::LootType;
using generic::Quad;
using model::LootStorageType;

// Counts announcements and ignores their arguments, so a test can tell a silent spend from an
// announced one.
struct SpentRecorder : generic::Tracked {
  int spent = 0;
  int goldChanged = 0;
  void OnSpent(LootType, std::int32_t, Quad) { ++spent; }
  void OnGold() { ++goldChanged; }
};

class LootHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ConfigureFixtureEviction(gates, loot);
    testing::ConfigureFixtureLoot(loot);
    helper.LootConfig = &loot;
    helper.GoldProfile = &gold;
    helper.LootProfile = &items;
    helper.CurrencyNotifier = &currency;
    currency.Subscribe<model::CurrencyEvents::LootSpent>(&recorder, &SpentRecorder::OnSpent);
    currency.Subscribe<model::CurrencyEvents::GoldChanged>(&recorder, &SpentRecorder::OnGold);
    gold.Restore(Quad(100), 0);
    items.Set(40, Quad(5), LootStorageType::Default);
  }

  config::EvictionConfig gates;
  config::LootConfig loot;
  model::GoldProfile gold;
  model::LootProfile items;
  framework::Notifier<model::ICurrencyEvent> currency;
  SpentRecorder recorder;
  // Declared last so that it is destroyed first, before the profiles and notifier it points to.
  LootHelper helper;
};

TEST_F(LootHelperTest, SpendsFromTheStoreOfTheKind) {
  EXPECT_EQ(model::loot_helper::Count(helper, LootType::Gold), Quad(100));
  EXPECT_EQ(model::loot_helper::Count(helper, 40), Quad(5));
  EXPECT_TRUE(helper.Spend(LootType::Gold, Quad(30), -1));
  EXPECT_EQ(gold.Count(0, LootStorageType::Default), Quad(70));
  EXPECT_EQ(recorder.spent, 1);
  EXPECT_EQ(recorder.goldChanged, 1);
  // 100 - 30 leaves 70, so 71 is one too many.
  EXPECT_FALSE(helper.Spend(LootType::Gold, Quad(71), -1));
  EXPECT_FALSE(helper.Spend(LootType::Gold, Quad(-1), -1));
  // Spending zero succeeds, unlike a negative amount, but changes no balance and raises no event.
  EXPECT_TRUE(helper.Spend(LootType::Gold, Quad(0), -1));
  EXPECT_EQ(gold.Count(0, LootStorageType::Default), Quad(70));
  EXPECT_EQ(recorder.spent, 1) << "refused and empty spends announce nothing";
  // A kind that is not unique has no id of its own.
  EXPECT_EQ(helper.Count(LootType::Trash, -1, LootStorageType::Default), Quad(0));
}

TEST_F(LootHelperTest, APriceIsCheckedWholeBeforeAnythingIsSpent) {
  // 3 + 3 of item 40 is more than its 5, though each pair alone would pass.
  const model::LootAmounts price{{0, 10}, {40, 3}, {40, 3}};
  EXPECT_FALSE(model::loot_helper::Enough(helper, price));
  EXPECT_FALSE(model::loot_helper::Spend(helper, price));
  EXPECT_EQ(gold.Count(0, LootStorageType::Default), Quad(100));
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(5));
  // 2 + 3 uses up exactly the 5 held, so a price equal to the balance passes, and gold falls from
  // 100 to 90.
  EXPECT_TRUE(model::loot_helper::Spend(helper, model::LootAmounts{{0, 10}, {40, 2}, {40, 3}}));
  EXPECT_EQ(gold.Count(0, LootStorageType::Default), Quad(90));
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(0));
  EXPECT_TRUE(model::loot_helper::Spend(helper, model::LootAmounts{}));
}

TEST_F(LootHelperTest, WholeMultiplesAndMoves) {
  // With 5 held and a unit of 2, two whole units fit: 4 are taken and 1 stays. The value returned
  // is 5, equal to the amount held beforehand, not the 4 taken.
  EXPECT_EQ(helper.SpendInteger(LootType::None, 2, 40), 5);
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(1));
  // The 1 left is less than a unit of 2, so nothing is spent.
  EXPECT_EQ(helper.SpendInteger(LootType::None, 2, 40), 0);
  // Passing true adds to the default storage, 1 + 4 = 5, which is why taking 6 then fails and
  // taking 5 empties it.
  EXPECT_TRUE(helper.MoveUnits(40, true, Quad(4)));
  EXPECT_FALSE(helper.MoveUnits(40, false, Quad(6)));
  EXPECT_TRUE(helper.MoveUnits(40, false, Quad(5)));
  EXPECT_EQ(items.Count(40, LootStorageType::Default), Quad(0));
  // The amount replaces the 100 gold held and is not added to it.
  helper.SetupGoldAfterAscend(Quad(7));
  EXPECT_EQ(gold.Count(0, LootStorageType::Default), Quad(7));
}

}  // namespace
}  // namespace orvik::core
