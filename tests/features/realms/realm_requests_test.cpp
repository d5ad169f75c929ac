// The realm's requests: their paths and parameters, the step replies read into steps, the lairs'
// timeline that lair replies carry, and which lair refusals are reported rather than stopping the game.
#include "features/realms/requests/realm_requests.h"

#include <gtest/gtest.h>

#include "../support/service_fakes.h"
#include "features/realms/realm_entities_controller.h"
#include "framework/events/notifier.h"
#include "model/events/missions_events.h"
#include "model/events/networking_events.h"
#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"

namespace orvik::features::realms {
namespace {

using generic::Json;
using model::MissionId;

// The entity id the tests ask about. The battle and lair replies below repeat it, and the battle
// reply has to: a record with another id makes ParseWith return nothing.
constexpr const char* kGuid = "2730492d-0000-8401-8d0a-a3c3258530e8";

// Puts the real request builder on a fake request controller, clock and realms, next to a real
// profile and entities controller. A test asks the builder for a task and drives it by hand:
// ParseWith reads a canned reply, and Refuse plays a failed one. Refusals then show up in
// controller.stops or as events on the two notifiers.
class RealmRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The profile has its notifier before OnInjected runs, and the builder gets its fields before
    // a test makes the first task.
    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    requests.MissionNotifiers = &missions;
    requests.RequestController = &controller;
    requests.RealmsController = &realms;
    requests.DateTimeProvider = &clock;
    requests.UserProfile = &profile;
    requests.RealmEntitiesController = &entities;
    requests.NetworkingNotifier = &networking;
    missions.Subscribe<model::MissionsEvents::LairUpgradeResult>(this, &RealmRequestsTest::OnUpgrade);
  }
  void OnUpgrade(const MissionId& id, bool success) { upgrades.emplace_back(id.Guid(), success); }

  // Fails a task in two steps whose order matters: Fail gives it the exception, then
  // DispatchFailed lets the task's failure handling act on it. The exception carries the task's
  // own method and short path, so a test can tell from error->Url which request was refused.
  static void Refuse(net::RequestTask& task, int status) {
    task.Fail(model::NetworkingException("refused", task.Method, task.ShortUrl, status));
    task.DispatchFailed();
  }

  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IMissionEvent> missions;
  testing::FakeRequests controller;
  testing::FakeServerClock clock;
  // Built from the clock, so it has to stay below it: members are initialised in the order they
  // are declared.
  testing::FakeRealms realms{clock};
  model::UserProfile profile;
  RealmEntitiesController entities;
  NetworkingRealmRequests requests;
  // One pair for each LairUpgradeResult event, the lair's guid and the success flag, in the order
  // raised.
  std::vector<std::pair<std::string, bool>> upgrades;
};

TEST_F(RealmRequestsTest, PathsAndParametersFollowWhatIsAsked) {
  // No session is started here, so this is the realm a fresh profile holds. The castle's path is
  // built on it, while the lair's path names no realm.
  const std::string realm = std::to_string(profile.RealmId());
  auto lair = requests.RequestEntity(MissionId::ForRealm(kGuid, config::RealmEntityType::Lair, false));
  EXPECT_EQ(lair->ShortUrl, std::string("/royal_hunt/lairs/") + kGuid);
  auto castle = requests.RequestEntity(MissionId::ForRealm(kGuid, config::RealmEntityType::DarkCastle, true));
  EXPECT_EQ(castle->ShortUrl, "/realms/" + realm + "/entities/" + kGuid);

  // Values that ask for nothing special stay out of the parameters: no snapshot, step -1, actions
  // wanted and a last argument of 0 give an empty object. The next call shows that step 0 is a
  // real step and is sent, and that the flags go out as strings while the steps stay numbers.
  EXPECT_EQ(generic::WriteJson(requests.RequestRealmBattle(kGuid, false, -1, true, 0)->Params), "{}");
  EXPECT_EQ(generic::WriteJson(requests.RequestRealmBattle(kGuid, true, 0, false, 5)->Params),
            R"({"snapshot":"true","step":0,"stepf":5,"actions":"false"})");
  // Here 0 and the blank string both count as not given, so neither reaches the parameters.
  auto history = requests.GetEntityBattleHistory(
      MissionId::ForRealm(kGuid, config::RealmEntityType::DarkCastle, false), 0, " ");
  EXPECT_EQ(generic::WriteJson(history->Params), "{}");
  // The count changes sign on the way out, 20 becoming -20, while the event id 7 goes as it is.
  EXPECT_EQ(generic::WriteJson(requests.GetCastleHistory(MissionId::Default(), 20, 7)->Params),
            R"({"count":-20,"ref_event_id":7})");
}

