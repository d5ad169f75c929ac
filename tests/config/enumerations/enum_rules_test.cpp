/*
 * Pins the conversions between configuration enumerations and their texts, numbers and sets. The
 * cases cluster where a result changes: the edges of the loot chance bands, the sign and blank
 * handling of formatted texts, and values that fall back to a default. Each call is static, so the
 * tests share no state and can run in any order.
 */
#include "config/enumerations/enum_rules.h"

#include <gtest/gtest.h>

namespace orvik::config {
namespace {

TEST(EnumRules, LootChanceOfAProbability) {
  // The upper edge of a band belongs to it: 0.05 is still Extremely and 0.1 still Rare, while
  // 0.1001 is already Common. Only the full 1 is Guaranteed, and a negative value lands in the
  // lowest band.
  const std::pair<float, LootPackChance> cases[] = {
      {0, LootPackChance::Extremely},  {0.05f, LootPackChance::Extremely}, {0.06f, LootPackChance::Rare},
      {0.1f, LootPackChance::Rare},    {0.1001f, LootPackChance::Common},  {0.999f, LootPackChance::Common},
      {1, LootPackChance::Guaranteed}, {-3, LootPackChance::Extremely}};
  for (const auto& [probability, chance] : cases) {
    EXPECT_EQ(LootPackTypeExtensions::ToChance(probability), chance) << probability;
  }
  // Going back from a chance gives one representative value, for Rare the middle of its band:
  // (0.05 + 0.1) / 2 = 0.075.
  EXPECT_FLOAT_EQ(LootPackTypeExtensions::ToFloat(LootPackChance::Rare), 0.075f);
}

TEST(EnumRules, ResolveFindsWeightsInsideTheirBands) {
  // The outputs start at 1 so that the zero sum below shows that a refused call overwrites them.
  float e = 1, r = 1, c = 1;
  EXPECT_FALSE(LootPackTypeExtensions::Resolve(0, 0, 0, e, r, c));
  EXPECT_EQ(e + r + c, 0);
  // With only two commons asked for, 2 * 0.5 makes up 1. The two unused weights are still filled,
  // with values inside their own bands.
  ASSERT_TRUE(LootPackTypeExtensions::Resolve(0, 0, 2, e, r, c));
  EXPECT_NEAR(c, 0.5f, 0.000005f);
  EXPECT_FLOAT_EQ(e, 0.02f);
  EXPECT_FLOAT_EQ(r, 0.062f);
}

TEST(EnumRules, TextForms) {
  EXPECT_EQ(QuestParsers::ParseType("killmonsters"), QuestType::KillMonsters);
  EXPECT_EQ(QuestParsers::ParseType("3"), static_cast<QuestType>(3));
  EXPECT_EQ(QuestParsers::ParseType("Kill"), QuestType::Undefined);
  EXPECT_EQ(QuestParsers::ParseGroup("4"), QuestGroup::Newbie);
  EXPECT_EQ(QuestParsers::ParseGroup("9"), QuestGroup::Special);
  EXPECT_EQ(QuestParsers::ParseGroup("2.0"), QuestGroup::Special);
  EXPECT_EQ(TitleEnumerations::MakePercentParam("15"), "+15%");
  // A negative number keeps its own sign and gets no plus; a blank becomes a bare 0 without a
  // percent sign.
  EXPECT_EQ(TitleEnumerations::MakePercentParam("-5"), "-5%");
  EXPECT_EQ(TitleEnumerations::MakePercentParam(""), "0");
  EXPECT_EQ(BadgeExtensions::BadgeText(BadgeType::Bottles, "20"), "+20");
  EXPECT_EQ(BadgeExtensions::BadgeText(BadgeType::Limited, "20"), "");
  EXPECT_EQ(BadgeExtensions::BadgeIcon(BadgeType::String), std::nullopt);
  EXPECT_EQ(RealmEntityTypeExtensions::Parse("RoyalHunt::Lair"), RealmEntityType::Lair);
  EXPECT_EQ(RealmEntityTypeExtensions::Parse("royalhunt"), RealmEntityType::Undefined);
  EXPECT_EQ(RateGameConst::ToConst(RateGameLocation::AfterLvl50), "l50");
}

TEST(EnumRules, Classifications) {
  EXPECT_TRUE(BankItemTypeExtensions::IsDefined(static_cast<BankItemType>(1)));
  EXPECT_FALSE(BankItemTypeExtensions::IsDefined(BankItemType::SpecialOffer));
  EXPECT_EQ(AchievementTypeExtensions::ToType(2305), AchievementType::HeroStars);
  EXPECT_EQ(TagExtensions::GetTags(TagScope::BattlerAbils).size(), 7u);
  // A scope with no tags of its own gives a list holding None, not an empty list.
  EXPECT_EQ(TagExtensions::GetTags(static_cast<TagScope>(0)), std::vector<LocaleTag>{LocaleTag::None});
  EXPECT_TRUE(LootExtensions::IsUnique(LootType::Doubloon));
  EXPECT_FALSE(LootExtensions::IsUnique(LootType::RoyalHuntBossSummon));
  EXPECT_FALSE(LootExtensions::IsUnique(LootType::Artifact));
  EXPECT_TRUE(LootExtensions::IsCurrency(LootType::InappTicket));
}

}  // namespace
}  // namespace orvik::config
