// The rating boss on the server: only a variant of the step the climb and run offer is fought, its
// bottles are taken once, a victory climbs to the next step and adds its points to the week's rating,
// the kill attacks take only the player's own heroes, a new week starts the climb again, and a fight
// open across the week's turn is finished in the new week.
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "config/ratings/weekly_ratings_config.h"
#include "local_server/game/pvp/rating_boss_routes.h"
#include "local_server/game/ratings/weekly_rating_routes.h"
#include "local_server/world/calendar.h"
#include "local_server/world/standings.h"
#include "model/ratings/rating_records.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

class RatingBossTest : public PlayTest {
 protected:
  void SetUp() override {
    _clock.Set(generic::DateTime(2026, 4, 1, 12, 0));  // a Wednesday of the shipped rating weeks
    PlayTest::SetUp();
    RouteContext context = Direct();
    game::SaveRunLevels(context, _player.account, {60, 60, -1});
  }
  const config::IRatingBossConfig& Bosses() { return Data().RatingBosses(); }
  // The step's variants for a climb of `killed` steps at level 60.
  std::vector<std::shared_ptr<const config::RatingBossEntry>> Step(std::int32_t killed,
                                                                   std::int32_t minLevel) {
    const config::RatingBossTier* tier = Bosses().SearchBosses(killed, 60, minLevel);
    return tier != nullptr ? *tier : config::RatingBossTier{};
  }
  int Start(std::int32_t boss, Json* reply = nullptr, const std::string& extra = "") {
    auto answer = Call(HttpMethod::Post, "/api/pvp/rating/start",
                       R"({"boss_id":)" + std::to_string(boss) + extra + "}");
    if (reply != nullptr && answer.status == 200) *reply = JsonOf(answer);
    return answer.status;
  }
  // A win is claimed once the fight has run as long as a player's taps take.
  int Finish(int result, const std::string& lost, Json* reply = nullptr) {
    if (result == 0) _clock.Advance(generic::TimeSpan::FromSeconds(20));
    auto answer = Call(HttpMethod::Post, "/api/pvp/rating/finish",
                       R"({"result":)" + std::to_string(result) + R"(,"heroes_loss":)" + lost + "}");
    if (reply != nullptr && answer.status == 200) *reply = JsonOf(answer);
    return answer.status;
  }
  std::int32_t Period() { return world::Calendar::Period(Direct()); }
  // The player's points in a week's rating, as the standings route lists them.
  std::int64_t Points(std::int32_t period = 0) {
    auto rating = model::RatingData::Parse(Ok(
        HttpMethod::Get, "/api/profile/scores/?period=" + std::to_string(period != 0 ? period : Period())));
    if (!rating || !rating->Score) return -1;
    for (const model::RatingItem& row : *rating->Score)
      if (row.Id == _player.account) return row.Score;
    return 0;
  }
  // Moves the clock to a few minutes before the week's end.
  void ToTheWeeksEnd() {
    _clock.Set(world::Calendar::WeeklyReset(Direct()) - generic::TimeSpan::FromMinutes(5));
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    Resume();
  }
};

TEST_F(RatingBossTest, AVariantOfTheOfferedStepIsWonAndTheNextStepIsOffered) {
  const auto first = Step(0, 1);
  ASSERT_GE(first.size(), 2U) << "the shipped data's first step has a free and a paid variant";
  const auto later = Step(1, 1);
  ASSERT_FALSE(later.empty());
  EXPECT_EQ(Start(later.front()->ID), 409) << "a variant of a step not reached";
  EXPECT_EQ(Finish(0, "[]"), 409) << "no fight runs";

  const auto& free =
      *std::find_if(first.begin(), first.end(), [](const auto& e) { return e->BottlesCost <= 0; });
  Json reply;
  ASSERT_EQ(Start(free->ID, &reply, R"(,"min_level":1)"), 200);
  EXPECT_EQ(reply["rating_boss"]["config_id"].AsInt(), free->ID);
  EXPECT_EQ(Resume()["rating_boss"]["config_id"].AsInt(), free->ID) << "an unfinished fight is named";
  ASSERT_EQ(Finish(0, "[]", &reply), 200);
  EXPECT_EQ(reply["rating_boss"]["killed"].AsInt(), 1);
  EXPECT_EQ(reply["rating_boss"]["config_id"].AsInt(), 0) << "a finished fight is no longer offered";
  EXPECT_EQ(Points(), free->Points);
  EXPECT_EQ(Finish(0, "[]"), 409) << "a fight is reported once";
  EXPECT_EQ(Start(free->ID), 409) << "the step is climbed";
  EXPECT_EQ(Resume()["rating_boss"]["killed"].AsInt(), 1) << "the session carries the climb";

  // A paid variant of the next step takes its bottles once, however often its start is sent.
  const auto paid =
      std::find_if(later.begin(), later.end(), [](const auto& e) { return e->BottlesCost > 0; });
  ASSERT_NE(paid, later.end());
  const std::int32_t bottle = Unique(config::LootType::Bottle);
  Grant(bottle, (*paid)->BottlesCost - 1 - Held(bottle));
  EXPECT_EQ(Start((*paid)->ID), 409) << "a bottle short";
  Grant(bottle, 1 + 7);
  ASSERT_EQ(Start((*paid)->ID), 200);
  EXPECT_EQ(Start((*paid)->ID), 200);
  EXPECT_EQ(Held(bottle), 7);
  ASSERT_EQ(Finish(1, "[]", &reply), 200);
  EXPECT_EQ(reply["rating_boss"]["killed"].AsInt(), 1) << "a defeat climbs nothing";
}

