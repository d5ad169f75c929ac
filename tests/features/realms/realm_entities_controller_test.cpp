// The realm entities controller: its paced queue of refreshes, what fresh lists make unnecessary,
// what is kept of entities that drop out, the player's own mines and the unseen sieges.
#include "features/realms/realm_entities_controller.h"

#include <gtest/gtest.h>

#include "../support/service_fakes.h"
#include "features/realms/requests/realm_requests.h"
#include "framework/events/notifier.h"
#include "model/events/global_events.h"
#include "model/events/missions_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "model/players/user_profile.h"

namespace orvik::features::realms {
namespace {

using generic::Json;
using model::MissionId;
using model::RealmEntityDataList;

constexpr const char* kOwnClan = "c1a7b6e4-0000-4000-8000-000000000001";
constexpr const char* kOtherClan = "c1a7b6e4-0000-4000-8000-000000000002";

// Eleven fixed zeros plus n make up the twelve characters of the last group, so n has to be a
// single digit: Guid(1) ends in 000000000001, while 10 would make the group thirteen long.
std::string Guid(int n) { return "2730492d-0000-8401-8d0a-00000000000" + std::to_string(n); }

// A side of a mine wraps the clan in an object under the key "clan"; the id is not at the top
// level.
Json Clan(const char* id) {
  Json clan = Json::MakeObject();
  clan.Set("clan", generic::ParseJson(std::string(R"({"id":")") + id + R"(","name":"N","prefix":"P"})"));
  return clan;
}

// The first side is always kOtherClan, so the second argument alone decides whether the player's
// clan takes part. Mine(1, kOwnClan) has both clans, Mine(2, kOtherClan) has the other clan on
// both sides.
Json Mine(int n, const char* second) {
  Json mine = Json::MakeObject();
  mine.Set("id", Guid(n));
  mine.Set("type", "ClanMine::Mine");
  Json sides = Json::MakeArray();
  sides.Push(Clan(kOtherClan));
  sides.Push(Clan(second));
  mine.Set("sides", sides);
  return mine;
}

// The siege time of 10:00 on 1 April 2026 is what the unseen sieges test sets its clock against,
// so the two have to be changed together.
Json Castle(int n) {
  return generic::ParseJson(std::string(R"({"id":")") + Guid(n) + R"(","type":"Realm::DarkCastle",
    "powers":{"attackers":{},"defenders":{}},"owner":{"id":")" +
                            kOtherClan + R"(","members":[]},
    "guarded_by":[],"latest_siege_at":"2026-04-01T10:00:00Z"})");
}

// With no entities the list is still written, as {"entities":[]}, so an empty answer is a whole
// list with nothing in it and not a missing key.
std::string Reply(const char* key, std::initializer_list<Json> entities) {
  Json list = Json::MakeArray();
  for (const Json& entity : entities) list.Push(entity);
  Json reply = Json::MakeObject();
  reply.Set(key, list);
  return generic::WriteJson(reply);
}

// Runs the real controller, request layer and user profile against a fake sender and hand-driven
// clocks. Nothing is sent or timed by itself: a test queues work, lets time pass with frames.Run,
// then answers what has gathered in controller.sent.
class RealmEntitiesControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generic::SetRoutineClock(&routineClock);
    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    model::Player player;
    player.Clan =
        model::ClanBaseData::ParseBaseData(generic::ParseJson(std::string(R"({"id":")") + kOwnClan + "\"}"));
    // This is how the player's clan reaches the profile, so it comes after profile.OnInjected.
    // Without it no mine could be told apart as the clan's own.
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
    requests.MissionNotifiers = &missions;
    requests.RequestController = &controller;
    requests.RealmsController = &realms;
    requests.DateTimeProvider = &clock;
    requests.UserProfile = &profile;
    // The controller gets the same notifiers, sender and clock as the request layer, so both see
    // one time and their requests land in one list.
    entities.MissionNotifiers = &missions;
    entities.GlobalNotifier = &global;
    entities.RoutineExecutor = &executor;
    entities.RequestController = &controller;
    entities.NetworkingNotifier = &networking;
    entities.RealmRequests = &requests;
    entities.DateTimeProvider = &clock;
    entities.UserProfile = &profile;
    entities.OnInjected();
  }
  void TearDown() override {
    // Done while the notifiers and the executor still exist, as the fixture's members are
    // destroyed only after TearDown. The global routine clock is then cleared because it points to
    // a member of this fixture.
    entities.OnDispose();
    generic::SetRoutineClock(nullptr);
  }