TEST_F(RealmRequestsTest, ABattleReplyGivesItsOwnStepFirstThenTheLogs) {
  auto task = requests.RequestRealmBattle(kGuid, true, 1, false, 4);
  // The steps come from two places: "logs" gives step 1, then "alogs" gives 2 and 3, skips the
  // entry without a step, and unwraps the last entry's own "logs" to give 4. The battle's
  // "steps":9 is not held against the four steps read.
  Json reply = generic::ParseJson(std::string(R"({"battle":{"id":")") + kGuid +
                                  R"(","steps":9,"state":"in_progress"},"logs":{"step":1},
      "alogs":[{"step":2},{"step":3},{"nothing":1},{"logs":{"step":4}}]})");
  std::optional<RealmBattleResult> result = task->ParseWith(*task, reply);
  ASSERT_TRUE(result.has_value());
  std::vector<std::int64_t> steps;
  for (const model::BattleStep& step : result->Steps) steps.push_back(step.Step);
  EXPECT_EQ(steps, (std::vector<std::int64_t>{1, 2, 3, 4}));
  EXPECT_FALSE(result->State.Finished());
  // A battle record of another battle fails the task.
  EXPECT_FALSE(task->ParseWith(*task, generic::ParseJson(R"({"battle":{"id":"other"}})")).has_value());
}

TEST_F(RealmRequestsTest, LairRefusalsAreReportedOnlyWhereTheScreensReadThem) {
  const MissionId lair = MissionId::ForRealm(kGuid, config::RealmEntityType::Lair, false);
  // An upgrade's conflict is raised as a failed LairUpgradeResult, and the game goes on.
  Refuse(*requests.UpgradeLair(lair, 10), 409);
  EXPECT_EQ(controller.stops, 0);
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(upgrades[0], std::make_pair(std::string(kGuid), false));
  Refuse(*requests.BuildPortal(lair), 409);
  EXPECT_EQ(controller.stops, 1) << "a portal reports only 403";
  // A portal has no result event of its own: its 403 arrives as a second LairUpgradeResult, while
  // the 409 above raised none and stopped the game instead.
  Refuse(*requests.BuildPortal(lair), 403);
  EXPECT_EQ(upgrades.size(), 2u);
  EXPECT_EQ(requests.UpgradeLair(lair, 75)->Sync, net::RequestSync::Mails);
}

// The clan's own reads refuse a member his clan has sent away while he plays: that is the news of the
// kick, which the clan's profile confirms, not a failure that stops the game. The lair's timeline is
// the lair's clan's alone (403); a lair that is gone (404) and any other failure stop as before.
TEST_F(RealmRequestsTest, TheClansOwnReadsRefusedAreTheNewsOfAKick) {
  std::vector<std::string> refused;
  // Kept in a variable because Unsubscribe at the end needs the same handler. It writes to a
  // vector local to this test, while the notifier belongs to the fixture and outlives it.
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&refused](std::shared_ptr<const model::NetworkingException> error) {
        refused.push_back(error->Url + " " + std::to_string(error->StatusCode));
      });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  const MissionId lair = MissionId::ForRealm(kGuid, config::RealmEntityType::Lair, false);
  const std::string timeline = std::string("/royal_hunt/lairs/") + kGuid + "/upgrade_logs";
  Refuse(*requests.RequestUpgradeHistory(lair), 403);
  Refuse(*requests.RequestSelfClanMines("c1"), 403);
  Refuse(*requests.RequestSelfClanMines("c1"), 404);
  EXPECT_EQ(controller.stops, 0);
  EXPECT_EQ(refused,
            (std::vector<std::string>{timeline + " 403", "clans/c1/mines 403", "clans/c1/mines 404"}));
  // The same status is read by route: 404 on the clan's mines was news above, but on a lair's
  // timeline it stops the game. With the two 500s that makes three stops, and the refused list
  // stays at three.
  Refuse(*requests.RequestUpgradeHistory(lair), 404);
  Refuse(*requests.RequestUpgradeHistory(lair), 500);
  Refuse(*requests.RequestSelfClanMines("c1"), 500);
  EXPECT_EQ(controller.stops, 3);
  EXPECT_EQ(refused.size(), 3u);
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
}

