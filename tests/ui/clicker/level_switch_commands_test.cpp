/*
 * Drives the commands that change the level or the game mode, and the one that scrolls to the next
 * obstacle, against fakes that record what they are told. A command is wired by hand, executed,
 * and then stepped by a routine runner, with a manual clock where seconds matter. While a covered
 * switch runs it holds a cover in the fade and a lock in the gameplay, both kept per owner, and it
 * is what StateSwitchCommand::CurrentCommand() returns. The tests follow those three to the end of
 * a switch, or to its interruption by another switch or by the game stopping.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/fixtures/fixture_tables.h"
#include "core/gameplay/gameplay_params.h"
#include "framework/events/notifier.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/events/global_events.h"
#include "model/events/scene_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/mode_controllers.h"
#include "model/gameplay/progress_controllers.h"
#include "model/heroes/hero_services.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_event_entry.h"
#include "ui/clicker/level_switch_commands.h"
#include "ui/clicker/mode_switch_commands.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/scene/obstacle_controller.h"
#include "ui/scene/scene_controller.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/support/screen_fakes.h"

namespace orvik::ui::clicker {
namespace {

// A cover that takes two steps to close or open and counts its holders.
class FakeFade final : public IScreenFade {
 public:
  // Owners whose cover is closing, closed or still opening. One owner covering twice counts once,
  // and nullptr stands for the cover on top of windows, which is given no owner.
  std::set<const generic::Tracked*> holders;
  // Tells a cover thrown off by an interruption from one lifted by a fade out, as both leave
  // `holders` empty.
  int resets = 0;
  void Toggle(bool) override {}
  bool OnTransactionFadeEnabled() const override { return true; }
  void SetOnTransactionFadeEnabled(bool) override {}
  // These two overloads drop the fade type and the time, so a cover with an owner costs the same
  // number of frames whichever overload a command picks.
  generic::Steps FadeIn(const generic::Tracked* owner, FadeType, float) override { return FadeIn(owner); }
  generic::Steps FadeOut(const generic::Tracked* owner, FadeType, float) override { return FadeOut(owner); }
  // These two neither wait nor touch `holders`; the bool overloads further down do the tracking.
  generic::Steps FadeInOnTopOfWindows(float) override { co_return; }
  generic::Steps FadeOutOnTopOfWindows(float) override { co_return; }
  // The owner is entered before the first wait, so the cover shows in `holders` as soon as the
  // routine has begun, while the caller is kept waiting for two more frames.
  generic::Steps FadeIn(const generic::Tracked* owner) override {
    holders.insert(owner);
    co_yield generic::NextFrame();
    co_yield generic::NextFrame();
  }
  generic::Steps FadeInOnTopOfWindows(bool) override {
    holders.insert(nullptr);
    co_yield generic::NextFrame();
    co_yield generic::NextFrame();
  }
  // The owner stays listed during the frame of waiting, so its absence means that the opening has
  // finished, not that it has begun.
  generic::Steps FadeOut(const generic::Tracked* owner) override {
    co_yield generic::NextFrame();
    holders.erase(owner);
  }
  generic::Steps FadeOutOnTopOfWindows(bool) override {
    holders.erase(nullptr);
    co_return;
  }
  // Drops the holders whoever they are, since a routine that has been stopped no longer reaches
  // its own fade out.
  void ResetFade() override {
    holders.clear();
    ++resets;
  }
};

// Play is on as long as nobody holds a lock, and switches are logged as text so that a test can
// compare their order and arguments in one go.
class FakeGameplay final : public model::IGameplayController {
 public:
  bool boss = false;
  bool scrolling = false;
  // Play comes back when the last owner leaves, so a command has to unlock with the same pointer
  // it locked with.
  std::set<const void*> locks;
  std::vector<std::string> log;
  bool IsBossLevel() const override { return boss; }
  model::GameMode CurrentMode() const override { return model::GameMode::Clicker; }
  bool Enabled() const override { return locks.empty(); }
  bool Scrolling() const override { return scrolling; }
  void SetScrolling(bool value) override { scrolling = value; }
  void ToggleInteraction(bool enable, const void* owner) override {
    // `erase` returns a count and `insert` a pair, so both are cast to void to give the
    // conditional a single type. Locking twice with one owner needs one unlock.
    enable ? static_cast<void>(locks.erase(owner)) : static_cast<void>(locks.insert(owner));
  }
  void ResetInteraction() override { locks.clear(); }
  void OnGamePaused(bool) override {}
  // The mode's switch takes its first step at once: the new level's flag is seen from here on.
  void SwitchToClicker(bool scrolling) override {
    // The parameter hides the field of the same name: it goes to the log, and what Scrolling()
    // returns stays as it was.
    log.push_back(scrolling ? "clicker scrolling" : "clicker");
    // A command that asks IsBossLevel() after the switch gets the opposite of the answer it would
    // have had before. This is how the boss delay test tells an early read from a late one.
    boss = !boss;
  }
  void SwitchToPVP(model::PVPReason) override {}
  void SwitchToCustomGame(std::shared_ptr<const model::IWorldMapEventEntry> entry, std::int32_t setting,
                          bool) override {
    // Writes the setting passed in as well as the entry's own, as the two can differ. Entry 21
    // holding setting 4, passed with 1, would give "custom 21 at 1 setting 4"; a null entry passed
    // with 1 gives "custom 0 at 1".
    log.push_back("custom " + std::to_string(entry ? entry->ID() : 0) + " at " + std::to_string(setting) +
                  (entry ? " setting " + std::to_string(entry->Setting()) : std::string()));
  }
  void SwitchToDailyBoss(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t) override {}
  void SwitchToArena(std::int32_t) override {}
  void SwitchToRatingBoss(std::int32_t) override {}
  void SurrenderCurrentFight() override {}
};

class FakeTimed final : public model::IHeroTimedAbilitiesController {
 public:
  // A switch that runs to its end is expected to reset the timer once.
  int resets = 0;
  void RegisterHeroAbility(std::int32_t, std::int32_t) override {}
  double GetIndividualAccumulatedMultiplier(std::int32_t) const override { return 1; }
  void RemoveIndividualAbilitiesForHero(std::int32_t) override {}
  void RemoveHeroAbility(std::int32_t, std::int32_t) override {}
  void Clear() override {}
  void ResetTimer() override { ++resets; }
};

class FakeProgress final : public model::IProgressController {
 public:
  // Starts at 0, a level no test switches to, so a test can run frames until its target appears
  // here and knows that the switch has just taken place.
  int level = 0;
  void CompleteCurrentLevel() override {}
  void IncreaseProgress() override {}
  void TryToCompleteCurrentLevel() override {}
  std::unique_ptr<config::IClickerLevel> GetCurrentLevel() override { return nullptr; }
  void SwitchCurrentLevel(std::int32_t value) override { level = value; }
};

class FakeHud final : public IGameHUDMediator {
 public:
  // Starts shown, so that a command hiding it makes a visible change.
  bool mobInfo = true;
  void ToggleMobInfo(bool on) override { mobInfo = on; }
  void ToggleChatPreview(bool) override {}
  void HideAnimations() override {}
  generic::Steps ShowPVPMessage() override { co_return; }
  ShortcutButtonState GetShortcutButtonState(ShortcutButtonType) const override { return {}; }
};

// Commands point at the fakes and the runner held here, so no routine may still be running when
// these members are destroyed.
class SwitchLevelTest : public ::testing::Test {
 protected:
  SwitchLevelTest() {
    // Timed waits are measured on this clock, so time passes when Frame() advances it and the
    // speed of the machine plays no part.
    generic::SetRoutineClock(&clock);
    config::testing::FixtureTables tables;
    // The two delays are far enough apart for a count of 0.1 s frames to tell which one was used:
    // 0.2 s takes 2 frames and 1 s takes 10.
    tables
        .Add(config::tables::ConstantsConfigTable,
             "key;value\nnormal_level_interaction_delay;0.2\nboss_level_interaction_delay;1\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
    config::testing::ConfigurePass(global, tables);
  }
  ~SwitchLevelTest() override {
    // Routines are stopped first, while the clock and the fakes they use still exist. The global
    // clock pointer is cleared afterwards because `clock` dies with the fixture.
    runner.StopAll();
    generic::SetRoutineClock(nullptr);
  }

  // Fills in the dependencies, then calls OnInjected() before Execute(). The caller may drop the
  // result: a switch whose pointer is not kept still runs to its end.
  std::shared_ptr<SwitchLevelCommand> Start(int level, bool scrolling = false) {
    auto command = std::make_shared<SwitchLevelCommand>();
    command->GlobalNotifier = &globalEvents;
    command->GameplayController = &gameplay;
    command->TimedAbilitiesController = &timed;
    command->ScreenFade = &fade;
    command->RoutineExecutor = &runner;
    command->ProgressController = &progress;
    command->GameHudMediator = &hud;
    command->GlobalConfig = &global;
    command->OnInjected();
    command->Execute(level, false, scrolling);
    return command;
  }
  // One frame of `seconds`, then the routines' step.
  void Frame(double seconds = 0.1) {
    // The clock moves before the step, so a wait that falls due in this frame ends in this step
    // and not one frame later.
    clock.Advance(seconds);
    runner.Step();
  }

  // Gives 0 when play is on already, and stops counting at 100 so that a lock which is never
  // released fails the comparison instead of looping for ever.
  int FramesUntilPlay() {
    int frames = 0;
    while (!gameplay.Enabled() && frames < 100) {
      Frame();
      ++frames;
    }
    return frames;
  }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner runner;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  config::GlobalConfig global;
  FakeGameplay gameplay;
  FakeTimed timed;
  FakeFade fade;
  FakeProgress progress;
  FakeHud hud;
};

TEST_F(SwitchLevelTest, ASwitchCoversChangesTheLevelAndGivesPlayBackAfterThePause) {
  auto command = Start(5);
  // No frame has run yet, so the lock, the hidden mob info and the current command are all the
  // work of Execute() itself.
  EXPECT_FALSE(gameplay.Enabled());
  EXPECT_FALSE(hud.mobInfo);
  EXPECT_EQ(StateSwitchCommand::CurrentCommand(), command.get());
  while (progress.level != 5) Frame();
  EXPECT_EQ(gameplay.log, (std::vector<std::string>{"clicker"}));
  // The normal pause of 0.2 s runs beside the uncovering.
  EXPECT_EQ(FramesUntilPlay(), 2);
  EXPECT_TRUE(fade.holders.empty());
  EXPECT_EQ(timed.resets, 1);
  EXPECT_EQ(StateSwitchCommand::CurrentCommand(), nullptr);
}

TEST_F(SwitchLevelTest, LeavingABossLevelPausesTheBossDelayWhateverTheLevelSwitchedTo) {
  gameplay.boss = true;  // the switch makes the new level a normal one
  // The boss flag is true now and false once the switch has happened, so the 10 frames expected
  // below come out only if the delay was chosen before SwitchToClicker(). A later read would give
  // the normal 2.
  Start(5);
  while (progress.level != 5) Frame();
  EXPECT_EQ(FramesUntilPlay(), 10);
}

TEST_F(SwitchLevelTest, AScrollingSwitchNeitherCoversNorLocksAndEndsAtOnce) {
  Start(3, true);
  // No frame is run in this test: the change of level and the cleared current command must both
  // come out of Execute().
  EXPECT_EQ(gameplay.log, (std::vector<std::string>{"clicker scrolling"}));
  EXPECT_TRUE(gameplay.Enabled());
  EXPECT_TRUE(fade.holders.empty());
  EXPECT_TRUE(hud.mobInfo);
  EXPECT_EQ(StateSwitchCommand::CurrentCommand(), nullptr);
}

TEST_F(SwitchLevelTest, ASecondSwitchInterruptsTheFirstAndTheGameStopInterruptsAny) {
  auto first = Start(2);
  // One frame leaves the first switch inside its cover, which takes two, so it has not changed the
  // level yet.
  Frame();
  auto second = Start(3);
  EXPECT_EQ(fade.resets, 1);
  // The first command's lock went when it was cut short; had it stayed, play would remain off
  // after the second command finished.
  EXPECT_EQ(gameplay.locks, (std::set<const void*>{second.get()}));
  // Ten frames make 1 s, which leaves room for the cover, the switch and the normal pause of 0.2
  // s.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(gameplay.Enabled());
  EXPECT_EQ(progress.level, 3);
  EXPECT_EQ(gameplay.log.size(), 1u);  // the first never reached its switch

  Start(4);
  // The event arrives before any frame has run, so the interruption itself has to release the lock
  // and the cover; there is no later step to do it.
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(gameplay.Enabled());
  EXPECT_TRUE(fade.holders.empty());
  EXPECT_EQ(StateSwitchCommand::CurrentCommand(), nullptr);
  // A finished switch no longer hears the game stop.
  const int resets = fade.resets;
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_EQ(fade.resets, resets);
}

// A catalogue of the events it is given.
class FakeWorldMap final : public model::IWorldMapConfig {
 public:
  std::vector<std::shared_ptr<const model::IWorldMapEventEntry>> events;
  const std::vector<std::shared_ptr<const model::IWorldMapEventEntry>>& Events() const override {
    return events;
  }
  const model::IWorldMapEventEntry* GetEventEntry(std::int32_t) const override { return nullptr; }
  std::vector<const model::IWorldMapEventEntry*> GetLinkedEntries(
      const model::IWorldMapEventEntry& current) const override {
    return {&current};
  }
};

std::shared_ptr<const model::IWorldMapEventEntry> Event(std::int32_t id, config::WorldMapEventType type,
                                                        std::int32_t setting) {
  // The entry is handed out as const, so a command that needs another setting has to make an entry
  // of its own.
  model::WorldMapEventFields fields;
  fields.ID = id;
  fields.Type = type;
  fields.Setting = setting;
  return std::make_shared<model::WorldMapEventEntry>(std::move(fields));
}

TEST_F(SwitchLevelTest, TheInfinityShortcutEntersTheFirstInfinityCaveAtSettingOneUnlessItIsPlayed) {
  FakeWorldMap map;
  // The gold event comes first and the caves carry settings 4 and 5. The outcome therefore shows
  // that the entry was picked by type, that the first match won, and that setting 1 did not come
  // from the map.
  map.events = {Event(7, config::WorldMapEventType::Gold, 3),
                Event(21, config::WorldMapEventType::Infinity, 4),
                Event(22, config::WorldMapEventType::Infinity, 5)};
  core::GameplayParams params;
  params.GlobalConfig = &global;
  params.OnInjected();
  ui::testing::RecordingScreens screens;
  // Starts disabled so that finding it visible later proves the command changed it.
  screens.leftPanel = model::LeftPanelState::Disabled;
  // Makes and executes a new command on each call. The captures are references, so changes made to
  // `map` and `params` between calls are what the next command sees.
  auto start = [&] {
    auto command = std::make_shared<SwitchToInfinityCaveCommand>();
    command->GlobalNotifier = &globalEvents;
    command->GlobalConfig = &global;
    command->WorldMapConfig = &map;
    command->GameplayParams = &params;
    command->GameHudMediator = &hud;
    command->ScreenManager = &screens;
    command->ScreenFade = &fade;
    command->GameplayController = &gameplay;
    command->RoutineExecutor = &runner;
    command->TimedAbilitiesController = &timed;
    command->OnInjected();
    command->Execute();
    return command;
  };

  auto command = start();
  EXPECT_FALSE(gameplay.Enabled());
  while (gameplay.log.empty()) Frame();
  // The first 1 is the setting passed along, the second the one inside the entry handed over.
  EXPECT_EQ(gameplay.log, (std::vector<std::string>{"custom 21 at 1 setting 1"}));
  EXPECT_EQ(screens.opened, (std::vector<model::ViewType>{model::ViewType::GameHUDView}));
  EXPECT_EQ(screens.leftPanel, model::LeftPanelState::Visible);
  EXPECT_EQ(map.events[1]->Setting(), 4);  // the catalogue keeps its own entry
  // Always the normal pause of 0.2 s, whatever level is left.
  EXPECT_EQ(FramesUntilPlay(), 2);
  EXPECT_EQ(timed.resets, 1);
  EXPECT_EQ(StateSwitchCommand::CurrentCommand(), nullptr);

  // In the infinity cave already, or without one, the shortcut does nothing at all.
  params.SetMapParams(map.events[1], 1);
  // The fake gameplay leaves `params` alone, so the line above has to state that the cave is being
  // played. Play still on right after the start means that no lock was ever taken.
  start();
  EXPECT_TRUE(gameplay.Enabled());
  EXPECT_EQ(StateSwitchCommand::CurrentCommand(), nullptr);
  // Clearing the played entry removes the previous ground for doing nothing; once the list is cut
  // to the gold event, the lack of a cave is what holds the command back.
  params.SetMapParams(nullptr, 1);
  map.events.resize(1);
  start();
  EXPECT_TRUE(gameplay.Enabled());
  EXPECT_EQ(gameplay.log.size(), 1u);

  // Stopped half way it lifts its cover and its lock.
  map.events.push_back(Event(21, config::WorldMapEventType::Infinity, 4));
  start();
  EXPECT_FALSE(fade.holders.empty());
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(gameplay.Enabled());
  EXPECT_TRUE(fade.holders.empty());
  EXPECT_EQ(StateSwitchCommand::CurrentCommand(), nullptr);
  // Five frames are more than the two a cover takes, so a routine that outlived the stop would
  // have reached its switch and added a second line to the log.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(gameplay.log.size(), 1u);
}

TEST_F(SwitchLevelTest, AClickerSwitchCutShortLiftsItsCoverAndReleasesItsLock) {
  auto back = std::make_shared<SwitchToClickerModeCommand>();
  back->GlobalNotifier = &globalEvents;
  back->GameplayController = &gameplay;
  back->TimedAbilitiesController = &timed;
  back->ScreenFade = &fade;
  back->RoutineExecutor = &runner;
  back->GameHudMediator = &hud;
  back->GlobalConfig = &global;
  back->OnInjected();
  back->Execute(5);
  EXPECT_FALSE(gameplay.Enabled());
  EXPECT_FALSE(fade.holders.empty());
  // Sent while the cover is still closing, before the level change is reached.
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(gameplay.Enabled());
  EXPECT_TRUE(fade.holders.empty());
  EXPECT_EQ(StateSwitchCommand::CurrentCommand(), nullptr);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(gameplay.log.empty());  // its routine went with it
}

}  // namespace
}  // namespace orvik::ui::clicker

namespace orvik::ui::clicker {
namespace {

class FakeClicker final : public model::IClickerController {
 public:
  int switches = 0;
  int LevelSetting() const override { return 1; }
  int CurrentLevel() const override { return 1; }
  void SwitchObstacle() override { ++switches; }
  bool CanBeatBoss() const override { return false; }
};

// One object plays both the scene and its obstacle controller, so a test can read `moving` from
// the scene it handed over. The const getter casts constness away to return this object, which
// holds as long as the object itself is not created const.
class FakeScene final : public scene::ISceneController, public scene::IObstacleController {
 public:
  bool moving = false;
  // The length of a scroll in frames, and so the number of runner steps needed after Execute().
  int scrollFrames = 2;
  // scene::ISceneController
  IObstacleController* ObstacleController() const override { return const_cast<FakeScene*>(this); }
  scene::ILevelScroller* LevelScroller() const override { return nullptr; }
  void Toggle(bool) override {}
  void Initialize() override {}
  generic::Steps FadeInOnTopOfWindows(bool) override { co_return; }
  generic::Steps FadeOutOnTopOfWindows(bool) override { co_return; }
  void PlayCoinPerClickFX() override {}
  // With 2 frames, Execute() runs up to the first wait, one step reaches the second, and the next
  // step ends the scroll.
  generic::Steps ScrollToNextObstacle() override {
    for (int i = 0; i < scrollFrames; ++i) co_yield generic::NextFrame();
  }
  void StopScrolling() override {}
  void ToggleAttackAnimation(bool) override {}
  void PreloadAndInitializePVPLevel(int) override {}
  void StopScrollingAndClearScene() override {}
  void PreloadAndInitializeLevel(const std::vector<std::int32_t>&) override {}
  void SpawnObstacle(std::shared_ptr<model::IObstacle>, int, bool) override {}
  std::shared_ptr<model::IObstacle> SwitchToNextObstacle() override { return nullptr; }
  void PlayDamageAnimation(generic::Pair<float>, model::TapType, config::Element, generic::Quad) override {}
  void PlayDeathAnimation(generic::Quad, bool, bool) override {}
  // scene::IObstacleController
  float DistanceBetweenObstacles() const override { return 3; }
  bool SceneIsMoving() const override { return moving; }
  void SetSceneIsMoving(bool value) override { moving = value; }
  void ClearObstacles() override {}
  void ClearAssets() override {}
  scene::MonsterAnimationController* SpawnObstacleWithOffset(const model::IObstacle&, platform::Node&, bool,
                                                             int, bool) override {
    return nullptr;
  }
  void PreloadLevelObjects(const std::vector<std::string>&) override {}
};

// No routine clock is set here, because the scroll waits for frames and not for seconds.
TEST(MoveToNextObstacle, TheSceneScrollsWithPlayHeldAndEverythingComesBackAtTheEnd) {
  generic::RoutineRunner runner;
  framework::Notifier<model::ISceneEvent> sceneEvents;
  FakeGameplay gameplay;
  FakeClicker clicker;
  FakeScene scene;
  FakeHud hud;
  int finished = 0;
  // Subscribed before Execute() and counting rather than setting a flag, so an event raised twice
  // would show.
  auto onFinished = generic::Handler<>::Closure([&finished] { ++finished; });
  sceneEvents.Subscribe<model::SceneEvents::ScrollToNextObstacleFinished>(onFinished);
  auto command = std::make_shared<MoveToNextObstacleCommand>();
  command->SceneNotifier = &sceneEvents;
  command->ClickerController = &clicker;
  command->GameplayController = &gameplay;
  command->SceneController = &scene;
  command->RoutineExecutor = &runner;
  command->GameHudMediator = &hud;
  command->Execute();
  EXPECT_TRUE(gameplay.Scrolling());
  EXPECT_TRUE(scene.moving);
  EXPECT_FALSE(hud.mobInfo);
  EXPECT_EQ(clicker.switches, 1);
  runner.Step();
  runner.Step();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(gameplay.Scrolling());
  EXPECT_FALSE(scene.moving);
  EXPECT_TRUE(hud.mobInfo);

  // Broken half way, as at shutdown, the scroll still gives play back.
  command = std::make_shared<MoveToNextObstacleCommand>();
  command->SceneNotifier = &sceneEvents;
  command->ClickerController = &clicker;
  command->GameplayController = &gameplay;
  command->SceneController = &scene;
  command->RoutineExecutor = &runner;
  command->GameHudMediator = &hud;
  command->Execute();
  // The routine is stopped at its first wait and the scroll never completes. The finished count
  // therefore stays at 1 from the first run, while both flags still have to be put back as the
  // routine is torn down.
  runner.StopAll();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(gameplay.Scrolling());
  EXPECT_FALSE(scene.moving);
}

}  // namespace
}  // namespace orvik::ui::clicker
