/*
 * Compares how the loot stores divide the loot types and treat storage kinds. The gold profile
 * holds a single amount under one id, the loot profile holds amounts by id, and the empty
 * aggregator accepts each type tried. Asked for a foreign storage, the gold profile answers as if
 * empty, while the loot profile throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "config/enumerations/enumerations.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"

namespace orvik::model {
namespace {

using config::LootType;
using generic::Quad;

TEST(LootAggregators, EachStoreTakesItsOwnKinds) {
  GoldProfile gold;
  LootProfile loot;
  EmptyAggregator empty;
  struct Row {
    LootType type;
    bool gold, loot;
  };
  // Cash and advertisements belong to neither profile, whereas None is accepted by the loot
  // profile.
  for (Row row : {Row{LootType::Gold, true, false}, Row{LootType::Cash, false, false},
                  Row{LootType::Advertisement, false, false}, Row{LootType::None, false, true},
                  Row{LootType::Bottle, false, true}}) {
    EXPECT_EQ(gold.Can(row.type), row.gold) << generic::EnumName(row.type);
    EXPECT_EQ(loot.Can(row.type), row.loot) << generic::EnumName(row.type);
    EXPECT_TRUE(empty.Can(row.type));
  }
}

TEST(LootAggregators, GoldIsHeldOnlyUnderItsIdInTheDefaultStore) {
  GoldProfile gold;
  EXPECT_FALSE(gold.Any(LootStorageType::Default));
  EXPECT_TRUE(gold.All(LootStorageType::Default).empty());
  gold.Restore(Quad(50), 3);
  EXPECT_EQ(gold.All(LootStorageType::Default), (std::map<std::int32_t, Quad>{{3, Quad(50)}}));
  EXPECT_TRUE(gold.All(LootStorageType::Pending).empty());
  EXPECT_TRUE(gold.Has(3, LootStorageType::Default));
  EXPECT_FALSE(gold.Has(3, LootStorageType::Pending));
  // Writing to another storage is ignored without an error, so the 50 stays.
  gold.Set(3, Quad(9), LootStorageType::Pending);
  EXPECT_EQ(gold.Gold(), Quad(50));
  // An amount of zero counts as not held, even under the known id.
  gold.Set(3, Quad(0));
  EXPECT_FALSE(gold.Any(LootStorageType::Default));
  EXPECT_FALSE(gold.Has(3, LootStorageType::Default));
}

TEST(LootAggregators, TheLootProfileRefusesAnotherStore) {
  LootProfile loot;
  loot.Set(4, Quad(2));
  EXPECT_EQ(loot.All(LootStorageType::Default), (std::map<std::int32_t, Quad>{{4, Quad(2)}}));
  EXPECT_THROW(loot.Count(4, LootStorageType::Pending), std::invalid_argument);
  EXPECT_THROW(loot.Set(4, Quad(1), LootStorageType::Undefined), std::invalid_argument);
  // The refused calls must throw before changing anything, so the count is still 2.
  EXPECT_EQ(loot.Count(4), Quad(2));
  loot.Restore(true);
  EXPECT_TRUE(loot.HasPendingLoot());
}

}  // namespace
}  // namespace orvik::model
