// The main clicker over the shipped tables: the gameplay controller with the clicker mode, the loop,
// the obstacle factory, the progress and the kill reports, on top of the hero world, with a scene
// that keeps its obstacles in a list and stand-ins for the level and obstacle commands.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "../support/hero_world.h"
#include "config/levels/level_rewards_config.h"
#include "config/levels/levels_config.h"
#include "core/clicker/clicker_controller.h"
#include "core/clicker/clicker_loop.h"
#include "core/gameplay/gameplay_controller.h"
#include "core/obstacles/obstacle_factory.h"
#include "core/progress/mob_rewards_controller.h"
#include "core/progress/progress_controller.h"
#include "model/events/clicker_events.h"
#include "model/events/settings_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/scene_controller.h"
#include "model/obstacles/obstacle.h"
#include "model/profiles/progress_profile.h"
#include "model/settings/game_settings.h"
#include "net/session/common_session_controller.h"

namespace orvik::core::testing {

// Keeps the spawned obstacles in order, the front one being fought.
class ListScene final : public model::ISceneController {
 public:
  void StopScrollingAndClearScene() override { obstacles.clear(); }
  // Only the mob ids of the latest call are kept, so a test can see what a level asked for without
  // any loading.
  void PreloadAndInitializeLevel(const std::vector<std::int32_t>& mobs) override { preloaded = mobs; }
  void PreloadAndInitializePVPLevel(int setting) override { pvpSetting = setting; }
  // Adds at the back, so the spawn order is the fighting order. The number and the flag passed
  // along are ignored.
  void SpawnObstacle(std::shared_ptr<model::IObstacle> obstacle, int, bool) override {
    obstacles.push_back(std::move(obstacle));
  }
  // Removes the obstacle being fought and returns the new front. With A and B queued it returns B,
  // then null, and it stays null on an empty list.
  std::shared_ptr<model::IObstacle> SwitchToNextObstacle() override {
    if (!obstacles.empty()) obstacles.pop_front();
    return obstacles.empty() ? nullptr : obstacles.front();
  }
  // Nothing is drawn: the calls are counted and the last tap type is kept. The amount of damage is
  // not recorded.
  void PlayDamageAnimation(generic::Pair<float>, model::TapType type, config::Element,
                           generic::Quad) override {
    ++damageAnimations;
    lastTap = type;
  }
  void PlayDeathAnimation(generic::Quad gold, bool loot, bool) override {
    ++deaths;
    lastGold = gold;
    lastLoot = loot;
  }
  void ToggleAttackAnimation(bool attacking) override { this->attacking = attacking; }

  std::deque<std::shared_ptr<model::IObstacle>> obstacles;
  std::vector<std::int32_t> preloaded;
  // Stays at -1 until a PVP level is initialized.
  int pvpSetting = -1;
  int damageAnimations = 0;
  int deaths = 0;
  model::TapType lastTap = model::TapType::Undefined;
  generic::Quad lastGold;
  bool lastLoot = false;
  bool attacking = false;
};

// Opens levels 1 up to and including the highest one reached. The profile is read on each call, so
// a newly reached level opens without any update here.
class ProfileGameplayHelper final : public model::IGameplayHelper {
 public:
  explicit ProfileGameplayHelper(const model::IProgressProfile& profile) : _profile(profile) {}
  bool CanSwitchToMainCaveLevel(int level) const override {
    return level >= 1 && level <= _profile.CurrentMaxLevel();
  }
  bool ShouldShowAscendHint() const override { return ascendHint; }
  bool ascendHint = false;

 private:
  // Held by reference, so the profile must outlive this helper. ClickerWorld declares its progress
  // ahead of the helper for that reason.
  const model::IProgressProfile& _profile;
};

class FixedSession final : public net::ICommonSessionController {
 public:
  // A fixed start keeps results that depend on the session independent of the clock.
  generic::DateTime SessionStartTime() const override { return generic::DateTime(2026, 1, 1); }
  bool IsFirstSession() const override { return false; }
  bool IsFirstProfile() const override { return false; }
  std::int32_t Seed() const override { return seed; }
  bool SessionStarted() const override { return true; }
  // Ends at once without touching the error handler, so waiting on it never blocks a test.
  generic::Steps StartSessionRoutine(bool, ErrorHandler) override { co_return; }
  void UpdateSessionData(generic::Json) override {}

