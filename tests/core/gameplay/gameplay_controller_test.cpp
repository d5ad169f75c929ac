/*
 * Runs a GameplayController with two counting modes, a manual clock and a routine runner, and
 * checks which mode gets frames, taps and activation calls. A switch changes the current mode at
 * once, while activation and per-frame updates happen in routines that advance only when Frame
 * steps the runner. Requests also arrive as events: artifact changes and automatic clicks are sent
 * through notifiers and end up in the current mode. The fixture fills in the dependencies and both
 * modes before OnInjected, then subscribes its own listener.
 */
#include "core/gameplay/gameplay_controller.h"

#include <gtest/gtest.h>

#include "config/artifacts/artifact_entries.h"
#include "core/gameplay/gameplay_params.h"
#include "engine/orientation/screen.h"
#include "engine/rendering/game_camera.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "model/events/abilities_events.h"
#include "model/events/artifacts_events.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/save/player_profile_snapshot.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_event_entry.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::core {
namespace {

// A mode that counts what reaches it.
struct CountingMode final : model::IClickerGameController, model::IClickerControllerBase {
  bool IsBossLevel() const override { return false; }
  // The flag is really stored, because the scrolling test reads back what the controller set.
  bool Enabled() const override { return enabled; }
  void SetEnabled(bool value) override { enabled = value; }
  void RefreshLevelTarget() override { ++refreshes; }
  generic::Steps ActivateRoutine() override {
    ++activations;
    co_return;
  }
  void OnDeactivate() override { ++deactivations; }
  void OnScrollSwitch() override {}
  void Update(float) override { ++updates; }
  void OnSceneTap(generic::Pair<float> point) override {
    ++taps;
    lastTap = point;
  }
  void OnTryToSwitchToLevel(int) override {}
  void OnObstacleDestroyed(model::IObstacle*) override {}
  void OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs>) override {}
  void OnGamePaused() override {}
  void OnGameUnpaused() override {}

  bool enabled = false;
  int updates = 0, taps = 0, activations = 0, deactivations = 0, refreshes = 0;
  generic::Pair<float> lastTap;
};

// Holds no event states and remembers just which ids were started. StartEvent is true the first
// time for an id and false after that, which decides whether a custom level start is announced.
struct OneEventCaves final : model::ICavesController {
  const model::WorldMapEventState* operator[](std::int32_t) const override { return nullptr; }
  model::CurrencyCaveState operator[](config::WorldMapEventType) const override { return {}; }
  bool StartEvent(std::int32_t id) override { return started.insert(id).second; }
  void UpdateEvent(std::int32_t, std::optional<std::int32_t>, std::optional<std::int32_t>,
                   std::optional<std::int32_t>) override {}
  bool IsEventFinished(std::int32_t, std::int32_t) const override { return false; }
  const std::map<std::int32_t, std::int32_t>& RewardedCaves() const override { return rewarded; }
  const std::map<std::int32_t, model::WorldMapEventState>& States() const override { return noStates; }
  bool ResetEvent(std::int32_t) override { return false; }
  void FinishEvent(std::int32_t) override {}
  model::CurrencyCaveReward FinishCurrencyCave(config::WorldMapEventType) override { return {}; }
  bool IsCaveFinished(std::int32_t) const override { return false; }
  bool TryToSpawnNextCave(config::WorldMapEventType) override { return false; }
  std::map<std::int32_t, std::int32_t> rewarded;
  std::map<std::int32_t, model::WorldMapEventState> noStates;
  std::set<std::int32_t> started;
};

// Keeps the enabled flag of each frame in order, so a test can check the whole sequence and not
// just a count.
struct Heard : generic::Tracked {
  std::vector<bool> updated;
  int switched = 0, customStarted = 0;
  void OnUpdated(float, bool enabled) { updated.push_back(enabled); }
  void OnSwitched(model::GameMode) { ++switched; }
  void OnCustom(model::IWorldMapEventEntry*) { ++customStarted; }
};

class GameplayControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The routine clock is global, so it must be installed before any routine runs and taken out
    // again in TearDown, before the fixture's clock is destroyed.
    generic::SetRoutineClock(&clock);
    gameplay.ArtifactNotifier = &artifacts;
    gameplay.GameplayNotifier = &gameplayEvents;
    gameplay.GlobalNotifier = &global;
    gameplay.ClickerNotifier = &clicker;
    gameplay.UINotifier = &ui;
    gameplay.AbilitiesNotifier = &abilities;
    gameplay.RoutineExecutor = &runner;
    gameplay.CavesController = &caves;
    params.OnInjected();
    gameplay.GameplayParams = &params;
    // One object serves as both controller and game of its mode, so its counters see the calls
    // made through either interface.
    gameplay.Modes().Enter(model::GameMode::Clicker, {&clickerMode, &clickerMode, MapSetting::None, {}});
    gameplay.Modes().Enter(model::GameMode::Custom,
                           {&customMode, &customMode, MapSetting::EntryAndGiven, {}});
    gameplay.OnInjected();
    clicker.Subscribe<model::ClickerEvents::Updated>(&heard, &Heard::OnUpdated);
    clicker.Subscribe<model::ClickerEvents::CustomLevelStarted>(&heard, &Heard::OnCustom);
    gameplayEvents.Subscribe<model::GameplayEvents::SwitchedGameMode>(&heard, &Heard::OnSwitched);
  }
  void TearDown() override {
    // The controller is disposed before the remaining routines are stopped, and the clock goes
    // last, because a routine still alive might ask it for the time.
    gameplay.OnDispose();
    runner.StopAll();
    generic::SetRoutineClock(nullptr);
  }
  // Moves time on by a tenth of a second and steps the routines once, which makes one game frame.
  void Frame() {
    clock.Advance(0.1);
    runner.Step();
  }
  std::shared_ptr<model::WorldMapEventEntry> Event(std::int32_t id) {
    model::WorldMapEventFields f;
    f.ID = id;
    f.Type = config::WorldMapEventType::WithEvents;
    return std::make_shared<model::WorldMapEventEntry>(f);
  }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner runner;
  framework::Notifier<model::IArtifactEvent> artifacts;
  framework::Notifier<model::IGameplayEvent> gameplayEvents;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::IClickerEvent> clicker;
  framework::Notifier<model::IUIEvent> ui;
  framework::Notifier<model::IAbilityEvent> abilities;
  GameplayParams params;
  OneEventCaves caves;
  CountingMode clickerMode, customMode;
  GameplayController gameplay;
  Heard heard;
};

TEST_F(GameplayControllerTest, ScrollingDisablesTheModeButALockAloneStopsItsFrames) {
  gameplay.SwitchToClicker(false);
  Frame();
  // The activation routine has run once the first frame is over, and the mode is enabled by then.
  EXPECT_EQ(clickerMode.activations, 1);
  EXPECT_TRUE(clickerMode.enabled);
  gameplay.SetScrolling(true);
  Frame();
  EXPECT_FALSE(clickerMode.enabled);
  // Scrolling switched the mode off but did not stop its frames: one update before the scroll and
  // one during it.
  EXPECT_EQ(clickerMode.updates, 2);
  gameplay.SetScrolling(false);

  // The addresses of these two variables serve as lock owners; their values are not used.
  int first = 0, second = 0;
  gameplay.ToggleInteraction(false, &first);
  gameplay.ToggleInteraction(false, &first);
  gameplay.ToggleInteraction(false, &second);
  Frame();
  // The first owner locked twice, yet one release is enough, because an owner counts once.
  // Interaction stays off since the second owner still holds its lock.
  gameplay.ToggleInteraction(true, &first);
  EXPECT_FALSE(gameplay.Enabled());
  gameplay.ToggleInteraction(true, &second);
  EXPECT_TRUE(gameplay.Enabled());
  gameplay.ToggleInteraction(false, &second);
  // Drops every lock without asking its owner. Otherwise the lock just taken by the second owner
  // would stay in force.
  gameplay.ResetInteraction();
  EXPECT_TRUE(gameplay.Enabled());
  Frame();
  // Of the four frames the locked one gave no update, which leaves 3.
  EXPECT_EQ(clickerMode.updates, 3);
  // Every frame is announced, locked or not.
  EXPECT_EQ(heard.updated, (std::vector<bool>{true, true, false, true}));
}

