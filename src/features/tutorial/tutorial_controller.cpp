/*
 * Starts a tutorial stage when a clicker level is initialized and clears the tutorial away when
 * the game stops. The running routine is the only record of a stage in progress, and both paths
 * ask it before acting.
 */
#include "features/tutorial/tutorial_controller.h"

#include "features/tutorial/tutorial_stages.h"
#include "framework/container/factory_container.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "model/events/clicker_events.h"
#include "model/events/global_events.h"

namespace orvik::features::tutorial {

TutorialController::TutorialController() {
  _stages.push_back(std::make_unique<TutorialStage6>());
  _stages.push_back(std::make_unique<TutorialStage7>());
}

TutorialController::TutorialController(std::vector<std::unique_ptr<model::ITutorialStage>> stages)
    : _stages(std::move(stages)) {}

void TutorialController::OnInjected() {
  Please(true);
  // The stages are made without the container, so their dependencies are filled in here; Check and
  // the stage's routines read them and cannot run earlier.
  for (auto& stage : _stages) FactoryContainer->BuildUp(*stage);
}

void TutorialController::Please(bool subscribe) {
  ClickerNotifier->Please<model::ClickerEvents::ClickerLevelInitialized>(
      subscribe, this, &TutorialController::OnLevelInitialized);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &TutorialController::OnGameStopped);
}

bool TutorialController::IsShown() const {
  return generic::RoutineExtensions::IsWorking(_tutorialRoutine.get());
}

void TutorialController::ActivateCurrentStage() {
  // A level may be initialized while a stage plays; starting another would overwrite the handle
  // needed to stop the first.
  if (IsShown()) return;
  for (auto& stage : _stages) {
    if (!stage->Check()) continue;
    _tutorialRoutine = RoutineExecutor->StartRoutine(stage->Routine());
    return;
  }
}

void TutorialController::OnLevelInitialized(std::shared_ptr<const model::ClickerLevelInitializedEventArgs>) {
  ActivateCurrentStage();
}

void TutorialController::OnGameStopped(model::StopArgs) {
  if (IsShown()) {
    // Which stage is running is not recorded, so each one is reset, and run to its end at once
    // rather than over later frames.
    for (auto& stage : _stages) {
      auto reset = generic::Routine::Make(stage->Reset());
      generic::RoutineExecute::RunToEnd(*reset);
    }
  }
  generic::RoutineExtensions::Stop(*RoutineExecutor, _tutorialRoutine);
  TutorialUIMediator->HideStageUI();
}

}  // namespace orvik::features::tutorial
