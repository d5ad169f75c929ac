/*
 * Runs the daily boss fight from the covered screen to its outcome. The switch command builds a
 * one-boss event and hands it to the gameplay controller; the fight controller's ActivateRoutine
 * then spawns the boss, Update drives the timer and the damage, and either the boss's death or
 * Defeat ends the fight. _inProgress is the key shared state: it is set on activation and cleared
 * by the first outcome, so a single result is reported. The report's callback opens a popup or,
 * without data, sends the player back to the clicker.
 */
#include "features/daily_boss/daily_boss_fight.h"

#include <utility>

#include "config/constants/global_config.h"
#include "config/levels/daily_boss_entry.h"
#include "config/levels/daily_bosses_config.h"
#include "features/daily_boss/daily_boss_popups.h"
#include "framework/core/facade.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/clicker_event_args.h"
#include "model/events/clicker_events.h"
#include "model/events/sound_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/scene_controller.h"
#include "model/heroes/hero_services.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_factory.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/obstacles/obstacle_models.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/sieges/siege_services.h"
#include "model/ui/view_type.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_event_entry.h"
#include "model/world_map/world_map_ui.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/hud/markers/markers_ui_mediator.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::daily_boss {

using config::LevelObjectiveType;
using model::ClickerEvents;

namespace {

// A missing obstacle and one with no health left both count as dead, so taps that land after the
// kill deal no damage.
bool Alive(const model::IObstacle* obstacle) {
  return obstacle != nullptr && generic::Quad(0) < obstacle->Health();
}

}  // namespace

// Needs the event entry to be set and the boss record to resolve; without either it ends before
// touching the scene or _inProgress. It never yields, so the setup is done in one step.
generic::Steps DailyBossFightController::ActivateRoutine() {
  if (_eventEntry == nullptr || _eventEntry->Fields().Bosses.empty()) co_return;
  std::optional<model::DailyBossInfo> info = DailyBossController->GetInfo();
  if (!info) co_return;
  _inProgress = true;
  SceneController->StopScrollingAndClearScene();
  // A new level for each activation starts the timer and its progress afresh.
  _level = std::make_unique<config::BossLevel>(1, static_cast<float>(GameplayParams->BossTimer()));
  SceneController->PreloadAndInitializeLevel({_eventEntry->Fields().Bosses.front()});
  _boss = ObstacleFactory->GetDailyBossObstacle(info->Entry->BossID, info->Entry->BossHP, info->Entry->BossHP,
                                                info->Entry->BossArmor, info->Entry->BossArmor, 1.0F);
  // The loop must hold the boss before the level start is announced below, since NotifyStartLevel
  // is given the loop's current obstacle.
  Loop->SetNewObstacle(_boss.get());
  SceneController->SpawnObstacle(_boss, 0, true);
  ClickerNotifier->Notify<ClickerEvents::SwitchedToBossLevel>();
  ClickerNotifier->Notify<ClickerEvents::ClickerObjectiveUpdated>(
      model::ClickerObjectiveUpdatedEventArgs{_level->ObjectiveType(), _level->Progress(), _level->Target()});
  Sounds->Notify<model::SoundEvents::ReturnedToMainActivity>();
  Sounds->Notify<model::SoundEvents::PlayAmbient>(
      model::PlayAmbientArgs{Ambient, engine::SoundSetting::Clicker, false, false});
  NotifyStartLevel(_eventEntry->HasName() ? std::optional<std::string>(_eventEntry->Name()) : std::nullopt,
                   *_level, Loop->CurrentObstacle(), -1, true);
}

void DailyBossFightController::Update(float deltaTime) {
  if (!Enabled()) return;
  // Covers a controller left enabled with no fight to run: it switches itself off and does no more
  // work on later frames.
  if (!_inProgress || _level == nullptr) {
    SetEnabled(false);
    return;
  }
  _level->UpdateProgress(deltaTime);
  // The damage of the frame lands before the failure test: a kill in the last frame wins the fight.
  Loop->Update(deltaTime);
  // If the boss died during the loop's update, OnObstacleDestroyed has already cleared
  // _inProgress. Defeat then returns at its own test, even though the timer has run out.
  if (_level->State() == config::LevelState::Failed) {
    Defeat();
  } else {
    ClickerNotifier->Notify<ClickerEvents::ClickerObjectiveUpdated>(model::ClickerObjectiveUpdatedEventArgs{
        LevelObjectiveType::Timer, _level->Progress(), _level->Target()});
  }
}

void DailyBossFightController::OnSceneTap(generic::Pair<float> screenPoint) {
  if (Enabled() && Alive(Loop->CurrentObstacle())) Loop->DealTapDamage(screenPoint);
}

void DailyBossFightController::OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  if (args != nullptr)
    SceneController->PlayDamageAnimation(args->Point, args->Type, args->Element, args->Damage);
}

void DailyBossFightController::OnObstacleDestroyed(model::IObstacle*) {
  if (!_inProgress) return;
  SceneController->PlayDeathAnimation(generic::Quad(0), false, false);
  ClickerNotifier->Notify<ClickerEvents::ClickerObjectiveCompleted>(LevelObjectiveType::Timer);
  // Both are cleared before the win is reported. Leaving the mode later calls Defeat through
  // OnDeactivate, and with _inProgress still set that would report a loss on top of the win.
  SetEnabled(false);
  _inProgress = false;
  // The reply can arrive after this controller is gone, so the callback holds a reference it can
  // test instead of a bare pointer.
  generic::Ref<DailyBossFightController> self(this);
  DailyBossController->Win([self](std::optional<model::DailyBossData> data) {
    if (self) self->OnWin(std::move(data));
  });
}

