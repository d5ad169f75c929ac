/*
 * Checks BattlerClickerUIFormer, which turns battler cards into what the screens show: scaled
 * stats, titles, ability and passive lines, alliances, runes and the order of a party. The fixture
 * builds a BattlerWorld from small card and ability tables, points the former at its parts and
 * then calls OnInjected. Localized texts come back as their key in brackets with the arguments
 * after it, so an expected string tells both which text was chosen and what was put into it. A
 * derived fixture changes only the settings, to reach features that are off by default.
 */
#include "features/battler/infos/battler_clicker_ui_former.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/battler_world.h"

namespace orvik::features::battler {
namespace {

using battle_engine::CardType;
using battle_engine::StatType;
using model::BattlerCardData;
using testing::BattlerWorld;

// Card 1: an elf warrior hero (three ability lists, one of each kind); 2: a human ranger unit;
// 3: a unit without loot; 4: a dwarf, immune to every hex; 5: an insect warrior, immune to four.
constexpr std::string_view kCards =
    "1;;;;hero;3001;100;10;50;1,3;2;3;1000;100;50;20;30;100;0;1;CARD_1;0;\n"
    "2;;;;unit;3002;0;30;20;;;;10;1;1;1;7;10;0;1;CARD_2;0;\n"
    "3;;;;unit;;0;30;20;;;;10;1;1;1;7;10;0;1;CARD_3;0;\n"
    "4;;;;hero;3004;0;30;60;;;;10;1;1;1;1;10;0;1;CARD_4;0;\n"
    "5;;;;hero;3005;0;10;70;4;;;10;1;1;1;30;10;0;1;CARD_5;0;\n";
constexpr std::string_view kAbilities =
    "1;A1;A1_D;a1;AtkBonus;Active;0.125;;;0.3;;;1;;\n"
    "2;A2;A2_D;a2;BuffAllStats;Reactive;0.135;;;0.85;;;1;Elf,Human;\n"
    "3;A3;A3_D;a3;General;Opening;1;;;;;;1;;Warrior\n"
    "4;A4;A4_D;a4;AtkBonus;Effect;0.5;;;;;;1;;\n";

class FormerTest : public ::testing::Test {
 protected:
  // The default constants hold the header line alone, so the tests run on the config's own
  // defaults unless a derived fixture passes rows.
  explicit FormerTest(std::string_view constants = "key;value\n") : world(kCards, kAbilities, constants) {
    former.HeroesProfile = &world.heroes;
    former.BattlerBonusesConfig = &world.bonusesConfig;
    former.HeroesConfig = &world.heroesConfig;
    former.BattlerConfig = &world.battlerConfig;
    former.BattlerUIConfig = &world.uiConfig;
    former.GlobalConfig = &world.globalConfig;
    former.TalentsConfig = &world.talentsConfig;
    former.LootDescriber = &world.loot;
    former.Localization = &world.texts;
    former.RealmsController = &world.realms;
    former.HeroesEliteHelper = &world.elites;
    former.HeroFrameRegistry = &world.frames;
    // Comes after the pointers are set, so that whatever it prepares can already reach them.
    former.OnInjected();
  }

