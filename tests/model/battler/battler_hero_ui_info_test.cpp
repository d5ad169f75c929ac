/*
 * Checks that hero info returns each base stat by its flag and that a copy shares the talents but
 * not the card data.
 */
#include "model/battler/battler_hero_ui_info.h"

#include <gtest/gtest.h>

namespace orvik::model {
namespace {

using battle_engine::StatType;

TEST(BattlerHeroUIInfo, GetReadsEachBaseStatByItsFlagAndNothingElse) {
  BattlerHeroUIInfo info;
  info.Atk = 1;
  info.Wisdom = 2;
  info.Agility = 3;
  info.Def = 4;
  info.Hp = 5;
  info.Power = 6;
  // Each field holds a different value from 1 to 6, so two fields mixed up in Get would show.
  // Flags that are not base stats give 0.
  const std::pair<StatType, std::int64_t> rows[] = {
      {StatType::ATK, 1},  {StatType::WIS, 2},       {StatType::AGI, 3},
      {StatType::DEF, 4},  {StatType::HP, 5},        {StatType::POW, 6},
      {StatType::Base, 0}, {StatType::ATK_BONUS, 0}, {StatType::None, 0}};
  for (const auto& [stat, value] : rows) EXPECT_EQ(info.Get(stat), value) << static_cast<int>(stat);
}

TEST(BattlerHeroUIInfo, CopyKeepsSharedPartsAndCopiesTheCard) {
  BattlerHeroUIInfo info;
  info.Talents = std::make_shared<BattlerHeroTalentsInfo>();
  info.Data.Runes = {3, 0};
  BattlerHeroUIInfo copy = info.Copy();
  // Writing 9 into the copy must leave the original's second rune at 0.
  copy.Data.Runes[1] = 9;
  EXPECT_EQ(copy.Talents, info.Talents);
  EXPECT_EQ(info.Data.Runes[1], 0);
}

}  // namespace
}  // namespace orvik::model
