// The poll for heroes coming back from realm missions: only online, in a clan, where those heroes
// matter and with one of them away, every 13 seconds, and idle frame by frame while gameplay waits.
#include "features/realms/heroes/pending_heroes_worker.h"

#include <gtest/gtest.h>

#include "../../../features/tutorial/tutorial_fakes.h"
#include "../../../ui/support/screen_fakes.h"
#include "../../support/battle_scene_fakes.h"
#include "../../support/member_fakes.h"
#include "features/battler/controller/battler_controller_interface.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/heroes_profile.h"

namespace orvik::features::realms {
namespace {

using model::BattlerBattleType;
using model::ViewType;

// A battle controller that tells only which battle is shown.
class ShownMode final : public battler::IBattlerController {
 public:
  // Hands back the public `mode` field, which the table test rewrites for every row; the other
  // overrides do nothing or give a fixed value.
  model::BattlerBattleType Mode() const override { return mode; }
  // The show calls drop their callbacks unrun, so no test here can wait for a battle to exit.
  void ShowArenaBattle(std::shared_ptr<const model::BattlerBattleData>, bool, const std::string&, bool,
                       ExitCallback) override {}
  void ShowBossSiege(std::shared_ptr<const model::BattleResult>, std::int32_t, battler::BossSiegeHitResult,
                     std::int32_t, bool, battler::BattlerPartySelector::Mode, ExitCallback) override {}
  void ShowLabyrinth(std::shared_ptr<const model::BattleResult>, std::int32_t, battler::BossSiegeHitResult,
                     std::int32_t, bool, ExitCallback) override {}
  void ShowRealmBattle(StepPtr, bool, const model::MissionId&, std::int32_t,
                       std::optional<battler::BattlerReinforcementSettings>, std::function<void()>,
                       ExitCallback, bool) override {}
  generic::Steps ShowRealmBattleFinished(std::optional<bool>, model::BattleProgress,
                                         model::MissionId) override {
    // The bare co_return makes this a coroutine that ends as soon as it runs; without it the body
    // would have to build a generic::Steps to return.
    co_return;
  }
  void SetRewindFuncs(std::function<StepPtr(std::int64_t)>, std::function<void(std::int64_t)>) override {}
  void TrySetWaitingSnapshot(StepPtr) override {}
  float RoundProgress() const override { return 0; }
  void HideBattle() override {}
  generic::Steps Fade(bool, float) override { co_return; }

  model::BattlerBattleType mode = model::BattlerBattleType::Undefined;
};

// Resolves the worker from a container filled with fakes and drives it by hand: Run moves the
// clock and steps the executor, and every RequestPending event the worker raises adds one to
// `requests`.
class PendingHeroesWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the worker is resolved, so that its waits are timed on the manual clock
    // from the start.
    generic::SetRoutineClock(&clock);
    member.JoinClan("clan-1", model::ClanRank::Member);
    // Subscribed before the worker exists, so that its very first request is counted too.
    notifier.Please<model::HeroesEvents::RequestPending>(true, this, &PendingHeroesWorkerTest::OnRequest);
    container.RegisterInstance<framework::INotifier<model::IHeroesEvent>>(notifier)
        .RegisterInstance<model::IUserProfile>(member)
        .RegisterInstance<model::IHeroesProfile>(heroes)
        .RegisterInstance<generic::IRoutineExecutor>(executor)
        .RegisterInstance<net::IOnlineController>(online)
        .RegisterInstance<battler::IBattlerController>(battles)
        .RegisterInstance<battler::IBattlerSceneController>(scene)
        .RegisterInstance<model::IGameplayController>(gameplay)
        .RegisterInstance<ui::IScreenManager>(screens)
        .RegisterInstance<framework::IFactoryContainer>(container)
        .RegisterInstance<framework::INotifier<model::INetworkingEvent>>(networking)
        .RegisterSingleton<PendingHeroesWorker>();
    // The container keeps the singleton; this raw pointer must not be used once TearDown has
    // disposed of the container.
    worker = container.Resolve<PendingHeroesWorker>();
  }
  void TearDown() override {
    // The worker goes first, then whatever routines are left, and the global clock last: `clock`
    // is a member of the fixture, so the global pointer to it must be cleared before the fixture
    // is destroyed.
    container.Dispose();
    executor.StopAll();
    generic::SetRoutineClock(nullptr);
  }
  void OnRequest() { ++requests; }
  // One hero of the player's, on the given mission and shared or not.
  void Own(const model::MissionId& mission, bool shared) {
    // ConfigId is 7 on every call, so a later call changes the same hero instead of adding a
    // second one. The table relies on it: "hero home" expects nobody busy although the rows before
    // it had the hero at kCastle.
    model::HeroData hero;
    hero.ConfigId = 7;
    hero.State = model::HeroState::Active;
    hero.Level = 1;
    hero.MisssionId = mission;
    hero.Shared = shared;
    heroes.Update({hero});
  }
  void Run(double seconds) {
    // Takes half-second steps and rounds a part step up: Run(1.5) makes three, Run(0.7) would make
    // two. The small margin keeps a rounding error in `t` from adding a step.
    for (double t = 0; t < seconds - 1e-9; t += 0.5) {
      // The clock moves before the routines run, so a wait that ends at this moment is noticed in
      // this same step.
      clock.Advance(0.5);
      executor.Step();
    }
  }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  framework::Notifier<model::IHeroesEvent> notifier;
  framework::Notifier<model::INetworkingEvent> networking;
  testing::FakeMember member;
  testing::FakeOnline online;
  model::HeroesProfile heroes;
  ShownMode battles;
  testing::EmptyBattleScene scene;
  tutorial::testing::Interaction gameplay;
  ui::testing::RecordingScreens screens;
  framework::Container container;
  PendingHeroesWorker* worker = nullptr;
  int requests = 0;
};

