/*
 * Checks how achievement progress adds up, how reached tiers turn into damage modifiers and
 * pending marks, and when badges appear on profiles. Progress comes in through the game's progress
 * reports, through the counts that the client sends to update_many, and through direct calls to
 * the store. The tests read the outcome back from the replies, the achievement list, the session
 * and the profiles. Progress carries over from one step of a test to the next, so the order of the
 * steps matters.
 */
#include <gtest/gtest.h>

#include "config/enumerations/enumerations.h"
#include "local_server/game/achievements/achievement_store.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::Quad;
using generic::WriteJson;
using platform::HttpMethod;

class AchievementRoutesTest : public PlayTest {
 protected:
  // Only the bosses and the gold vary: the report begins and ends at 1 and counts no mobs. A gold
  // of zero is left out of the body altogether instead of being sent as 0.
  Json Report(std::int64_t bosses, Quad gold) {
    Json body = Json::MakeObject();
    for (const char* key : {"begin", "end"}) body.Set(key, 1);
    body.Set("begp", 0);
    body.Set("endp", 0);
    body.Set("mobs", 0);
    body.Set("bosses", bosses);
    if (gold > Quad::Zero) body.Set("gold", gold.ToDict());
    return Ok(HttpMethod::Put, "/api/clicker/progress", WriteJson(body));
  }
  // The result points into reply, so it is valid only as long as reply is; a temporary reply lasts
  // just to the end of the full expression. Null means that the reply has no entry for the id,
  // which one test below expects.
  static const Json* Stat(const Json& reply, std::int64_t id) {
    for (const Json& stat : reply["achievements"].AsArray())
      if (stat["config_id"].AsInt() == id) return &stat;
    return nullptr;
  }
  // Progress travels as the two numbers of a serialized Quad, so id 5 gives
  // {"stats":{"5":{"p":[bits,exponent]}}}. With watched set, "w":1 follows "p" and marks the
  // achievement as seen.
  static std::string Stats(std::int32_t id, std::int64_t progress, bool watched) {
    auto [bits, exponent] = generic::SerializeQuad(Quad(progress));
    std::string entry = "\"p\":[" + std::to_string(bits) + "," + std::to_string(exponent) + "]";
    if (watched) entry += ",\"w\":1";
    return "{\"stats\":{\"" + std::to_string(id) + "\":{" + entry + "}}}";
  }
};

TEST_F(AchievementRoutesTest, ReportedKillsAndGoldReachTiersWhoseRewardsComeBackAtOnce) {
  EXPECT_DOUBLE_EQ(Resume()["modifiers"]["adps"].AsDouble(), 1.0);
  Json first = Report(4, Quad(500));
  EXPECT_DOUBLE_EQ(first["modifiers"]["adps"].AsDouble(), 1.0);
  // Ten bosses and a thousand gold reach the first boss and gold tiers, each a twentieth more damage.
  Json reached = Report(6, Quad(500));
  // Reports add up, 4 + 6 bosses and 500 + 500 gold, and the two rewards multiply: 1.05 * 1.05 is
  // 1.1025, not 1.10.
  EXPECT_DOUBLE_EQ(reached["modifiers"]["adps"].AsDouble(), 1.05 * 1.05);
  Json list = Ok(HttpMethod::Get, "/api/profile/achievements");
  ASSERT_NE(Stat(list, 9), nullptr);
  EXPECT_TRUE((*Stat(list, 9))["pending"].AsBool());
  EXPECT_EQ(Quad::ParseDictionary((*Stat(list, 9))["actual_progress"]), Quad(10));
  EXPECT_TRUE(Ok(HttpMethod::Put, "/api/session", "[]")["has_pending_achievements"].AsBool());

  // The boss chain ends at ten: more kills leave it there.
  Report(5, Quad(0));
  EXPECT_EQ(
      Quad::ParseDictionary((*Stat(Ok(HttpMethod::Get, "/api/profile/achievements"), 9))["actual_progress"]),
      Quad(10));
  EXPECT_DOUBLE_EQ(Resume()["modifiers"]["adps"].AsDouble(), 1.05 * 1.05) << "the session carries them too";
}

