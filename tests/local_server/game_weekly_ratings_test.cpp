#include <gtest/gtest.h>

#include "config/ratings/weekly_ratings_config.h"
#include "local_server/game/game_data.h"
#include "local_server/game/ratings/weekly_rating_routes.h"
#include "local_server/world/calendar.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"
#include "model/ratings/rating_records.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

// The weekly ratings over weeks of the calendar: a clock inside the shipped rating weeks.
class WeeklyRatingsTest : public PlayTest {
 protected:
  void SetUp() override {
    _clock.Set(generic::DateTime(2026, 4, 1, 12, 0));  // a Wednesday of week 500
    PlayTest::SetUp();
  }
  void Later(generic::TimeSpan span) {
    _clock.Advance(span);
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    _session = StartSession(_player)["session_id"].AsString();
  }
  std::int32_t Period() {
    RouteContext context = Direct();
    return world::Calendar::Period(context);
  }
  std::int32_t RatingOf(std::int32_t period) { return Data().WeeklyRatings().GetRatingId(period); }
  model::RatingData Scores(const std::string& query = "") {
    auto rating = model::RatingData::Parse(Ok(HttpMethod::Get, "/api/profile/scores" + query));
    EXPECT_TRUE(rating.has_value());
    return rating.value_or(model::RatingData{});
  }
  static const model::RatingItem* Find(const std::vector<model::RatingItem>& rows, const std::string& id) {
    for (const auto& row : rows)
      if (row.Id == id) return &row;
    return nullptr;
  }
  void ReportLevels(std::int32_t begin, std::int32_t end) {
    Ok(HttpMethod::Put, "/api/clicker/progress",
       R"({"begin":)" + std::to_string(begin) + R"(,"end":)" + std::to_string(end) +
           R"(,"begp":0,"endp":0,"mobs":)" + std::to_string(end - begin) + R"(,"bosses":0})");
  }
};

TEST_F(WeeklyRatingsTest, LevelsEarnPointsAmongTheWorldsClanMembersInOrderOfPlace) {
  ASSERT_EQ(Period(), 500);
  ASSERT_GT(RatingOf(500), 0);
  const auto entry = Data().WeeklyRatings().GetRatingEntry(RatingOf(500));
  ASSERT_TRUE(entry);
  ASSERT_EQ(entry->StatType, config::RatingStatType::CompletedLevels);

  model::RatingData before = Scores();
  EXPECT_EQ(before.Period, 500);
  ASSERT_TRUE(before.Score);
  EXPECT_GE(before.Score->size(), 20u) << "the world's clan members stand in the rating";
  EXPECT_EQ(Find(*before.Score, _player.account), nullptr) << "no points, no row";
  EXPECT_EQ(before.TotalUsers, static_cast<std::int32_t>(before.Score->size()));
  ASSERT_TRUE(before.ClanScore);
  EXPECT_EQ(before.TotalClans, 8);
  for (std::size_t i = 0; i < before.Score->size(); ++i) {
    EXPECT_EQ((*before.Score)[i].Place, static_cast<std::int32_t>(i) + 1);
    if (i > 0) EXPECT_LE((*before.Score)[i].Score, (*before.Score)[i - 1].Score);
  }

  ReportLevels(1, 4);
  ReportLevels(4, 4);  // nothing new completed
  model::RatingData after = Scores();
  const model::RatingItem* own = Find(*after.Score, _player.account);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Score, 3);
  EXPECT_EQ(after.TotalUsers, before.TotalUsers + 1);
  ASSERT_TRUE(own->Player);

  EXPECT_EQ(Status(HttpMethod::Get, "/api/profile/scores?period=501"), 404);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/profile/scores?period=x"), 400);
}

TEST_F(WeeklyRatingsTest, TheWeeksEndFreezesPlacesAndPostsThePlaceRewardOnce) {
  {
    RouteContext context = Direct();
    world::AddPoints(context, game::ratings::kWeeklyBoard, 500, RatingOf(500), _player.account, 100000);
  }
  Later(generic::TimeSpan::FromDays(7));
  EXPECT_EQ(Scores().Period, 501);
  EXPECT_EQ(Find(*Scores().Score, _player.account), nullptr) << "a new week starts from nothing";

  const model::RatingData last = Scores("?period=500");
  const model::RatingItem* closed = Find(*last.Score, _player.account);
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->Place, 1);
  EXPECT_EQ(closed->Score, 100000);

  RouteContext context = Direct();
  const Json letters = world::LettersOf(context, _player.account);
  // The first place's letter and one for each score reached.
  std::size_t places = 0, scores = 0;
  for (const Json& letter : letters.AsArray()) {
    EXPECT_EQ(letter["type"].AsString(), "weekly_ratings");
    const Json body = generic::ParseJson(letter["body"].AsString());
    EXPECT_EQ(body["rating_id"].AsString(), std::to_string(RatingOf(500)));
    if (body["subtype"].AsString() == "place") {
      ++places;
      EXPECT_EQ(body["place"].AsInt(), 1);
      EXPECT_EQ(letter["items"]["10"].AsInt(), 400);
    } else {
      ++scores;
    }
  }
  EXPECT_EQ(places, 1u);
  EXPECT_EQ(scores, 2u);
  Scores();
  EXPECT_EQ(world::LettersOf(context, _player.account).Size(), letters.Size()) << "posted once";
}

}  // namespace
}  // namespace orvik::local_server::testing