  // Set this before the code under test reads Seed, as it is returned as it stands at the time of
  // the call.
  std::int32_t seed = 0;
};

// Owns one of each controller and joins them by plain pointers and shared notifiers. All the
// pointers are set first, then the controllers are started, and the world's own handlers are
// subscribed last.
struct ClickerWorld : generic::Tracked {
  ClickerWorld() : gameplayHelper(progress) {
    h.stats.OnInjected();
    // Restoring from null starts the progress without a saved state.
    progress.Restore(nullptr);
    h.SetGold(generic::Quad(0));
    // The hero world has no gameplay controller of its own here, so its timed part is pointed at
    // the one this world owns.
    h.timed.GameplayController = &gameplay;

    factory.MobsConfig = &HeroWorld::Data().Config<config::IMobsConfig>();
    factory.LevelsConfig = &levels;
    factory.GameplayParams = &h.params;
    factory.RandomGenerator = &h.random;

    // The loop, the factory and the controller draw from the same random generator, so a change in
    // how often one of them draws shifts the values that the others get.
    loop.GameplayNotifier = &h.gameplayEvents;
    loop.Stats = &h.stats;
    loop.RandomGenerator = &h.random;

    progressController.ClickerNotifier = &clicker;
    progressController.NetworkingNotifier = &h.networking;
    progressController.GameplayParams = &h.params;
    progressController.GameSettings = &settings;
    progressController.ProgressProfile = &progress;
    // Progress, rewards and ChangeAutoAdvance all use the hero world's request controller, so
    // their requests can be observed in one place.
    progressController.RequestController = &h.requests;

    rewards.GlobalNotifier = &h.globalEvents;
    rewards.ClickerNotifier = &clicker;
    rewards.MobsNotifier = &mobs;
    rewards.LootConfig = &h.lootConfig;
    rewards.LevelRewardsConfig = &HeroWorld::Data().Config<config::ILevelRewardsConfig>();
    rewards.GlobalConfig = &h.global;
    rewards.ProgressProfile = &progress;
    rewards.HeroGildController = &h.gilds;
    rewards.LootController = &h.lootController;
    rewards.GameplayController = &gameplay;
    rewards.RequestController = &h.requests;
    rewards.RoutineExecutor = &h.runner;
    rewards.CommonSessionController = &session;

    controller.GlobalNotifier = &h.globalEvents;
    controller.ClickerNotifier = &clicker;
    controller.UINotifier = &ui;
    controller.LootConfig = &h.lootConfig;
    controller.GameplayParams = &h.params;
    controller.ClickerStats = &h.stats;
    controller.LootController = &h.lootController;
    controller.RandomGenerator = &h.random;
    controller.ObstacleFactory = &factory;
    controller.MobsNotifier = &mobs;
    controller.SettingsNotifier = &settingsEvents;
    controller.LevelsConfig = &levels;
    controller.GameSettings = &settings;
    controller.ProgressProfile = &progress;
    controller.GameplayHelper = &gameplayHelper;
    controller.ProgressController = &progressController;
    controller.MobRewardsController = &rewards;
    controller.SceneController = &scene;
    controller.Loop = &loop;

    gameplay.ArtifactNotifier = &h.artifacts;
    gameplay.GameplayNotifier = &h.gameplayEvents;
    gameplay.GlobalNotifier = &h.globalEvents;
    gameplay.ClickerNotifier = &clicker;
    gameplay.UINotifier = &ui;
    gameplay.AbilitiesNotifier = &abilities;
    gameplay.RoutineExecutor = &h.runner;
    gameplay.GameplayParams = &h.params;
    gameplay.ClickerLoop = &loop;
    // The same controller fills the first two places of the mode entry. The mode is registered
    // before the gameplay controller starts and before Start switches to it.
    gameplay.Modes().Enter(model::GameMode::Clicker,
                           {&controller, &controller, MapSetting::ClickerLevel, {}});

    // Runs only after every pointer above is set. The destructor disposes of these three in the
    // reverse order.
    progressController.OnInjected();
    rewards.OnInjected();
    gameplay.OnInjected();

    // Stand-ins for the level and obstacle commands.
    clicker.Subscribe<model::ClickerEvents::MoveToNextObstacle>(this, &ClickerWorld::MoveToNextObstacle);
    clicker.Subscribe<model::ClickerEvents::SwitchLevel>(this, &ClickerWorld::SwitchLevel);
    settingsEvents.Subscribe<model::SettingsEvents::ChangeAutoAdvance>(this,
                                                                       &ClickerWorld::ChangeAutoAdvance);
  }
  // The body runs before any member is destroyed, so the controllers can still reach the notifiers
  // while they are disposed of. The stats were started first and go last.
  ~ClickerWorld() {
    gameplay.OnDispose();
    rewards.OnDispose();
    progressController.OnDispose();
    h.stats.OnDispose();
  }