// Reached from a timeout, a surrender and a deactivation, possibly one after another. The first
// call clears the flag and the rest do nothing.
void DailyBossFightController::Defeat() {
  if (!_inProgress) return;
  SetEnabled(false);
  _inProgress = false;
  generic::Ref<DailyBossFightController> self(this);
  DailyBossController->Lose(
      [self](std::optional<model::DailyBossData> data, std::optional<std::vector<std::int32_t>> lost) {
        if (self) self->OnDefeat(std::move(data), std::move(lost));
      });
}

void DailyBossFightController::OnWin(std::optional<model::DailyBossData> data) {
  // Empty data means the win was not accepted. When present, it is the record of the beaten boss,
  // which the popup needs for its lookup.
  if (!data) return ReturnToClicker();
  // The command has to be owned by a shared pointer because its Execute calls shared_from_this;
  // the popup's close callback then keeps it alive after this method returns.
  auto command = std::make_shared<ShowDailyBossWonPopupCommand>();
  CommandRunner->ExecuteCommand<model::DailyBossData>(*command, *data);
}

void DailyBossFightController::OnDefeat(std::optional<model::DailyBossData> data,
                                        std::optional<std::vector<std::int32_t>> lostHeroes) {
  if (!data) return ReturnToClicker();
  auto command = std::make_shared<ShowDailyBossLosePopupCommand>();
  CommandRunner->ExecuteCommand<model::DailyBossData, std::vector<std::int32_t>>(
      *command, *data, lostHeroes.value_or(std::vector<std::int32_t>{}));
}

// A report the server refused or never answered shows no popup; the player is not left in a decided
// fight with nothing to leave it by.
void DailyBossFightController::ReturnToClicker() {
  UINotifier->Notify<model::UIEvents::SwitchToMainCave>(ProgressProfile->CurrentLevel());
}

std::shared_ptr<const model::IWorldMapEventEntry> SwitchToDailyBossModeCommand::MakeEventEntry(
    const model::IWorldMapConfig* map, std::int32_t bossId) {
  model::WorldMapEventFields fields;
  if (map != nullptr) {
    for (const auto& event : map->Events()) {
      // Only the id is borrowed from the map, and the search stops at the first match. With a boss
      // event 5 followed by a boss event 9 and a bossId of 7, the entry gets ID 5 and Bosses {7}.
      if (event != nullptr && event->Type() == config::WorldMapEventType::Boss) {
        fields.ID = event->ID();
        break;
      }
    }
  }
  fields.Type = config::WorldMapEventType::Boss;
  fields.Bosses = {bossId};
  fields.LevelsPerBoss = 1;
  fields.InfiniteFarm = false;
  fields.MaxLevels = 1;
  fields.MobsForNextLevel = 1;
  return std::make_shared<const model::WorldMapEventEntry>(std::move(fields));
}

void SwitchToDailyBossModeCommand::Execute(std::shared_ptr<const model::DailyBossData> data) {
  if (data == nullptr) return;
  auto entry = DailyBossesConfig->GetEntry(data->ConfigId);
  if (entry == nullptr) return;
  // Reached only once the record and its config row are known, so a bad argument does not disturb
  // a switch already under way.
  CheckInterruptions();
  generic::RoutineExtensions::Restart(
      *RoutineExecutor, Retained(Switch(MakeEventEntry(WorldMapConfig, entry->BossID), entry->SettingID)),
      _switchRoutine);
}

generic::Steps SwitchToDailyBossModeCommand::Switch(std::shared_ptr<const model::IWorldMapEventEntry> entry,
                                                    std::int32_t setting) {
  GameplayController->ToggleInteraction(false, this);
  if (GameHudMediator) GameHudMediator->ToggleMobInfo(false);
  ScreenManager->SetLeftPanelState(model::LeftPanelState::Disabled);
  // The views are hidden and the mode is changed only after this wait, so the player does not see
  // the scene being swapped.
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  if (WorldMapMediator && WorldMapMediator->IsShown())
    ScreenManager->HideView(model::ViewType::WorldMapUIView, true);
  if (ScreenManager->ViewActive(model::ViewType::AbilitiesView))
    ScreenManager->HideView(model::ViewType::AbilitiesView, true);
  ScreenManager->OpenPanelByView(model::ViewType::GameHUDView, {}, true, true);
  GameplayController->SwitchToDailyBoss(std::move(entry), setting);
  if (MarkersUIMediator) MarkersUIMediator->UpdateMarkersState();
  // Play resumes when both waits are over: a fade of 0.5 seconds with a delay of 1 second holds it
  // for 1 second.
  co_yield generic::Wait::All(ScreenFade->FadeOutOnTopOfWindows(false),
                              generic::Wait::ScaledSeconds(GlobalConfig->BossLevelInteractionDelay()));
  TimedAbilitiesController->ResetTimer();
  GameplayController->ToggleInteraction(true, this);
  OnFinish();
  // With the handle dropped, a later Interrupt has no finished routine to stop.
  _switchRoutine.reset();
}

// Does for a cut-short switch what the end of Switch would have done, as the stopped routine never
// gets there: interaction is given back and the command is finished.
void SwitchToDailyBossModeCommand::Interrupt() {
  if (_switchRoutine) generic::RoutineExtensions::Stop(*RoutineExecutor, _switchRoutine);
  // As every switch of the game does: a cover left by a cut-short switch would have nobody to lift it.
  ScreenFade->ResetFade();
  GameplayController->ToggleInteraction(true, this);
  OnFinish();
}

}  // namespace orvik::features::daily_boss