  // Paths of the requests sent so far.
  std::vector<std::string> Sent() const {
    std::vector<std::string> paths;
    for (const auto& task : controller.sent) paths.push_back(task->ShortUrl);
    return paths;
  }

  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IMissionEvent> missions;
  framework::Notifier<framework::IGlobalEvent> global;
  testing::FakeRequests controller;
  testing::FakeServerClock clock;
  // Built from the clock, which therefore has to be declared above it; the same holds for frames
  // and the three members it takes.
  testing::FakeRealms realms{clock};
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner executor;
  testing::Frames frames{clock, routineClock, executor};
  model::UserProfile profile;
  NetworkingRealmRequests requests;
  // Declared last so that it is destroyed first, before the objects its pointers lead to.
  RealmEntitiesController entities;
};

TEST_F(RealmEntitiesControllerTest, RefreshesAreSpacedFiveSecondsApartUnlessAForcedOneWaits) {
  for (int i = 0; i < 3; ++i) entities.Request(config::RealmEntityType::DarkCastle);
  frames.Run(1);
  // ASSERT rather than EXPECT, because the next line indexes the list and would read past its end
  // if nothing had been sent.
  ASSERT_EQ(controller.sent.size(), 1u);
  controller.Answer(controller.sent[0], Reply("entities", {}));
  frames.Run(3);
  EXPECT_EQ(controller.sent.size(), 1u) << "the pause holds the second";
  // By now 6.5 seconds have passed since the first answer, so the five-second pause is over; at
  // the check before it was only 3.
  frames.Run(3.5);
  ASSERT_EQ(controller.sent.size(), 2u);
  controller.Answer(controller.sent[1], Reply("entities", {}));
  // A forced refresh of the own mines queued behind cuts the pause short.
  entities.RequestForce(config::RealmEntityType::ClanMine);
  // Just 1.5 seconds after the second answer, too short for an ordinary pause. One of the three
  // plain requests was still waiting too, and the count does not tell which of the two went out.
  frames.Run(1.5);
  EXPECT_EQ(controller.sent.size(), 3u);
}

TEST_F(RealmEntitiesControllerTest, AFreshListMakesAWaitingEntityRequestUnnecessary) {
  entities.Request(config::RealmEntityType::DarkCastle);
  entities.Request(MissionId::ForRealm(Guid(1), config::RealmEntityType::DarkCastle, false));
  entities.Action(MissionId::ForRealm(Guid(2), config::RealmEntityType::ClanMine, false), 7);
  entities.Action(MissionId::Default(), 7);
  frames.Run(1);
  ASSERT_EQ(controller.sent.size(), 1u);
  std::vector<std::vector<MissionId>> changed;
  struct Log {
    std::vector<std::vector<MissionId>>* into;
    void On(std::vector<MissionId> ids) { into->push_back(std::move(ids)); }
  } log{&changed};
  // Subscribed after the request went out and before its answer, so the log holds only what the
  // answer brings about.
  missions.Subscribe<model::MissionsEvents::MissionsChanged>(&log, &Log::On);
  controller.Answer(controller.sent[0], Reply("entities", {Castle(1)}));
  // Longer than two pauses of five seconds, so a request still waiting in the queue would have
  // been sent by the time of the check.
  frames.Run(12);
  EXPECT_EQ(controller.sent.size(), 1u) << "the castle came with the list; the lair actions were no lairs";
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].size(), 1u);
  EXPECT_TRUE(entities.Search(MissionId::ForRealm(Guid(1), config::RealmEntityType::DarkCastle, false)));
  // The log is a local while the notifier belongs to the fixture and lives through TearDown, so
  // the subscription must not outlast the test body.
  missions.Unsubscribe<model::MissionsEvents::MissionsChanged>(&log, &Log::On);
}

