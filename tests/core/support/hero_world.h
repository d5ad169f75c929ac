// The heroes' rules wired by hand over the shipped configs: profiles, stats, loot, a recording request
// controller, a manual clock and fakes of the gameplay services they read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/fake_gameplay.h"
#include "../support/shipped_game_data.h"
#include "config/abilities/ability_configs.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/constants/global_config.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/level_rewards_config.h"
#include "config/loot/loot_config.h"
#include "config/talents/talents_config.h"
#include "core/abilities/hero_timed_abilities_controller.h"
#include "core/clicker/clicker_stats.h"
#include "core/gameplay/gameplay_params.h"
#include "core/heroes/hero_gild_controller.h"
#include "core/heroes/hero_level_controller.h"
#include "core/heroes/hero_stats_controller.h"
#include "core/heroes/heroes_controller.h"
#include "core/heroes/heroes_helper.h"
#include "core/heroes/heroes_networking_controller.h"
#include "core/heroes/heroes_revive_controller.h"
#include "core/heroes/infinity_gem_controller.h"
#include "core/loot/loot_controller.h"
#include "core/loot/loot_helper.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/events/artifacts_events.h"
#include "model/events/global_events.h"
#include "model/formulas/random_generator.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/heroes/heroes_profile.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"

namespace orvik::core::testing {

// The date readings come from one value, so no real time enters a test. It starts at noon on 1
// January 2026 and stays there until Advance or a direct write to now moves it; HeroWorld::Frame
// advances it in step with the routine clock.
class FakeClock final : public model::IDateTimeProvider {
 public:
  bool Initialized() const override { return true; }
  generic::DateTime OnlineSyncTime() const override { return now; }
  // Stays at zero even after Advance, so a rule that measures time by this reading sees none pass.
  // Tests of elapsed time have to go through OnlineSyncTime.
  float GetTimeSinceSessionStart() const override { return 0; }
  float GetTimeSinceLoadComplete() const override { return 0; }
  // The session start moves along with the clock too: after Advance(60) both it and OnlineSyncTime
  // are a minute later, and the difference between them is still zero.
  generic::DateTime FirstSessionTime() const override { return now; }
  generic::DateTime StartSessionTime() const override { return now; }
  void Advance(double seconds) { now = now + generic::TimeSpan::FromSeconds(seconds); }

  generic::DateTime now = generic::DateTime(2026, 1, 1, 12, 0);
};

// Keeps what is sent instead of sending it; runs the sync handlers of a task's flags first, as the
// real controller does.
class RecordingRequests final : public net::IRequestController {
 public:
  void RegisterCallback(const std::string& key, Callback action, net::RequestCallbackPriority) override {
    // One callback is kept for a key, and a later registration under the same key replaces the
    // earlier one. The priority is dropped here, which is why both forms of ProcessCallbacks run
    // the same set.
    callbacks[key] = std::move(action);
  }
  // Handlers are keyed by the whole flag value, so two registrations replace one another only when
  // their flags are equal, not when they merely overlap.
  void RegisterSync(net::RequestSync sync, SyncHandler action) override { syncs[sync] = std::move(action); }
  bool Any() const override { return !sent.empty(); }
  // The sync handlers run before the task is recorded, so changes they make are in place by then,
  // and a task that a handler sends itself lands ahead of this one in sent. No reply follows: a
  // test plays the server by calling ProcessCallbacks with its own JSON.
  void Send(net::TaskPtr task, bool queued, net::RequestSpinner) override {
    if (task->Sync != net::RequestSync::None) Sync(task->Sync);
    sent.push_back(task);
    queue.push_back(queued);
  }
  void FlushImmediate() override {}
  // Failures that do not stop the game leave no trace here, so an empty list does not mean that
  // nothing was aborted.
  void Abort(const net::NetworkingException& failure, bool stopGame) override {
    if (stopGame) stopped.push_back(failure.StatusCode);
  }
  void Abort(const std::string&) override {}
  // One shared bit is enough for a handler to run. It receives the flags that were asked for, not
  // those it registered with, and handlers run in the order of their flag values rather than of
  // registration.
  void Sync(net::RequestSync sync) override {
    for (auto& [flags, handler] : syncs)
      if (net::SharesBit(flags, sync)) handler(sync);
  }
  // Callbacks run in alphabetical order of their keys, and each gets the whole reply, not just the
  // part under its key. A reply that is not an object calls none of them.
  void ProcessCallbacks(const generic::Json& json) override {
    for (auto& [key, callback] : callbacks)
      if (json.IsObject() && !json[key].IsNull()) callback(net::RequestCallbackData{key, json});
  }
  void ProcessCallbacks(const generic::Json& json, net::RequestCallbackPriority) override {
    ProcessCallbacks(json);
  }

