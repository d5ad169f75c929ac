/*
 * Checks how WeeklyRatingsConfig joins four tables: a rating lists reward ids, the place and score
 * tables hold those rewards, and the weeks table names the rating of each week. Ratings() writes
 * the headers of the first three, while the weeks text brings its own, so that a test can leave
 * columns out.
 */
#include "config/ratings/weekly_ratings_config.h"

#include <gtest/gtest.h>

#include "../fixtures/fixture_tables.h"
#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

using testing::FixtureTables;

FixtureTables Ratings(std::string_view ratings, std::string_view places, std::string_view scores,
                      std::string_view weeks) {
  FixtureTables tables;
  tables
      .Add(
          tables::WeeklyRatingsConfigTable,
          "id;nameid;descrid;iconid;stattype;currencyicon;currencyinfo;serverid;buttonicon;clanplacerewards;"
          "clanscorerewards;clanmemberplacerewards;clanmemberscorerewards;placerewards;scorerewards;ishidden;"
          "isenabled\n" +
              std::string(ratings))
      .Add(tables::WeeklyRatingsPlaceRewardsConfigTable,
           "id;place;loot;ishidden;isenabled\n" + std::string(places))
      .Add(tables::WeeklyRatingsScoreRewardsConfigTable,
           "id;score;loot;ishidden;isenabled\n" + std::string(scores))
      .Add(tables::WeeklyRatingsWeeksConfigTable, std::string(weeks));
  return tables;
}

// The rating lists 20 as clan place reward, 30 for clan members and 7, 2, 9 for players. The score
// rewards have an id, 40, in the players' cell alone.
constexpr std::string_view kRating = "3;N;D;i;1;c;ci;s;b;20;;30;;7, 2,9;40;0;1\n";
// Reward 9 is disabled, so the players' list 7, 2, 9 comes out as 7, 2, in the order of the rating
// and not of this table.
constexpr std::string_view kPlaces =
    "7;1;L:5:10;0;1\n2;2 - 10;L:5:3;0;1\n9;11;L:5:1;0;0\n20;1;L:5:99;0;1\n30;1-3;L:5:9;0;1\n";

std::vector<int32_t> Ids(const auto& rewards) {
  std::vector<int32_t> ids;
  for (const auto& reward : rewards) ids.push_back(reward->ID);
  return ids;
}

TEST(WeeklyRatingsConfig, RewardsFollowTheRatingsListsAndSkipDisabledRows) {
  WeeklyRatingsConfig config;
  testing::ConfigurePass(config,
                         Ratings(kRating, kPlaces, "40;1e3;L:5:1;0;1\n", "id;week;ratingid;isenabled\n"));
  EXPECT_EQ(Ids(config.GetRatingPlaceRewards(3, false, false)), (std::vector<int32_t>{7, 2}));
  // The last flag picks the members' list only together with the clan flag; alone it changes
  // nothing.
  EXPECT_EQ(Ids(config.GetRatingPlaceRewards(3, false, true)), (std::vector<int32_t>{7, 2}));
  EXPECT_EQ(Ids(config.GetRatingPlaceRewards(3, true, false)), (std::vector<int32_t>{20}));
  EXPECT_EQ(Ids(config.GetRatingPlaceRewards(3, true, true)), (std::vector<int32_t>{30}));
  EXPECT_EQ(Ids(config.GetRatingScoreRewards(3, false, true)), (std::vector<int32_t>{40}));
  EXPECT_TRUE(config.GetRatingScoreRewards(3, true, false).empty());
  EXPECT_TRUE(config.GetRatingPlaceRewards(8, false, false).empty());
  // A range may have blanks around its dash, and a single place such as 1 becomes the pair 1, 1.
  EXPECT_EQ(config.GetRatingPlaceRewards(3, false, false)[1]->Place, std::make_pair(2, 10));
  EXPECT_EQ(config.GetRatingPlaceRewards(3, false, false)[0]->Place, std::make_pair(1, 1));
  EXPECT_DOUBLE_EQ(config.GetRatingScoreRewards(3, false, false)[0]->Score, 1000);
  EXPECT_EQ(config.GetRatingEntry(3)->StatType, RatingStatType::CompletedLevels);
  EXPECT_EQ(config.GetRatingEntry(4), nullptr);
}

TEST(WeeklyRatingsConfig, WeeksTakeTheLaterEnabledRow) {
  // The last enabled row of week 40 wins, so 5 replaces 3 unless its row is disabled. Without an
  // isenabled column a row counts as enabled, and without a ratingid column the week gives 0, the
  // same as an unknown week.
  const struct {
    const char* weeks;
    int32_t rating;
  } cases[] = {{"id;week;ratingid;isenabled\n1;40;3;1\n2;40;5;1\n", 5},
               {"id;week;ratingid;isenabled\n1;40;3;1\n2;40;5;0\n", 3},
               {"id;week;ratingid\n1;40;3\n", 3},
               {"id;week;isenabled\n1;40;1\n", 0}};
  for (const auto& c : cases) {
    WeeklyRatingsConfig config;
    testing::ConfigurePass(config, Ratings("", "", "", c.weeks));
    EXPECT_EQ(config.GetRatingId(40), c.rating) << c.weeks;
    EXPECT_EQ(config.GetRatingId(41), 0);
  }
}

TEST(WeeklyRatingsConfig, ARepeatedEnabledIdFailsAndKeepsThePreviousRatings) {
  WeeklyRatingsConfig config;
  testing::ConfigurePass(config, Ratings(kRating, kPlaces, "", "id;week;ratingid\n1;40;3\n"));
  EXPECT_ANY_THROW(testing::ConfigurePass(config, Ratings("", "1;1;L:5:1;0;1\n1;2;L:5:1;0;1\n", "", "")));
  EXPECT_TRUE(config.GetRatingEntry(3));
  EXPECT_EQ(config.GetRatingId(40), 3);
  // Two disabled rows of one id are no repeat.
  testing::ConfigurePass(config, Ratings("", "1;1;L:5:1;0;0\n1;2;L:5:1;0;0\n", "", ""));
  // The successful pass had no ratings, so the earlier rating 3 is gone.
  EXPECT_FALSE(config.GetRatingEntry(3));
}

}  // namespace
}  // namespace orvik::config