TEST_F(RealmEntitiesControllerTest, MinesThatDropOutAreStillFoundAndOnlyTheClansOwnCountAsItsOwn) {
  RealmEntityDataList first = RealmEntityDataList::Parse(
      generic::ParseJson(Reply("entities", {Mine(1, kOwnClan), Mine(2, kOtherClan)}))["entities"], clock.now);
  entities.Restore(config::RealmEntityType::ClanMine, false, first);
  const auto own = entities.SelfEntities(config::RealmEntityType::All);
  // Mine 1 counts through its second side; mine 2 has no side of the player's clan.
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0]->Id.ServerId, Guid(1));
  entities.Restore(config::RealmEntityType::ClanMine, false,
                   RealmEntityDataList::Parse(
                       generic::ParseJson(Reply("entities", {Mine(2, kOtherClan)}))["entities"], clock.now));
  EXPECT_TRUE(entities.Search(MissionId::ForRealm(Guid(1), config::RealmEntityType::ClanMine, false)))
      << "kept among the entities that dropped out";
  EXPECT_TRUE(entities.SelfEntities(config::RealmEntityType::ClanMine).empty());
  // The player's own list: a mine it no longer holds leaves the mine list too.
  entities.Restore(config::RealmEntityType::ClanMine, true, first);
  EXPECT_TRUE(entities.SelfClanMinesRequested());
  // Asked for the other clan, which is a side of both mines. Mine 2 names it twice and still
  // counts once, giving 2 and not 3.
  EXPECT_EQ(entities.Profile().Self(config::RealmEntityType::ClanMine, kOtherClan).size(), 2u);
  entities.Restore(config::RealmEntityType::ClanMine, true, RealmEntityDataList());
  EXPECT_TRUE(entities.Profile().Self(config::RealmEntityType::ClanMine, kOtherClan).empty());
}

TEST_F(RealmEntitiesControllerTest, UnseenSiegesCompareWithTheFirstSessionUntilALogIsRead) {
  const MissionId castle = MissionId::ForRealm(Guid(1), config::RealmEntityType::DarkCastle, false);
  entities.Restore(
      config::RealmEntityType::DarkCastle, false,
      RealmEntityDataList::Parse(generic::ParseJson(Reply("entities", {Castle(1)}))["entities"], clock.now));
  // An hour before the castle's siege at 10:00, so the siege lies after the session time and
  // counts as unseen.
  clock.now = generic::DateTime(2026, 4, 1, 9, 0);
  EXPECT_TRUE(entities.HasUnwatchedLogs(castle));
  bool called = false;
  // The callback holds called by reference and runs only in a later frames.Run, once the answer is
  // in.
  executor.StartRoutine(entities.RequestLogs(castle, true, [&](const model::EntityBattleLog* log) {
    called = true;
    EXPECT_NE(log, nullptr);
  }));
  frames.Run(0.5);
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(generic::WriteJson(controller.sent[0]->Params), R"({"count":-10})");
  controller.Answer(controller.sent[0],
                    R"({"sieges":[{"id":"s1","success":true,"created_at":"2026-04-01T10:00:00Z",
      "battle":{"id":"b","state":"finished","updated_at":"2026-04-01T10:05:00Z"}}]})");
  frames.Run(0.5);
  EXPECT_TRUE(called);
  EXPECT_FALSE(entities.HasUnwatchedLogs(castle));
  // A stop forgets the entities and the entries, not the last siege seen.
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  // Search also finds entities that merely dropped out of a list, so this shows that those are
  // gone as well.
  EXPECT_FALSE(entities.Search(castle));
}

// A building's battle history is what the player asked for: a refusal, 4xx or 5xx, is told and the
// history keeps what it had, with the game going on; a lost connection stops the game. The lists read
// in the background stay silent: the next refresh asks again and the last whole list stands.
TEST_F(RealmEntitiesControllerTest, ARefusedHistoryIsToldAndKeepsTheLogsWithTheGameGoingOn) {
  std::vector<std::int32_t> told;
  // Kept in a variable because the same handler has to be given to Unsubscribe at the end; it
  // refers to the local told.
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  // No list is restored here, so the history is requested for a castle the controller does not
  // hold.
  const MissionId castle = MissionId::ForRealm(Guid(1), config::RealmEntityType::DarkCastle, false);
  // Status 0 stands for the lost connection, the other two for refusals by the server.
  for (std::int32_t status : {404, 500, 0}) {
    SCOPED_TRACE(status);
    // Emptied each round so that sent[0] is the request of this round and not one already failed.
    controller.sent.clear();
    int results = 0;
    executor.StartRoutine(entities.RequestLogs(castle, true, [&](const model::EntityBattleLog* log) {
      ++results;
      EXPECT_EQ(log, nullptr);
    }));
    frames.Run(0.5);
    ASSERT_EQ(controller.sent.size(), 1u);
    auto failure = controller.sent[0]->MakeException("refused");
    failure.StatusCode = status;
    // The failure is first recorded on the task and then dispatched; the callback with the null
    // log is checked after another half second of frames.
    controller.sent[0]->Fail(failure);
    controller.sent[0]->DispatchFailed();
    frames.Run(0.5);
    EXPECT_EQ(results, 1) << "the history hears that nothing came";
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{404, 500}));
  // The stops add up over all three rounds, so 1 means that neither 404 nor 500 stopped the game.
  EXPECT_EQ(controller.stops, 1) << "only the lost connection";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

}  // namespace
}  // namespace orvik::features::realms
