/*
 * Drives a TutorialController with scripted stages and checks one shared log for the order of
 * starts, ends, resets and view hides. The fixture builds the controller around real notifiers and
 * a real routine runner, then raises the level and stop events that the controller answers. Stages
 * run as coroutines, so a test changes a stage's flags, calls executor.Step() to let the routine
 * notice, and then looks at the log or at IsShown().
 */
#include "features/tutorial/tutorial_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/tutorial/tutorial_stages.h"
#include "framework/container/container.h"
#include "generic/routines/instructions.h"
#include "model/events/clicker_events.h"
#include "model/events/global_events.h"

namespace orvik::features::tutorial {
namespace {

// Written by the stages and the view alike, so one comparison also proves their order relative to
// each other. It outlives a test, which is why SetUp empties it.
std::vector<std::string> gLog;

// A stage that plays until it is told to finish; what it does is written into the log.
class ScriptedStage final : public model::ITutorialStage {
 public:
  explicit ScriptedStage(std::string name) : _name(std::move(name)) {}
  bool Check() const override { return ready; }
  generic::Steps Routine() override { return Play(_name, &finish); }
  generic::Steps Reset() override { return Undo(_name); }

  bool ready = false;
  bool finish = false;

 private:
  // Static, with the name taken by value, so the coroutine frame owns its copy. The flag comes as
  // a pointer because it is read again after every frame, so the stage has to outlive the running
  // routine.
  static generic::Steps Play(std::string name, const bool* finish) {
    gLog.push_back(name + " started");
    while (!*finish) co_yield generic::NextFrame();
    gLog.push_back(name + " ended");
  }
  static generic::Steps Undo(std::string name) {
    // Logged when the coroutine runs, not when Reset() is called; the co_return is what makes this
    // a coroutine at all.
    gLog.push_back(name + " reset");
    co_return;
  }
  std::string _name;
};

struct RecordingTutorialView final : model::ITutorialUIMediator {
  bool ShowStageUI(std::int32_t, std::int32_t, std::int32_t) override { return false; }
  void HideStageUI() override { gLog.push_back("hidden"); }
};

class TutorialControllerTest : public ::testing::Test {
 protected:
  void Make(int stages) {
    std::vector<std::unique_ptr<model::ITutorialStage>> list;
    for (int i = 0; i < stages; ++i) {
      // Names start at 6, so stages[0] logs as "stage6" and stages[1] as "stage7".
      auto stage = std::make_unique<ScriptedStage>("stage" + std::to_string(6 + i));
      // The raw pointer is taken before the move. The controller owns the stage from then on, so
      // these pointers are valid only while it lives.
      this->stages.push_back(stage.get());
      list.push_back(std::move(stage));
    }
    controller = std::make_unique<TutorialController>(std::move(list));
    // Assigned by hand in place of injection; OnInjected comes last so that it finds every
    // dependency set.
    controller->GlobalNotifier = &global;
    controller->ClickerNotifier = &clicker;
    controller->TutorialUIMediator = &view;
    controller->FactoryContainer = &container;
    controller->RoutineExecutor = &executor;
    controller->OnInjected();
  }
  void SetUp() override { gLog.clear(); }
  void TearDown() override {
    if (controller) controller->OnDispose();
    executor.StopAll();
  }
  void LevelInitialized() { clicker.Notify<model::ClickerEvents::ClickerLevelInitialized>(nullptr); }
  void Stop() { global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"quit", false}); }

  framework::Notifier<model::IGlobalEvent> global;
  framework::Notifier<model::IClickerEvent> clicker;
  RecordingTutorialView view;
  framework::Container container;
  generic::RoutineRunner executor;
  std::vector<ScriptedStage*> stages;
  // Declared last and so destroyed first, while the notifiers, view, container and executor it
  // points to still exist.
  std::unique_ptr<TutorialController> controller;
};

TEST_F(TutorialControllerTest, WithoutStagesNothingStartsAndAStopOnlyHidesTheView) {
  Make(0);
  LevelInitialized();
  controller->ActivateCurrentStage();
  EXPECT_FALSE(controller->IsShown());
  Stop();
  EXPECT_EQ(gLog, (std::vector<std::string>{"hidden"}));
}

TEST_F(TutorialControllerTest, TheFirstReadyStageRunsAloneUntilItEnds) {
  Make(2);
  stages[0]->ready = stages[1]->ready = true;
  LevelInitialized();
  EXPECT_TRUE(controller->IsShown());
  LevelInitialized();  // a running stage is neither restarted nor joined by another
  controller->ActivateCurrentStage();
  executor.Step();
  stages[0]->finish = true;
  // With ready cleared as well, the next activation passes over stage6 and picks stage7.
  stages[0]->ready = false;
  executor.Step();
  EXPECT_FALSE(controller->IsShown());
  controller->ActivateCurrentStage();
  EXPECT_EQ(gLog, (std::vector<std::string>{"stage6 started", "stage6 ended", "stage7 started"}));
}

TEST_F(TutorialControllerTest, AStopDuringAStageUndoesEveryStageAndAllowsAFreshStart) {
  Make(2);
  // Only the second stage ever starts, yet the log expects a reset from both.
  stages[1]->ready = true;
  LevelInitialized();
  executor.Step();
  Stop();
  EXPECT_FALSE(controller->IsShown());
  executor.Step();
  LevelInitialized();
  EXPECT_EQ(gLog, (std::vector<std::string>{"stage7 started", "stage6 reset", "stage7 reset", "hidden",
                                            "stage7 started"}));
}

TEST(TutorialControllerStages, TheGameRunsTheLevelPackStagesInOrder) {
  const TutorialController game;
  ASSERT_EQ(game.Stages().size(), 2u);
  EXPECT_NE(dynamic_cast<const TutorialStage6*>(game.Stages()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<const TutorialStage7*>(game.Stages()[1].get()), nullptr);
}

}  // namespace
}  // namespace orvik::features::tutorial