// The mission that counts as away: a hero on it is busy unless it is shared.
const model::MissionId kCastle = model::MissionId::ForRealm("5b0f6c1e-2a44-4c1d-9d1e-3f7a0c9b8e21",
                                                            config::RealmEntityType::DarkCastle, false);

TEST_F(PendingHeroesWorkerTest, WhereReturningHeroesMatterItAsksEveryThirteenSeconds) {
  Own(kCastle, false);
  screens.active = ViewType::RoyalHunt;
  // Time run so far is 1 s here, 13 s after the next Run and 14.5 s after the last. The first
  // request falls on the step at 0.5 or 1 s, so a 13-second wait ends at 13.5 or 14 s: too late
  // for the second check and in time for the third.
  Run(1);
  EXPECT_EQ(requests, 1);
  Run(12);
  EXPECT_EQ(requests, 1);
  Run(1.5);
  EXPECT_EQ(requests, 2);
}

TEST_F(PendingHeroesWorkerTest, ItAsksOnlyOnlineInAClanWhereTheHeroesMatterAndWithOneAway) {
  // A default MissionId means the hero is on no mission.
  const model::MissionId home;
  const model::MissionId mine = model::MissionId::Mine(3);
  // One situation and what is expected of it. `checks` is the answer of Check(), which looks at
  // the connection, the clan and the place but not at the heroes; `busy` is the answer of
  // HasBusyHeroes(), which looks at the heroes alone. A request needs both: "offline" has only the
  // second, "hero home" only the first.
  struct Case {
    const char* name;
    // Empty when no screen is active, as in the two battle rows with recall open, where the battle
    // alone has to make Check() true.
    std::optional<ViewType> screen;
    // A battle outranks the screen behind it: the locked castle battle and the siege both have
    // Castles active, which would pass with Undefined, and still expect no check.
    BattlerBattleType mode;
    bool recallOpen;
    bool connected;
    bool inClan;
    model::MissionId mission;
    bool shared;
    bool checks;
    bool busy;
  };
  const std::vector<Case> cases{
      {"castles screen", ViewType::Castles, BattlerBattleType::Undefined, false, true, true, kCastle, false,
       true, true},
      {"clan mine screen", ViewType::ClanMine, BattlerBattleType::Undefined, false, true, true, kCastle,
       false, true, true},
      {"another screen", ViewType::Titles, BattlerBattleType::Undefined, false, true, true, kCastle, false,
       false, true},
      {"offline", ViewType::Castles, BattlerBattleType::Undefined, false, false, true, kCastle, false, false,
       true},
      {"no clan", ViewType::Castles, BattlerBattleType::Undefined, false, true, false, kCastle, false, false,
       true},
      {"castle battle, recall locked", ViewType::Castles, BattlerBattleType::Castle, false, true, true,
       kCastle, false, false, true},
      {"castle battle, recall open", std::nullopt, BattlerBattleType::Castle, true, true, true, kCastle,
       false, true, true},
      {"lair battle, recall open", std::nullopt, BattlerBattleType::Lair, true, true, true, kCastle, false,
       true, true},
      {"siege", ViewType::Castles, BattlerBattleType::Siege, true, true, true, kCastle, false, false, true},
      {"hero home", ViewType::Castles, BattlerBattleType::Undefined, false, true, true, home, false, true,
       false},
      {"hero on a mine", ViewType::Castles, BattlerBattleType::Undefined, false, true, true, mine, false,
       true, false},
      {"shared hero away", ViewType::Castles, BattlerBattleType::Undefined, false, true, true, kCastle, true,
       true, false},
  };
  // All rows share one fixture and one running worker, so the loop sets every input again and
  // nothing leaks from the row before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screens.active = c.screen;
    battles.mode = c.mode;
    scene.recallUnlocked = c.recallOpen;
    online.connected = c.connected;
    // The clan is put in or taken out of the fake directly, with no PlayerLeftClan event, so a
    // request counted here comes from the poll.
    if (c.inClan)
      member.JoinClan("clan-1", model::ClanRank::Member);
    else
      member.player.Clan.reset();
    Own(c.mission, c.shared);
    EXPECT_EQ(worker->Check(), c.checks);
    EXPECT_EQ(worker->HasBusyHeroes(), c.busy);
    // One round of the poll: its wait and the frame after it.
    const int before = requests;
    // The executor is stepped through a whole round even in rows that expect nothing, so a request
    // that came late would still be caught.
    Run(PendingHeroesWorker::PollSeconds + 0.5);
    EXPECT_EQ(requests - before, c.checks && c.busy ? 1 : 0);
  }
}

