/*
 * Drives one tutorial stage as a coroutine: it takes over the screen, shows a step, waits for the
 * UI event that answers it, and goes on to the next. Progress is kept in the player's profile as a
 * number that Check compares, so a stage begun but not completed can be offered again. The ways
 * out of the script, and Reset from outside, go through UndoStage, which gives back what the
 * script took.
 */
#include "features/tutorial/tutorial_stages.h"

#include "framework/events/notifier_waits.h"
#include "generic/routines/instructions.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/mode_controllers.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_ui.h"
#include "net/requests/request_controller.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::tutorial {

using model::UIEvents;

bool TutorialStage::EventFinished(std::int32_t eventId) const {
  return CavesController->IsEventFinished(eventId, 0);
}

generic::Steps TutorialStage::Routine() { return Script(); }

// There is nothing to wait for here; co_return makes it a coroutine, as the interface's return
// type asks.
generic::Steps TutorialStage::Reset() {
  UndoStage();
  co_return;
}

// Leaves the profile's progress alone, so undoing a stage does not count as completing it.
// Anything new that Script locks or disables has to be given back here as well.
void TutorialStage::UndoStage() {
  TutorialUIMediator->HideStageUI();
  GameplayController->ToggleInteraction(true, this);
  WorldMapUIMediator->SetLevelPacksScrollEnabled(true);
  ScreenManager->SetLeftPanelState(model::LeftPanelState::Hidden);
}

generic::Steps TutorialStage::Script() {
  ScreenManager->InitView(model::ViewType::TutorialView);
  // UndoStage passes the same owner, this, when it turns interaction on again.
  GameplayController->ToggleInteraction(false, this);
  ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
  PopupManager->CloseAllPopups();
  ScreenManager->SetLeftPanelState(model::LeftPanelState::Disabled);
  co_yield generic::NextFrame();

  // For stage 6 this writes 6000100, still below the 6000200 that Check compares with, so an
  // interrupted stage can start over.
  PlayerProfile->TutorialStage = StartedValue();
  // A step the screen cannot show would leave the game locked behind nothing: the stage ends instead.
  if (!TutorialUIMediator->ShowStageUI(_globalStage, 100, 100)) {
    UndoStage();
    co_return;
  }
  co_yield framework::WaitingFor<UIEvents::TutorialPopupClosed>(*UINotifier);

  if (!TutorialUIMediator->ShowStageUI(_globalStage, 100, 200)) {
    UndoStage();
    co_return;
  }
  WorldMapUIMediator->SetLevelPacksScrollEnabled(false);
  WorldMapUIMediator->SetInitialLevelPack(_levelPack);
  co_yield framework::WaitingFor<UIEvents::LeftButtonsListToggled>(*UINotifier);

  if (!TutorialUIMediator->ShowStageUI(_globalStage, 100, 300)) {
    UndoStage();
    co_return;
  }
  co_yield framework::WaitingFor<UIEvents::LevelPacksPopupShown>(*UINotifier);

  // Written before the last step is shown: a game stopped during that step does not bring the
  // stage back.
  PlayerProfile->TutorialStage = CompletedValue();
  TutorialUIMediator->ShowStageUI(_globalStage, 100, 400);
  co_yield framework::WaitingFor<UIEvents::PopupClosed>(*UINotifier);

  UndoStage();
  // Reached only when the script runs through; the early exits and Reset send no sync.
  RequestController->Sync(net::RequestSync::All);
}

// Progress of a later stage also rules this one out: 7000100 is already above 6000200.
bool TutorialStage6::Check() const {
  return GameplayController->CurrentMode() == model::GameMode::Clicker &&
         ClickerController->CurrentLevel() >= 16 && PlayerProfile->TutorialStage < CompletedValue() &&
         !EventFinished(8);
}

// Both the current level and the highest one reached are bounded: a player back at level 45 after
// reaching 60 is not offered the stage.
bool TutorialStage7::Check() const {
  if (GameplayController->CurrentMode() != model::GameMode::Clicker) return false;
  const int level = ClickerController->CurrentLevel();
  return level >= 42 && level <= 50 && ProgressProfile->MaxReachedLevel() <= 50 && EventFinished(16) &&
         PlayerProfile->TutorialStage < CompletedValue();
}

}  // namespace orvik::features::tutorial
