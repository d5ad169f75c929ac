/*
 * Builds battle engine cards from a card's configuration and from the card data that wraps one,
 * then compares what comes out with the fields put in. The first test fills a configuration
 * directly, and the second reaches the same fields through BaseConfig while adding count, stars,
 * rarity and valor. Both set the fields first and call Make afterwards.
 */
#include "features/battler/infos/serializable_cards.h"

#include <gtest/gtest.h>

#include <limits>

#include "battle_engine/stats.h"

namespace orvik::features::battler {
namespace {

using battle_engine::CardType;
using battle_engine::StatType;

TEST(SerializableCardsTest, TheConfigCarriesEachStatUnderItsTypeAndIdOne) {
  // The six stats get six different values, so two stats mixed up in the mapping would fail the
  // loop below.
  CardConfigSerializable config;
  config._Hp = 5000;
  config._Attack = 7;
  config._Wisdom = 8;
  config._Agility = 9;
  config._Defence = 10;
  config._Power = 11;
  config._Klass = battle_engine::Klass::Ranger;
  config._Race = battle_engine::Race::Elf;
  const auto made = config.Make();
  EXPECT_EQ(made->ConfigId(), 1);
  const std::pair<StatType, std::int64_t> stats[] = {{StatType::ATK, 7},   {StatType::WIS, 8},
                                                     {StatType::AGI, 9},   {StatType::DEF, 10},
                                                     {StatType::HP, 5000}, {StatType::POW, 11}};
  for (const auto& [type, value] : stats) {
    EXPECT_EQ(config.GetStatByType(type), value) << generic::EnumName(type);
    EXPECT_EQ((*made)[type], value) << generic::EnumName(type);
  }
  EXPECT_EQ(config.GetStatByType(StatType::None), 0);
  EXPECT_EQ(made->StatusMask(), battle_engine::CardStatusMask::None);
  EXPECT_TRUE(made->Klass().Contains(battle_engine::Klass::Ranger));
  EXPECT_TRUE(made->Race().Contains(battle_engine::Race::Elf));
}

TEST(SerializableCardsTest, AStackingCardCountsOneHundredFiftyAndAMissingIdBecomesTheLargest) {
  CardDataSerializable unit;
  unit._Type = CardType::Unit;
  unit._Count = 3;
  unit._Stars = 2;
  unit._Rarity = 100;
  unit._Valor = 1;
  unit.BaseConfig._Hp = 40;
  const auto made = unit.Make(0);
  // The field said 3, so 150 comes from Make.
  EXPECT_EQ(made->Count(), 150);
  EXPECT_EQ(made->Id(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(made->Stars(), 2);
  EXPECT_EQ(made->Rarity(), 100);
  EXPECT_EQ(made->Valor(), 1);
  CardDataSerializable hero;
  // The same count of 3 with no type set must not come out as 150.
  hero._Count = 3;
  EXPECT_NE(hero.Make(42)->Count(), 150);
  EXPECT_EQ(hero.Make(42)->Id(), 42);
  // As data it stands for its configuration, whose id is always 1.
  EXPECT_EQ(unit.Id(), 1);
  EXPECT_EQ(unit.HpLimit(), 40);
  EXPECT_EQ(unit.BaseStats().size(), battle_engine::Stats::Base().size());
  // Comparing addresses shows that repeated calls return one shared object.
  EXPECT_EQ(&unit.BaseStats(), &unit.BaseStats());
}

}  // namespace
}  // namespace orvik::features::battler
