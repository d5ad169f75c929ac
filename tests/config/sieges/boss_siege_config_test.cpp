/*
 * Feeds small semicolon-separated tables into BossSiegeConfig and checks what its getters return
 * afterwards. A test edits the text fields of SiegeTables, Tables() turns them into fixtures, and
 * testing::ConfigurePass runs one configuring pass over them. Most tests run a single pass on a
 * fresh config, while the failure test reuses one config, because it checks what earlier passes
 * leave behind. The hunt test also links a second config, which has to be configured first.
 */
#include "config/sieges/boss_siege_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/sieges/lair_siege_config.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

// The defaults describe a pass without a single data row. The sieges, generation and weeks fields
// carry their own header line, so that a test can change the columns. The others hold rows alone,
// as Tables() puts a fixed header before them, and a header written there would be read as a row.
struct SiegeTables {
  std::string sieges = "id\n";
  std::string bosses = "";
  std::string places = "";
  std::string scores = "";
  std::string generation = "bosstype;generationtime;generationduration;isenabled\n";
  std::string constants = "";
  std::string weeks = "id;week;isenabled\n";
};

FixtureTables Tables(const SiegeTables& t) {
  FixtureTables tables;
  tables.Add(tables::BossSiegePlaceRewardsConfigTable, "id;place;loot;ishidden;isenabled\n" + t.places)
      .Add(tables::BossSiegeConfigTable, t.sieges)
      .Add(tables::BossSiegeBossesConfigTable,
           "id;bossname;bosstype;players;heroid;points;ishidden;isenabled\n" + t.bosses)
      .Add(tables::BossSiegeGenerationConfigTable, t.generation)
      .Add(tables::BossSiegeScoreRewardsConfigTable, "id;score;loot;ishidden;isenabled\n" + t.scores)
      .Add(tables::ConstantsConfigTable, "key;value\n" + t.constants)
      .Add(tables::BossSiegeWeeksConfigTable, t.weeks);
  return tables;
}

// Keeps order and repeats, so a test can see both in the expected list.
std::vector<int32_t> Ids(const auto& rewards) {
  std::vector<int32_t> ids;
  for (const auto& reward : rewards) ids.push_back(reward->ID);
  return ids;
}

