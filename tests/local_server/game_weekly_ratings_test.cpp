/*
 * Checks the weekly ratings through the server's own routes and world store, on a clock that the
 * tests move by hand. Points enter a week either by reported levels or directly through the board,
 * the clock then jumps seven days so that the week closes, and the closed ratings and the reward
 * letters are read back. The fixture's account, token and session are shared by the helpers, and
 * each jump of the clock renews the token and session before the next request. The later tests
 * look above all at rewards arriving exactly once, across repeated reads, a restart and a further
 * week.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "config/ratings/weekly_ratings_config.h"
#include "local_server/game/game_data.h"
#include "local_server/game/ratings/week_rewards.h"
#include "local_server/game/ratings/weekly_rating_routes.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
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
    // Set before the base set-up runs, so that whatever it does already happens at this date.
    _clock.Set(generic::DateTime(2026, 4, 1, 12, 0));  // a Wednesday of week 500
    PlayTest::SetUp();
  }
  // Moves the clock and then signs the player in again at the new time. The token comes before the
  // session because StartSession is handed the player that carries it. Use this rather than
  // advancing the clock alone when requests follow.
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
  // An unparseable reply is recorded as a failure and gives an empty RatingData, so callers check
  // Score before dereferencing it where a missing list is possible. EXPECT is used because gtest's
  // fatal assertions can't stand in a function that returns a value.
  model::RatingData Scores(const std::string& query = "") {
    auto rating = model::RatingData::Parse(Ok(HttpMethod::Get, "/api/profile/scores" + query));
    EXPECT_TRUE(rating.has_value());
    return rating.value_or(model::RatingData{});
  }
  // The result points into the caller's vector: keep the RatingData in a named variable for as
  // long as the row is used. Null means that the account has no row.
  static const model::RatingItem* Find(const std::vector<model::RatingItem>& rows, const std::string& id) {
    for (const auto& row : rows)
      if (row.Id == id) return &row;
    return nullptr;
  }
  // Reports one kill for each level passed and no bosses: 1 to 4 sends 3 mobs, 4 to 4 sends 0.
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
  // The test earns its points by completing levels, so it means something only while week 500's
  // rating counts them.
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
    // Equal scores are allowed, yet places still run 1, 2, 3 without sharing.
    if (i > 0) EXPECT_LE((*before.Score)[i].Score, (*before.Score)[i - 1].Score);
  }

  // Going from 1 to 4 completes levels 1, 2 and 3, hence the score of 3 below; the second report
  // must leave it there.
  ReportLevels(1, 4);
  ReportLevels(4, 4);  // nothing new completed
  model::RatingData after = Scores();
  const model::RatingItem* own = Find(*after.Score, _player.account);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Score, 3);
  EXPECT_EQ(after.TotalUsers, before.TotalUsers + 1);
  ASSERT_TRUE(own->Player);

  // Week 501 has not begun yet, which is a different answer from a period that is no number.
  EXPECT_EQ(Status(HttpMethod::Get, "/api/profile/scores?period=501"), 404);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/profile/scores?period=x"), 400);
}

TEST_F(WeeklyRatingsTest, TheWeeksEndFreezesPlacesAndPostsThePlaceRewardOnce) {
  {
    RouteContext context = Direct();
    // Enough to lead the board and to pass both of a player's score rewards, at 1000 and 10000,
    // which gives the two score letters counted below.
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
    // The body is JSON text held in a string, so it is parsed a second time.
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
  // Reads the ratings once more after the close, to show that a further read adds no letters.
  Scores();
  EXPECT_EQ(world::LettersOf(context, _player.account).Size(), letters.Size()) << "posted once";
}

// A week's reward letters are taken once: a letter taken again after the server restarts grants
// nothing and the close posts no second set, and a letter left until after the next week's turn is
// still taken, once.
TEST_F(WeeklyRatingsTest, AWeeksRewardLettersAreTakenOnceAcrossARestartAndTheNextTurn) {
  {
    RouteContext context = Direct();
    world::AddPoints(context, game::ratings::kWeeklyBoard, 500, RatingOf(500), _player.account, 100000);
  }
  Later(generic::TimeSpan::FromDays(7));
  // Kept outside the block because the same letter ids are used again after the restart and after
  // the next week's turn.
  Json letters;
  {
    RouteContext context = Direct();
    letters = world::LettersOf(context, _player.account);
  }
  ASSERT_GE(letters.Size(), 2u);
  // Item ids are the object's keys, hence text, and are turned into the numbers that Held takes.
  const auto itemsOf = [](const Json& letter) {
    std::vector<std::pair<std::int32_t, std::int64_t>> items;
    for (const auto& [id, amount] : letter["items"].AsObject())
      items.emplace_back(std::stoi(id), amount.AsInt());
    return items;
  };
  const auto take = [&](const Json& letter) {
    Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many",
       R"({"ids":[")" + letter["id"].AsString() + R"("]})");
  };
  const auto first = itemsOf(letters[0]);
  ASSERT_FALSE(first.empty());
  // Amounts are compared as differences from what the player already held, so the starting stock
  // doesn't matter.
  const std::int64_t before = Held(first.front().first);
  take(letters[0]);
  const std::int64_t taken = Held(first.front().first);
  EXPECT_EQ(taken, before + first.front().second);

  RestartServer();
  Later(generic::TimeSpan::FromMinutes(1));
  take(letters[0]);
  EXPECT_EQ(Held(first.front().first), taken) << "taken again after the restart";
  {
    RouteContext context = Direct();
    // One fewer than at first: the taken letter stays gone and the close has not posted the set
    // again.
    EXPECT_EQ(world::LettersOf(context, _player.account).Size(), letters.Size() - 1) << "posted once";
  }

  // The next week's turn leaves the rest of the closed week's letters to be taken, once.
  Later(generic::TimeSpan::FromDays(7));
  ASSERT_EQ(Period(), 502);
  const auto second = itemsOf(letters[1]);
  ASSERT_FALSE(second.empty());
  // Read after the week's turn, so that only the two takes that follow can change it; together
  // they must add the amount once.
  const std::int64_t held = Held(second.front().first);
  take(letters[1]);
  take(letters[1]);
  EXPECT_EQ(Held(second.front().first), held + second.front().second);
}

// The week's close sends a clan's rewards by the rating's clan tables to its leader alone, and the
// members' rewards to each member who earned points, once; a member who earned none and a clan whose
// members earned none get nothing.
TEST_F(WeeklyRatingsTest, TheWeeksEndSendsTheClanRewardToItsLeaderAndTheMembersRewardsToThoseWhoEarned) {
  // Three more accounts: one that earns in the leader's clan, one that earns nothing there, and
  // the leader of a clan without points.
  const Player member = NewPlayer(), idle = NewPlayer(), otherLeader = NewPlayer();
  const std::int32_t rating = RatingOf(500);
  {
    RouteContext context = Direct();
    world::ClanRecord clan;
    clan.id = "7a2e4c1b-3d5f-4e6a-8b9c-0d1e2f3a4b5c";
    clan.name = "Delvers";
    clan.prefix = "DLV";
    world::SaveClan(context, clan);
    world::ClanRecord other;
    other.id = "1b3d5f7a-9c2e-4a6b-8d0f-2e4a6c8e0a1b";
    other.name = "Idlers";
    other.prefix = "IDL";
    world::SaveClan(context, other);
    world::SetMembership(context, _player.account, {clan.id, model::ClanRank::Leader, {}, false});
    world::SetMembership(context, member.account, {clan.id, model::ClanRank::Member, {}, false});
    world::SetMembership(context, idle.account, {clan.id, model::ClanRank::Member, {}, false});
    world::SetMembership(context, otherLeader.account, {other.id, model::ClanRank::Leader, {}, false});
    // The leader earns the clan its first place and its score; the member reaches the members' score.
    game::ratings::AddClanPoints(context, {game::ratings::kWeeklyBoard, 500}, rating, _player.account,
                                 1000000);
    // 6000 lies between the thresholds: it passes the player's 1000 and the members' 5000 but not
    // the player's 10000.
    game::ratings::AddClanPoints(context, {game::ratings::kWeeklyBoard, 500}, rating, member.account, 6000);
  }
  Later(generic::TimeSpan::FromDays(7));
  ASSERT_EQ(Period(), 501);
  const model::RatingData closed = Scores("?period=500");
  ASSERT_TRUE(closed.ClanScore);
  ASSERT_FALSE(closed.ClanScore->empty());

  // Each player's week letters of the closed week, as the mail route lists them: subtype and bottles.
  const auto letters = [&](Player player) {
    {
      RouteContext context = Direct();
      // The player is a copy, so the new token, needed since the clock has moved, stays within
      // this call.
      player.token = backend::IssueToken(context, player.account);
    }
    const Json inbox =
        JsonOf(Send(HttpMethod::Get, "/api/profile/messages", "",
                    Headers(player, StartSession(player)["session_id"].AsString(), "1")))["inbox"];
    // A multiset ignores the order of the letters but keeps duplicates, so a reward sent twice
    // fails the comparison; a set would hide it.
    std::multiset<std::pair<std::string, std::int64_t>> found;
    for (const Json& letter : inbox.AsArray()) {
      // Other kinds of mail may lie in the inbox and don't count here.
      if (letter["type"].AsString() != "weekly_ratings") continue;
      const Json body = generic::ParseJson(letter["body"].AsString());
      EXPECT_EQ(body["rating_id"].AsString(), std::to_string(rating));
      EXPECT_EQ(body["period"].AsInt(), 500);
      found.emplace(body["subtype"].AsString(), letter["items"]["10"].AsInt());
    }
    return found;
  };
  using Letters = std::multiset<std::pair<std::string, std::int64_t>>;
  // The rating's tables: clan place 1-3 300 and score 50000 100; member place 1-10 100 and score
  // 5000 40; a player's own first place 400, second 200, and scores 1000 20 and 10000 80.
  const Letters leader{{"place", 400},      {"score", 20},         {"score", 80},       {"clan_place", 300},
                       {"clan_score", 100}, {"member_place", 100}, {"member_score", 40}};
  // With 6000 points the member is second (200), reaches 1000 (20) but not 10000, and gets the
  // members' place (100) and score (40) rewards. The leader's million passes both player scores
  // and carries the clan beyond 50000.
  const Letters earner{{"place", 200}, {"score", 20}, {"member_place", 100}, {"member_score", 40}};
  EXPECT_EQ(letters(_player), leader);
  EXPECT_EQ(letters(member), earner) << "the members' rewards, not the clan's";
  // Belonging to the winning clan is not enough without points of one's own.
  EXPECT_EQ(letters(idle), Letters{}) << "a member who earned nothing";
  EXPECT_EQ(letters(otherLeader), Letters{}) << "a clan whose members earned nothing";

  // Still week 501: the closed week is read again, and both inboxes must hold the same letters as
  // before.
  Later(generic::TimeSpan::FromHours(1));
  Scores("?period=500");
  EXPECT_EQ(letters(_player), leader) << "sent once";
  EXPECT_EQ(letters(member), earner) << "sent once";
}

}  // namespace
}  // namespace orvik::local_server::testing
