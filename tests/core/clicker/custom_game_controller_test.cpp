/*
 * Plays custom games frame by frame in a ClickerWorld, with the event states held in a small
 * in-memory cave store. Enter switches the gameplay controller to an event. Damage then goes
 * through the loop to the current obstacle, and the outcome is read from the cave store, the scene
 * and the events that Heard counts. The gameplay controller and the custom controller must share
 * one cave store, since an event started through the first is advanced by the second.
 */
#include "core/clicker/custom_game_controller.h"

#include <gtest/gtest.h>

#include <map>

#include "../support/clicker_world.h"
#include "model/formulas/core_math.h"
#include "model/save/player_profile_snapshot.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::core {
namespace {

using model::core_math::Level2ObstacleHP;

// Only starting, updating and looking up events do real work here. The remaining members return
// fixed answers that keep rewards and cave spawning out of these tests.
struct Caves final : model::ICavesController {
  const model::WorldMapEventState* operator[](std::int32_t id) const override {
    auto found = states.find(id);
    return found == states.end() ? nullptr : &found->second;
  }
  model::CurrencyCaveState operator[](config::WorldMapEventType) const override { return {3, false, true}; }
  bool StartEvent(std::int32_t id) override {
    // A started event keeps its state, so a test can set levels up first and enter the event
    // afterwards without losing them.
    if (states.contains(id)) return false;
    states[id] = model::WorldMapEventState{id, 1, 1, 0};
    return true;
  }
  void UpdateEvent(std::int32_t id, std::optional<std::int32_t> level, std::optional<std::int32_t> maxLevel,
                   std::optional<std::int32_t> progress) override {
    // An absent optional leaves its field as it was, and an id that was never started is ignored,
    // not created.
    auto found = states.find(id);
    if (found == states.end()) return;
    if (level) found->second.CurrentLevel = *level;
    if (maxLevel) found->second.MaxLevel = *maxLevel;
    if (progress) found->second.MaxLevelProgress = *progress;
  }
  bool IsEventFinished(std::int32_t, std::int32_t) const override { return false; }
  const std::map<std::int32_t, std::int32_t>& RewardedCaves() const override { return rewarded; }
  const std::map<std::int32_t, model::WorldMapEventState>& States() const override { return states; }
  bool ResetEvent(std::int32_t) override { return false; }
  void FinishEvent(std::int32_t) override {}
  model::CurrencyCaveReward FinishCurrencyCave(config::WorldMapEventType) override { return {}; }
  bool IsCaveFinished(std::int32_t) const override { return false; }
  bool TryToSpawnNextCave(config::WorldMapEventType) override { return false; }
  std::map<std::int32_t, std::int32_t> rewarded;
  std::map<std::int32_t, model::WorldMapEventState> states;
};

struct Heard : generic::Tracked {
  int restarted = 0, timerFailed = 0, timerUpdates = 0, noMore = 0;
  std::vector<model::MobData> kills;
  void OnRestarted() { ++restarted; }
  void OnTimerFailed(model::IWorldMapEventEntry*) { ++timerFailed; }
  void OnTimer(float) { ++timerUpdates; }
  void OnNoMore() { ++noMore; }
  void OnKilled(model::MobData mob) { kills.push_back(mob); }
};

class CustomGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    custom.GlobalNotifier = &w.h.globalEvents;
    custom.ClickerNotifier = &w.clicker;
    custom.UINotifier = &w.ui;
    custom.LootConfig = &w.h.lootConfig;
    custom.GameplayParams = &w.h.params;
    custom.ClickerStats = &w.h.stats;
    custom.LootController = &w.h.lootController;
    custom.RandomGenerator = &w.h.random;
    custom.ObstacleFactory = &w.factory;
    custom.MobsNotifier = &w.mobs;
    custom.SceneController = &w.scene;
    custom.CavesController = &caves;
    custom.Loop = &w.loop;
    w.gameplay.CavesController = &caves;
    // The same object fills both the controller and the game slot of the mode. The mode has to be
    // entered before Enter below can switch to it.
    w.gameplay.Modes().Enter(model::GameMode::Custom, {&custom, &custom, MapSetting::EntryAndGiven, {}});
    w.clicker.Subscribe<model::ClickerEvents::RestartedBossLevel>(&heard, &Heard::OnRestarted);
    w.clicker.Subscribe<model::ClickerEvents::CustomLevelTimerFailed>(&heard, &Heard::OnTimerFailed);
    w.clicker.Subscribe<model::ClickerEvents::ClickerCompletionTimerUpdated>(&heard, &Heard::OnTimer);
    w.clicker.Subscribe<model::ClickerEvents::NoMoreObstacles>(&heard, &Heard::OnNoMore);
    w.mobs.Subscribe<model::MobsEvents::MobKilled>(&heard, &Heard::OnKilled);
  }
  void Enter(model::WorldMapEventFields f) {
    w.gameplay.SwitchToCustomGame(std::make_shared<model::WorldMapEventEntry>(f), 1, false);
    // A frame of zero length lets the activation run and the first obstacles appear without using
    // up any timer.
    w.Frame(0);
  }
  // Two kills finish a level and endless farming is off. With perBoss at 1 even the first level is
  // a boss level.
  static model::WorldMapEventFields Event(config::WorldMapEventType type, std::int32_t levels,
                                          std::int32_t perBoss) {
    model::WorldMapEventFields f;
    f.ID = 500;
    f.Type = type;
    f.MaxLevels = levels;
    f.LevelsPerBoss = perBoss;
    f.MobsForNextLevel = 2;
    f.InfiniteFarm = false;
    f.NormalMobs = {101};
    f.Bosses = {107};
    return f;
  }

  testing::ClickerWorld w;
  Caves caves;
  CustomGameController custom;
  Heard heard;
};

