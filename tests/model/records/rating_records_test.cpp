/*
 * Checks the rating tables for players, clans and battlers. Parsing turns rows into items that
 * know whether they stand for a clan, and sorting by place is a choice of the caller. The battler
 * table joins several parts of a reply: league rows, private shields and decks. The power it shows
 * deviates from the real one but stays the same when the same reply is parsed again, so the tests
 * check ranges and repeatability instead of exact values.
 */
#include "model/ratings/rating_records.h"

#include <gtest/gtest.h>

#include "generic/debug/errors.h"

namespace orvik::model {
namespace {

using generic::ParseJson;

TEST(RatingData, NeedsAPositivePeriodAndTellsClanRowsFromPlayerRows) {
  // A period of 0 refuses the whole rating, even though its list is valid.
  EXPECT_FALSE(RatingData::Parse(ParseJson(R"({"period": 0, "scores": []})")));
  auto empty = RatingData::Parse(ParseJson(R"({"period": 3})"));
  ASSERT_TRUE(empty);
  // A list that was not sent stays unset, which differs from a list sent empty.
  EXPECT_FALSE(empty->Score);
  EXPECT_FALSE(empty->ClanScore);
  auto rating = RatingData::Parse(
      ParseJson(R"({"period": 3, "scores": [{"user_id": "u", "autochess_room": {"id": "r"}}, 4],
    "clan_scores": [{"clan_id": "c", "rank": 2, "points": 10, "name": "N", "country": "DE"}]})"));
  // The number 4 in the list is skipped without harming the row beside it.
  ASSERT_EQ(rating->Score->size(), 1u);
  const RatingItem& player = (*rating->Score)[0];
  EXPECT_FALSE(player.IsClan);
  EXPECT_EQ(player.Player->Location, "WOR");
  EXPECT_EQ(player.ChessRoom, "r");
  const RatingItem& clan = (*rating->ClanScore)[0];
  EXPECT_TRUE(clan.IsClan);
  EXPECT_EQ(clan.Place, 2);
  EXPECT_EQ(clan.Score, 10);
  EXPECT_EQ(clan.Clan->Name, "N");
  EXPECT_EQ(clan.Clan->Location, "DE");
}

// The flag has three meanings: left out it keeps the reply's order, true sorts places upwards and
// false sorts them downwards. Passing false is therefore not the same as passing nothing.
TEST(RatingItem, SortsByPlaceOnlyWhenAskedTo) {
  auto places = [](const std::vector<RatingItem>& rows) {
    std::vector<std::int32_t> result;
    for (const RatingItem& row : rows) result.push_back(row.Place);
    return result;
  };
  generic::Json list = ParseJson(R"([{"rank": 2}, {"rank": 3}, {"rank": 1}])");
  EXPECT_EQ(places(RatingItem::ParseList(list)), (std::vector<std::int32_t>{2, 3, 1}));
  EXPECT_EQ(places(RatingItem::ParseList(list, true)), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(places(RatingItem::ParseList(list, false)), (std::vector<std::int32_t>{3, 2, 1}));
}

TEST(BattlerRatingData, ShowsDefencePowerWithARepeatableDeviationAndTakesTheLaterShield) {
  const char* reply = R"({"period": 5, "backend_time": "2024-05-01T10:20:30Z",
    "private_shields": [{"user_id": "a", "expires_at": "2024-06-01T00:00:00Z"}, {"user_id": "b", "expires_at": "2024-01-01T00:00:00Z"}],
    "leagues": {"2": {"total_users": 9, "scores": [
      {"user_id": "a", "user_info": {"name": "A", "clan_info": {"id": "c", "clan_role": 2}}, "deck": {"defence_power": 500000000, "shield_until": "2024-05-02T00:00:00Z"}},
      {"user_id": "b", "user_info": {}, "deck": {"defence_power": 500000000, "shield_until": "2024-05-02T00:00:00Z"}},
      {"user_id": "n", "user_info": {}},
      {"user_id": "s", "user_info": {}, "deck": {"defence_power": 3}},
      {"user_id": "k", "user_info": {}, "deck": {"defence_power": 4200}},
      {"user_id": "m", "user_info": {}, "deck": {"defence_power": 2000000000}}]}}})";
  auto rating = BattlerRatingData::Parse(ParseJson(reply));
  ASSERT_TRUE(rating);
  const BattlerRatingLeagueData& league = rating->Leagues.at(2);
  EXPECT_EQ(league.TotalUsers, 9);
  ASSERT_EQ(league.Scores.size(), 6u);
  // The private shield of "a" ends in June, after the deck's in May, and wins. For "b" the private
  // one ended in January, so the deck's date stays.
  EXPECT_EQ(league.Scores[0].ShieldUntil, generic::DateTime(2024, 6, 1));
  EXPECT_EQ(league.Scores[1].ShieldUntil, generic::DateTime(2024, 5, 2));
  EXPECT_EQ(league.Scores[0].Rank, ClanRank::Admin);
  EXPECT_EQ(league.Scores[0].Country, "WOR");
  // At 500000000 both limits meet: a fifth of the power is exactly 1e8, so the lowest value shown
  // is 400000000.
  for (int i = 0; i < 2; ++i) {
    EXPECT_LE(league.Scores[i].DefensePower, 500000000);
    EXPECT_GE(league.Scores[i].DefensePower, 400000000);
  }
  // Player "n" has no deck, which gives a power of 0 and still keeps the row.
  EXPECT_EQ(league.Scores[2].DefensePower, 0);
  // A small deck is never shown below nothing.
  EXPECT_GE(league.Scores[3].DefensePower, 0);
  EXPECT_LE(league.Scores[3].DefensePower, 3);
  // A deck of some thousands is shown within a fifth of its power; a huge one at most 1e8 lower.
  EXPECT_GE(league.Scores[4].DefensePower, 3360);
  EXPECT_LE(league.Scores[4].DefensePower, 4200);
  EXPECT_GE(league.Scores[5].DefensePower, 1900000000);
  EXPECT_LE(league.Scores[5].DefensePower, 2000000000);
  auto again = BattlerRatingData::Parse(ParseJson(reply));
  // The same row must give the same number each time, or the power would seem to change whenever
  // the table is loaded again.
  EXPECT_EQ(again->Leagues.at(2).Scores[1].DefensePower, league.Scores[1].DefensePower);
  // League keys must be numbers. A bad one throws instead of returning nothing, so callers have to
  // handle both ways of failing.
  EXPECT_THROW(BattlerRatingData::Parse(ParseJson(R"({"leagues": {"x": {}}})")), generic::FormatError);
  // Unlike the player rating, this table needs no period: an empty object gives a record without
  // leagues.
  EXPECT_TRUE(BattlerRatingData::Parse(ParseJson("{}"))->Leagues.empty());
}

}  // namespace
}  // namespace orvik::model
