/*
 * Loads the battler's settings, cards, abilities, runes, leagues, chests and weekly rewards from
 * small tables and checks defaults, lookups, failures and the pauses of a long load. Tables()
 * supplies fixed text for all but the constants, cards and rune checks, so expected ids in the
 * tests come from the constants at the top. The BattlerLinksTest fixture adds hero and loot
 * configs, which must be loaded and attached before the battler's pass for cards to be linked and
 * their texts filled in.
 */
#include "config/battler/battler_config.h"

#include <gtest/gtest.h>

#include <tuple>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "generic/routines/routine.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kCardsHeader =
    "id;iconid;animatedavatar;customframe;cardtype;lootid;initialrarity;classid;raceid;commonabilities;"
    "battlerabilities;bosssiegeabilities;hp;atk;def;wis;agi;power;ishidden;isenabled;nameid;initialblessing;"
    "talents\n";
// Ability 2 names an effect that does not exist, but its row is disabled and the passes below
// succeed with it.
constexpr std::string_view kAbilities =
    "id;nameid;descrid;iconid;effecttype;type;proc;source;param1;param2;param3;param4;isenabled;races;"
    "classes\n"
    "1;A1;A1_D;a1;AtkBonus;Active;0.5;;10;;;;1;Elf;Warrior\n"
    "2;A2;A2_D;a2;NoSuchEffect;reactive;1;;;;;;0;;\n";
// Rune 1 has an empty item in its first ability list and ability 2 in two columns, to show what
// the joined list keeps. Rune 2 is hidden and disabled.
constexpr std::string_view kRunes =
    "id;lootid;commonabilities;battlerabilities;bosssiegeabilities;pulloutcost;pulloutchance;ishidden;"
    "isenabled\n"
    "1;501;1,,2;2;3;30;0.5;0;1\n"
    "2;502;;;;0;1;1;0\n";
constexpr std::string_view kLeagues =
    "id;nameid;descrid;iconid;players;tonext;toprevious;nextleague;previousleague;safepoints;currencyicon;"
    "currencyinfo;chestperwin;ishidden;isenabled\n"
    "10;L10;L10_D;l10;100;10;0;20;0;0;;CUR; 5 , 6 ,7 ;0;1\n"
    "20;L20;L20_D;l20;100;8;5;0;10;150;;CUR;8;0;1\n";
// The ids are out of numeric order so that the tests can tell file order from sorted order.
constexpr std::string_view kRewards =
    "id;place;loot;ishidden;isenabled\n"
    "7;1;L:1:100;0;1\n"
    "3;2-5;L:1:50;0;1\n"
    "4;6-10;L:1:10;0;1\n";
// The columns 10 to 50 are headed by league ids and hold lists of reward ids. The cell for 30 is
// blank, and reward 9 under 40 is not in the rewards table.
constexpr std::string_view kWeeks =
    "id;week;10;20;30;40;50;ishidden;isenabled\n"
    "100;1;3, 4;3, 4;;9;7, 3;0;1\n";
constexpr std::string_view kChests = "id;packs;iconid\n1;L:1:5;chest\n";

std::string Card(int id, std::string_view type, int lootId, std::string_view name = "",
                 std::string_view icon = "") {
  // A loot id of 0 is written as a blank cell. The class, race, common ability and stats are the
  // same for each card, so tests vary just the id, type, loot id, name and icon.
  return std::to_string(id) + ";" + std::string(icon) + ";;;" + std::string(type) + ";" +
         (lootId == 0 ? std::string() : std::to_string(lootId)) + ";1;10;20;1;;;100;1;2;3;4;5;0;1;" +
         std::string(name) + ";0;\n";
}

// Cards come as rows without a header, whereas the constants and rune checks are whole tables. By
// default the rune checks hold a header alone, so no rune asks for confirmation.
FixtureTables Tables(std::string_view constants, const std::string& cards,
                     std::string_view runeChecks = "loot;name\n") {
  FixtureTables tables;
  tables.Add(tables::ConstantsConfigTable, constants)
      .Add(tables::BattlerHeroesConfigTable, std::string(kCardsHeader) + cards)
      .Add(tables::BattlerHeroAbilsConfigTable, kAbilities)
      .Add(tables::BattlerLeaguesConfigTable, kLeagues)
      .Add(tables::BattlerRunesConfigTable, kRunes)
      .Add(tables::RunesConfirmationConfigTable, runeChecks)
      .Add(tables::BattlerChestsConfigTable, kChests)
      .Add(tables::BattlerPlaceRewardsConfigTable, kRewards)
      .Add(tables::BattlerWeeksConfigTable, kWeeks);
  return tables;
}

