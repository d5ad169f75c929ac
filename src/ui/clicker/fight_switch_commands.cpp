/*
 * Runs the switch into a fight against one opponent as a routine: lock the play, cover the screen,
 * clear the open views, let the derived command change the mode and start its fight, then uncover.
 * The base class owns that sequence and its undoing in Interrupt, while the derived commands
 * supply the pause, the start of the fight and its announcement. Their Execute stores its argument
 * in a member first, because the hooks that need it take no parameters and run later, under the
 * cover.
 */
#include "ui/clicker/fight_switch_commands.h"

#include "config/constants/global_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_data.h"
#include "config/pvp/pvp_config.h"
#include "config/ratings/rating_boss_config.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/pvp_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/heroes/hero_services.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/pvp/pvp_services.h"
#include "model/ratings/rating_boss_controller.h"
#include "model/ratings/rating_boss_fight.h"
#include "model/world_map/world_map_ui.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/hud/markers/markers_ui_mediator.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::ui::clicker {

void SwithcToClickerPvpCommand::Start() {
  CheckInterruptions();
  generic::RoutineExtensions::Restart(*RoutineExecutor, Retained(Switch()), _switchRoutine);
}

generic::Steps SwithcToClickerPvpCommand::Switch() {
  // The lock is taken in this command's name, so both ways out, the end of Switch and Interrupt,
  // give it back with the same `this`.
  GameplayController->ToggleInteraction(false, this);
  if (Spinner) Spinner->Toggle(true, this);
  // A normal end leaves the panel disabled for the fight; within this command only Interrupt makes
  // it visible again.
  ScreenManager->SetLeftPanelState(model::LeftPanelState::Disabled);
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  if (WorldMapMediator && WorldMapMediator->IsShown())
    ScreenManager->HideView(model::ViewType::WorldMapUIView);
  if (ScreenManager->ViewActive(model::ViewType::AbilitiesView))
    ScreenManager->HideView(model::ViewType::AbilitiesView, false);
  ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
  co_yield SwitchToPvp();
  if (MarkersUIMediator) MarkersUIMediator->UpdateMarkersState();
  if (Spinner) Spinner->Toggle(false, this);
  if (StartingDelay() > 0) {
    // The uncovering, with its banner, and the pause run side by side, so the longer one decides:
    // a 3 second pause over a 1 second uncovering gives the play back after 3 seconds, not 4.
    co_yield generic::Wait::All(Unfade(), generic::Wait::ScaledSeconds(StartingDelay()));
  } else {
    co_yield Unfade();
  }
  if (GameHudMediator) GameHudMediator->HideAnimations();
  TimedAbilitiesController->ResetTimer();
  GameplayController->ToggleInteraction(true, this);
  // Cleared before Switched and OnFinish, so an interruption raised from either finds no routine
  // to stop.
  _switchRoutine.reset();
  Switched();
  OnFinish();
}

generic::Steps SwithcToClickerPvpCommand::Unfade() {
  co_yield ScreenFade->FadeOutOnTopOfWindows(false);
  if (ShowPvpMessage() && GameHudMediator) co_yield GameHudMediator->ShowPVPMessage();
}

// May come at any wait of Switch, so it undoes every step that could have been taken, whether or
// not it was reached. The routine is stopped before the cover and the lock are lifted, or it could
// go on to switch the mode afterwards.
void SwithcToClickerPvpCommand::Interrupt() {
  if (Spinner) Spinner->Toggle(false, this);
  if (_switchRoutine) generic::RoutineExtensions::Stop(*RoutineExecutor, _switchRoutine);
  if (ScreenManager->GetLeftPanelState() == model::LeftPanelState::Disabled)
    ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
  ScreenFade->ResetFade();
  TimedAbilitiesController->ResetTimer();
  GameplayController->ToggleInteraction(true, this);
  OnFinish();
}

void SwitchToPVPModeCommand::Execute(model::PVPReason reason) {
  _reason = reason;
  Start();
}

double SwitchToPVPModeCommand::StartingDelay() const {
  return static_cast<double>(PVPConfig->StartingDelay());
}

generic::Steps SwitchToPVPModeCommand::SwitchToPvp() {
  GameplayController->SwitchToPVP(_reason);
  co_yield PVPController->StartBattle();
}

void SwitchToPVPModeCommand::Switched() {
  // Only a run that began is announced; a refused start has already gone back to the clicker.
  if (PVPController->InProgress()) PVPNotifier->Notify<model::PVPEvents::PVPBattleStarted>();
}

void SwitchToRatingBossCommand::Execute(int ratingBossId) {
  _entry = RatingBossConfig->GetBossById(ratingBossId);
  if (_entry == nullptr) return;
  // Paid before Start, so a refused payment neither covers the screen nor interrupts another
  // switch. A boss that costs 0 skips the payment altogether.
  if (_entry->BottlesCost > 0 &&
      !LootHelper->Spend(config::LootType::Bottle, generic::Quad(_entry->BottlesCost), -1)) {
    return;
  }
  Start();
}

double SwitchToRatingBossCommand::StartingDelay() const { return GlobalConfig->BossLevelInteractionDelay(); }

generic::Steps SwitchToRatingBossCommand::SwitchToPvp() {
  GameplayController->SwitchToRatingBoss(_entry->SettingId);
  co_yield RatingBossController->StartBattle(_entry->ID);
  // Mirrors the payment in Execute: a boss that cost 5 bottles gives 5 back, a free one issues
  // nothing.
  if (!RatingBossController->LastTaken()) {
    // The server spent nothing on a refused start: the bottles come back and no fight begins.
    if (_entry->BottlesCost > 0 && LootController && LootConfig)
      LootController->Issue(config::LootData::Single((*LootConfig)[config::LootType::Bottle],
                                                     generic::Quad(_entry->BottlesCost)),
                            model::LootIssueSource::Default);
    UINotifier->Notify<model::UIEvents::SwitchToMainCave>(0);
    // Ends this step alone: unless it is stopped, Switch goes on after its own wait to put the
    // spinner away, uncover and unlock.
    co_return;
  }
  co_yield RatingBossClickerController->StartBattle(_entry);
}

}  // namespace orvik::ui::clicker
