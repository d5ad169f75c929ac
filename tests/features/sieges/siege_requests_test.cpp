// The siege requests: replays answered from memory, the refill prediction against the server's
// record, replies merged into the player's sieges, and the attack reply read into its record.
#include "features/sieges/requests/siege_requests.h"

#include <gtest/gtest.h>

#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "framework/events/notifier.h"
#include "model/battler/siege_serialization.h"
#include "model/events/networking_events.h"
#include "model/events/request_events.h"
#include "model/events/siege_events.h"
#include "model/formulas/siege_config_mask.h"
#include "model/loot/loot_aggregator.h"
#include "model/loot/loot_profile_data.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "net/session/online_controller.h"

namespace orvik::features::sieges {
namespace {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

// Drives the boss and lair siege services without a network: the tests build a task through a
// service, check its address and parameters, then hand a made-up reply to ParseWith or a failure
// to DispatchFailed. The effects are read from the lists and records the services keep, from this
// loot store and from the events raised. State can change while a task is built, as with a refill,
// or only when its reply is parsed, so the order of the two steps matters. Both services share one
// siege notifier, profile and online fake, but each holds its own list of sieges.
class FakeLoot final : public model::ILootProfile {
 public:
  std::map<std::int32_t, generic::Quad> held;
  bool CheckChanges() override { return false; }
  bool Can(config::LootType) const override { return true; }
  std::map<std::int32_t, generic::Quad> All(model::LootStorageType) const override { return held; }
  generic::Quad Count(std::int32_t id, model::LootStorageType) const override {
    auto found = held.find(id);
    return found == held.end() ? generic::Quad::Zero : found->second;
  }
  void Set(std::int32_t id, generic::Quad count, model::LootStorageType) override { held[id] = count; }
  bool Has(std::int32_t id, model::LootStorageType) const override { return held.contains(id); }
  bool Any(model::LootStorageType) const override { return !held.empty(); }
  bool HasPendingLoot() const override { return false; }
  void Restore(const model::LootProfileData*, bool) override {}
  void Restore(bool) override {}
};

// Builds a siege as the server sends it. The boss's config id 2 travels masked with both dates, so
// created_at and updated_at must be the very dates given to the mask, or the reader would get
// another id back. The siege expires eight hours after its update.
Json Siege(const std::string& id, const DateTime& updated, std::int64_t hp) {
  const DateTime created(2026, 6, 1, 9, 13, 5);
  Json siege = Json::MakeObject();
  siege.Set("id", id);
  siege.Set("boss_config_id", model::siege_mask::Mask(2, created, updated));
  siege.Set("created_at", created.ToString());
  siege.Set("updated_at", updated.ToString());
  siege.Set("expires_at", (updated + TimeSpan::FromHours(8)).ToString());
  siege.Set("current_hp", hp);
  return siege;
}

class SiegeRequestsTest : public ::testing::Test {
 protected:
  // The profile gets its notifier before OnInjected runs. What both services need is set through
  // their common base; the clock and the loot store go to the boss service alone.
  void SetUp() override {
    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    for (SiegeRequestsBase* service :
         {static_cast<SiegeRequestsBase*>(&boss), static_cast<SiegeRequestsBase*>(&lair)}) {
      service->SiegeNotifier = &sieges;
      service->OnlineController = &online;
      service->UserProfile = &profile;
    }
    boss.DateTimeProvider = &clock;
    boss.LootProfile = &loot;
    sieges.Subscribe<model::SiegeResponseEvents::AttackSiegeResult>(this, &SiegeRequestsTest::OnAttack);
  }
  // Keeps the id and status only, so that a test can compare the whole sequence of attack events
  // with a plain list.
  void OnAttack(std::shared_ptr<const model::SiegeAttackData> attack, std::int32_t status) {
    attacks.emplace_back(attack->Id, status);
  }
  // A successful attack's reply. The status sits inside the result, apart from any HTTP status,
  // while the loot stands beside the result and gives the stock of item 55 as 4.
  Json AttackReply(const std::string& attackId, std::int64_t hp) {
    Json result = Json::MakeObject();
    result.Set("status", 200);
    result.Set("id", attackId);
    result.Set("damage_dealt", 40);
    result.Set("siege", Siege("s1", clock.OnlineSyncTime(), hp));
    result.Set(
        "battle",
        generic::ParseJson(
            R"({"winner":"defender","rounds":[],"decks":{"first_deck":[],"second_deck":[]},"battle_config_id":1})"));
    Json reply = Json::MakeObject();
    reply.Set("result", result);
    reply.Set("loot", generic::ParseJson(R"({"55":4})"));
    return reply;
  }

