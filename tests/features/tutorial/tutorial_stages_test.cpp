/*
 * Checks when the two tutorial stages may start and how their scripts advance. Both stages are
 * wired to the same fakes, and a test plays a script by sending a UI event and then calling
 * runner.Step() so the routine can react. The results are read back from the player's saved
 * progress, the interaction lock, the recorded steps and the world map panel. The script waits for
 * one particular event at a time, so the order of the events matters.
 */
#include "features/tutorial/tutorial_stages.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "features/support/service_fakes.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/mode_controllers.h"
#include "model/profiles/player_profiles.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_ui.h"
#include "tutorial_fakes.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/support/screen_fakes.h"

namespace orvik::features::tutorial {
namespace {

using model::UIEvents;

// Records only the two settings the tests look at and answers everything else with a fixed value.
struct WorldMapPanel final : model::IWorldMapUIMediator {
  float NormalizedPanelPosition() const override { return 0; }
  void ForceCurrencyCaveReenter(std::shared_ptr<const model::IWorldMapEventEntry>) override {}
  void SwitchToOtherEvent(int) override {}
  void ShowDailyBossPopup() override {}
  void ShowLevelPacksPopup() override {}
  bool MapScrollEnabled() const override { return true; }
  void SetMapScrollEnabled(bool) override {}
  bool LevelPacksScrollEnabled() const override { return true; }
  void SetLevelOnScroller(std::int32_t) override {}
  void ScrollToPosition(float) override {}
  void ScrollToEvent(config::WorldMapEventType, std::int32_t) override {}
  bool IsShown() const override { return false; }
  void SetLevelPacksScrollEnabled(bool enabled) override { scroll = enabled; }
  void SetInitialLevelPack(std::int32_t pack) override { initialPack = pack; }
  bool scroll = true;
  // Starts at -1 so that a script choosing pack 0 can be told from one that never chose.
  std::int32_t initialPack = -1;
};

// Writes each shown step as "global.stage.substage", so 6, 100, 200 becomes "6.100.200", and puts
// hides into the same list to keep their order.
struct Steps final : model::ITutorialUIMediator {
  bool ShowStageUI(std::int32_t global, std::int32_t stage, std::int32_t substage) override {
    // A refused step leaves no trace in the list; the script learns of it only through the false
    // result.
    if (substage == missing) return false;
    shown.push_back(std::to_string(global) + "." + std::to_string(stage) + "." + std::to_string(substage));
    return true;
  }
  void HideStageUI() override { shown.push_back("hidden"); }
  std::vector<std::string> shown;
  // The substage to refuse. The default 0 matches none of the steps the tests expect, which run
  // from 100 to 400.
  std::int32_t missing = 0;
};

struct Popups final : ui::IPopupManager {
  bool AnyPopupVisible() const override { return false; }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override { ++closedAll; }
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  void Enqueue(std::type_index, std::shared_ptr<ui::PopupArgs>, std::function<void()>, bool) override {}
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}
  int closedAll = 0;
};

struct Clicker final : model::IClickerController {
  int LevelSetting() const override { return 0; }
  int CurrentLevel() const override { return level; }
  void SwitchObstacle() override {}
  bool CanBeatBoss() const override { return true; }
  // A level at which the first stage may start, so the script tests need not set one.
  int level = 16;
};

struct Caves final : model::ICavesController {
  const model::WorldMapEventState* operator[](std::int32_t) const override { return nullptr; }
  model::CurrencyCaveState operator[](config::WorldMapEventType) const override { return {}; }
  bool StartEvent(std::int32_t) override { return false; }
  void UpdateEvent(std::int32_t, std::optional<std::int32_t>, std::optional<std::int32_t>,
                   std::optional<std::int32_t>) override {}
  // The second argument is ignored: an event counts as finished exactly when its id is in the set.
  bool IsEventFinished(std::int32_t eventId, std::int32_t) const override {
    return finished.contains(eventId);
  }
  const std::map<std::int32_t, std::int32_t>& RewardedCaves() const override { return rewarded; }
  const std::map<std::int32_t, model::WorldMapEventState>& States() const override { return states; }
  bool ResetEvent(std::int32_t) override { return false; }
  void FinishEvent(std::int32_t) override {}
  model::CurrencyCaveReward FinishCurrencyCave(config::WorldMapEventType) override { return {}; }
  bool IsCaveFinished(std::int32_t) const override { return false; }
  bool TryToSpawnNextCave(config::WorldMapEventType) override { return false; }
  std::set<std::int32_t> finished;
  std::map<std::int32_t, std::int32_t> rewarded;
  std::map<std::int32_t, model::WorldMapEventState> states;
};

class StagesTest : public ::testing::Test {
 protected:
  // A template because the dependencies are assigned as fields of each concrete stage type.
  template <class T>
  void Wire(T& stage) {
    stage.UINotifier = &ui;
    stage.WorldMapUIMediator = &map;
    stage.TutorialUIMediator = &steps;
    stage.ScreenManager = &screens;
    stage.PopupManager = &popups;
    stage.GameplayController = &interaction;
    stage.ClickerController = &clicker;
    stage.RequestController = &requests;
    stage.CavesController = &caves;
    stage.PlayerProfile = &player;
  }
  StagesTest() {
    Wire(six);
    Wire(seven);
    // Set for the second stage only, which also looks at the highest level reached: in the table
    // below, level 45 with a highest level of 51 is refused.
    seven.ProgressProfile = &progress;
    requests.RegisterSync(net::RequestSync::All, [this](net::RequestSync) { ++synced; });
  }
  // Runs before any member is destroyed, so a script left half way is stopped while the fakes it
  // uses still exist.
  ~StagesTest() override { runner.StopAll(); }

