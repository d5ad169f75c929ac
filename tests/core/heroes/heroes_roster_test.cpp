// Heroes lost in fights and revived, and the hero lists the server sends outside the hero actions.
#include <gtest/gtest.h>

#include "../support/hero_world.h"
#include "config/loot/loot_extensions.h"
#include "config/realms/realms_config.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/events/request_events.h"
#include "model/players/user_profile.h"
#include "model/save/warp_data.h"

namespace orvik::core {
namespace {

using generic::Quad;
using generic::TimeSpan;
using model::HeroesEvents;

// Adds one list per event, so the size of lists counts the events. The ids are copied, as the
// argument is only a reference.
struct Changes : generic::Tracked {
  std::vector<std::vector<std::int32_t>> lists;
  void On(const std::vector<std::int32_t>& ids) { lists.push_back(ids); }
};

// The subscription is made in the constructor body, when both members exist. Changes is declared
// after world and is therefore destroyed before it.
class HeroesRosterTest : public ::testing::Test {
 protected:
  HeroesRosterTest() { world.heroesEvents.Subscribe<HeroesEvents::HeroesAreChanged>(&changes, &Changes::On); }
  // Bottles are issued through the loot controller, the way other loot arrives. The span only
  // views the local loot, which lives until the call is over.
  void GiveBottles(std::int64_t count) {
    auto loot = config::LootConfigExtensions::Single(world.lootConfig, config::LootType::Bottle, Quad(count));
    world.lootController.Issue(std::span<const config::LootData>(loot), model::LootIssueSource::Default);
  }