  void MoveToNextObstacle() {
    // The flag is up only while the obstacle is switched. No frame passes in between, so the
    // scroll takes no game time.
    gameplay.SetScrolling(true);
    controller.SwitchObstacle();
    gameplay.SetScrolling(false);
  }
  void SwitchLevel(std::int32_t level, bool, bool) {
    // The level is stored before the switch, so that the clicker starts on the new level and not
    // on the one being left. The two flags of the event are ignored.
    progressController.SwitchCurrentLevel(level);
    gameplay.SwitchToClicker(false);
  }
  void ChangeAutoAdvance(bool on) {
    settings.SetAutoAdvanceIsOn(on);
    h.requests.Sync(net::RequestSync::Mobs | net::RequestSync::SaveValidation);
    const std::int32_t level = progress.CurrentMaxLevel();
    // Turning auto-advance off while on the highest level, when that is a boss level, steps back
    // by one: from boss level 10 it asks for level 9. On an earlier level nothing moves, and the
    // check for level 1 keeps the request from reaching level 0.
    if (!on && progress.CurrentLevel() == level && model::IsBossLevel(level, h.params.LevelsPerBoss()) &&
        level > 1) {
      // Sent as a button click instead of calling SwitchLevel directly, so the step back takes the
      // same path as a player's own choice.
      ui.Notify<model::UIEvents::SwitchLevelButtonClicked>(level - 1);
    }
  }

  // Starts the clicker and runs the switch to its end.
  void Start() {
    // The switch runs as a routine, so a frame of zero length follows to carry it through without
    // advancing the time.
    gameplay.SwitchToClicker(false);
    Frame(0);
  }
  void Frame(double seconds) { h.Frame(seconds); }
  // The position is arbitrary but fixed, which makes repeated taps identical.
  void Tap() { ui.Notify<model::UIEvents::SceneTapped>(generic::Pair<float>{100, 100}); }
  // A plain pointer that gives no ownership. Fetch it again after a switch of obstacle or level
  // instead of keeping it.
  model::IObstacle* Current() const { return loop.CurrentObstacle(); }

  // Declared first and so destroyed last, because nearly everything below points into it.
  // Notifiers, profiles and settings likewise stand ahead of the controllers that use them.
  HeroWorld h;
  // Refers to the loaded table itself and is not a copy, so the factory and the controller read
  // the same levels as a test does.
  config::ILevelsConfig& levels = HeroWorld::Data().Config<config::ILevelsConfig>();
  framework::Notifier<model::IClickerEvent> clicker;
  framework::Notifier<model::IUIEvent> ui;
  framework::Notifier<model::IAbilityEvent> abilities;
  framework::Notifier<model::IMobsEvent> mobs;
  framework::Notifier<model::ISettingsEvent> settingsEvents;
  model::ProgressProfile progress;
  model::GameSettings settings;
  ProfileGameplayHelper gameplayHelper;
  ListScene scene;
  FixedSession session;
  ObstacleFactory factory;
  ClickerLoop loop;
  ProgressController progressController;
  MobRewardsController rewards;
  ClickerController controller;
  GameplayController gameplay;
};

}  // namespace orvik::core::testing