  // The statuses of the failures that stopped the game.
  std::vector<std::int32_t> stopped;
  // Lists the paths in the order of sending, repeats included, so a test can compare the whole
  // traffic with one expected list.
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& task : sent) paths.push_back(task->ShortUrl);
    return paths;
  }

  std::map<std::string, Callback> callbacks;
  std::map<net::RequestSync, SyncHandler> syncs;
  std::vector<net::TaskPtr> sent;
  // Runs parallel to sent: queue[i] tells whether sent[i] was sent as queued. A test that clears
  // one has to clear the other.
  std::vector<bool> queue;
};

// Connecting and disconnecting take effect at once, with no frame in between. The session counter
// stays at 1, so a reconnection does not show up as a new session.
class FakeOnline final : public net::IOnlineController {
 public:
  bool Connected() const override { return connected; }
  void Connect() override { connected = true; }
  void Disconnect() override { connected = false; }
  std::int32_t SessionsCounter() const override { return 1; }

  bool connected = true;
};

// Makes chance repeatable by deriving the float draws from one value that a test may set. At 0.5,
// Range(10, 20) gives 15.
class FixedRandom final : public model::IRandomGenerator {
 public:
  void Initialize(std::int32_t) override {}
  bool CheckSpecialMobChance(std::int32_t, double) override { return false; }
  // The comparison is strict: with value at 0.5 a probability of 0.5 fails and 0.51 passes.
  // Setting value to 0 lets through anything above zero, and setting it to 1 refuses all
  // probabilities up to 1.
  bool CheckProbability(double probability) override { return value < probability; }
  float NextFloat() override { return value; }
  float Range(float lower, float upper) override { return lower + (upper - lower) * value; }
  // Whole-number draws ignore value and give the lower bound, so changing value does not change
  // which entry such a draw picks.
  std::int32_t Range(std::int32_t lower, std::int32_t) override { return lower; }

  float value = 0.5f;
};

