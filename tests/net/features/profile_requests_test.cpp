/*
 * Checks the profile, quest and achievement requests. Most are free functions that only build a
 * task, but the full profile request belongs to an object holding a notifier, because completing
 * it also publishes parts of the reply to subscribers. The tests look at the built task first and
 * then complete it with a canned reply, reading Result or Exception afterwards.
 */
#include "net/features/profile_requests.h"

#include <gtest/gtest.h>

#include "model/clans/user_science.h"
#include "model/events/networking_session_events.h"

namespace orvik::net {
namespace {

using generic::Json;
using model::NetworkingSessionEvents;

RequestResult Answer(std::string text) {
  RequestResult result;
  result.MessageHandler(std::move(text), 200);
  return result;
}

TEST(ProfileRequestsTest, TheFullProfileHandsOnItsSessionDataInOrder) {
  framework::Notifier<model::INetworkingEvent> notifier;
  std::vector<std::string> heard;
  // Each handler appends to one shared list, so the test sees the order across different event
  // types and not just that each was raised. They must subscribe before Complete, since the events
  // are raised while it runs.
  notifier.Subscribe<NetworkingSessionEvents::ApplySessionData<model::Player>>(
      generic::Handler<model::Player>::Closure(
          [&](model::Player p) { heard.push_back("player " + p.Name); }));
  notifier.Subscribe<NetworkingSessionEvents::ApplySessionData<model::PlayerServerStatistics>>(
      generic::Handler<model::PlayerServerStatistics>::Closure(
          [&](model::PlayerServerStatistics s) { heard.push_back("stats " + std::to_string(s.CashSpent)); }));
  notifier.Subscribe<NetworkingSessionEvents::ApplySessionData<model::PlayerPrivateData>>(
      generic::Handler<model::PlayerPrivateData>::Closure(
          [&](model::PlayerPrivateData) { heard.push_back("private"); }));
  notifier.Subscribe<NetworkingSessionEvents::ApplySessionData<model::UserInfluence>>(
      generic::Handler<model::UserInfluence>::Closure(
          [&](model::UserInfluence i) { heard.push_back("influence " + std::to_string(i.Points)); }));
  notifier.Subscribe<NetworkingSessionEvents::ApplySessionData<model::UserScience>>(
      generic::Handler<model::UserScience>::Closure(
          [&](model::UserScience s) { heard.push_back("science " + std::to_string(s.Points)); }));

  NetworkingProfileRequests requests(notifier);
  auto task = requests.RequestPlayerProfile();
  EXPECT_EQ(task->Method, HttpMethod::GET);
  EXPECT_EQ(task->ShortUrl, "/profile");
  // The reply puts science before influence and has no private data at all. The events still come
  // in their fixed order, and the private one is raised regardless, so the order does not depend
  // on the reply's keys.
  ASSERT_TRUE(task->Complete(Answer(
      R"({"name":"Ada","stats":{"premium_currency_spent":7},"science":{"points":3},"influence":{"points":5}})")));
  EXPECT_EQ(task->Result->Name, "Ada");
  EXPECT_EQ(heard,
            (std::vector<std::string>{"player Ada", "stats 7", "private", "influence 5", "science 3"}));
}

TEST(ProfileRequestsTest, BestProfileNeedsOneAndCountsOneByDefault) {
  auto id = ostrel::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  auto task = profile_requests::GetAccountBestProfile(id);
  EXPECT_EQ(task->ShortUrl, "/accounts/0f8fad5b-d9cb-469f-a165-70867728950e");
  ASSERT_TRUE(task->Complete(Answer(R"({"best_profile":{"name":"Ada"}})")));
  EXPECT_EQ(task->Result->first.Name, "Ada");
  // The reply has no total_profiles, and since a best profile exists the count is taken as 1.
  EXPECT_EQ(task->Result->second, 1);

  auto counted = profile_requests::GetAccountBestProfile(id);
  ASSERT_TRUE(counted->Complete(Answer(R"({"best_profile":{},"total_profiles":3})")));
  EXPECT_EQ(counted->Result->second, 3);

  auto none = profile_requests::GetAccountBestProfile(id);
  // A count without a profile is no result: the task fails, and its message quotes the raw reply.
  EXPECT_FALSE(none->Complete(Answer(R"({"total_profiles":3})")));
  EXPECT_EQ(none->Exception->Message(), R"(Null parsing result : {"total_profiles":3})");
}

TEST(ProfileRequestsTest, UpdateSendsTheNameOrNullAndAThreeLetterCountry) {
  struct Case {
    std::optional<std::string> name;
    std::string location, params;
  };
  // A location that is not three letters long is replaced by WOR, so both "FR" and the empty
  // string give it. A missing name is sent as an explicit null, and the key stays in the body.
  const Case cases[] = {
      {"Ada", "FR", R"({"name":"Ada","country":"WOR","avatar_url":"a/1.png"})"},
      {"Ada", "FRA", R"({"name":"Ada","country":"FRA","avatar_url":"a/1.png"})"},
      {std::nullopt, "", R"({"name":null,"country":"WOR","avatar_url":"a/1.png"})"},
  };
  for (const Case& c : cases) {
    auto task = profile_requests::SendUpdateProfile(c.name, "a/1.png", c.location);
    EXPECT_EQ(task->Method, HttpMethod::PUT);
    EXPECT_EQ(task->ShortUrl, "/profile");
    EXPECT_EQ(WriteJson(task->Params), c.params);
  }
}

TEST(ProfileRequestsTest, AnotherPlayersIdIsEncodedInThePath) {
  // The slash must be encoded, or the id would split into two path segments.
  EXPECT_EQ(profile_requests::RequestUserProfile("a b/c")->ShortUrl, "/users/a%20b%2Fc");
  // Percent-encoding leaves dots as they are, so ".." would still mean the parent path; it is
  // rejected with an exception instead.
  EXPECT_ANY_THROW(profile_requests::RequestUserProfile(".."));
  auto task = profile_requests::RequestUserProfile("p-1");
  ASSERT_TRUE(task->Complete(Answer(R"({"id":"p-1","country":"FRA"})")));
  EXPECT_EQ(task->Result->Location, "FRA");
}

TEST(ProfileRequestsTest, PathsParametersAndSyncFlags) {
  // The pairs are flattened into one list in the order given, so {7,3} and {2,9} become 7,3,2,9.
  // The ids are not sorted.
  auto update = quest_requests::UpdateQuests({{7, 3}, {2, 9}});
  EXPECT_EQ(update->Method, HttpMethod::POST);
  EXPECT_EQ(update->ShortUrl, "/profile/quests/update_many");
  EXPECT_EQ(WriteJson(update->Params), R"({"datas":[7,3,2,9]})");
  EXPECT_EQ(update->Sync, RequestSync::Mobs);

  // Regenerating the dailies has no route of its own: it completes quest 1 at a cost of 0.
  auto regenerate = quest_requests::RegenerateDailies();
  EXPECT_EQ(regenerate->ShortUrl, "/profile/quests/1/complete");
  EXPECT_EQ(WriteJson(regenerate->Params), R"({"cost":0})");
  EXPECT_EQ(static_cast<int>(regenerate->Sync), 24);

  auto remove = profile_requests::DeleteAccount();
  EXPECT_EQ(remove->Method, HttpMethod::DELETE);
  EXPECT_EQ(remove->Sync, RequestSync::All);
  EXPECT_EQ(WriteJson(profile_requests::SwitchProfile(4)->Params), R"({"active_realm_id":4})");
}

TEST(QuestRequestsTest, CompletingAQuestGivesItsLootOrNone) {
  auto complete = quest_requests::Complete(12);
  EXPECT_EQ(complete->ShortUrl, "/profile/quests/12/complete");
  EXPECT_EQ(complete->Sync, RequestSync::Quests);
  // Loot may come as an array of id and amount pairs, and an entry with amount 0 is kept. An empty
  // object is also valid and gives an empty list, not a failure.
  ASSERT_TRUE(complete->Complete(Answer(R"({"loot":[[5, 2], [6, 0]]})")));
  EXPECT_EQ(*complete->Result,
            (std::vector<config::LootData>{{5, generic::Quad(2)}, {6, generic::Quad::Zero}}));
  auto none = quest_requests::Complete(12);
  ASSERT_TRUE(none->Complete(Answer(R"({"loot":{}})")));
  EXPECT_TRUE(none->Result->empty());
}

TEST(AchievementRequestsTest, UpdatesCarryWatchedMarksAndProgressAndReadTheStatistics) {
  // Id 5 is both watched and progressed, so its two marks merge into one entry; id 9 has progress
  // only and must not carry "w" at all.
  auto update = achievement_requests::UpdateAchievements({5}, {{5, generic::Quad(3)}, {9, generic::Quad(1)}});
  EXPECT_EQ(update->ShortUrl, "/profile/achievements/update_many");
  const Json& stats = update->Params["stats"];
  ASSERT_EQ(stats.Size(), 2u);
  EXPECT_EQ(stats.AsObject().At(0).first, "5");
  EXPECT_EQ(stats["5"]["w"], Json(1));
  // Progress is compared with SerializeQuad's own output, so the test holds whatever numbers
  // represent 3.
  auto [bits, exponent] = generic::SerializeQuad(generic::Quad(3));
  EXPECT_EQ(stats["5"]["p"][0], Json(bits));
  EXPECT_EQ(stats["5"]["p"][1], Json(exponent));
  EXPECT_FALSE(stats["9"].Contains("w"));
  EXPECT_TRUE(stats["9"].Contains("p"));
  EXPECT_EQ(update->Sync, RequestSync::None);

  auto get = achievement_requests::GetAchievements();
  EXPECT_EQ(get->Method, HttpMethod::GET);
  // Of the three elements only the first survives: config_id 0 and the bare 7 are skipped without
  // failing the reply. The text "true" counts as a true pending flag.
  ASSERT_TRUE(get->Complete(Answer(
      R"({"achievements":[{"config_id":4,"pending":"true","actual_progress":{"b":1,"s":2,"e":0}},{"config_id":0},7]})")));
  ASSERT_EQ(get->Result->size(), 1u);
  EXPECT_EQ((*get->Result)[0].ID, 4);
  EXPECT_TRUE((*get->Result)[0].Pending);
}

}  // namespace
}  // namespace orvik::net
