/*
 * Switches the game between its modes: to the main clicker, to a custom game from a world map
 * event, to the infinity cave, and out of any special fight. The switches share one shape: Execute
 * settles its arguments and interrupts what is running, then a routine locks the play, covers the
 * screen, opens the HUD, changes the mode, uncovers and unlocks. A scrolling custom switch skips
 * the lock, the cover and the pause. Each Interrupt stops its routine, lifts the cover and
 * releases the lock, which is held in the command's own name.
 */
#include "ui/clicker/mode_switch_commands.h"

#include "config/constants/global_config.h"
#include "framework/core/facade.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/progress_controllers.h"
#include "model/gameplay/scene_controller.h"
#include "model/heroes/hero_services.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/ui/view_type.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_event_entry.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::ui::clicker {

void SwitchToClickerModeCommand::Execute(int level) {
  // Zero asks for the highest level reached: with a current maximum of 37, Execute(0) switches as
  // Execute(37) does.
  if (level == 0) level = ProgressProfile->CurrentMaxLevel();
  CheckInterruptions();
  generic::RoutineExtensions::Restart(*RoutineExecutor, Retained(Switch(level)), _switchRoutine);
}

generic::Steps SwitchToClickerModeCommand::Switch(int level) {
  GameplayController->ToggleInteraction(false, this);
  if (GameHudMediator) GameHudMediator->ToggleMobInfo(false);
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
  // A negative level, or one the helper refuses, does not stop the switch: the mode still changes
  // and the progress stays on the level it had.
  if (level > 0 && GameplayHelper->CanSwitchToMainCaveLevel(level))
    ProgressController->SwitchCurrentLevel(level);
  // The switches into PvP and rating boss fights leave the panel disabled, so it is brought back
  // here. Any state other than Disabled is left as it is.
  if (ScreenManager->GetLeftPanelState() == model::LeftPanelState::Disabled)
    ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
  // The mode's own switch takes its first step inside the call, so the fight being left is read first.
  const bool leavingBoss = GameplayController->IsBossLevel();
  GameplayController->SwitchToClicker(false);
  const double pause =
      leavingBoss ? GlobalConfig->BossLevelInteractionDelay() : GlobalConfig->NormalLevelInteractionDelay();
  // Fade and pause run together: a fade of 0.5 seconds with a pause of 2 returns control after 2
  // seconds, not 2.5.
  co_yield generic::Wait::All(ScreenFade->FadeOutOnTopOfWindows(false), generic::Wait::ScaledSeconds(pause));
  TimedAbilitiesController->ResetTimer();
  GameplayController->ToggleInteraction(true, this);
  _switchRoutine.reset();
  OnFinish();
}

void SwitchToClickerModeCommand::Interrupt() {
  // Stopped before the cleanup, so the routine cannot resume and switch the mode once the play is
  // unlocked.
  if (_switchRoutine) generic::RoutineExtensions::Stop(*RoutineExecutor, _switchRoutine);
  // A switch cut short must not leave the screen covered: nothing else would lift this cover.
  ScreenFade->ResetFade();
  GameplayController->ToggleInteraction(true, this);
  OnFinish();
}

void SwitchToCustomModeCommand::Execute(model::IWorldMapEventEntry* eventEntry, int levelSetting,
                                        bool scrolling) {
  // Checked ahead of CheckInterruptions, so a call without an event leaves a running switch alone.
  if (eventEntry == nullptr) return;
  CheckInterruptions();
  // The event is held as a copy: the raiser's entry may be a one-level entry that nobody else keeps.
  auto entry =
      std::make_shared<const model::WorldMapEventEntry>(model::WorldMapEventEntry::Clone(*eventEntry));
  generic::RoutineExtensions::Restart(
      *RoutineExecutor, Retained(Switch(std::move(entry), levelSetting, scrolling)), _switchRoutine);
}