// Every lair action is the lair's clan's: its refusal (403) still reaches the screen, and is the news
// of a kick as well. The conflicts an upgrade or a ruin reports are the lair's own, and a lair that is
// gone stops the requests; neither is told as the clan's.
TEST_F(RealmRequestsTest, ALairActionRefusedIsShownAndIsTheNewsOfAKick) {
  std::vector<std::string> refused;
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&refused](std::shared_ptr<const model::NetworkingException> error) {
        // Keeps what follows the last slash, so a path ending in "/upgrade" is noted as "upgrade".
        refused.push_back(error->Url.substr(error->Url.rfind('/') + 1));
      });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  std::vector<std::int32_t> ruins;
  std::vector<bool> summons;
  const auto onRuin = model::MissionsEvents::LairDestroyResult::Handler::Closure(
      [&ruins](const MissionId&, std::int32_t status) { ruins.push_back(status); });
  const auto onSummon = model::MissionsEvents::LairSummonResult::Handler::Closure(
      [&summons](const MissionId&, bool success) { summons.push_back(success); });
  missions.Subscribe<model::MissionsEvents::LairDestroyResult>(onRuin);
  missions.Subscribe<model::MissionsEvents::LairSummonResult>(onSummon);
  const MissionId lair = MissionId::ForRealm(kGuid, config::RealmEntityType::Lair, false);

  Refuse(*requests.UpgradeLair(lair, 10), 403);
  Refuse(*requests.BuildPortal(lair), 403);
  Refuse(*requests.DestroyLair(lair), 403);
  Refuse(*requests.SummonLairBoss(lair), 403);
  EXPECT_EQ(refused, (std::vector<std::string>{"upgrade", "build_portal", "ruin", "summon_boss"}));
  // Two, since the upgrade and the portal share one result event.
  EXPECT_EQ(upgrades.size(), 2u);
  // The ruin's event hands on the status itself, so a screen can tell 403 from 409; the summon's
  // event gives just a success flag.
  EXPECT_EQ(ruins, std::vector<std::int32_t>{403});
  EXPECT_EQ(summons, std::vector<bool>{false});
  EXPECT_EQ(controller.stops, 0);

  Refuse(*requests.UpgradeLair(lair, 10), 409);
  Refuse(*requests.DestroyLair(lair), 409);
  EXPECT_EQ(ruins, (std::vector<std::int32_t>{403, 409}));
  // The summon's 404 makes the one stop; the two conflicts before it made none.
  Refuse(*requests.SummonLairBoss(lair), 404);
  EXPECT_EQ(controller.stops, 1);
  EXPECT_EQ(refused.size(), 4u);
  missions.Unsubscribe<model::MissionsEvents::LairDestroyResult>(onRuin);
  missions.Unsubscribe<model::MissionsEvents::LairSummonResult>(onSummon);
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
}

}  // namespace
}  // namespace orvik::features::realms

namespace orvik::features::realms {
namespace {

// Builds a reply with one lair under the given key, either in a list or bare, and a "shield"
// beside it. The shield's "until" is what the entities controller ends up holding as the
// timeline's ExpiresAt.
std::string LairReply(const char* key, bool list) {
  const std::string lair =
      std::string(R"({"id":")") + kGuid +
      R"(","type":"RoyalHunt::Lair","owner":{"id":"c1","name":"Wolves"},"powers":{"attackers":{"power":0,"total":0},)"
      R"("defenders":{"power":10,"total":1}},"realm_id":1,"config_id":1,"level":2})";
  return std::string("{\"") + key + "\":" + (list ? "[" + lair + "]" : lair) +
         R"(,"shield":{"until":"2026-04-06T00:00:00Z"}})";
}

TEST_F(RealmRequestsTest, LairRepliesCarryTheLairsTimelineAndOtherListsLeaveIt) {
  auto mines = requests.RequestClanMines();
  // The reply has the same shield as the lair replies, so it is the request, not the shield's
  // presence, that decides whether the timeline is stored.
  ASSERT_TRUE(mines->ParseWith(
      *mines, generic::ParseJson(R"({"entities":[],"shield":{"until":"2026-04-06T00:00:00Z"}})")));
  EXPECT_FALSE(entities.LairTimelineData().has_value()) << "a list without lairs says nothing of them";

  auto lairs = requests.RequestLairs();
  ASSERT_TRUE(lairs->ParseWith(*lairs, generic::ParseJson(LairReply("lairs", true))));
  ASSERT_TRUE(entities.LairTimelineData().has_value());
  EXPECT_EQ(entities.LairTimelineData()->ExpiresAt, generic::DateTime(2026, 4, 6));

  // Clears the timeline, so that the check after the next reply can't pass on what the lair list
  // left behind.
  entities.RestoreLairTimeline(std::nullopt);
  const MissionId lair = MissionId::ForRealm(kGuid, config::RealmEntityType::Lair, false);
  auto one = requests.RequestEntity(lair);
  ASSERT_TRUE(one->ParseWith(*one, generic::ParseJson(LairReply("lair", false))));
  EXPECT_TRUE(entities.LairTimelineData().has_value());

  entities.RestoreLairTimeline(std::nullopt);
  auto summon = requests.SummonLairBoss(lair);
  ASSERT_TRUE(summon->ParseWith(*summon, generic::ParseJson(LairReply("lair", false))));
  EXPECT_TRUE(entities.LairTimelineData().has_value());
}

}  // namespace
}  // namespace orvik::features::realms