TEST_F(PendingHeroesWorkerTest, WhileGameplayWaitsItLooksAgainEveryFrame) {
  Own(kCastle, false);
  screens.active = ViewType::ClanMine;
  gameplay.ToggleInteraction(false, this);
  // Longer than two full waits, so a poll that ignored the block would have asked by now.
  Run(30);
  EXPECT_EQ(requests, 0);
  gameplay.ToggleInteraction(true, this);
  // A single step. Had the worker slept its 13 seconds while blocked, the request could not be
  // relied on to come this soon.
  Run(0.5);
  EXPECT_EQ(requests, 1);
}

// Leaving the clan, or being sent away, asks at once, wherever the player is, after heroes the game
// holds at a realm entity or lent to the camp: the server has called them home.
TEST_F(PendingHeroesWorkerTest, LeavingTheClanAsksAfterHeroesAwayAtOnce) {
  // The rule here is wider than HasBusyHeroes(): a shared hero does not keep the poll going, yet
  // "lent to the camp" expects a request even with an empty mission. Being offline still prevents
  // it.
  const struct {
    const char* name;
    model::MissionId mission;
    bool shared;
    bool connected;
    int asks;
  } cases[] = {
      {"away at a castle", kCastle, false, true, 1},
      {"lent to the camp", {}, true, true, 1},
      {"home", {}, false, true, 0},
      {"on a mine", model::MissionId::Mine(3), false, true, 0},
      {"offline", kCastle, false, false, 0},
  };
  // One step before any hero is owned. The loop below does not step the executor, so what it
  // counts must be raised inside Notify itself.
  Run(0.5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    online.connected = c.connected;
    Own(c.mission, c.shared);
    // The clan is already gone when the event arrives, so the handler cannot use the poll's
    // condition of being in a clan.
    member.player.Clan.reset();
    const int before = requests;
    networking.Notify<model::NetworkingEvents::PlayerLeftClan>();
    EXPECT_EQ(requests - before, c.asks);
  }
}

}  // namespace
}  // namespace orvik::features::realms