// Everything the hero rules stand on, over the shipped tables.
struct HeroWorld {
  // Null means the shipped config. A config passed in is held by reference, so it has to outlive
  // the world; the remaining configs are the shipped ones in either case.
  HeroWorld(config::IHeroesConfig* heroConfig = nullptr,
            config::IHeroAbilitiesConfig* abilityConfig = nullptr)
      : heroes(heroConfig != nullptr ? *heroConfig : Data().Config<config::IHeroesConfig>()),
        heroAbilities(abilityConfig != nullptr ? *abilityConfig
                                               : Data().Config<config::IHeroAbilitiesConfig>()) {
    // The routine clock is global to the process, so only one HeroWorld may live at a time: the
    // end of a second one would take the clock away from the first.
    generic::SetRoutineClock(&clock);
    params.GlobalConfig = &global;
    params.OnInjected();
    stats.GameplayNotifier = &gameplayEvents;
    stats.GlobalNotifier = &globalEvents;
    stats.GlobalConfig = &global;
    lootHelper.LootConfig = &lootConfig;
    lootHelper.GoldProfile = &gold;
    lootHelper.LootProfile = &items;
    lootHelper.CurrencyNotifier = &currency;
    lootHelper.NetworkingNotifier = &networking;
    lootController.LootConfig = &lootConfig;
    lootController.GoldProfile = &gold;
    lootController.LootProfile = &items;
    lootController.LootNotifier = &lootEvents;
    lootController.CurrencyNotifier = &currency;
    lootController.ArtifactsNotifier = &artifacts;
    lootController.NetworkingNotifier = &networking;
    lootController.OnInjected();

    // The hero controllers need one another in a circle: timed reads heroStats, heroStats reads
    // helper, and helper reads timed and gem. No order of construction could satisfy that, so the
    // pointers are set here, once all members exist.
    timed.HeroesNotifier = &heroesEvents;
    timed.HeroesConfig = &heroes;
    timed.HeroAbilitiesConfig = &heroAbilities;
    timed.HeroStatsController = &heroStats;
    timed.ClickerStats = &stats;
    timed.GameplayController = &gameplay;
    timed.RoutineExecutor = &runner;

    gem.HeroesNotifier = &heroesEvents;
    gem.NetworkingNotifier = &networking;
    gem.GemConfig = &Data().Config<config::IInfinityGemConfig>();
    gem.HeroesConfig = &heroes;
    gem.HeroesProfile = &profile;
    gem.HeroStatsController = &heroStats;
    gem.LootHelper = &lootHelper;

    helper.ClickerStats = &stats;
    helper.HeroesProfile = &profile;
    helper.GameplayParams = &params;
    helper.GlobalConfig = &global;
    helper.HeroesConfig = &heroes;
    helper.HeroAbilitiesConfig = &heroAbilities;
    helper.RandomGenerator = &random;
    helper.TimedAbilitiesController = &timed;
    helper.InfinityGemController = &gem;

    heroStats.ClickerStats = &stats;
    heroStats.TimedAbilitiesController = &timed;
    heroStats.HeroesHelper = &helper;
    heroStats.HeroesProfile = &profile;
    heroStats.HeroesConfig = &heroes;
    heroStats.HeroAbilitiesConfig = &heroAbilities;
    heroStats.ElementsConfig = &Data().Config<config::IElementsConfig>();

    levels.HeroesNotifier = &heroesEvents;
    levels.NetworkingNotifier = &networking;
    levels.ArtifactsNotifier = &artifacts;
    levels.HeroesConfig = &heroes;
    levels.HeroesProfile = &profile;
    levels.GameplayParams = &params;
    levels.HeroStatsController = &heroStats;

    upgrades.HeroesProfile = &profile;
    upgrades.HeroesConfig = &heroes;
    upgrades.HeroesHelper = &helper;
    upgrades.HeroStatsController = &heroStats;
    upgrades.HeroLevelController = &levels;
    upgrades.LootHelper = &lootHelper;

    gilds.HeroesNotifier = &heroesEvents;
    gilds.HeroesConfig = &heroes;
    gilds.GlobalConfig = &global;
    gilds.HeroesProfile = &profile;
    gilds.LootHelper = &lootHelper;
    gilds.RandomGenerator = &random;

    actions.UINotifier = &uiEvents;
    actions.HeroesNotifier = &heroesEvents;
    actions.GlobalNotifier = &globalEvents;
    actions.NetworkingNotifier = &networking;
    actions.HeroesConfig = &heroes;
    actions.LootConfig = &lootConfig;
    actions.TalentsConfig = &Data().Config<config::ITalentsConfig>();
    actions.GlobalConfig = &global;
    actions.HeroesProfile = &profile;
    // Actions, roster and revive share this one recorder, so requests.sent shows their requests in
    // the order in which they were made, whichever controller sent them.
    actions.RequestController = &requests;
    actions.LootController = &lootController;
    actions.LootHelper = &lootHelper;
    actions.HeroLevelController = &levels;
    actions.HeroStatsController = &heroStats;
    actions.RoutineExecutor = &runner;
    actions.DateTimeProvider = &serverTime;

    roster.NetworkingNotifier = &networking;
    roster.HeroesNotifier = &heroesEvents;
    roster.ValidationNotifier = &validation;
    roster.DateTimeProvider = &serverTime;
    roster.GameplayParams = &params;
    roster.HeroesProfile = &profile;
    roster.HeroesConfig = &heroes;
    roster.HeroStatsController = &heroStats;
    roster.HeroLevelController = &levels;
    roster.RequestController = &requests;

    revive.HeroesNotifier = &heroesEvents;
    revive.DateTimeProvider = &serverTime;
    revive.RequestController = &requests;
    revive.RoutineExecutor = &runner;
    revive.OnlineController = &online;
    revive.LootHelper = &lootHelper;
    revive.HeroStatsController = &heroStats;
    revive.HeroesConfig = &heroes;
    revive.HeroesProfile = &profile;
    revive.NetworkingNotifier = &networking;

    // Starts the controllers only now that the pointers above are set, since any of them may reach
    // another through the circle. A controller added to the world needs its pointers set before
    // this block.
    timed.OnInjected();
    roster.OnInjected();
    revive.OnInjected();
    gem.OnInjected();
    levels.OnInjected();
    actions.OnInjected();
  }
  // Disposes in the reverse order of the OnInjected calls, then stops the routines still running,
  // and last takes away the global clock, which would otherwise point at a destroyed member.
  ~HeroWorld() {
    actions.OnDispose();
    revive.OnDispose();
    roster.OnDispose();
    levels.OnDispose();
    gem.OnDispose();
    timed.OnDispose();
    runner.StopAll();
    generic::SetRoutineClock(nullptr);
  }

