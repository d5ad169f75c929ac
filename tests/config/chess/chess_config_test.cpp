/*
 * Checks the chess config over nine small tables and the validation of its period and stat tables.
 * ChessTables holds a complete set of texts that configures without error; a test changes one
 * text, turns the set into tables with Tables and runs a configure pass. The expected ids, orders
 * and fallbacks below all follow from those default rows, so editing a row there affects several
 * tests.
 */
#include "config/chess/chess_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"
#include "config/tables/table_validator.h"
#include "config/tables/validation_exception.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

// The default rows carry the edge cases themselves: a disabled item, blank cells, reward ids that
// do not exist and a gap between two periods.
struct ChessTables {
  std::string items =
      "id;nameid;descrid;iconid;tier;single;type;param1;race;target;raceinpool;needitem;excludeifhaveitem;"
      "NeededMinAliveClients;isenabled;sort\n"
      "1;I1;;;1;;unlock_alliance;3;;;;;;;1;2\n"
      "2;I2;;;1;;Unlock_Alliance;0;;;;;;3;1;0\n"
      "3;I3;;;2;;;0;;;;;;;0;0\n"
      "4;I4;;;2;;;5;;;;;;;1;\n";
  std::string heroes = "battler_hero_id;tier;base_hero\n301;1;0\n302;2;\n";
  // The two creatures of round 1 are not next to each other, so grouping has to work across the
  // row of round 3.
  std::string creatures = "round;configid;rarity\n1;900;1\n3;901;1\n1;902;2\n";
  std::string ranks = "id;nameid;iconid;point\n1;R1;;0\n2;R2;;100\n3;R3;;250\n";
  // Place reward 99 and score reward 2 have no row in their tables, and x is no number.
  std::string seasons = "id;nameid;descrid;iconid;placerewards;scorerewards\n5;S;;;3, 99,1;1, 2,x,3\n";
  // Period 1 ends at midnight at the start of 7 March and period 2 starts a day later, so the rest
  // of 7 March belongs to neither.
  std::string periods =
      "period;seasonid;ishidden;isenabled;start;end\n"
      "1;5;0;1;2027-03-01 00:00:00;2027-03-07 00:00:00\n"
      "2;5;0;1;2027-03-08 00:00:00;2027-03-14 00:00:00\n";
  std::string scores = "id;score;loot;ishidden;isenabled\n1;10;L:10:5;0;1\n3;30;L:10:9;0;1\n";
  std::string places = "id;place;loot;ishidden;isenabled\n1;1;L:10:5;0;1\n3;2-5;L:10:2;0;1\n";
  // The columns are not in the order of the other tables and the rows not in the order of their
  // ids, so reading by position or keeping the row order would show up.
  std::string stats = "iconid;stat;id;nameid\ni;wins:3;7;W\ni;kills;2;K\n";
  // When false, the place rewards table is left out altogether, which differs from adding it
  // without rows.
  bool withPlaces = true;
};