TEST_F(GameplayControllerTest, CustomGamesStartOnceAndANullEntryChangesNothing) {
  gameplay.SwitchToClicker(false);
  Frame();
  gameplay.SwitchToCustomGame(nullptr, 0, false);
  EXPECT_EQ(gameplay.CurrentMode(), model::GameMode::Clicker);
  // No PVP mode was entered in the fixture, so the request is refused and the clicker keeps
  // playing.
  gameplay.SwitchToPVP(model::PVPReason::RandomPVPOnLevel);
  EXPECT_EQ(gameplay.CurrentMode(), model::GameMode::Clicker);

  gameplay.SwitchToCustomGame(Event(8), 3, false);
  Frame();
  EXPECT_EQ(gameplay.CurrentMode(), model::GameMode::Custom);
  // The clicker stood in before the first switch, so each switch deactivated it.
  EXPECT_EQ(clickerMode.deactivations, 2);
  // The switch publishes the event's id and the chosen level through the params, where other code
  // can read them.
  EXPECT_EQ(params.CustomLevelMapEntryID(), 8);
  EXPECT_EQ(params.CurrentLevelSetting(), 3);
  gameplay.SwitchToClicker(false);
  // Returns to an event that has already been started. The mode switch counts again, but
  // StartEvent now gives false and the level start is not announced a second time.
  gameplay.SwitchToCustomGame(Event(8), 3, false);
  Frame();
  // Clicker, custom, clicker, custom makes 4. The null entry and the refused PVP request are not
  // counted.
  EXPECT_EQ(heard.switched, 4);
  EXPECT_EQ(heard.customStarted, 1);

  // An artifact with an undefined effect must not touch the level target, while a boss timer
  // effect refreshes it. Just the second call counts, and it reaches the current mode, which is
  // custom.
  artifacts.Notify<model::ArtifactsEvents::ArtifactChanged>(4, config::ArtifactEffectType::Undefined);
  artifacts.Notify<model::ArtifactsEvents::ArtifactChanged>(4, config::ArtifactEffectType::BossTimerIncrease);
  EXPECT_EQ(customMode.refreshes, 1);
}

// An automatic click lands in the middle of the part of the screen that the panels leave to the scene.
TEST_F(GameplayControllerTest, AnAutomaticClickLandsInTheMiddleOfTheFreeArea) {
  platform::World world;
  auto& camera = world.CreateScene("S").CreateRoot("GameCamera").AddComponent<engine::BaseGameCamera>();
  // The camera belongs to the local world, so the pointer has to be cleared before this test ends;
  // TearDown still uses the controller after the world is gone.
  gameplay.Camera = &camera;
  engine::screen::Set({1280, 720});
  gameplay.SwitchToClicker(false);
  Frame();
  struct Case {
    float left, right, x;
  };
  // The tap goes to left + (1280 - left - right) / 2. For 480 and 0 that is 480 + 400 = 880, and
  // for 112 and 480 it is 112 + 344 = 456. Equal offsets cancel out and leave the screen centre,
  // 640.
  for (const Case& c : {Case{0, 0, 640}, Case{480, 0, 880}, Case{480, 480, 640}, Case{112, 480, 456}}) {
    engine::BaseGameCamera::LeftOffset = c.left;
    engine::BaseGameCamera::RightOffset = c.right;
    // The click is handled within the notification, so the tap can be checked without stepping a
    // frame.
    abilities.Notify<model::AbilitiesEvents::AutoClickAbilityProcess>();
    EXPECT_FLOAT_EQ(clickerMode.lastTap.First, c.x) << "left " << c.left << ", right " << c.right;
    // The side panels take no height, so the vertical position is half of 720 in every case.
    EXPECT_FLOAT_EQ(clickerMode.lastTap.Second, 360);
  }
  EXPECT_EQ(clickerMode.taps, 4);
  // The offsets are static and the screen size is global, so they would carry over into later
  // tests if they were not put back.
  engine::BaseGameCamera::LeftOffset = 0;
  engine::BaseGameCamera::RightOffset = 0;
  gameplay.Camera = nullptr;
  engine::screen::Reset();
}

}  // namespace
}  // namespace orvik::core
