/*
 * Checks small entry types on their own, built by hand or parsed from literal cells, without a
 * configuration around them. The table entries take a row, its header and the declared columns,
 * and give back an empty result for a row they refuse. The others are filled directly and then
 * changed or copied, so the order of the calls inside a test matters.
 */
#include "config/heroes/battler_hero_entry.h"

#include <gtest/gtest.h>

#include "config/levels/daily_boss_entry.h"
#include "config/loot/recycle_entry.h"
#include "generic/json/json.h"

namespace orvik::config {
namespace {

TEST(BattlerHeroEntry, TakesOnlyBlankTextsAndClonesWithOrWithoutAbilities) {
  BattlerHeroEntry card(5, 100, "");
  card.NameID = "CARD_OWN";
  card.Abilities = {1, 2};
  card.Class = {3};
  HeroConfigEntry hero;
  hero.NameID = "HERO_NAME";
  hero.IconID = "hero_icon";
  hero.AnimatedAvatar = "hero_anim";
  card.Update(&hero);
  // A null hero is accepted and changes nothing. The cast fixes the pointer type, so the call
  // cannot become ambiguous between overloads.
  card.Update(static_cast<const HeroConfigEntry*>(nullptr));
  // Update fills only blank texts: the name was already set and stays, while the icon and the
  // avatar come from the hero.
  EXPECT_EQ(card.NameID, "CARD_OWN");
  EXPECT_EQ(card.Icon, "hero_icon");
  EXPECT_EQ(card.Avatar, "hero_anim");

  const BattlerHeroEntry bare = card.Clone(false);
  EXPECT_TRUE(bare.Abilities.empty());
  EXPECT_EQ(bare.Class, card.Class);
  EXPECT_EQ(bare.HitPoints, 100);
  EXPECT_EQ(card.Clone(true).Abilities, card.Abilities);
}

TEST(InfinityTotem, BonusGrowsWithTheFilledShare) {
  InfinityTotem totem = InfinityTotem::Parse(generic::ParseJson(R"({"hero_config_id":3,"progress":9})"));
  EXPECT_EQ(totem.HeroId, 3);
  EXPECT_EQ(totem.CurrentShardsCount, 9);
  totem.TotalShardsCount = 100;
  // The bonus is 10 raised to the full bonus times the filled share: 50 * 50 / 100 = 25, so 10^25.
  totem.SetShardsCount(50, 50);
  EXPECT_EQ(totem.CurBonus, generic::Quad::Pow(generic::Quad(10), 25.0, 3000));
  // The count is capped at the total, so 500 shards count as 100 and the share stops at 1.
  totem.SetShardsCount(500, 50);
  EXPECT_EQ(totem.CurrentShardsCount, 100);
  EXPECT_EQ(totem.CurBonus, generic::Quad::Pow(generic::Quad(10), 50.0, 3000));
  // An empty totem gives 0, not the 1 that 10^0 would give; a full bonus of 0 is treated the same
  // way below.
  totem.SetShardsCount(0, 50);
  EXPECT_EQ(totem.CurBonus, generic::Quad(0));
  totem.SetShardsCount(60, 0);
  EXPECT_EQ(totem.CurBonus, generic::Quad(0));
  // With no total there is nothing to divide by, and the totem counts as full: 10^2 = 100.
  totem.TotalShardsCount = 0;
  totem.SetShardsCount(0, 2);
  EXPECT_EQ(totem.CurBonus, generic::Quad(100));
}

TEST(RecycleEntry, PackCellsAndRowsThatAreRefused) {
  auto packs = RecycleEntry::ParsePacks("12:3, 14");
  ASSERT_TRUE(packs);
  ASSERT_EQ(packs->Count(), 2u);
  EXPECT_EQ((*packs)[0].LootFormat.ID, 12);
  EXPECT_EQ((*packs)[0].Value, 3);
  EXPECT_EQ((*packs)[1].Value, 1);
  // A count of 0 is allowed and a missing count means 1, but an id of 0 is refused. One bad item
  // refuses the whole cell.
  EXPECT_TRUE(RecycleEntry::ParsePacks("12:0"));
  for (const char* text : {"", "12,,14", "12,", "12:-1", "0:2", "12:1:2", "x", "12:10001"}) {
    EXPECT_FALSE(RecycleEntry::ParsePacks(text)) << text;
  }
  const ColumnRule declared[] = {{"level", {}}, {"packs", {}}, {"ishidden", {}}, {"isenabled", {}}};
  const std::vector<std::string> header = {"level", "packs", "ishidden", "isenabled"};
  EXPECT_EQ(RecycleEntry::ParseFromTable(CsvRow{"40", "12:3", "0", "1"}, header, declared)->Level, 40);
  // A refused packs cell refuses the whole row, even though its other cells can be read.
  EXPECT_FALSE(RecycleEntry::ParseFromTable(CsvRow{"40", "12,", "0", "1"}, header, declared));
}

TEST(SgamesCombinationEntry, ValidRowsOnly) {
  const ColumnRule declared[] = {{"id", {}}, {"symbols", {}}, {"reward", {}}};
  const std::vector<std::string> header = {"id", "symbols", "reward"};
  auto entry =
      SgamesCombinationEntry::ParseFromTable(CsvRow{"4", "Cherry : 3", "50"}, header, declared, false);
  ASSERT_TRUE(entry);
  // The symbol is trimmed and put in lower case, so "Cherry : 3" gives "cherry" and 3.
  EXPECT_EQ(entry->Symbol, "cherry");
  EXPECT_EQ(entry->Size, 3);
  EXPECT_FALSE(SgamesCombinationEntry::ParseFromTable(CsvRow{"4", "Cherry", "50"}, header, declared, true));
  EXPECT_FALSE(SgamesCombinationEntry::ParseFromTable(CsvRow{"4", "Cherry:3", "0"}, header, declared, false));
}

TEST(DailyBossEntry, CopiesAnotherBossUnderItsOwnIdAndHitPoints) {
  DailyBossEntry first;
  first.ID = 1, first.BossID = 7, first.IconID = "boss", first.BossArmor = 3, first.IsEnabled = true;
  const DailyBossEntry later(120, generic::Quad(5000), first);
  EXPECT_EQ(later.ID, 120);
  EXPECT_EQ(later.BossID, 7);
  EXPECT_EQ(later.BossHP, generic::Quad(5000));
  // The copy takes the boss data but not the enabled flag, which is true on the source.
  EXPECT_FALSE(later.IsEnabled);
  EXPECT_FALSE(later.IsHidden);
}

}  // namespace
}  // namespace orvik::config