  // Declared before the former, which holds pointers into it, so that it is built first and
  // destroyed last.
  BattlerWorld world;
  BattlerClickerUIFormer former;
};

TEST_F(FormerTest, PowerScalesByRarityStarsGildAndValor) {
  // 100 x 3 x 1.5 x 1.2 x 1.4 = 756.
  EXPECT_EQ(former.GetPower(1, 100, 200, 2, 2, 1), 756);
  // Rarity and stars without rows of their own take row 0; valor 5 doubles.
  EXPECT_EQ(former.GetPower(1, 7, 0, 9, 0, 1), 100);
  // Valor adds a fifth per point: 2 gave the factor 1.4 above, and 5 gives 1 + 5 x 0.2 = 2.
  EXPECT_EQ(former.GetPower(1, 0, 0, 0, 5, 1), 200);
  // The last argument is the number of cards and multiplies the result, so four cards of 100 make
  // 400. An unknown card gives 0 instead of failing.
  EXPECT_EQ(former.GetPower(1, 0, 0, 0, 0, 4), 400);
  EXPECT_EQ(former.GetPower(99, 100, 0, 0, 0, 1), 0);
  EXPECT_EQ(former.GetHeroAgi(2, 0, 0, 0, 0, 80), 560);
  // The same product as the first case, but with the base and the factors for rarity and stars
  // handed in instead of looked up by card.
  EXPECT_EQ(former.GetStatValue(100, 3, 1.5, 200, 2, 1), 756);
}

TEST_F(FormerTest, AStatPastTheRangeSaturatesToTheLargest) {
  // Converting a double beyond the range of the integer type is undefined in C++, so the product
  // has to be clamped before the cast. Infinity and three times the largest integer both reach
  // that limit.
  EXPECT_EQ(former.GetStatValue(1, 1, std::numeric_limits<double>::infinity(), 0, 0, 1),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(former.GetStatValue(std::numeric_limits<std::int64_t>::max(), 3, 1, 0, 0, 1),
            std::numeric_limits<std::int64_t>::max());
}

TEST_F(FormerTest, InfoOfACardRecordCarriesItsStatsNamesAndData) {
  // The description is taken from the loot with the card's loot id, 3001, so the loot has to know
  // it for "Desc 3001" to appear.
  world.loot.known = {3001};
  BattlerCardData card;
  card.Id = 1;
  card.Rarity = 100;
  card.Stars = 2;
  card.Valor = 3;
  card.Runes = {0, 0};
  std::optional<model::BattlerHeroUIInfo> info = former.GetInfo(card, std::string("camp-7"), 1, false);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->Id, 1);
  EXPECT_EQ(info->Type, CardType::Hero);
  EXPECT_EQ(info->Class, "[BB_CLASS_WARRIOR]");
  EXPECT_EQ(info->Race, "[BB_RACE_ELF]");
  // 1000 x 3 x 1.5 x 1.6.
  EXPECT_EQ(info->Hp, 7200);
  // The factor 3 x 1.5 x 1.6 = 7.2 applies to all stats alike: an attack of 100 becomes 720 and an
  // agility of 30 becomes 216.
  EXPECT_EQ(info->Atk, 720);
  EXPECT_EQ(info->Get(StatType::AGI), 216);
  EXPECT_EQ(info->Stat, std::vector<StatType>{StatType::ATK});
  EXPECT_EQ(info->Descr, "Desc 3001");
  EXPECT_EQ(info->Data.Valor, 3);
  EXPECT_EQ(info->ShareId, "camp-7");
  // Blessing lines are switched off by default.
  EXPECT_FALSE(info->BlessingDescription);
  // A card that the config does not know gives an empty optional, so callers have to test the
  // result before they read it.
  EXPECT_FALSE(former.GetInfo(BattlerCardData{.Id = 99}, std::nullopt, 1, false));
}

TEST_F(FormerTest, AbilitiesListBaseThenBattlerThenSiegeAndBaseOnlyDropsTheGeneralKind) {
  const auto types = [](const model::BattlerHeroUIInfo& info) {
    std::vector<std::int32_t> out;
    for (const auto& ability : info.Abilities) out.push_back(ability.Type);
    return out;
  };
  // Card 1 lists abilities 1 and 3, then 2, then 3 again. Ability 3 is the General one and shows
  // as -903 in both places, so a repeat across the lists is kept.
  EXPECT_EQ(types(*former.GetInfo(1, nullptr, false, 1)), (std::vector<std::int32_t>{103, -903, 201, -903}));
  // With the flag set only the first list is left, and its General entry goes as well, which
  // leaves ability 1.
  EXPECT_EQ(types(*former.GetInfo(1, nullptr, true, 1)), std::vector<std::int32_t>{103});
}

TEST_F(FormerTest, AbilityInfoCarriesConditionsActivationAndChanceRoundedHalfToEven) {
  const model::BattlerHeroAbilityInfo attack = former.GetAbilityInfo(1);
  // 0.125 is 12.5 percent and rounds down to the even 12, while the 0.135 of ability 2 is 13.5 and
  // rounds up to the even 14. Plain rounding would turn the first into 13.
  EXPECT_EQ(attack.Chance, 12);
  EXPECT_EQ(attack.ActivationDescr, "[BB_ACTIVATION_ACTIVE]");
  EXPECT_EQ(attack.Icon, "a1");
  EXPECT_EQ(attack.Descr, "[A1_D]");

  const model::BattlerHeroAbilityInfo buff = former.GetAbilityInfo(2);
  EXPECT_EQ(buff.Chance, 14);
  EXPECT_EQ(buff.ActivationDescr, "[BB_ACTIVATION_REACTIVE]");
  // Conditions follow the description on a line of their own. Two races take the text for several,
  // joined by a comma; the single class of ability 3 takes the text for one.
  EXPECT_EQ(buff.Descr, "[A2_D]\n[BB_ABILITY_COND_RACE_N]([BB_RACE_ELF], [BB_RACE_HUMAN])");

  const model::BattlerHeroAbilityInfo reflect = former.GetAbilityInfo(3);
  EXPECT_EQ(reflect.ActivationDescr, "[BB_ACTIVATION_SPECIAL]");
  EXPECT_EQ(reflect.Descr, "[A3_D]\n[BB_ABILITY_COND_CLASS]([BB_CLASS_WARRIOR])");
  // A trigger without an activation text shows none.
  EXPECT_EQ(former.GetAbilityInfo(4).ActivationDescr, "");
}

TEST_F(FormerTest, PassiveLinesFollowTheTraitsOfClassAndRace) {
  // A warrior is strong; rangers are hasty; a human hunts elves and the undead.
  EXPECT_EQ(former.GetInfo(1, nullptr, false, 1)->ExtraDescriptions,
            std::vector<std::string>{"[BB_PASSIVE_STRONG]"});
  EXPECT_EQ(
      former.GetInfo(2, nullptr, false, 1)->ExtraDescriptions,
      (std::vector<std::string>{"[BB_PASSIVE_FASTY]",
                                "[BB_PASSIVE_HUNTER]([BB_PASSIVE_HUNTER_UNDEAD], [BB_PASSIVE_HUNTER_ELF])"}));
  // Immunity to every hex is told in one line. Card 5 lacks that completeness, so its four
  // immunities are listed one by one after the class trait.
  EXPECT_EQ(former.GetInfo(4, nullptr, false, 1)->ExtraDescriptions,
            (std::vector<std::string>{"[BB_PASSIVE_HEXPROOF]", "[BB_PASSIVE_FASTY]"}));
  EXPECT_EQ(former.GetInfo(5, nullptr, false, 1)->ExtraDescriptions,
            (std::vector<std::string>{"[BB_PASSIVE_STRONG]", "[BB_PASSIVE_DEVOUR_IM]", "[BB_PASSIVE_BURN_IM]",
                                      "[BB_PASSIVE_CORRUPTION_IM]", "[BB_PASSIVE_DECAY_IM]"}));
}

TEST_F(FormerTest, EliteLinesShowOnlyWithEveryAbility) {
  // The helper's answer adds two lines after the warrior's own trait. Asked for base abilities
  // only, the same card shows the trait and neither of them.
  world.elites.answer = {config::BossSiegeEliteLevel::Average, config::BossSiegeEliteLevel::Low};
  EXPECT_EQ(former.GetInfo(1, nullptr, false, 1)->ExtraDescriptions,
            (std::vector<std::string>{"[BB_PASSIVE_STRONG]", "[BB_PASSIVE_ELITE_AVERAGE]",
                                      "[BB_PASSIVE_GOD_HUNT_ELITE]"}));
  EXPECT_EQ(former.GetInfo(1, nullptr, true, 1)->ExtraDescriptions,
            std::vector<std::string>{"[BB_PASSIVE_STRONG]"});
}

TEST_F(FormerTest, AWarriorBelongsToTheWarriorsAlliance) {
  const auto bonuses = former.GetInfo(1, nullptr, false, 1)->Bonuses;
  ASSERT_EQ(bonuses.size(), 1u);
  EXPECT_EQ(bonuses[0].Group, 7);
  EXPECT_EQ(bonuses[0].Icon, "bonus_warrior");
  EXPECT_EQ(bonuses[0].Title, "[ALLIANCE_NAME_7]");
  EXPECT_EQ(bonuses[0].Descr, "[ALLIANCE_HERO_INFO]([ALLIANCE_NAME_7])");
  // The alliance's two levels are entries of one bonus, so the group is listed once and not once
  // per level.
  EXPECT_EQ(bonuses[0].Entries.size(), 2u);
  // A card outside the alliance has an empty list, so the screens can loop over it without a
  // check.
  EXPECT_TRUE(former.GetInfo(2, nullptr, false, 1)->Bonuses.empty());
}

TEST_F(FormerTest, RunesKeepEmptySlotsAndDisableARepeatedRuneOnlyWhenTheSettingSaysSo) {
  world.loot.known = {2201, 2202};
  // Slot 1 is empty and slot 3 holds a rune that the loot does not know; both become null. The
  // list still has four places, so an index keeps meaning the same slot.
  BattlerCardData card{.Id = 1, .Runes = {2201, 0, 2201, 9999}};
  auto runes = former.GetInfo(card, std::nullopt, 1, false)->Runes;
  ASSERT_EQ(runes.LootDatas.size(), 4u);
  EXPECT_TRUE(runes.Any);
  EXPECT_FALSE(runes.ShouldShow);
  EXPECT_TRUE(runes.LootDatas[0]->Enabled);
  EXPECT_EQ(runes.LootDatas[1], nullptr);
  EXPECT_TRUE(runes.LootDatas[2]->Enabled);
  EXPECT_EQ(runes.LootDatas[3], nullptr);

  // Only the battler config is replaced, so any difference in the result comes from the setting;
  // cards, loot and texts are still the fixture's.
  BattlerWorld strict(kCards, kAbilities, "key;value\nallow_same_runes;0\n");
  former.BattlerConfig = &strict.battlerConfig;
  runes = former.GetInfo(card, std::nullopt, 1, false)->Runes;
  EXPECT_TRUE(runes.LootDatas[0]->Enabled);
  // The first of two equal runes stays enabled, and only the repeat in slot 2 is turned off.
  EXPECT_FALSE(runes.LootDatas[2]->Enabled);
  // Having runes is not enough to show them: with valor 0 the flag was false although Any was
  // true, and the first point of valor turns it on.
  card.Valor = 1;
  EXPECT_TRUE(former.GetInfo(card, std::nullopt, 1, false)->Runes.ShouldShow);
}

TEST_F(FormerTest, TitlesAddAHerosValorInRomanNumerals) {
  EXPECT_EQ(former.GetCardTitle(1, 3), "[CARD_1] (III)");
  EXPECT_EQ(former.GetCardTitle(1, 0), "[CARD_1]");
  // Card 2 is a unit, so its title leaves the valor out even when one is passed. Unknown and null
  // cards below give an empty title.
  EXPECT_EQ(former.GetCardTitle(2, 3), "[CARD_2]");
  EXPECT_EQ(former.GetCardTitle(99, 3), "");
  EXPECT_EQ(former.GetCardTitle(nullptr), "");
}

TEST_F(FormerTest, CardsAreUsableWithLootAndHeroesOnlyWhenTheirHeroWorks) {
  EXPECT_TRUE(former.IsCardEnabled(2));
  // Card 3 has no loot id, which is what sets it apart from card 2. The ids 0 and 99 and the null
  // are simply no cards.
  EXPECT_FALSE(former.IsCardEnabled(3));
  EXPECT_FALSE(former.IsCardEnabled(0));
  EXPECT_FALSE(former.IsCardEnabled(99));
  EXPECT_FALSE(former.IsCardEnabled(nullptr));
  // No clicker hero is linked to card 1 here.
  EXPECT_FALSE(former.IsCardEnabled(1));

  world.Own(11);
  // A hero who is away mining still counts as enabled; of the three states here only Inactive does
  // not.
  world.Own(12, model::HeroState::Mining);
  world.Own(13, model::HeroState::Inactive);
  EXPECT_TRUE(former.IsClickerHeroEnabled(11));
  EXPECT_TRUE(former.IsClickerHeroEnabled(12));
  EXPECT_FALSE(former.IsClickerHeroEnabled(13));
}

TEST_F(FormerTest, PartyOrderIsByScaledAgilityTimesCountWithSlotsKept) {
  // Positions are the index plus the offset 4. The empty first slot gets no entry but still uses
  // up position 4, so card 1 stands at 5. Cards 1 and 5 tie at 30 and keep the order of their
  // slots, 5 before 7.
  std::vector<std::optional<BattlerCardData>> party = {std::nullopt, BattlerCardData{.Id = 1},
                                                       BattlerCardData{.Id = 2, .Count = 5},
                                                       BattlerCardData{.Id = 5}, BattlerCardData{.Id = 2}};
  // Agility: card 1 30, five of card 2 35, card 5 30, one card 2 7.
  EXPECT_EQ(former.GetPartyOrders(party, 4),
            (std::vector<std::pair<std::int32_t, std::int64_t>>{{6, 35}, {5, 30}, {7, 30}, {8, 7}}));
  EXPECT_TRUE(former.GetPartyOrders({}, 0).empty());
}

TEST_F(FormerTest, TheSelectionPanelListsTheChosenCardsAndLeavesEmptyChoicesEmpty) {
  // The id 0 means that nothing is chosen for a place: it stays as an empty entry, so the choice
  // of card 2 keeps its index 1.
  const model::BattlerCardsPanelData panel = former.InitBattlerCardsData("Pick", {0, 2});
  EXPECT_EQ(panel.Title, "Pick");
  EXPECT_TRUE(panel.Cards.empty());
  ASSERT_EQ(panel.Selected.size(), 2u);
  EXPECT_FALSE(panel.Selected[0]);
  ASSERT_TRUE(panel.Selected[1]);
  EXPECT_TRUE(panel.Selected[1]->Enabled);
  EXPECT_EQ(panel.Selected[1]->Entry->ID, 2);
  EXPECT_EQ(panel.Selected[1]->Info->Id, 2);
  EXPECT_EQ(panel.Selected[1]->Frame->FrameSpriteName, world.frames.GetDefaultData().FrameSpriteName);
}

class FormerWithFeaturesTest : public FormerTest {
 protected:
  // The settings are named for what they disable, so a 0 turns the feature on.
  FormerWithFeaturesTest() : FormerTest("key;value\ncaps_disabled;0\ntalents_disabled;0\n") {}
};

TEST_F(FormerWithFeaturesTest, AHeroWithACapShowsItsBlessingAndAUnitNever) {
  BattlerCardData card{.Id = 1, .Cap = 2};
  std::optional<std::string> line = former.GetInfo(card, std::nullopt, 1, false)->BlessingDescription;
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->starts_with("[HERO_EXPANDED_BLESSING_COUNT]"));
  // Only the card's own cap before the slash is checked, so the test does not depend on the
  // maximum after it.
  EXPECT_NE(line->find(" 2/"), std::string::npos);
  EXPECT_FALSE(
      former.GetInfo(BattlerCardData{.Id = 2, .Cap = 2}, std::nullopt, 1, false)->BlessingDescription);
  // Talents are switched on in this fixture, yet a card without talents of its own gets no talent
  // data.
  EXPECT_FALSE(former.GetInfo(BattlerCardData{.Id = 1}, std::nullopt, 1, false)->Talents);
}

}  // namespace
}  // namespace orvik::features::battler