// `entry` is taken by value, so the coroutine's frame owns a share of it across the waits; a
// reference could dangle once Execute has returned.
generic::Steps SwitchToCustomModeCommand::Switch(std::shared_ptr<const model::IWorldMapEventEntry> entry,
                                                 int levelSetting, bool scrolling) {
  if (!scrolling) {
    GameplayController->ToggleInteraction(false, this);
    if (GameHudMediator) GameHudMediator->ToggleMobInfo(false);
    co_yield ScreenFade->FadeInOnTopOfWindows(false);
    ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
  }
  if (ScreenManager->GetLeftPanelState() == model::LeftPanelState::Disabled)
    ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
  GameplayController->SwitchToCustomGame(entry, levelSetting, scrolling);
  if (!scrolling) {
    // Read right after the switch, whose own routine has not run yet: the level being left decides.
    const double pause = GameplayController->IsBossLevel() ? GlobalConfig->BossLevelInteractionDelay()
                                                           : GlobalConfig->NormalLevelInteractionDelay();
    co_yield generic::Wait::All(ScreenFade->FadeOutOnTopOfWindows(false),
                                generic::Wait::ScaledSeconds(pause));
    // Kept inside the branch because only the covered path took the lock.
    GameplayController->ToggleInteraction(true, this);
  }
  TimedAbilitiesController->ResetTimer();
  OnFinish();
  _switchRoutine.reset();
}

// Whether the switch was a scrolling one is not remembered, so the cover and the lock are cleared
// as though both had been taken.
void SwitchToCustomModeCommand::Interrupt() {
  if (_switchRoutine) generic::RoutineExtensions::Stop(*RoutineExecutor, _switchRoutine);
  ScreenFade->ResetFade();
  GameplayController->ToggleInteraction(true, this);
  OnFinish();
}

void SwitchToInfinityCaveCommand::Execute() {
  const model::IWorldMapEventEntry* infinity = nullptr;
  // The first Infinity event in the config's order wins; empty entries are passed over, and
  // without such an event the command does nothing.
  for (const auto& entry : WorldMapConfig->Events()) {
    if (entry && entry->Type() == config::WorldMapEventType::Infinity) {
      infinity = entry.get();
      break;
    }
  }
  if (infinity == nullptr) return;
  // When the custom game already runs this event, nothing is interrupted or restarted.
  if (GameplayParams->CustomLevelMapEntryID() == infinity->ID()) return;
  model::WorldMapEventEntry copy = model::WorldMapEventEntry::Clone(*infinity);
  // The setting is changed on a clone, so the config's own entry keeps its value. Switch reads it
  // back from `_entry`, and the cave therefore starts at setting 1.
  copy.Values().Setting = 1;
  // Held in a member because Switch takes no parameters and reads the entry only after the fade.
  _entry = std::make_shared<const model::WorldMapEventEntry>(std::move(copy));
  CheckInterruptions();
  generic::RoutineExtensions::Restart(*RoutineExecutor, Retained(Switch()), _switchRoutine);
}

generic::Steps SwitchToInfinityCaveCommand::Switch() {
  GameplayController->ToggleInteraction(false, this);
  if (GameHudMediator) GameHudMediator->ToggleMobInfo(false);
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
  if (ScreenManager->GetLeftPanelState() == model::LeftPanelState::Disabled)
    ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
  GameplayController->SwitchToCustomGame(_entry, _entry->Setting(), false);
  // The normal delay is used whatever is being left; unlike the other switches here, this one
  // makes no check for a boss level.
  co_yield generic::Wait::All(ScreenFade->FadeOutOnTopOfWindows(false),
                              generic::Wait::ScaledSeconds(GlobalConfig->NormalLevelInteractionDelay()));
  TimedAbilitiesController->ResetTimer();
  GameplayController->ToggleInteraction(true, this);
  OnFinish();
  _switchRoutine.reset();
}

void SwitchToInfinityCaveCommand::Interrupt() {
  if (_switchRoutine) generic::RoutineExtensions::Stop(*RoutineExecutor, _switchRoutine);
  _switchRoutine.reset();
  // As every other switch: a cover or a place left behind would hold the game for good.
  ScreenFade->ResetFade();
  GameplayController->ToggleInteraction(true, this);
  OnFinish();
}

void LeaveSpecialFightCommand::Execute() {
  // The main clicker is no special fight, so there is nothing to leave.
  if (GameplayController->CurrentMode() == model::GameMode::Clicker) return;
  // The switch keeps itself alive through its routine once it has started.
  auto command = std::make_shared<SwitchToClickerModeCommand>();
  // Passes the current level, not the highest: a player on level 12 with a maximum of 37 returns
  // to 12. Only a current level of 0 would fall back to the maximum.
  CommandRunner->ExecuteCommand<int>(*command, ProgressProfile->CurrentLevel());
}

}  // namespace orvik::ui::clicker
