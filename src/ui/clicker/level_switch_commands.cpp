/*
 * Holds two routines: one changes the level of the main clicker or the custom game, the other
 * scrolls the floor to the next obstacle of the same level. The level switch locks and covers the
 * play, moves the progress, switches the mode and returns control after a pause, or skips cover
 * and pause when scrolling. The obstacle scroll marks the scene as moving and the play as
 * scrolling, and takes both marks off however it ends.
 */
#include "ui/clicker/level_switch_commands.h"

#include "config/constants/global_config.h"
#include "core/gameplay/gameplay_params.h"
#include "framework/events/notifier.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/scene_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/mode_controllers.h"
#include "model/gameplay/progress_controllers.h"
#include "model/heroes/hero_services.h"
#include "platform/system/log.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/scene/obstacle_controller.h"
#include "ui/scene/scene_controller.h"
#include "ui/screens/screen_fade_interface.h"

namespace orvik::ui::clicker {

void SwitchLevelCommand::Execute(int levelNum, bool custom, bool scrolling) {
  CheckInterruptions();
  // With `scrolling` set, Switch contains no waits, so once it begins it runs to its end in one
  // go.
  generic::RoutineExtensions::Restart(*RoutineExecutor, Retained(Switch(levelNum, custom, scrolling)),
                                      _switchRoutine);
}

generic::Steps SwitchLevelCommand::Switch(int levelNum, bool custom, bool scrolling) {
  if (!scrolling) {
    GameplayController->ToggleInteraction(false, this);
    _locked = true;
    if (GameHudMediator) GameHudMediator->ToggleMobInfo(false);
    co_yield ScreenFade->FadeIn(this);
  }
  // The mode's own switch takes its first step inside the call, so the level being left is read first.
  const bool leavingBoss = GameplayController->IsBossLevel();
  if (custom) {
    CustomGameController->UpdateCurrentLevel(levelNum);
    // Stays null when the parameters are not a core::GameplayParams; the custom game is then
    // switched with the level setting alone.
    std::shared_ptr<const model::IWorldMapEventEntry> entry;
    if (auto* params = dynamic_cast<const core::GameplayParams*>(GameplayParams.Get()))
      entry = params->SharedWorldMapEntry();
    GameplayController->SwitchToCustomGame(entry, GameplayParams->CurrentLevelSetting(), scrolling);
  } else {
    ProgressController->SwitchCurrentLevel(levelNum);
    GameplayController->SwitchToClicker(scrolling);
  }
  if (!scrolling) {
    // The level being left sets the pause, not the one entered: with delays of 2 seconds for a
    // boss and 0.5 for a normal level, going from a boss to a normal level waits 2.
    const double pause =
        leavingBoss ? GlobalConfig->BossLevelInteractionDelay() : GlobalConfig->NormalLevelInteractionDelay();
    co_yield generic::Wait::All(ScreenFade->FadeOut(this), generic::Wait::ScaledSeconds(pause));
  }
  TimedAbilitiesController->ResetTimer();
  GameplayController->ToggleInteraction(true, this);
  _locked = false;
  // Let go before OnFinish, so an Interrupt that comes from there has no routine to stop.
  _switchRoutine.reset();
  OnFinish();
}

// Stops the routine first; otherwise it could resume after the cleanup and still change the level.
void SwitchLevelCommand::Interrupt() {
  if (_switchRoutine) generic::RoutineExtensions::Stop(*RoutineExecutor, _switchRoutine);
  ScreenFade->ResetFade();
  TimedAbilitiesController->ResetTimer();
  GameplayController->ToggleInteraction(true, this);
  _locked = false;
  OnFinish();
}

// Unlike the switches, this neither interrupts anything nor keeps a handle to its routine, so
// nothing here can stop a scroll once it has started.
void MoveToNextObstacleCommand::Execute() { RoutineExecutor->StartRoutine(Retained(Scroll())); }

void MoveToNextObstacleCommand::SetMoving(bool value) {
  if (SceneController)
    if (scene::IObstacleController* obstacles = SceneController->ObstacleController())
      obstacles->SetSceneIsMoving(value);
}

generic::Steps MoveToNextObstacleCommand::Scroll() {
  GameplayController->SetScrolling(true);
  if (GameHudMediator) GameHudMediator->ToggleMobInfo(false);
  SetMoving(true);
  // Whatever ends the scroll, the scene must not stay marked as moving nor the play disabled.
  // The action runs after the body's locals have ended, so the mark is shared rather than a local.
  auto done = std::make_shared<bool>(false);
  // The action is registered only after the marks are set. After a full run `done` is true and it
  // does nothing; if the routine is stopped during the scroll, or leaves through the `default`
  // case, it is still false and the marks are undone here.
  co_yield generic::Finally::Action([this, done] {
    if (*done) return;
    SetMoving(false);
    if (GameHudMediator) GameHudMediator->ToggleMobInfo(true);
    GameplayController->SetScrolling(false);
  });
  // The mode is told to switch the obstacle before the floor starts to move, so that it is put in
  // place during the scroll.
  switch (GameplayController->CurrentMode()) {
    case model::GameMode::Custom:
      if (auto* clicker = dynamic_cast<model::IClickerController*>(CustomGameController.Get()))
        clicker->SwitchObstacle();
      break;
    case model::GameMode::Clicker:
      ClickerController->SwitchObstacle();
      break;
    default:
      // Only the clicker and the custom game scroll between obstacles; undo the marks and end.
      platform::EngineLog::Warning("[MoveToNextObstacleCommand] no obstacles to scroll to in this mode");
      co_return;
  }
  co_yield SceneController->ScrollToNextObstacle();
  // Sent while the scene still counts as moving and the play as scrolling; both are cleared only
  // afterwards.
  SceneNotifier->Notify<model::SceneEvents::ScrollToNextObstacleFinished>();
  // From here to the mark there is no further wait, so the undoing is not split across two steps
  // of the routine.
  SetMoving(false);
  if (GameHudMediator) GameHudMediator->ToggleMobInfo(true);
  GameplayController->SetScrolling(false);
  *done = true;
}

}  // namespace orvik::ui::clicker