  static ShippedGameData& Data() { return ShippedGameData::Get(); }

  // One frame of `seconds`.
  void Frame(double seconds) {
    // Both clocks move before the routines step, so a routine resumed in this frame already sees
    // the new time. One call is a single step however long it is: Frame(10) moves time by ten
    // seconds but steps the runner once.
    clock.Advance(seconds);
    serverTime.Advance(seconds);
    runner.Step();
  }
  generic::Quad Gold() const { return gold.Count(0, model::LootStorageType::Default); }
  void SetGold(generic::Quad value) { gold.Restore(value, 0); }
  generic::Quad Dps() const { return stats.GetStatValue(config::StatType::DPS, config::Element::Neutral); }

  // Without an override these refer to the configs that all tests of the program share, so a test
  // must not alter them.
  config::IHeroesConfig& heroes;
  config::IHeroAbilitiesConfig& heroAbilities;
  config::IGlobalConfig& global = Data().Config<config::IGlobalConfig>();
  config::ILootConfig& lootConfig = Data().Config<config::ILootConfig>();

  // The clock, runner, notifiers and profiles are declared ahead of the controllers that point at
  // them. Members are destroyed in reverse, so the controllers go first; keep that order when
  // adding one.
  generic::ManualRoutineClock clock;
  generic::RoutineRunner runner;
  framework::Notifier<model::IHeroesEvent> heroesEvents;
  framework::Notifier<model::IGameplayEvent> gameplayEvents;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::ICurrencyEvent> currency;
  framework::Notifier<model::ILootEvent> lootEvents;
  framework::Notifier<model::IArtifactEvent> artifacts;
  framework::Notifier<model::IValidationEvent> validation;
  framework::Notifier<model::IUIEvent> uiEvents;
  GameplayParams params;
  FakeClock serverTime;
  FakeGameplay gameplay;
  FixedRandom random;
  RecordingRequests requests;
  FakeOnline online;
  model::HeroesProfile profile;
  model::GoldProfile gold;
  model::LootProfile items;
  ClickerStats stats;
  LootHelper lootHelper;
  LootController lootController;
  HeroTimedAbilitiesController timed;
  InfinityGemController gem;
  HeroesHelper helper;
  HeroStatsController heroStats;
  HeroLevelController levels;
  HeroesUpgradeHelper upgrades;
  HeroGildController gilds;
  HeroesNetworkingController actions;
  HeroesController roster;
  HeroesReviveController revive;
};

}  // namespace orvik::core::testing
