/*
 * Feeds small in-memory arena tables to a config object and checks the lookups that come out, then
 * hands single tables to the validator. Tables() puts the header in front of the rows a test
 * supplies and adds the four tables in a fixed order: constants, rounds, leagues, chests. The last
 * test picks the chests table by its place in that order, so moving an Add() call there changes
 * what it validates.
 */
#include "config/arena/clan_arena_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/table_validator.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

constexpr std::string_view kLeagueHeader =
    "id;nameid;descrid;iconid;nobilityid;nobilityicon;bonusmultiplier;pointsrequired;specialchestid;"
    "specialchestwins;ishidden;isenabled\n";
constexpr std::string_view kChestHeader =
    "id;nameid;descrid;iconid;openingtime;packweights;ishidden;isenabled\n";
constexpr std::string_view kConstants =
    "key;value\npvp_cooldown_reset_base;10\npvp_cooldown_reset_factor;3\n";

// Rows come without a header and each ends in a newline; an empty string gives a table with a
// header and no rows. The constants argument is different: it is the whole table, header included.
FixtureTables Tables(std::string_view rounds, std::string_view leagues, std::string_view chests,
                     std::string_view constants = kConstants) {
  FixtureTables tables;
  tables.Add(tables::ConstantsConfigTable, constants);
  tables.Add(tables::ClanArenaRoundsConfigTable,
             "id;difficulty;abilitieschance;ishidden;isenabled\n" + std::string(rounds));
  tables.Add(tables::ClanArenaLeaguesConfigTable, std::string(kLeagueHeader) + std::string(leagues));
  tables.Add(tables::ClanArenaChestsConfigTable, std::string(kChestHeader) + std::string(chests));
  return tables;
}

TEST(ClanArenaConfig, FindsLeaguesRoundsAndChests) {
  ClanArenaConfig config;
  std::string rounds;
  for (int id = 1; id <= 10; ++id) rounds += std::to_string(id) + ";1.5;0.25;0;1\n";
  // The rows also cover number and list formats: the bonus "1,5" must read as 1.5, and blanks
  // around the ids and weights in the chest's pack list must not matter.
  testing::ConfigurePass(config, Tables(rounds,
                                        "1;N;D;i;nob;nic;1;0;7;3;0;1\n"
                                        "2;N;D;i;nob;nic;1,5;100;7;3;0;1\n"
                                        "3;N;D;i;nob;nic;2;500;7;3;0;1\n"
                                        "4;N;D;i;nob;nic;9;300;7;3;0;0\n",
                                        "7;N;D;i;60; 5 : 10 , 6 : 20 ;0;1\n"));
  // A league is found by points: the answer is the enabled league with the highest requirement not
  // above them. 99 points stay in league 1 (needs 0) and 100 reach league 2.
  EXPECT_EQ(config.FindLeague(99)->ID, 1);
  EXPECT_EQ(config.FindLeague(100)->ID, 2);
  EXPECT_DOUBLE_EQ(config.FindLeague(100)->BonusMultiplier, 1.5);
  EXPECT_EQ(config.FindNextLeague(100)->ID, 3);
  // League 4 needs 300 points and would win here, but its row is disabled, so 400 points still
  // give league 2.
  EXPECT_EQ(config.FindLeague(400)->ID, 2);
  EXPECT_EQ(config.FindNextLeague(500), nullptr);
  EXPECT_EQ(config.FindLeague(-1), nullptr);
  EXPECT_EQ(config.GetLeagueEntry(4), nullptr);
  EXPECT_EQ(config.AllLeagues().size(), 3u);
  // Round ids run from 1 to 10; both 12 and 0 miss them and get round 10.
  EXPECT_EQ(config.GetRoundEntry(12)->ID, 10);
  EXPECT_EQ(config.GetRoundEntry(0)->ID, 10);
  EXPECT_EQ(config.GetRoundEntry(3)->ID, 3);
  EXPECT_DOUBLE_EQ(config.GetRoundEntry(3)->AbilitiesChance, 0.25);
  const auto chest = config.GetChestEntry(7);
  ASSERT_TRUE(chest);
  EXPECT_EQ(chest->OpeningTime, 60);
  ASSERT_EQ(chest->PackFormats().Count(), 2u);
  EXPECT_TRUE(chest->PackFormats().IsRandom());
  EXPECT_EQ(chest->PackFormats()[0].LootFormat.ID, 5);
  EXPECT_EQ(chest->PackFormats()[1].Value, 20);
  EXPECT_EQ(config.CooldownResetPriceBase(), 10);
  EXPECT_EQ(config.CooldownResetPriceFactor(), 3);

  // An empty arena answers absent rather than failing.
  testing::ConfigurePass(config, Tables("", "", ""));
  EXPECT_EQ(config.GetRoundEntry(1), nullptr);
  EXPECT_EQ(config.FindLeague(0), nullptr);
}

TEST(ClanArenaConfig, MissingConstantOrRepeatedIdFails) {
  ClanArenaConfig config;
  EXPECT_ANY_THROW(
      testing::ConfigurePass(config, Tables("", "", "", "key;value\npvp_cooldown_reset_base;1\n")));
  // The same round id appears twice on enabled rows, which must fail the pass.
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Tables("1;1;1;0;1\n1;1;1;0;1\n", "", "")));
  // Disabled leagues are dropped before ids are compared.
  EXPECT_NO_THROW(
      testing::ConfigurePass(config, Tables("", "1;N;D;i;n;n;1;0;7;3;0;0\n1;N;D;i;n;n;1;0;7;3;0;1\n", "")));
}

TEST(ClanArenaConfig, HeadersAndPackWeightsAreChecked) {
  FixtureTables reordered;
  // The leagues table passes with its points column moved to the front, while the chests table
  // below is refused when two of its columns trade places.
  reordered.Add(
      tables::ClanArenaLeaguesConfigTable,
      "pointsrequired;id;nameid;descrid;iconid;nobilityid;nobilityicon;bonusmultiplier;specialchestid;"
      "specialchestwins;ishidden;isenabled\n100;2;N;D;i;n;n;1;7;3;0;1\n");
  EXPECT_NO_THROW(ValidateTable(*reordered.List()[0]));
  ClanArenaConfig config;
  FixtureTables tables = Tables("", "", "");
  FixtureTables swapped;
  swapped.Add(tables::ClanArenaChestsConfigTable,
              "id;nameid;descrid;iconid;packweights;openingtime;ishidden;isenabled\n");
  EXPECT_THROW(ValidateTable(*swapped.List()[0]), ConfigValidationException);
  for (const char* weights : {"", "5", "5:x", "5:1,,6:2"}) {
    FixtureTables bad = Tables("", "", std::string("7;N;D;i;60;") + weights + ";0;1\n");
    try {
      // Index 3 is the chests table, the fourth one added by Tables().
      ValidateTable(*bad.List()[3]);
      ADD_FAILURE() << weights;
    } catch (const ConfigValidationException& error) {
      // Rows and columns count from zero and the header is not a row, so the pack weights after
      // the five cells "7;N;D;i;60" are column 5.
      EXPECT_EQ(error.Row(), 0) << weights;
      EXPECT_EQ(error.Column(), 5) << weights;
    }
  }
}

}  // namespace
}  // namespace orvik::config