  testing::HeroWorld world;
  Changes changes;
};

// Every realm has the same newcomer range, set by the test.
class OneRangeRealms final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t realmId) const override {
    config::RealmConfig realm;
    realm.Id = realmId;
    realm.NewbieMin = newbieMin;
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
  // The largest 32-bit value, which no player's level passes, so a realm has no newcomer range
  // until a test lowers it.
  std::int32_t newbieMin = 2147483647;
};

TEST_F(HeroesRosterTest, AClanBringsTheClanHeroOnceWhereTheRealmHasNewcomers) {
  OneRangeRealms realms;
  model::UserProfile user;
  world.roster.RealmsConfig = &realms;
  world.roster.UserProfile = &user;
  std::vector<std::int32_t> activated;
  // A listener local to the test that writes each activated id into the vector above; the empty
  // braces in its initializer stand for the Tracked base.
  struct Activations : generic::Tracked {
    std::vector<std::int32_t>* ids;
    void On(std::int32_t id) { ids->push_back(id); }
  } heard{{}, &activated};
  world.heroesEvents.Subscribe<HeroesEvents::HeroActivated>(&heard, &decltype(heard)::On);

  // The event carries no clan, so the outcome rests on the realm and the profile alone.
  world.networking.Notify<model::NetworkingEvents::PlayerJoinedClan>(nullptr);
  EXPECT_FALSE(world.profile.IsHeroPresent(19)) << "no newcomer range in the realm";
  realms.newbieMin = 10;
  // Creating a clan must bring the hero just as joining one does, so the two notices are used in
  // turn.
  world.networking.Notify<model::NetworkingEvents::PlayerCreatedClan>(nullptr);
  ASSERT_TRUE(world.profile.IsHeroPresent(19));
  EXPECT_EQ(world.profile.HeroLevel(19), 1);
  EXPECT_EQ(world.profile.HeroRarity(19), world.heroes.GetHeroEntry(19)->InitialRarity);
  EXPECT_EQ(activated, std::vector<std::int32_t>{19});
  // A single list also proves that the first notice, in the realm without newcomers, told of no
  // change.
  ASSERT_EQ(changes.lists.size(), 1U);
  EXPECT_EQ(changes.lists[0], std::vector<std::int32_t>{19});

  // A second clan changes nothing.
  world.profile.SetHeroLevel(19, 7);
  world.networking.Notify<model::NetworkingEvents::PlayerJoinedClan>(nullptr);
  EXPECT_EQ(world.profile.HeroLevel(19), 7);
  EXPECT_EQ(changes.lists.size(), 1U);
}

TEST_F(HeroesRosterTest, ALostHeroStaysDisabledAtLeastAnHourAndLossesAddUp) {
  world.profile.ActivateHero(2, 10);
  // Worked out while the hero lives, so that the 0 read after the loss is the loss's doing.
  world.heroStats.Refresh(2);
  // No frame runs in this test, so both revive times can be measured from this one moment.
  const generic::DateTime start = world.serverTime.now;
  world.roster.DisableHero(2, 100, false);
  EXPECT_EQ(world.profile.GetHeroReviveTime(2), start + TimeSpan::FromSeconds(3600));
  EXPECT_EQ(world.stats.GetModifierValue("hero-modifier_2_"), Quad(0)) << "a dead hero deals no damage";
  // Set between the two losses, so it halves only the second.
  world.params.SetHeroesDisableTimersModifier("test", 0.5);
  world.roster.DisableHero(2, 14400, true);
  EXPECT_EQ(world.profile.GetHeroReviveTime(2), start + TimeSpan::FromSeconds(3600 + 7200));
  EXPECT_EQ(changes.lists.size(), 2u);
}

TEST_F(HeroesRosterTest, DeadHeroesComeBackWhenTheirTimeHasComeAndOnlyWhileOnline) {
  world.profile.ActivateHero(2, 10);
  world.roster.DisableHero(2, 3600, false);
  world.online.connected = false;
  // 3700 frames of one second pass the 3600 s of the loss by a margin, so only the missing
  // connection can still keep the hero dead.
  for (int i = 0; i < 3700; ++i) world.Frame(1);
  EXPECT_TRUE(world.profile.IsHeroDead(2));
  world.online.connected = true;
  world.Frame(1);
  world.Frame(1);
  EXPECT_FALSE(world.profile.IsHeroDead(2));
  EXPECT_NE(world.stats.GetModifierValue("hero-modifier_2_"), Quad(0));
  // Exactly one request is expected, though the hero had long been due: the offline frames sent
  // none and the second online frame did not repeat it.
  ASSERT_EQ(world.requests.Paths(), std::vector<std::string>{"/profile/heroes/revive_many"});
  EXPECT_EQ(generic::WriteJson(world.requests.sent.back()->Params), R"({"heroes":[2]})");
}

// The price comes from the row with the most hours that the time left still reaches: 13.7 h passes
// 8 but not 24, so it costs 40. Above the longest row the price stays at 100, and below one hour
// the lowest row applies.
TEST_F(HeroesRosterTest, AnEarlyRevivalIsPaidInBottlesByTheHoursLeft) {
  // Rows from the longest time left: 24 h for 100, 8 h for 40, 1 h and under an hour for 10.
  EXPECT_EQ(world.revive.GetReviveCost(13.7), 40);
  EXPECT_EQ(world.revive.GetReviveCost(30), 100);
  EXPECT_EQ(world.revive.GetReviveCost(0.5), 10) << "minutes left cost the least";
  EXPECT_EQ(world.revive.DefaultDeathTime(), 1) << "the last row above 0 hours";

  world.profile.ActivateHero(2, 10);
  world.profile.ActivateHero(3, 10);
  world.roster.DisableHero(2, 7200, false);
  world.roster.DisableHero(3, 7200, false);
  world.profile.ShareHero(3);
  world.heroesEvents.Notify<HeroesEvents::DoRevive>(2);
  EXPECT_TRUE(world.profile.IsHeroDead(2)) << "no bottles, no revival";
  // Two hours are left, which falls in the 1 h row at 10 bottles, so hero 2's revival leaves 15 -
  // 10 = 5.
  GiveBottles(15);
  world.heroesEvents.Notify<HeroesEvents::DoRevive>(2);
  world.heroesEvents.Notify<HeroesEvents::DoRevive>(3);
  EXPECT_FALSE(world.profile.IsHeroDead(2));
  EXPECT_TRUE(world.profile.IsHeroDead(3)) << "a shared hero is revived by its owner's camp";
  EXPECT_EQ(model::loot_helper::Count(world.lootHelper, config::LootType::Bottle), Quad(5));
  // A single path shows that neither the attempt without bottles nor the one for the shared hero
  // reached the server.
  EXPECT_EQ(world.requests.Paths(), std::vector<std::string>{"/profile/heroes/revive_many"});
}

// A party's revival that the server turns down, for its rules or its fault, is told and the game goes
// on: the bottles stay and the heroes stay dead, as the server revived none, and the caller sees the
// task failed.
TEST_F(HeroesRosterTest, ARefusedPartyRevivalIsToldAndSpendsNothing) {
  std::vector<std::int32_t> told;
  // The handler is kept in a variable because the same one must be handed to Unsubscribe at the
  // end. It writes to a local vector, which is gone before the world is.
  auto onTold = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  world.networking.Subscribe<model::RequestEvents::RequestRefused>(onTold);
  world.profile.ActivateHero(2, 10);
  world.roster.DisableHero(2, 7200, false);
  GiveBottles(15);
  // One refusal for the rules and one server fault. As nothing is spent or revived in the first
  // round, the second starts from the same state.
  for (const std::int32_t status : {409, 500}) {
    auto task = world.revive.TryToReviveHeroes({2}, {}, 10, 0);
    ASSERT_NE(task, nullptr);
    // The server's answer is played by hand: the exception is built from the task, given its
    // status and stored with Fail before DispatchFailed delivers it.
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
    EXPECT_FALSE(task->Success());
    EXPECT_TRUE(world.profile.IsHeroDead(2)) << status;
    EXPECT_EQ(model::loot_helper::Count(world.lootHelper, config::LootType::Bottle), Quad(15)) << status;
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  world.networking.Unsubscribe<model::RequestEvents::RequestRefused>(onTold);
}

// The pending heroes, polled in passing while heroes are away, that the server turns down go unsaid and
// the heroes stand as they were, for the next poll to ask again; a lost connection stops the game.
TEST_F(HeroesRosterTest, ARefusedPendingReadGoesUnsaidAndTheHeroesStand) {
  std::vector<std::int32_t> told;
  auto onTold = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  world.networking.Subscribe<model::RequestEvents::RequestRefused>(onTold);
  world.profile.ActivateHero(2, 10);
  // A copy and not a pointer, so that a change made to the record in place would show in the
  // comparison.
  const model::HeroData before = *world.profile.GetHeroData(2);
  // Status 0 stands for a lost connection; the other two are answers from the server.
  for (const std::int32_t status : {409, 500, 0}) {
    world.heroesEvents.Notify<HeroesEvents::RequestPending>();
    ASSERT_FALSE(world.requests.sent.empty());
    const net::TaskPtr task = world.requests.sent.back();
    EXPECT_EQ(task->ShortUrl, "/profile/heroes");
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
    EXPECT_EQ(*world.profile.GetHeroData(2), before) << status;
  }
  EXPECT_TRUE(told.empty()) << "a read in passing tells nothing";
  // Only status 0 may stop the game, so one entry after three failures also clears 409 and 500.
  EXPECT_EQ(world.requests.stopped, std::vector<std::int32_t>{0}) << "the lost connection";
  world.networking.Unsubscribe<model::RequestEvents::RequestRefused>(onTold);
}

TEST_F(HeroesRosterTest, HeroListsFromTheServerReplaceTheRecordsTheyName) {
  world.profile.ActivateHero(2, 10);
  // A copy of the record with its level raised from 10 to 40; the profile still holds 10 until the
  // reply is processed.
  model::HeroData back = *world.profile.GetHeroData(2);
  back.Level = 40;
  generic::Json reply = generic::Json::MakeObject();
  reply.Set("pending_heroes", generic::Json(generic::Json::Array{back.ToJson()}));
  // The list is taken from the reply itself, with no hero action sent beforehand.
  world.requests.ProcessCallbacks(reply);
  EXPECT_EQ(world.profile.HeroLevel(2), 40);
  ASSERT_EQ(changes.lists, (std::vector<std::vector<std::int32_t>>{{2}}));
  reply.Set("pending_heroes", generic::Json::MakeArray());
  world.requests.ProcessCallbacks(reply);
  EXPECT_EQ(changes.lists.size(), 1u) << "an empty list changes nothing";

  // A time warp tells only of the heroes it revived or brought back.
  auto warp = std::make_shared<model::WarpData>();
  warp->Heroes = std::make_shared<model::HeroesProfile>();
  // Filled while hero 2 is alive, so the first warp finds nothing to change. After DisableHero the
  // same data differs from the profile and brings him back.
  warp->Heroes->Restore(world.profile);
  world.networking.Notify<model::NetworkingEvents::TimeWarped>(std::shared_ptr<const model::WarpData>(warp));
  EXPECT_EQ(changes.lists.size(), 1u);
  world.roster.DisableHero(2, 100, false);
  world.networking.Notify<model::NetworkingEvents::TimeWarped>(std::shared_ptr<const model::WarpData>(warp));
  EXPECT_EQ(changes.lists.back(), std::vector<std::int32_t>{2});
}

}  // namespace
}  // namespace orvik::core