// A badge is the player's once he reaches its achievement: both his own profile and the one others see
// list it, and nothing before.
TEST_F(AchievementRoutesTest, AReachedAchievementsBadgeIsOnThePlayersProfiles) {
  const std::string others = "/api/users/" + _player.account;
  EXPECT_EQ(WriteJson(Ok(HttpMethod::Get, "/api/profile")["badges"]), "[]");
  {
    RouteContext context = Direct();
    // Gold short of the gold badge's billion; level 100 reaches the level badge's achievement.
    game::achievements::AddToStat(context, _player.account, config::AchievementType::GoldEarned, Quad(1e8));
    game::achievements::RaiseStat(context, _player.account, 3, Quad(100));
  }
  EXPECT_EQ(WriteJson(Ok(HttpMethod::Get, "/api/profile")["badges"]), "[2]");
  EXPECT_EQ(WriteJson(Ok(HttpMethod::Get, others)["badges"]), "[2]");
  {
    RouteContext context = Direct();
    // With the 1e8 from before this makes exactly 1e9, so meeting the threshold is enough. Badge 1
    // is then listed ahead of badge 2, although it was earned later.
    game::achievements::AddToStat(context, _player.account, config::AchievementType::GoldEarned, Quad(9e8));
  }
  EXPECT_EQ(WriteJson(Ok(HttpMethod::Get, others)["badges"]), "[1,2]");
}

TEST_F(AchievementRoutesTest, TheClientNamesOnlyWhatItMeasuresAndWhatWasSeenStopsWaiting) {
  // Time for the last tier's thousand taps.
  _clock.Advance(generic::TimeSpan::FromSeconds(20));
  Json taps = Ok(HttpMethod::Post, "/api/profile/achievements/update_many", Stats(5, 400, false));
  EXPECT_EQ(Quad::ParseDictionary((*Stat(taps, 5))["actual_progress"]), Quad(400));
  // The client sends totals here, not increments as in a progress report: 300 after 400 is a step
  // back, and 5000 is cut to the last tier's 1000.
  Ok(HttpMethod::Post, "/api/profile/achievements/update_many", Stats(5, 300, false));
  Json capped = Ok(HttpMethod::Post, "/api/profile/achievements/update_many", Stats(5, 5000, false));
  EXPECT_EQ(Quad::ParseDictionary((*Stat(capped, 5))["actual_progress"]), Quad(1000))
      << "never back, never past the last tier";
  EXPECT_TRUE((*Stat(capped, 5))["pending"].AsBool());
  EXPECT_DOUBLE_EQ(capped["modifiers"]["aclc"].AsDouble(), 1.0);

  // A count that the server keeps by itself is passed over without refusing the request, so the
  // reply has no entry for it.
  Json gold = Ok(HttpMethod::Post, "/api/profile/achievements/update_many", Stats(1, 1000000000, false));
  EXPECT_EQ(Stat(gold, 1), nullptr) << "the server counts the gold itself";

  // The total is the same 1000 as before, so it is the watched mark that ends the waiting. No
  // other achievement is pending in this test, so the session's flag goes out as well.
  Json seen = Ok(HttpMethod::Post, "/api/profile/achievements/update_many", Stats(5, 1000, true));
  EXPECT_FALSE((*Stat(seen, 5))["pending"].AsBool());
  EXPECT_FALSE(Ok(HttpMethod::Put, "/api/session", "[]")["has_pending_achievements"].AsBool());
  // An id that is not a number and a progress that is not a pair of numbers are both refused as
  // bad requests.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/achievements/update_many", R"({"stats":{"x":{}}})"), 400);
  EXPECT_EQ(
      Status(HttpMethod::Post, "/api/profile/achievements/update_many", R"({"stats":{"5":{"p":"lots"}}})"),
      400);
}

}  // namespace
}  // namespace orvik::local_server::testing