  // The notifiers and fakes are declared before the profile and the services that point at them,
  // so they are destroyed after them.
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::ISiegeEvent> sieges;
  testing::FakeServerClock clock;
  testing::FakeOnline online;
  FakeLoot loot;
  model::UserProfile profile;
  NetworkingSiegeRequests boss;
  NetworkingLairSiegeRequests lair;
  std::vector<std::pair<std::string, std::int32_t>> attacks;
};

TEST_F(SiegeRequestsTest, AnAttackMergesItsSiegeSetsTheServersStockAndIsReplayedFromMemory) {
  // Nothing is sent here: the task is only built, and its reply is parsed by hand below. The
  // second argument becomes power_attack and the third refill, each written as 0 or 1.
  auto task = boss.AttackBoss("s1", true, false);
  EXPECT_EQ(task->ShortUrl, "boss_sieges/sieges/s1/attack");
  EXPECT_EQ(generic::WriteJson(task->Params), R"({"power_attack":1,"refill":0})");
  EXPECT_EQ(task->Sync, net::RequestSync::None);
  // The refill flag decides what is synchronised along with the attack: mails with it, nothing
  // without it.
  EXPECT_EQ(boss.AttackBoss("s1", false, true)->Sync, net::RequestSync::Mails);

  auto attack = task->ParseWith(*task, AttackReply("a1", 960));
  ASSERT_TRUE(attack && *attack);
  EXPECT_EQ(attacks, (std::vector<std::pair<std::string, std::int32_t>>{{"a1", 200}}));
  ASSERT_EQ(boss.ActiveSieges().Count(), 1u);
  EXPECT_EQ(boss.ActiveSieges()[0]->CurrentHp, 960);
  // The reply carried this id masked; getting 2 back shows that it was unmasked with the siege's
  // own dates.
  EXPECT_EQ(boss.ActiveSieges()[0]->ConfigId, 2);
  EXPECT_EQ(loot.Count(55, model::LootStorageType::Default), generic::Quad(4));

  // The attack just made is its own replay, done before sending.
  auto replay = boss.GetSiegeAttack("a1");
  EXPECT_TRUE(replay->IsDone);
  EXPECT_EQ(replay->Status, 200);
  ASSERT_TRUE(replay->Result);
  EXPECT_EQ(*replay->Result, *attack);
  // An empty id gives a task that is already done and carries an exception, so the caller meets
  // the failure in the usual way and no request goes out.
  auto empty = boss.GetSiegeAttack("");
  EXPECT_TRUE(empty->IsDone);
  ASSERT_TRUE(empty->Exception);
  EXPECT_STREQ(empty->Exception->what(), "Empty siege id");
  // Replays fetched are kept, at most half of four once a fifth comes.
  for (const char* id : {"r1", "r2", "r3", "r4", "r5"}) {
    // Not done means that the replay must still be fetched. Parsing the reply is what stores it,
    // and an id alone is enough of a reply for that.
    auto fetched = boss.GetSiegeAttack(id);
    EXPECT_FALSE(fetched->IsDone) << id;
    fetched->ParseWith(*fetched, generic::ParseJson(std::string(R"({"id":")") + id + R"("})"));
  }
  int kept = 0;
  // Asking again probes the store: an id still held comes back done, a dropped one as a task yet
  // to be sent.
  for (const char* id : {"r1", "r2", "r3", "r4", "r5"}) kept += boss.GetSiegeAttack(id)->IsDone ? 1 : 0;
  // The bounds are loose because which of the older replays are dropped is not fixed; r5 alone
  // must be there.
  EXPECT_LE(kept, 3);
  EXPECT_GE(kept, 1);
  EXPECT_LE(boss.LastReplays().Count(), 3);
  EXPECT_TRUE(boss.LastReplays().ContainsKey("r5")) << "the replay fetched last is kept";
}

// A clan's siege refuses (status 403 inside the reply) a member his clan has sent away: the refusal asks
// the clan's profile to confirm the kick. No attacks left (409) is no such news.
TEST_F(SiegeRequestsTest, ASiegesRefusalAsksWhetherThePlayerIsStillInHisClan) {
  std::vector<std::string> refused;
  // The handler is kept in a variable because Unsubscribe needs the same one. It captures a local
  // by reference, while the notifier belongs to the fixture and outlives the test body, so it must
  // be removed before the test ends.
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&refused](std::shared_ptr<const model::NetworkingException> error) {
        refused.push_back(error->Url + " " + std::to_string(error->StatusCode));
      });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  // SetUp gives the services no networking notifier; they need one here, as the refusals are
  // raised on it.
  boss.NetworkingNotifier = &networking;
  lair.NetworkingNotifier = &networking;
  // The reply of a good attack with only the inner status changed, so that nothing but the status
  // can make the difference.
  const auto withStatus = [&](std::int32_t status) {
    Json reply = AttackReply("a1", 960);
    Json result = reply["result"];
    result.Set("status", status);
    reply.Set("result", result);
    return reply;
  };
  auto attack = boss.AttackBoss("s1", false, false);
  attack->ParseWith(*attack, withStatus(409));
  EXPECT_TRUE(refused.empty());
  attack->ParseWith(*attack, withStatus(403));
  auto lairAttack = lair.AttackBoss("s2", false);
  lairAttack->ParseWith(*lairAttack, withStatus(403));
  std::vector<std::int32_t> joins;
  // A join's reply has its status at the top level, not inside a result as an attack's has, and
  // the callback must still receive it.
  auto join = boss.JoinBoss("s1", [&joins](std::int32_t status) { joins.push_back(status); });
  join->ParseWith(*join, generic::ParseJson(R"({"status":403})"));
  EXPECT_EQ(joins, std::vector<std::int32_t>{403}) << "the join's own reading stays";
  // One entry for each 403, in the order parsed, and none for the 409. The address names the route
  // that refused, so boss and lair can be told apart.
  EXPECT_EQ(refused,
            (std::vector<std::string>{"boss_sieges/sieges/s1/attack 403", "royal_hunt/sieges/s2/attack 403",
                                      "boss_sieges/sieges/s1/join 403"}));
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
}

TEST_F(SiegeRequestsTest, ARefillIsPredictedAtOnceAndTheServersRecordWinsWhenNotOlder) {
  const DateTime now = clock.OnlineSyncTime();
  Json refill = Json::MakeObject();
  // The server's record: one attack left, dated five minutes before the clock's now. That age
  // decides the comparisons below.
  refill.Set("attacks_left", 1);
  refill.Set("updated_at", (now - TimeSpan::FromMinutes(5)).ToString());
  Json reply = Json::MakeObject();
  reply.Set("refill", refill);
  // The squad goes out as one flat list, each pair's two numbers side by side: {101,1}, {102,3}
  // becomes 101,1,102,3.
  auto deck = boss.UpdateSiegeDeck(true, model::SiegeDeckSerializationData{1, {{101, 1}, {102, 3}}});
  EXPECT_EQ(deck->Method, net::HttpMethod::POST);
  EXPECT_EQ(generic::WriteJson(deck->Params), R"({"squad":[101,1,102,3],"squad_no":1})");
  deck->ParseWith(*deck, reply);
  // The reply to a deck update carries a refill record too. With no prediction made yet, the
  // server's 1 counts although it is five minutes old.
  EXPECT_EQ(boss.RefillData().Attacks, 1);

  // Building the task already applies the prediction, before anything is sent: 1 + 1 = 2 attacks,
  // the next due in an hour, dated now.
  auto task = boss.RefillAttacks(false);
  EXPECT_EQ(generic::WriteJson(task->Params), R"({"max":0})");
  EXPECT_EQ(boss.RefillData(), model::SiegeRefillData(2, now + TimeSpan::FromHours(1), now));
  boss.RefillAttacks(false);
  // The third attack leaves no next refill to wait for, so that time is the minimum date.
  EXPECT_EQ(boss.RefillData(), model::SiegeRefillData(3, DateTime::MinValue(), now));
  // An older server record leaves the prediction; a newer one replaces it.
  task->ParseWith(*task, reply);
  // The reply is dated five minutes before the prediction, so 3 stays in force. The server's 1 is
  // still stored beside it, as the two records are kept apart.
  EXPECT_EQ(boss.RefillData().Attacks, 3);
  EXPECT_EQ(boss.LocalRefillData().Attacks, 3);
  EXPECT_EQ(boss.ServerRefillData().Attacks, 1);
  refill.Set("attacks_left", 2);
  // One second past the prediction is enough: the server's 2 now wins, though it is lower than the
  // predicted 3.
  refill.Set("updated_at", (now + TimeSpan::FromSeconds(1)).ToString());
  reply.Set("refill", refill);
  task->ParseWith(*task, reply);
  EXPECT_EQ(boss.RefillData().Attacks, 2);
}

TEST_F(SiegeRequestsTest, SiegeRepliesMergeOrReplaceThePlayersSieges) {
  const DateTime now = clock.OnlineSyncTime();
  Json list = Json::MakeObject();
  Json sieges = Json::MakeArray();
  sieges.Push(Siege("s1", now, 100));
  list.Set("sieges", sieges);
  auto track = boss.TrackBoss();
  track->ParseWith(*track, list);
  ASSERT_EQ(boss.ActiveSieges().Count(), 1u);

  // A join without a siege gives the empty siege and still reports its status.
  std::vector<std::int32_t> statuses;
  auto join = boss.JoinBoss("s2", [&](std::int32_t status) { statuses.push_back(status); });
  auto joined = join->ParseWith(*join, generic::ParseJson(R"({"status":403})"));
  ASSERT_TRUE(joined);
  EXPECT_EQ(*joined, model::SiegeFullData::Empty());
  EXPECT_EQ(statuses, (std::vector<std::int32_t>{403}));

  // The boss list replaces what is held; the lair list only for the same, connected player.
  auto active = boss.GetActiveSieges();
  // A reply with no sieges field reads as an empty list, not as a failure, so it clears the siege
  // that tracking added.
  active->ParseWith(*active, Json::MakeObject());
  EXPECT_EQ(boss.ActiveSieges().Count(), 0u);
  auto lairList = lair.GetActiveSieges();
  lairList->ParseWith(*lairList, list);
  EXPECT_EQ(lair.ActiveSieges().Count(), 1u);
  // With the connection gone the reply is still parsed and returned to the caller, here as an
  // empty list, but the lair's stored siege stays.
  online.connected = false;
  auto offline = lair.GetActiveSieges();
  auto parsed = offline->ParseWith(*offline, Json::MakeObject());
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)->Count(), 0u);
  EXPECT_EQ(lair.ActiveSieges().Count(), 1u);
  EXPECT_EQ(lair.AttackBoss("x", false)->ShortUrl, "royal_hunt/sieges/x/attack");
  EXPECT_EQ(generic::WriteJson(lair.AttackBoss("x", false)->Params), R"({"power_attack":0})");

  // A vanished siege leaves the list on a 404, and nothing else happens on other failures.
  online.connected = true;
  auto get = lair.GetSiege("s1");
  EXPECT_TRUE(get->HasErrorHandler());
  // Fail records the error and DispatchFailed runs the handler. The 500 comes first, while the
  // siege is still held, to show that the status decides and not the failure itself.
  get->Fail(model::NetworkingException("gone", net::HttpMethod::GET, get->ShortUrl, 500));
  get->DispatchFailed();
  EXPECT_EQ(lair.ActiveSieges().Count(), 1u);
  get->Fail(model::NetworkingException("gone", net::HttpMethod::GET, get->ShortUrl, 404));
  get->DispatchFailed();
  EXPECT_EQ(lair.ActiveSieges().Count(), 0u);
}

}  // namespace
}  // namespace orvik::features::sieges