TEST(BossSiegeConfig, ReadsSiegesWithTheirElitesListsAndRewards) {
  SiegeTables t;
  // In siege 4 the place rewards are 1, 9 and 1, the clan ones 2 and the clan-member ones 3, and
  // the score reward cell is empty. Hero 5 stands in the low elites alone, hero 7 in both the low
  // and the high ones.
  t.sieges =
      "id;nameid;currencyicon;placerewards;clanplacerewards;clanmemberplacerewards;scorerewards;bossesid;"
      "eliteslow;eliteshigh;clanbossguns;isenabled\n"
      "4;SIEGE;coin;1, 9,1;2;3;;1,2;5,7;7;30;1\n"
      "6;OTHER;coin;;;;;;;;;0\n";
  t.places = "1;1;L:5:1;0;1\n2;1-3;L:5:2;0;1\n3;1;L:5:3;0;0\n";
  t.bosses = "8;Big;2;5;300;5000000000;0;1\n";
  t.constants = "siege_cb_price;250\nsiege_cb_discount;0.25\n";
  BossSiegeConfig config;
  testing::ConfigurePass(config, Tables(t));

  const auto siege = config.GetSiegeEntry(4);
  ASSERT_NE(siege, nullptr);
  EXPECT_EQ(siege->NameID, "SIEGE");
  EXPECT_EQ(siege->CurrencyIcon(), "coin");
  // Hero 7 is listed as low and as high, and the high level wins.
  EXPECT_EQ(siege->EliteHeroes, (std::map<int32_t, BossSiegeEliteLevel>{{5, BossSiegeEliteLevel::Low},
                                                                        {7, BossSiegeEliteLevel::High}}));
  EXPECT_EQ(siege->EliteGuns, (std::set<int32_t>{30}));
  // A column the file lacks leaves its list absent; an empty cell gives an empty list.
  EXPECT_FALSE(siege->BigBossIds.has_value());
  ASSERT_TRUE(siege->ScoreRewardIds.has_value());
  EXPECT_TRUE(siege->ScoreRewardIds->empty());
  EXPECT_TRUE(config.GetSiegeEntry(6) != nullptr && !config.GetSiegeEntry(6)->IsEnabled);
  // The set joins elite heroes and clan boss guns: 5 and 7 from the hero columns, 30 from the
  // guns.
  EXPECT_EQ(config.Elites(), (std::set<int32_t>{5, 7, 30}));

  // Missing reward rows are passed over and repeated ones repeated; the clan-member flag counts only
  // for clan rewards; disabled reward rows are kept.
  EXPECT_EQ(Ids(config.GetPlaceRewards(4, false, false)), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(Ids(config.GetPlaceRewards(4, false, true)), (std::vector<int32_t>{1, 1}));
  EXPECT_EQ(Ids(config.GetPlaceRewards(4, true, false)), (std::vector<int32_t>{2}));
  // Reward row 3 has isenabled 0 and is still returned.
  EXPECT_EQ(Ids(config.GetPlaceRewards(4, true, true)), (std::vector<int32_t>{3}));
  // An unknown siege gives an empty list and no exception.
  EXPECT_TRUE(config.GetPlaceRewards(99, false, false).empty());
  EXPECT_TRUE(config.GetScoreRewards(4, true, false).empty());

  const auto boss = config.GetBossEntry(8);
  ASSERT_NE(boss, nullptr);
  // The value is above 2147483647, the largest 32-bit integer, so the points need a 64-bit field
  // all the way from the cell.
  EXPECT_EQ(boss->Points, 5000000000);
  // BossId comes from the heroid column; the row's own id, 8, is the lookup key.
  EXPECT_EQ(boss->BossId, 300);
  EXPECT_EQ(config.GetBossEntry(9), nullptr);
  EXPECT_EQ(config.SummonClanBossPrice(), 250);
  EXPECT_DOUBLE_EQ(config.SummonClanBossDiscount(), 0.25);
}

TEST(BossSiegeConfig, TheRoyalHuntRatingIsAlwaysThereWithTheHuntsRewards) {
  LairSiegeConfig lairs;
  FixtureTables lairTables;
  lairTables
      .Add(tables::LairSiegeScoreRewardsConfigTable,
           "id;score;loot;ishidden;isenabled\n9;5;L:5:1;0;1\n3;1;;0;1\n")
      .Add(tables::LairSiegeBossesConfigTable,
           "id;bossname;sortid;lairlevel;players;heroid;points;ishidden;isenabled\n");
  testing::ConfigurePass(lairs, lairTables);
  BossSiegeConfig config;
  // The config holds a plain pointer to the hunt config, so lairs is declared before it and
  // outlives it.
  config.LairSiegeConfig = &lairs;
  testing::ConfigurePass(config, Tables({}));
  const auto hunt = config.GetSiegeEntry(BaseSiegeEntry::LairSiegeId);
  ASSERT_NE(hunt, nullptr);
  EXPECT_TRUE(hunt->IsEnabled);
  EXPECT_TRUE(hunt->IsHidden);
  EXPECT_EQ(hunt->NameID, "ROYAL_HUNT_RATING_HEADER");
  EXPECT_EQ(hunt->CurrencyIcon(), "currency_tomato");
  // The rows stand as 9, then 3, and come back ascending. Row 3 also has the lower score, so
  // ordering by id or by score would both pass here. Its empty loot cell does not drop it.
  EXPECT_EQ(hunt->ClanScoreRewardIds, (std::vector<int32_t>{3, 9}));
  ASSERT_TRUE(hunt->PlaceRewardIds.has_value());
  EXPECT_TRUE(hunt->PlaceRewardIds->empty());
  // Without a price row among the constants the price is 0, not an error.
  EXPECT_EQ(config.SummonClanBossPrice(), 0);
}

TEST(BossSiegeConfig, WeeksGiveTheSiegeOfTheRealmSettingOrOfTheDefault) {
  const struct {
    const char* weeks;
    // The setting picks the column siegeid followed by its number, with plain siegeid as the
    // fallback. For week 12, setting 2 reads siegeid2 and gives 7, while setting 5 has no column
    // and gives 3. An unknown week gives 0, and so does a setting without a column when there is
    // no plain siegeid.
    int32_t week, setting, siege;
  } cases[] = {
      {"id;week;siegeid;siegeid2;isenabled\n1;12;3;7;1\n", 12, 2, 7},
      {"id;week;siegeid;siegeid2;isenabled\n1;12;3;7;1\n", 12, 5, 3},
      {"id;week;siegeid;siegeid2;isenabled\n1;12;3;7;1\n", 13, 2, 0},
      {"id;week;siegeid1\n1;4;8\n", 4, 1, 8},
      {"id;week;siegeid1\n1;4;8\n", 4, 2, 0},
      // A disabled row leaves the earlier row of its week in force.
      {"id;week;siegeid;isenabled\n1;4;8;1\n2;4;9;0\n", 4, 0, 8},
      {"id;week;siegeid;isenabled\n1;4;8;1\n2;4;9;1\n", 4, 0, 9},
  };
  for (const auto& c : cases) {
    SiegeTables t;
    t.weeks = c.weeks;
    BossSiegeConfig config;
    testing::ConfigurePass(config, Tables(t));
    EXPECT_EQ(config.GetSiegeId(c.week, c.setting), c.siege) << c.weeks << " week " << c.week;
  }
}

TEST(BossSiegeConfig, GenerationHoursCoverTheDurationWithinTheDay) {
  SiegeTables t;
  t.generation =
      "id;bosstype;generationtime;generationduration;isenabled\n"
      "1;1;22;4;1\n2;2;5, 6;4;1\n3;2;1;9;0\n4;3;8;1;1\n";
  BossSiegeConfig config;
  testing::ConfigurePass(config, Tables(t));
  // A start of 22 with a duration of 4 stops at 23, because the hours past midnight are cut off,
  // not wrapped to 0 and 1.
  EXPECT_EQ(config.GetGenerationEntry(1)->Hours, (std::vector<int32_t>{22, 23}));
  EXPECT_EQ(config.GetGenerationEntry(2)->Hours, (std::vector<int32_t>{5, 6, 6, 7, 7, 8}));
  // Entries are keyed by bosstype and not by id: the row with id 4 has type 3, which is why
  // looking up 4 finds nothing.
  EXPECT_EQ(config.GetGenerationEntry(3)->Hours, (std::vector<int32_t>{8}));
  EXPECT_EQ(config.GetGenerationEntry(4), nullptr);
}

TEST(BossSiegeConfig, AFailedPassKeepsThePreviousData) {
  SiegeTables good;
  good.sieges = "id;eliteslow;isenabled\n4;5;1\n";
  BossSiegeConfig config;
  testing::ConfigurePass(config, Tables(good));
  const struct {
    const char* what;
    // Each case breaks one table and leaves the others at their defaults, so the throw can be
    // traced to that table.
    SiegeTables tables;
  } failures[] = {
      {"two enabled rules of a boss type",
       {.generation = "bosstype;generationtime;generationduration;isenabled\n2;1;1;1\n2;3;1;1\n"}},
      {"an empty piece in an id list", {.sieges = "id;eliteslow\n5;1,,2\n"}},
      {"a constant that is not a number", {.constants = "siege_cb_price;many\n"}},
      {"a week table without weeks", {.weeks = "id;siegeid\n1;3\n"}},
      {"a row shorter than the header", {.sieges = "id;nameid;isenabled\n5;X\n"}},
  };
  for (const auto& failure : failures) {
    // The failing passes run one after another on the same config, so each starts from what the
    // previous failure left. Elite 5 and siege 4 must survive them all.
    EXPECT_ANY_THROW(testing::ConfigurePass(config, Tables(failure.tables))) << failure.what;
    EXPECT_EQ(config.Elites(), (std::set<int32_t>{5})) << failure.what;
    EXPECT_NE(config.GetSiegeEntry(4), nullptr) << failure.what;
  }
  // A disabled duplicate is no duplicate.
  SiegeTables disabled;
  disabled.generation = "bosstype;generationtime;generationduration;isenabled\n2;1;1;1\n2;3;1;0\n";
  testing::ConfigurePass(config, Tables(disabled));
  // This pass succeeds with no siege rows, so it replaces the old data as a whole and siege 4
  // disappears; nothing is merged.
  EXPECT_EQ(config.GetSiegeEntry(4), nullptr);
  EXPECT_TRUE(config.Elites().empty());
}

TEST(BossSiegeEliteLevel, GivesItsBonus) {
  EXPECT_EQ(ToBonus(BossSiegeEliteLevel::Low), 10);
  EXPECT_EQ(ToBonus(BossSiegeEliteLevel::Average), 15);
  EXPECT_EQ(ToBonus(BossSiegeEliteLevel::High), 20);
  EXPECT_EQ(ToBonus(BossSiegeEliteLevel::Gun), 100);
  // None gives 1, not 0.
  EXPECT_EQ(ToBonus(BossSiegeEliteLevel::None), 1);
}

}  // namespace
}  // namespace orvik::config