  framework::Notifier<model::IUIEvent> ui;
  WorldMapPanel map;
  Steps steps;
  ui::testing::RecordingScreens screens;
  Popups popups;
  testing::Interaction interaction;
  Clicker clicker;
  features::testing::FakeRequests requests;
  Caves caves;
  model::PlayerProfile player;
  testing::MaxLevel progress;
  TutorialStage6 six;
  TutorialStage7 seven;
  generic::RoutineRunner runner;
  int synced = 0;
};

TEST_F(StagesTest, EachStageStartsOnlyWhereItsConditionsHold) {
  // The rows sit on both sides of each limit. The first stage passes at level 16 but not at 15,
  // and no longer once event 8 is finished or progress is 6000200. The second passes at 42 and 50
  // but not at 41 or 51, needs events 8 and 16 finished, and is refused at 7000200. Progress
  // 6000100 or 7000100 still passes, so a stage that was begun but not completed can start again.
  const struct {
    int level;
    int maxLevel;
    std::set<std::int32_t> finished;
    std::int32_t progress;
    bool six, seven;
  } cases[] = {{15, 15, {}, 0, false, false},           {16, 16, {}, 0, true, false},
               {16, 16, {}, 6000100, true, false},      {16, 16, {}, 6000200, false, false},
               {16, 16, {8}, 0, false, false},          {42, 42, {8, 16}, 6000200, false, true},
               {50, 50, {8, 16}, 7000100, false, true}, {41, 41, {8, 16}, 0, false, false},
               {51, 51, {8, 16}, 0, false, false},      {45, 51, {8, 16}, 0, false, false},
               {45, 45, {8}, 0, false, false},          {45, 45, {8, 16}, 7000200, false, false}};
  for (const auto& c : cases) {
    // All four inputs are written for every row, so no row depends on the one before it.
    clicker.level = c.level;
    progress.level = c.maxLevel;
    caves.finished = c.finished;
    player.TutorialStage = c.progress;
    EXPECT_EQ(six.Check(), c.six) << c.level << " " << c.progress;
    EXPECT_EQ(seven.Check(), c.seven) << c.level << " " << c.maxLevel << " " << c.progress;
  }
  // The other values repeat a row that passes, so only the mode can make the check fail.
  interaction.mode = model::GameMode::Custom;
  clicker.level = 16;
  player.TutorialStage = 0;
  caves.finished = {};
  EXPECT_FALSE(six.Check()) << "outside the clicker";
}

TEST_F(StagesTest, TheScriptWaitsForEachStepsEventAndCountsTheStageDoneAtTheLevelPacks) {
  runner.StartRoutine(six.Routine());
  runner.Step();
  // Before any event arrives the script has already locked play, saved that the stage has begun
  // and closed the open popups.
  EXPECT_FALSE(interaction.Enabled());
  EXPECT_EQ(player.TutorialStage, 6000100);
  EXPECT_EQ(popups.closedAll, 1);
  ui.Notify<UIEvents::LeftButtonsListToggled>(true);  // too early: the dialog waits for its confirmation
  runner.Step();
  ui.Notify<UIEvents::TutorialPopupClosed>();
  runner.Step();
  // Confirming the dialog moves the script on: the level packs can no longer be scrolled, and the
  // list is set to begin at pack 0.
  EXPECT_FALSE(map.scroll);
  EXPECT_EQ(map.initialPack, 0);
  ui.Notify<UIEvents::LeftButtonsListToggled>(false);
  runner.Step();
  ui.Notify<UIEvents::LevelPacksPopupShown>();
  runner.Step();
  // The stage counts as done here, before the last popup is closed. Leaving the game at this point
  // would not bring it back, since Check() refuses 6000200.
  EXPECT_EQ(player.TutorialStage, 6000200);
  ui.Notify<UIEvents::PopupClosed>();
  runner.Step();
  EXPECT_EQ(steps.shown,
            (std::vector<std::string>{"6.100.100", "6.100.200", "6.100.300", "6.100.400", "hidden"}));
  // At its end the script gives back what it took: the lock is released and scrolling is on again.
  EXPECT_TRUE(interaction.Enabled());
  EXPECT_TRUE(map.scroll);
  EXPECT_EQ(screens.leftPanel, model::LeftPanelState::Hidden);
  EXPECT_EQ(synced, 1);
}

TEST_F(StagesTest, AStepThatCannotBeShownEndsTheStageAndGivesPlayBack) {
  // The first step, 100, still shows; the refusal comes when the confirmation leads on to step
  // 200.
  steps.missing = 200;
  auto routine = runner.StartRoutine(seven.Routine());
  runner.Step();
  ui.Notify<UIEvents::TutorialPopupClosed>();
  runner.Step();
  runner.Step();
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_TRUE(interaction.Enabled());
  // 7000100 is a value that Check() accepts, as the table above shows.
  EXPECT_EQ(player.TutorialStage, 7000100) << "the stage comes back at its next chance";
}

}  // namespace
}  // namespace orvik::features::tutorial