std::vector<int32_t> Ids(const std::vector<std::shared_ptr<const WeeklyRatingPlaceRewardEntry>>& rewards) {
  std::vector<int32_t> ids;
  for (const auto& reward : rewards) ids.push_back(reward->ID);
  return ids;
}

TEST(BattlerConfig, SettingsTakeTheirDefaultsAndOnlyOneAllowsTheSameRune) {
  BattlerConfig plain;
  // The table has to be there, but it holds just an unrelated key, so each setting falls back to
  // its default.
  testing::ConfigurePass(plain, Tables("key;value\nother;1\n", ""));
  EXPECT_EQ(plain.PartiesCount(), 6);
  EXPECT_EQ(plain.PartyHeroesCount(), 4);
  EXPECT_EQ(plain.NeededReachedLevel(), 400);
  EXPECT_EQ(plain.UnitsLimit(), 150);
  EXPECT_EQ(plain.ArmiesMinimum(), 50);
  EXPECT_EQ(plain.RoundsLimit(), 0);
  EXPECT_TRUE(plain.AllowSameRunes());
  EXPECT_EQ(plain.GunsLimit(), 10);
  EXPECT_EQ(plain.RuneRarityId(), 350);

  BattlerConfig set;
  testing::ConfigurePass(set,
                         Tables("key;value\nbattler_parties;3\nbattler_party_size;5\nbattler_level_threshold;"
                                "20\nbattler_units_limit;90\nentity_battle_rounds;8\nallow_same_runes;2\n"
                                "battler_units_min;7\n",
                                ""));
  EXPECT_EQ(set.PartiesCount(), 3);
  EXPECT_EQ(set.PartyHeroesCount(), 5);
  EXPECT_EQ(set.NeededReachedLevel(), 20);
  EXPECT_EQ(set.UnitsLimit(), 90);
  EXPECT_EQ(set.RoundsLimit(), 8);
  // The value in the table is 2, which is not read as true; the setting is on by default, so a
  // value that was ignored would show as true here.
  EXPECT_FALSE(set.AllowSameRunes());
  EXPECT_EQ(set.ArmiesMinimum(), 7);

  BattlerConfig broken;
  // A missing setting takes its default, but one that is present and not a number fails the pass.
  EXPECT_ANY_THROW(testing::ConfigurePass(broken, Tables("key;value\nbattler_parties;many\n", "")));
}

TEST(BattlerConfig, CardsAbilitiesRunesLeaguesAndChestsAreLookedUp) {
  BattlerConfig config;
  // Cards 1 and 2 share loot id 900 to show which one the loot lookup gives. The rune checks hold
  // a full row for 502, a one-cell row for 501 and a row for 999, which belongs to no rune and
  // does no harm.
  testing::ConfigurePass(config,
                         Tables("key;value\n", Card(1, "hero", 900) + Card(2, "", 900) + Card(3, "Unit", 0),
                                "loot;name\n502;x\n501\n999;y\n"));
  ASSERT_EQ(config.GetAllHeroes().size(), 3U);
  EXPECT_EQ(config.GetHeroEntry(1)->Type, battle_engine::CardType::Hero);
  // A blank type is accepted as Undefined, while an unknown word such as "wizard" fails the pass
  // in a later test. Case does not matter: "Unit" and "unit" both load.
  EXPECT_EQ(config.GetHeroEntry(2)->Type, battle_engine::CardType::Undefined);
  EXPECT_EQ(config.TryHeroEntry(3)->Type, battle_engine::CardType::Unit);
  EXPECT_EQ(config.GetHeroEntry(3)->LootID, 0);
  EXPECT_EQ(config.FindByLootId(900)->ID, 2) << "a later card of the same loot id replaces the earlier";
  EXPECT_EQ(config.GetHeroEntry(4), nullptr);

  ASSERT_NE(config.GetAbilityEntry(1), nullptr);
  EXPECT_EQ(config.GetAbilityEntry(1)->Trigger, battle_engine::AbilityTrigger::Active);
  EXPECT_EQ(config.GetAbilityEntry(1)->Classes, (std::vector<int32_t>{10}));
  EXPECT_EQ(config.GetAbilityEntry(2), nullptr) << "a disabled ability is not kept";

  const auto rune = config.GetRuneEntryByLoot(501);
  ASSERT_NE(rune, nullptr);
  // The pointers are compared, so both lookups must give the very same entry and not equal copies.
  EXPECT_EQ(config.GetRuneEntry(1), rune);
  // The three ability columns are joined in order: "1,,2" gives 1 and 2, then come 2 and 3. The
  // empty item is dropped and the repeated 2 stays.
  EXPECT_EQ(rune->AbilityIds, (std::vector<int32_t>{1, 2, 2, 3}));
  EXPECT_FALSE(rune->PullConfirmation) << "a rune-check row of one cell is passed over";
  // Rune 2 is disabled in the table and is still found, unlike a disabled ability.
  EXPECT_TRUE(config.GetRuneEntryByLoot(502)->PullConfirmation);
  EXPECT_EQ(config.GetRuneEntryByLoot(1), nullptr) << "runes are found by their item, not their id";

  // The cell is " 5 , 6 ,7 ", so blanks around the numbers must be trimmed.
  EXPECT_EQ(config.GetLeagueEntry(10)->ChestPerWin, (std::vector<int32_t>{5, 6, 7}));
  EXPECT_EQ(config.GetLeagueEntry(10)->ShortNameID(), "L10_SHORT");
  ASSERT_EQ(config.GetAllLeagues().size(), 2U);
  EXPECT_EQ(config.GetAllLeagues()[1]->ID, 20);
  const auto silver = config.GetLeagueEntry(20);
  EXPECT_EQ(std::tuple(silver->ToNext, silver->ToPrevious, silver->NextLeague, silver->PreviousLeague,
                       silver->SafePoints),
            std::tuple(8, 5, 0, 10, 150));
  EXPECT_EQ(config.GetChest(1)->IconID, "chest");
  EXPECT_EQ(config.GetChest(1)->PackFormats().SimpleId(), 1);
}

