/*
 * Runs LabyrinthConfig through configuring passes on small fixture tables and checks save prices,
 * lookups and rewards. Tables() combines the texts a test passes in with a fixed boss row, and
 * testing::ConfigurePass loads the result. The last test keeps one config through failing and
 * succeeding passes to show that a failure leaves the earlier data in force.
 */
#include "config/sieges/labyrinth_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

// Rewards are rows without a header, while the other texts bring their own. The default week 20
// gives labyrinth 4, or 6 under setting 3.
FixtureTables Tables(std::string_view saves, std::string_view labyrinths, std::string_view rewards = "",
                     std::string_view weeks = "id;week;labid;labid3\n1;20;4;6\n") {
  FixtureTables tables;
  tables.Add(tables::LabyrinthSavesConfigTable, saves)
      .Add(tables::LabyrinthConfigTable, labyrinths)
      .Add(tables::LabyrinthBossesConfigTable,
           "id;bossname;players;heroid;points;ishidden;isenabled\n2;Warden;3;310;4000000000;0;1\n")
      .Add(tables::LabyrinthScoreRewardsConfigTable,
           "id;score;loot;ishidden;isenabled\n" + std::string(rewards))
      .Add(tables::LabyrinthWeeksConfigTable, weeks);
  return tables;
}

// The last two rows, one without a numeric level and one without a price, neither fail the pass
// nor become save points: from level 5 the next point is 10, not 7.
constexpr std::string_view kSaves = "level;price\n10;100\n20;250\n30;400\nnote;5\n7\n";
constexpr std::string_view kLabyrinth =
    "id;nameid;scorerewards;elites;unlockheroes;isenabled\n4;LAB;3, 1,3;11,12;;1\n5;LAB2;;;1;1\n";

TEST(LabyrinthConfig, SavingCostsTheSavePointLessWhatWasPaid) {
  LabyrinthConfig config;
  testing::ConfigurePass(config, Tables(kSaves, kLabyrinth));
  const struct {
    int32_t level, saved;
    // The fields are next save level, save level, save price and price to pay. At level 25 with 10
    // already saved, the point reached is 20 at 250, less the 100 paid for 10, which leaves 150. A
    // saved level that is no save point, such as 15, deducts nothing. Below the first point the
    // first one is offered, and when 20 is saved at level 10 the offer moves on to 30, for 400 -
    // 250 = 150.
    LabyrinthSaveData expected;
  } cases[] = {
      {25, 0, {30, 20, 250, 250}}, {25, 10, {30, 20, 250, 150}}, {5, 0, {10, 10, 100, 100}},
      {35, 30, {0, 0, 0, -400}},   {25, 15, {30, 20, 250, 250}}, {10, 20, {30, 30, 400, 150}},
  };
  for (const auto& c : cases) {
    const LabyrinthSaveData got = config.CalculateSaveData(c.level, c.saved);
    EXPECT_EQ(got, c.expected) << c.level << " saved " << c.saved << ": " << got.NextSaveLevel << ","
                               << got.SaveLevel << "," << got.SavePrice << "," << got.PriceToPay;
  }
  LabyrinthConfig empty;
  testing::ConfigurePass(empty, Tables("", kLabyrinth));
  // With no save points the result is a default-constructed value, even though a saved level is
  // passed.
  EXPECT_EQ(empty.CalculateSaveData(25, 10), (LabyrinthSaveData{}));
}

TEST(LabyrinthConfig, ReadsLabyrinthsBossesWeeksAndRewards) {
  LabyrinthConfig config;
  testing::ConfigurePass(config, Tables(kSaves, kLabyrinth, "1;10;L:5:1;0;1\n3;20;L:5:2;0;1\n8;30;;0;1\n"));
  const auto labyrinth = config.GetSiegeEntry(4);
  ASSERT_NE(labyrinth, nullptr);
  EXPECT_EQ(labyrinth->Elites, (std::set<int32_t>{11, 12}));
  ASSERT_TRUE(labyrinth->UnlockHeroes.has_value());
  EXPECT_TRUE(labyrinth->UnlockHeroes->empty());
  // A missing column leaves the list absent, whereas the empty unlockheroes cell above gives a
  // present, empty one.
  EXPECT_FALSE(labyrinth->SecretRewardIds.has_value());
  EXPECT_EQ(labyrinth->CurrencyIcon(), "labyrinth_icon");
  EXPECT_EQ(labyrinth->CurrencyInfo(), "BACK");
  EXPECT_TRUE(config.GetSiegeEntry(5)->Elites.empty());
  EXPECT_EQ(config.Elites(), (std::set<int32_t>{11, 12}));

  std::vector<int32_t> ids;
  for (const auto& reward : config.GetScoreRewards(4, false, false)) ids.push_back(reward->ID);
  // The cell lists 3, 1, 3; the rewards come back once each and ascending.
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(config.GetScoreRewards(4, true, false).empty());
  EXPECT_TRUE(config.GetScoreRewards(5, false, false).empty());
  EXPECT_TRUE(config.GetPlaceRewards(4, false, false).empty());
  // Row 8 is included although no labyrinth names it and its loot is empty.
  EXPECT_EQ(config.RewardIds(), (std::vector<int32_t>{1, 3, 8}));

  EXPECT_EQ(config.GetSiegeId(20, 3), 6);
  // There is no labid1 column, so setting 1 falls back to labid.
  EXPECT_EQ(config.GetSiegeId(20, 1), 4);
  EXPECT_EQ(config.GetSiegeId(21, 0), 0);
  EXPECT_EQ(config.GetBossEntry(2)->Points, 4000000000);
  EXPECT_EQ(config.GetBossEntry(3), nullptr);
}

TEST(LabyrinthConfig, AFailedPassKeepsThePreviousData) {
  LabyrinthConfig config;
  testing::ConfigurePass(config, Tables(kSaves, kLabyrinth));
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Tables(kSaves, "id;elites\n9;1,x\n")));
  EXPECT_NE(config.GetSiegeEntry(4), nullptr);
  // The labyrinth table is valid here and the blank week alone fails the pass, so the weeks of the
  // first pass must still answer below.
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Tables(kSaves, kLabyrinth, "", "id;week;labid\n1;;4\n")));
  EXPECT_EQ(config.GetSiegeId(20, 0), 4);
  // An entirely empty saves text is accepted, and the successful pass replaces labyrinth 4.
  testing::ConfigurePass(config, Tables("", "id;elites\n9;1\n"));
  EXPECT_EQ(config.GetSiegeEntry(4), nullptr);
  EXPECT_EQ(config.Elites(), (std::set<int32_t>{1}));
}

}  // namespace
}  // namespace orvik::config