// No event has been entered, so the store has no state to offer and the controller falls back to
// level 1 with no progress.
TEST_F(CustomGameTest, WithoutAStateTheEventStandsOnItsFirstLevel) {
  EXPECT_EQ(custom.CurrentLevel(), 1);
  EXPECT_EQ(custom.MaxLevel(), 1);
  EXPECT_EQ(custom.MaxLevelProgress(), 0);
}

TEST_F(CustomGameTest, KillsUnlockTheNextLevelAndAGoldCavePaysNoGoldPerKill) {
  Enter(Event(config::WorldMapEventType::WithEvents, 3, 5));
  ASSERT_NE(w.Current(), nullptr);
  // One monster left spawns no following obstacle; two left do.
  EXPECT_EQ(w.scene.obstacles.size(), 2U);
  // Damage equal to the current health kills in one blow. The first kill is 1 of the 2 needed, and
  // the second one raises MaxLevel from 1 to 2.
  w.loop.ApplyDamage(w.Current()->Health());
  EXPECT_EQ(caves.states[500].MaxLevelProgress, 1);
  EXPECT_GT(heard.kills.back().Gold, generic::Quad(0));
  w.loop.ApplyDamage(w.Current()->Health());
  EXPECT_EQ(caves.states[500].MaxLevel, 2);

  auto gold = Event(config::WorldMapEventType::Gold, 1, 1);
  // A separate id keeps this cave's progress apart from that of event 500.
  gold.ID = 600;
  caves.StartEvent(600);
  Enter(gold);
  ASSERT_NE(w.Current(), nullptr);
  // The reward must be read before the kill, while this obstacle is still the current one.
  // Afterwards the kill event reports 0 gold, yet the scene is still given the full amount to
  // show.
  const generic::Quad shown = w.Current()->GoldReward();
  w.loop.ApplyDamage(w.Current()->Health());
  EXPECT_EQ(heard.kills.back().Gold, generic::Quad(0));
  EXPECT_EQ(w.scene.lastGold, shown);
}

TEST_F(CustomGameTest, ABossWhoseTimeRunsOutFightsAgainAtFullHealth) {
  caves.StartEvent(500);
  Enter(Event(config::WorldMapEventType::WithEvents, 3, 1));
  ASSERT_TRUE(custom.IsBossLevel());
  // The boss must be hurt but alive. Without lost health the later comparison with full health
  // would prove nothing.
  w.loop.ApplyDamage(generic::Quad(3));
  const generic::Quad full = w.Current()->MaxHealth();
  // Runs one frame more than the timer has seconds, so a timer of 30 would get 31 frames and
  // surely run out, but not a second time.
  for (int second = 0; second <= w.h.params.BossTimer(); ++second) w.Frame(1.0);
  EXPECT_EQ(heard.restarted, 1);
  EXPECT_EQ(w.Current()->Health(), full);
  EXPECT_EQ(custom.CurrentClickerLevel()->State(), config::LevelState::InProgress);
}

TEST_F(CustomGameTest, TheCompletionTimerFailsOnceAndNoTimerRaisesNothing) {
  Enter(Event(config::WorldMapEventType::WithEvents, 3, 5));
  // This event has no Timer, so five seconds of play must not raise a single timer update.
  for (int frame = 0; frame < 5; ++frame) w.Frame(1.0);
  EXPECT_EQ(heard.timerUpdates, 0);
  auto timed = Event(config::WorldMapEventType::WithEvents, 3, 5);
  timed.Timer = 2.5F;
  Enter(timed);
  // The 2.5 seconds go to 1.5, then 0.5, and run out in the third frame. The last two frames must
  // raise neither another update nor a second failure.
  for (int frame = 0; frame < 5; ++frame) w.Frame(1.0);
  EXPECT_EQ(heard.timerFailed, 1);
  // The entering frame, two running frames and the one that ran out.
  EXPECT_EQ(heard.timerUpdates, 4);
}

TEST_F(CustomGameTest, ALowerLevelWithoutEndlessMonstersShowsAnEmptyScene) {
  caves.StartEvent(500);
  // Level 1 is current while level 3 is already open, so level 1 counts as beaten. With
  // InfiniteFarm off nothing is left to spawn there.
  caves.UpdateEvent(500, 1, 3, 0);
  Enter(Event(config::WorldMapEventType::WithEvents, 3, 5));
  EXPECT_EQ(w.Current(), nullptr);
  EXPECT_EQ(custom.CurrentClickerLevel()->State(), config::LevelState::Completed);
}

}  // namespace
}  // namespace orvik::core