FixtureTables Tables(const ChessTables& t) {
  FixtureTables tables;
  tables.Add(tables::ChessItemsConfigTable, t.items)
      .Add(tables::ChessHeroesConfigTable, t.heroes)
      .Add(tables::ChessCreaturesConfigTable, t.creatures)
      .Add(tables::ChessRanksConfigTable, t.ranks)
      .Add(tables::ChessScoreRewardsConfigTable, t.scores);
  if (t.withPlaces) tables.Add(tables::ChessPlaceRewardsConfigTable, t.places);
  tables.Add(tables::ChessSeasonsConfigTable, t.seasons)
      .Add(tables::ChessPeriodsConfigTable, t.periods)
      .Add(tables::ChessStatsConfigTable, t.stats);
  return tables;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the
// selection.
template <class List>
std::vector<int32_t> Ids(const List& list) {
  std::vector<int32_t> ids;
  for (const auto& entry : list) ids.push_back(entry->ID);
  return ids;
}

TEST(ChessConfig, ReadsItemsHeroesCreaturesSeasonsAndStats) {
  ChessConfig config;
  testing::ConfigurePass(config, Tables({}));
  // Item 3 is disabled and drops out. The others follow the sort column: 2 has 0, 4 has a blank
  // and 1 has 2.
  EXPECT_EQ(Ids(config.GetItems()), (std::vector<int32_t>{2, 4, 1}));
  EXPECT_TRUE(config.GetItemEntry(1)->Alliance);
  EXPECT_FALSE(config.GetItemEntry(2)->Alliance);
  EXPECT_EQ(config.GetItemEntry(1)->Value, 3);
  EXPECT_EQ(config.GetItemEntry(1)->NeededMinAliveClients, 0) << "an empty cell needs nobody";
  EXPECT_EQ(config.GetItemEntry(2)->NeededMinAliveClients, 3);
  EXPECT_EQ(config.GetItemEntry(9), nullptr);
  EXPECT_TRUE(config.GetHeroEntry(301)->Base);
  EXPECT_FALSE(config.GetHeroEntry(302)->Base);
  EXPECT_EQ(config.GetHeroes().size(), 2u);
  ASSERT_EQ(config.GetCreatures(1).size(), 2u);
  EXPECT_EQ(config.GetCreatures(1)[1]->Id, 902);
  EXPECT_TRUE(config.GetCreatures(5).empty());

  // The season keeps the numbers of its cell, including 2, which has no reward row; the x is
  // skipped.
  EXPECT_EQ(config.GetSeason(5)->ScoreRewards, (std::vector<int32_t>{1, 2, 3}));
  // Rewards come in the order of the season's cell, not of the table: "3, 99,1" gives 3 and 1,
  // with the unknown 99 left out. The score list below loses its 2 in the same way.
  EXPECT_EQ(Ids(config.GetPlaceRewards(5)), (std::vector<int32_t>{3, 1}));
  EXPECT_EQ(Ids(config.GetScoreRewards(5)), (std::vector<int32_t>{1, 3}));
  EXPECT_TRUE(config.GetPlaceRewards(6).empty());

  ASSERT_EQ(config.StatEntries().size(), 2u);
  EXPECT_EQ(config.StatEntries()[0]->StatKey, "kills");
  EXPECT_EQ(config.StatEntries()[1]->StatKey, "wins");
  // The cell "wins:3" is split at the colon into the key and a numeric sub key.
  EXPECT_EQ(config.StatEntries()[1]->StatSubKey, 3);
}

TEST(ChessConfig, RanksAndPeriodsByScoreAndTime) {
  ChessConfig config;
  testing::ConfigurePass(config, Tables({}));
  // The rank is the highest one whose points the score reaches: 99 stays below the 100 of rank 2,
  // and 100 meets it exactly.
  EXPECT_EQ(config.GetRank(99)->ID, 1);
  EXPECT_EQ(config.GetRank(100)->ID, 2);
  EXPECT_EQ(config.GetRank(10000)->ID, 3);
  // Without a rank at 0 points a score can lie below them all, and the answer is then null.
  ChessTables noZero;
  noZero.ranks = "id;nameid;iconid;point\n2;R2;;100\n";
  ChessConfig high;
  testing::ConfigurePass(high, Tables(noZero));
  EXPECT_EQ(high.GetRank(-5), nullptr);

  using generic::DateTime;
  // The end of a period still belongs to it, so midnight on 7 March is period 1. A time in no
  // period gets the last one: noon that day falls in the gap, 20 March comes after both, and even
  // 1 February, before both, gives 2 and not 1.
  const struct {
    DateTime time;
    int32_t period;
  } cases[] = {{DateTime(2027, 3, 7), 1},
               {DateTime(2027, 3, 7, 12, 0, 0), 2},
               {DateTime(2027, 3, 8), 2},
               {DateTime(2027, 3, 20), 2},
               {DateTime(2027, 2, 1), 2}};
  for (const auto& c : cases) EXPECT_EQ(config.GetPeriod(c.time)->Period, c.period) << c.time.ToString();
  ChessTables none;
  none.periods = "period;seasonid;ishidden;isenabled;start;end\n";
  ChessConfig empty;
  testing::ConfigurePass(empty, Tables(none));
  EXPECT_EQ(empty.GetPeriod(DateTime(2027, 3, 7)), nullptr);
}

TEST(ChessConfig, AMissingTableOrARepeatedKeyFailsThePass) {
  ChessConfig config;
  // This first good pass supplies the data that must still be there after the two failing ones.
  testing::ConfigurePass(config, Tables({}));
  ChessTables missing;
  missing.withPlaces = false;
  try {
    testing::ConfigurePass(config, Tables(missing));
    ADD_FAILURE() << "passed without place rewards";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Can't get ChessPlaceRewardsConfigTable");
  }
  // Hero 301 appears twice. The check accepts a throw from building the tables as well as from the
  // pass, as both happen inside it.
  ChessTables twice;
  twice.heroes = "battler_hero_id;tier;base_hero\n301;1;\n301;2;\n";
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Tables(twice)));
  // Hero 302 exists just in the first set of tables, so finding it shows that neither failed pass
  // replaced the data.
  EXPECT_NE(config.GetHeroEntry(302), nullptr);
}

TEST(ChessTables, PeriodsAndStatsAreCheckedByPlaceAndName) {
  // The first two cases share a header that lacks columns: it is reported at 0,0 once there is a
  // row, but passes without rows. Later ones try a month of 13, a blank inside a stat key and a
  // sub key that is no number. In the last, an extra column and a shuffled order pass, as columns
  // are found by name.
  const struct {
    const TableDefinition* kind;
    const char* text;
    int row, column;  // row -2: the table passes
  } cases[] = {
      {&tables::ChessPeriodsConfigTable, "period;seasonid;start;isenabled\n1;1;2027-03-01 00:00:00;1\n", 0,
       0},
      {&tables::ChessPeriodsConfigTable, "period;seasonid;start;isenabled\n", -2, 0},
      {&tables::ChessPeriodsConfigTable,
       "period;seasonid;ishidden;isenabled;start;end\n1;1;0;1;2027-13-01 00:00:00;2027-03-07 00:00:00\n", 0,
       4},
      {&tables::ChessStatsConfigTable, "id;nameid;iconid;stat\n1;A;i;kills\n2;B;i;ki lls\n", 1, 3},
      {&tables::ChessStatsConfigTable, "id;nameid;iconid;stat\n1;A;i;wins:x\n", 0, 3},
      {&tables::ChessStatsConfigTable, "extra;stat;iconid;nameid;id\n;wins:3;i;W;1\n", -2, 0},
  };
  for (const auto& c : cases) {
    FixtureTables tables;
    // Kept outside the try, so each text must load without error and any expected failure has to
    // come from validation.
    tables.Add(*c.kind, c.text);
    if (c.row == -2) {
      EXPECT_NO_THROW(ValidateTable(*tables.List()[0])) << c.text;
      continue;
    }
    try {
      ValidateTable(*tables.List()[0]);
      // Records the failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.text << " passed";
    } catch (const ConfigValidationException& e) {
      EXPECT_EQ(e.Row(), c.row) << c.text;
      EXPECT_EQ(e.Column(), c.column) << c.text;
    }
  }
}

}  // namespace
}  // namespace orvik::config