TEST(BattlerConfig, RewardsComeInFileOrderForAWeekIdAndALeague) {
  BattlerConfig config;
  testing::ConfigurePass(config, Tables("key;value\n", ""));
  EXPECT_EQ(Ids(*config.GetRewards(100, 10)), (std::vector<int32_t>{3, 4}));
  // Sorting by id would put 3 before 7 and fail here.
  EXPECT_EQ(Ids(*config.GetRewards(100, 50)), (std::vector<int32_t>{7, 3})) << "the rewards file's order";
  // An empty list means that the week has the league's column but no loaded reward in it; an
  // absent result, checked below for league 60, means that there is no such column.
  EXPECT_TRUE(config.GetRewards(100, 40)->empty()) << "ids of no loaded reward";
  EXPECT_TRUE(config.GetRewards(100, 30)->empty());
  EXPECT_FALSE(config.GetRewards(100, 60).has_value());
  // The row's id is 100 and its week is 1, so asking for 1 finds nothing.
  EXPECT_FALSE(config.GetRewards(1, 10).has_value()) << "weeks are found by their id, not their week";
}

TEST(BattlerConfig, ARepeatedIdFailsAndKeepsThePreviousCards) {
  BattlerConfig config;
  testing::ConfigurePass(config, Tables("key;value\n", Card(1, "hero", 0)));
  // The first card 5 is valid and the second repeats its id. Neither may show up afterwards, and
  // card 1 of the earlier pass must remain.
  EXPECT_ANY_THROW(
      testing::ConfigurePass(config, Tables("key;value\n", Card(5, "hero", 0) + Card(5, "unit", 0))));
  EXPECT_NE(config.GetHeroEntry(1), nullptr);
  EXPECT_EQ(config.GetHeroEntry(5), nullptr);
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Tables("key;value\n", Card(6, "wizard", 0))));
}

TEST(BattlerConfig, LongCardFilesPauseEvery350RowsAndBetweenTables) {
  std::string cards;
  // 700 rows are exactly two blocks of 350, so the last row also ends on a pause.
  for (int id = 1; id <= 700; ++id) cards += Card(id, "unit", 0);
  const FixtureTables tables = Tables("key;value\n", cards);
  BattlerConfig config;
  // This test drives the load by hand to count its pauses, so it starts the pass itself before
  // asking for the routine.
  config.BeginPass();
  generic::Routine routine(config.Configure(true, tables.List()));
  int frames = 0;
  while (routine.MoveNext()) ++frames;
  EXPECT_EQ(frames, 5);  // after rows 350 and 700, the abilities, the leagues and the runes

  BattlerConfig quick;
  quick.BeginPass();
  // With false as the first argument the load never pauses: the first MoveNext() runs it to the
  // end and returns false.
  generic::Routine once(quick.Configure(false, tables.List()));
  EXPECT_FALSE(once.MoveNext());
}

class BattlerLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FixtureTables heroTables;
    // The heroes come from the shared fixture files, so the hero ids, loot ids and texts expected
    // below depend on those files.
    heroTables.AddFile(tables::HeroesConfigTable, "heroes/heroes.csv")
        .AddFile(tables::HeroRarityConfigTable, "heroes/rarity.csv")
        .AddFile(tables::HeroStarsConfigTable, "heroes/stars.csv")
        .AddFile(tables::HeroStarsUpgradeConfigTable, "heroes/stars_upgrade.csv")
        .AddFile(tables::ConstantsConfigTable, "heroes/constants.csv")
        .AddFile(tables::ReviveConfigTable, "heroes/revive.csv")
        .AddFile(tables::HeroBlessingConfigTable, "heroes/blessing.csv");
    testing::ConfigurePass(heroes, heroTables, true);
    FixtureTables loot;
    // Item 950 has a name and an icon but is expected to link to no hero, which makes it the
    // source of texts for an unlinked card. Item 1 is the loot that the weekly rewards give.
    loot.Add(tables::LootConfigTable,
             "id;type;sortid;nameid;descrid;smalliconid;iconid;previewiconid;rarityid;ishidden;isenabled;"
             "cansend\n"
             "1;1;1;BOTTLE;;;bottle;;0;0;1;1\n"
             "950;1;2;CARD_ITEM;;;card_icon;;0;0;1;1\n")
        .AddFile(tables::ChestConfigTable, "loot/chests.csv")
        .AddFile(tables::SiegeBossSummonConfigTable, "loot/summons.csv")
        .AddFile(tables::InappTicketsTable, "loot/tickets.csv")
        .AddFile(tables::LootContentConfigTable, "loot/contents.csv")
        .AddFile(tables::LootPacksConfigTable, "loot/packs.csv")
        .AddFile(tables::BankPacksConfigTable, "loot/bank_packs.csv");
    testing::ConfigurePass(lootConfig, loot, true);
    // The battler config holds plain pointers to the two other members. It is declared last and so
    // destroyed first, which keeps them valid as long as it lives.
    config.HeroesConfig = &heroes;
    config.LootConfig = &lootConfig;
  }

  HeroesConfig heroes;
  LootConfig lootConfig;
  BattlerConfig config;
};

TEST_F(BattlerLinksTest, CardsLinkToClickerHeroesAndTakeOnlyTheirBlankTexts) {
  // Hero 2 of the fixture is granted by loot 401; hero 1 has no loot and so no card.
  testing::ConfigurePass(config,
                         Tables("key;value\n", Card(10, "hero", 401) + Card(11, "hero", 401, "OWN_NAME") +
                                                   Card(12, "unit", 950) + Card(13, "unit", 0)));
  // Cards 10 and 11 both carry loot 401, which grants hero 2; the link is one to one and goes to
  // card 11.
  EXPECT_EQ(config.FindByHeroId(2)->ID, 11);
  EXPECT_EQ(config.FindByBattlerId(11)->ID, 2);
  EXPECT_EQ(config.FindByBattlerId(10), nullptr) << "the later card of the loot id takes the link";
  EXPECT_EQ(config.FindByHeroId(1), nullptr);
  // Card 13 and hero 1 both lack a loot id, and two blanks must not count as a match.
  EXPECT_EQ(config.FindByBattlerId(13), nullptr);

  const auto linked = config.GetHeroEntry(11);
  EXPECT_EQ(linked->NameID, "OWN_NAME") << "a text set in the cards table stays";
  // Card() left the icon blank, so it is filled from hero 2 even though the card has a name of its
  // own; each text is filled separately.
  EXPECT_EQ(linked->Icon, "moth");
  EXPECT_EQ(linked->Avatar, "moth_anim");
  EXPECT_EQ(config.GetHeroEntry(12)->NameID, "CARD_ITEM") << "an unlinked card takes its item's texts";
  EXPECT_EQ(config.GetHeroEntry(12)->Icon, "card_icon");
  EXPECT_EQ(config.GetHeroEntry(13)->NameID, "");
  // The rewards' packs are opened into plain loot.
  EXPECT_EQ((*config.GetRewards(100, 10))[0]->Packs.SimpleId(), 1);
}

}  // namespace
}  // namespace orvik::config