TEST_F(RatingBossTest, KillAttacksTakeOnlyOwnHeroesInPlayAndANewWeekStartsAgain) {
  const auto first = Step(0, 1);
  ASSERT_FALSE(first.empty());
  PutHero(ActiveHero(2, 10));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/rating/kill", R"({"hero_id":2})"), 409) << "no fight runs";
  ASSERT_EQ(Start(first.front()->ID, nullptr, R"(,"min_level":1)"), 200);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/rating/kill", R"({"hero_id":2})"), 200);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/pvp/rating/kill", R"({"hero_id":3})"), 409) << "not the player's";
  Json reply;
  ASSERT_EQ(Finish(1, "[2,3]", &reply), 200);
  ASSERT_EQ(reply["pending_heroes"].AsArray().size(), 1U);
  EXPECT_EQ(reply["pending_heroes"][0]["config_id"].AsInt(), 2);
  EXPECT_EQ(Hero(2)->State, model::HeroState::Dead);

  ASSERT_EQ(Start(first.front()->ID), 200);
  ASSERT_EQ(Finish(0, "[]"), 200);
  const std::int32_t week = Period();
  ToTheWeeksEnd();
  _clock.Advance(generic::TimeSpan::FromMinutes(10));
  ASSERT_NE(Period(), week);
  EXPECT_EQ(Resume()["rating_boss"]["killed"].AsInt(), 0);
  EXPECT_EQ(Start(first.front()->ID, nullptr, R"(,"min_level":1)"), 200) << "the first step again";
}

// A fight begun before the week's end and finished after it: the bottles of its start are not lost,
// its win counts in the rating that is open (the closed week's standing stays as it closed), and the
// new week's climb starts at its first step; a lost one takes nothing more.
TEST_F(RatingBossTest, AFightOpenAcrossTheWeeksTurnIsFinishedInTheNewWeek) {
  const auto first = Step(0, 1);
  const auto paid =
      std::find_if(first.begin(), first.end(), [](const auto& e) { return e->BottlesCost > 0; });
  ASSERT_NE(paid, first.end()) << "the shipped data's first step has a paid variant";
  const std::int32_t bottle = Unique(config::LootType::Bottle);
  ToTheWeeksEnd();
  const std::int32_t closing = Period();
  ASSERT_GT(Data().WeeklyRatings().GetRatingId(closing + 1), 0) << "the next week runs a rating";
  Grant(bottle, (*paid)->BottlesCost - Held(bottle));
  ASSERT_EQ(Start((*paid)->ID, nullptr, R"(,"min_level":1)"), 200);
  EXPECT_EQ(Held(bottle), 0);
  const std::int64_t closed = Points(closing);

  _clock.Advance(generic::TimeSpan::FromMinutes(10));
  ASSERT_EQ(Period(), closing + 1);
  EXPECT_EQ(Resume()["rating_boss"]["config_id"].AsInt(), (*paid)->ID) << "the fight is offered to resume";
  EXPECT_EQ(Start((*paid)->ID), 200) << "its resume charges nothing";
  EXPECT_EQ(Held(bottle), 0);
  Json reply;
  ASSERT_EQ(Finish(0, "[]", &reply), 200);
  EXPECT_EQ(reply["rating_boss"]["config_id"].AsInt(), 0);
  EXPECT_EQ(reply["rating_boss"]["killed"].AsInt(), 0) << "a step of the closed week";
  EXPECT_EQ(Points(), (*paid)->Points) << "the win counts in the open week's rating";
  EXPECT_EQ(Points(closing), closed) << "the closed week's standing does not grow";
  EXPECT_EQ(Finish(0, "[]"), 409) << "a fight is reported once";

  // The new week's first step is fought as ever; a fight lost across the next turn counts nothing.
  const auto free =
      std::find_if(first.begin(), first.end(), [](const auto& e) { return e->BottlesCost <= 0; });
  ASSERT_NE(free, first.end());
  ASSERT_EQ(Start((*free)->ID, nullptr, R"(,"min_level":1)"), 200);
  ASSERT_EQ(Finish(0, "[]", &reply), 200);
  EXPECT_EQ(reply["rating_boss"]["killed"].AsInt(), 1);
  EXPECT_EQ(Points(), (*paid)->Points + (*free)->Points);
  const auto next = Step(1, 1);
  ASSERT_FALSE(next.empty());
  ToTheWeeksEnd();
  Grant(bottle, next.front()->BottlesCost);
  ASSERT_EQ(Start(next.front()->ID), 200);
  _clock.Advance(generic::TimeSpan::FromMinutes(10));
  ASSERT_EQ(Finish(1, "[]", &reply), 200);
  EXPECT_EQ(reply["rating_boss"]["killed"].AsInt(), 0);
  EXPECT_EQ(Points(), 0);
}

}  // namespace
}  // namespace orvik::local_server::testing
