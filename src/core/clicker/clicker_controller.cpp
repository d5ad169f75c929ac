/*
 * Runs the main tapping mode: it builds a level with its obstacles, passes taps and frame time to
 * the damage loop, and settles each kill. Activation must come first, because it creates
 * _currentLevel and puts the first obstacle into the loop. A kill then pays out, is reported,
 * advances the objective and ends in an event that asks for a level switch or the next obstacle.
 * Progress is kept both in _currentLevel and through ProgressController, and kills reach the
 * latter only on the maximum level.
 */
#include "core/clicker/clicker_controller.h"

#include <vector>

#include "config/levels/levels_config.h"
#include "engine/sound/sound_notifier.h"
#include "model/events/clicker_event_args.h"
#include "model/events/clicker_events.h"
#include "model/events/settings_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/progress_controllers.h"
#include "model/gameplay/scene_controller.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_factory.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/obstacles/obstacle_models.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/settings/game_settings.h"

namespace orvik::core {

namespace {

constexpr const char* kRateGameLocation = "l50";

bool Alive(const model::IObstacle* obstacle) {
  return obstacle != nullptr && generic::Quad(0) < obstacle->Health();
}

}  // namespace

int ClickerController::CurrentLevel() const { return ProgressProfile->CurrentLevel(); }
int ClickerController::MaxLevel() const { return ProgressProfile->CurrentMaxLevel(); }
int ClickerController::MaxReachedLevel() const { return ProgressProfile->MaxReachedLevel(); }
int ClickerController::MaxLevelProgress() const { return ProgressProfile->CurrentMobNumber() + 1; }

std::shared_ptr<const config::LevelEntry> ClickerController::CurrentLevelEntry() const {
  return LevelsConfig->GetLevelEntry(CurrentLevel());
}

int ClickerController::LevelSetting() const { return CurrentLevelEntry()->SettingIndex; }

void ClickerController::Update(float deltaTime) {
  if (_currentLevel == nullptr || !Enabled() || !Alive(Loop->CurrentObstacle())) {
    return;
  }
  // The timer runs before the damage, so when time runs out in the same frame as the killing blow,
  // the level is already Failed and the kill can't complete it. Outside InProgress the clock
  // stands still while damage per second goes on.
  if (_currentLevel->ObjectiveType() == config::LevelObjectiveType::Timer &&
      _currentLevel->State() == config::LevelState::InProgress) {
    UpdateTimerLevel(deltaTime);
  }
  Loop->Update(deltaTime);
}

void ClickerController::OnSceneTap(generic::Pair<float> screenPoint) {
  if (Enabled() && Alive(Loop->CurrentObstacle())) {
    Loop->DealTapDamage(screenPoint);
  }
}

void ClickerController::OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  if (args != nullptr && SceneController) {
    SceneController->PlayDamageAnimation(args->Point, args->Type, args->Element, args->Damage);
  }
}

void ClickerController::OnTryToSwitchToLevel(int newLevel) {
  if (GameplayHelper->CanSwitchToMainCaveLevel(newLevel)) {
    ClickerNotifier->Notify<model::ClickerEvents::SwitchLevel>(newLevel, false, false);
  }
}

void ClickerController::OnObstacleDestroyed(model::IObstacle* obstacle) {
  if (obstacle == nullptr || _currentLevel == nullptr) {
    return;
  }
  // The obstacle stays alive through the whole death sequence, even once the scene has moved on.
  const std::shared_ptr<model::IObstacle> keep = _current;
  // The level's data is read before the payout and the events below, whose handlers may change it.
  // The kill count is the one before this kill: the first monster of a fresh level is reported as
  // 0, since UpdateCounterLevel runs further down.
  const config::LevelState state0 = _currentLevel->State();
  const config::LevelObjectiveType objective = _currentLevel->ObjectiveType();
  const std::int32_t killed = objective == config::LevelObjectiveType::MonsterCount
                                  ? static_cast<std::int32_t>(_currentLevel->Progress())
                                  : 0;
  const int levelNumber = _currentLevel->LevelNumber();
  const int maxLevel = MaxLevel();
  const std::int32_t setting = GameplayParams->CurrentLevelSetting();

  model::MobData mob = DropCurrency(*obstacle, true, true);
  bool loot = false;
  // Loot is drawn only if the level wasn't completed before this kill, and on timed levels only at
  // the maximum: beating a boss on level 40 with a maximum of 45 draws none.
  if (state0 != config::LevelState::Completed &&
      (objective != config::LevelObjectiveType::Timer || levelNumber == maxLevel)) {
    loot = MobRewardsController->CheckDropLoot(*obstacle, levelNumber, killed, setting);
  }
  mob.Number = killed;
  mob.Loot = loot;
  MobsNotifier->Notify<model::MobsEvents::MobKilled>(mob);
  if (generic::Quad(0) < mob.Gold) {
    engine::PlaySoundArgs sound;
    sound.GroupKey = "clicker_gold_drop";
    sound.Rule = engine::SoundPlayRule::Unconditional;
    sound.Setting = engine::SoundSetting::Clicker;
    sound.SType = engine::SoundType::ClickerMobSound;
    engine::SoundNotifier::Play(std::move(sound), false);
  }
  if (SceneController) {
    SceneController->PlayDeathAnimation(mob.Gold, mob.Loot, false);
  }
  // The state is read again after the events. A kill on a level that is already Completed or
  // Failed moves no objective.
  if (_currentLevel->State() == config::LevelState::InProgress) {
    if (objective == config::LevelObjectiveType::MonsterCount) {
      UpdateCounterLevel(1);
    } else {
      CompleteTimerLevel();
    }
  }
  SwitchToNextObstacle(levelNumber, state0 == config::LevelState::Completed);
}

// A kill passes 1, a changed target passes 0. The call with 0 can still finish the level, if the
// level reports Completed under its new target.
void ClickerController::UpdateCounterLevel(float progress) {
  _currentLevel->UpdateProgress(progress);
  const int levelNumber = _currentLevel->LevelNumber();
  const int maxLevel = MaxLevel();
  const bool completed = _currentLevel->State() == config::LevelState::Completed;
  ClickerNotifier->Notify<model::ClickerEvents::ClickerObjectiveUpdated>(
      model::ClickerObjectiveUpdatedEventArgs{config::LevelObjectiveType::MonsterCount,
                                              _currentLevel->Progress(), _currentLevel->Target()});
  if (completed) {
    ClickerNotifier->Notify<model::ClickerEvents::ClickerObjectiveCompleted>(
        config::LevelObjectiveType::MonsterCount);
  }
  // Completing and storing a kill exclude each other. With a target of 10 on the maximum level,
  // kills 1 to 9 call IncreaseProgress and the tenth calls CompleteCurrentLevel instead.
  if (completed && levelNumber == maxLevel) {
    if (maxLevel == RateGameLevel && RateGameController) {
      RateGameController->TryToShowRateGamePopup(kRateGameLocation);
    }
    ProgressController->CompleteCurrentLevel();
  } else if (levelNumber == maxLevel && progress > 0) {
    // Only a kill adds to the stored kills; a refreshed target adds none.
    ProgressController->IncreaseProgress();
  }
  UpdateCanBeatBoss();
}

void ClickerController::UpdateTimerLevel(float deltaTime) {
  _currentLevel->UpdateProgress(deltaTime);
  // Update stops calling this once the state leaves InProgress, so a lost timer turns auto-advance
  // off once and not every frame.
  if (_currentLevel->State() == config::LevelState::Failed) {
    SettingsNotifier->Notify<model::SettingsEvents::ChangeAutoAdvance>(false);
  }
  ClickerNotifier->Notify<model::ClickerEvents::ClickerObjectiveUpdated>(
      model::ClickerObjectiveUpdatedEventArgs{config::LevelObjectiveType::Timer, _currentLevel->Progress(),
                                              _currentLevel->Target()});
}

void ClickerController::CompleteTimerLevel() {
  const int maxLevel = MaxLevel();
  if (_currentLevel->LevelNumber() == maxLevel) {
    if (maxLevel == RateGameLevel && RateGameController) {
      RateGameController->TryToShowRateGamePopup(kRateGameLocation);
    }
    ProgressController->CompleteCurrentLevel();
  }
  // Only a boss level has a timer length to renew. The state is set last, after the reset, so that
  // the level ends up Completed whatever the reset does to it.
  if (auto* boss = dynamic_cast<config::BossLevel*>(_currentLevel.get())) {
    boss->ChangeTimer(static_cast<float>(GameplayParams->BossTimer()));
  }
  _currentLevel->ResetProgress();
  _currentLevel->SetState(config::LevelState::Completed);
  ClickerNotifier->Notify<model::ClickerEvents::ClickerObjectiveCompleted>(config::LevelObjectiveType::Timer);
}

void ClickerController::SwitchToNextObstacle(int currentLevel, bool) {
  // The check asks about the level after the one just played, but the event names the maximum
  // level: a kill on level 20 with a maximum of 35 leads to 35 if level 21 may be entered.
  // MaxLevel() is read after the completion calls, so a maximum they raised is already used.
  if (GameSettings->AutoAdvanceIsOn() && GameplayHelper->CanSwitchToMainCaveLevel(currentLevel + 1)) {
    ClickerNotifier->Notify<model::ClickerEvents::SwitchLevel>(MaxLevel(), false, false);
  } else {
    ClickerNotifier->Notify<model::ClickerEvents::MoveToNextObstacle>();
  }
}

std::shared_ptr<model::IObstacle> ClickerController::MakeObstacle(bool startMob) {
  return ObstacleFactory->GetObstacle(false, _currentLevel->LevelNumber(), MaxLevel(), startMob,
                                      MaxReachedLevel());
}

void ClickerController::AddObstacles(int offset, bool skipNextObstacle) {
  if (_currentLevel == nullptr) {
    return;
  }
  // An obstacle the scene has already spawned ahead is taken over; one is made here only when the
  // scene has none.
  if (auto next = SceneController->SwitchToNextObstacle()) {
    _current = std::move(next);
    Loop->SetNewObstacle(_current.get());
  } else {
    // A start mob is asked for only at offset 0 on a level not yet started. A normal level resumed
    // with 3 kills counts as started, a boss level only once it is Completed.
    const bool started = _currentLevel->IsBossLevel()
                             ? _currentLevel->State() == config::LevelState::Completed
                             : static_cast<std::int32_t>(_currentLevel->Progress()) != 0;
    _current = MakeObstacle(!started && offset == 0);
    Loop->SetNewObstacle(_current.get());
    SceneController->SpawnObstacle(_current, offset, true);
  }
  if (!skipNextObstacle) {
    // One obstacle waits behind the current one: activation with offset 0 puts it at 1,
    // SwitchObstacle with offset 1 puts it at 2.
    SceneController->SpawnObstacle(MakeObstacle(false), offset + 1, true);
  }
}

void ClickerController::UpdateCanBeatBoss() {
  // If the maximum level 30 is a boss level, playing level 29 gives true and level 30 itself gives
  // false.
  _canBeatBoss =
      CurrentLevel() < MaxLevel() && model::IsBossLevel(MaxLevel(), GameplayParams->LevelsPerBoss());
}

void ClickerController::RefreshLevelTarget() {
  // The cast also gives null before the first activation, when there is no level.
  auto* normal = dynamic_cast<config::NormalLevel*>(_currentLevel.get());
  if (normal == nullptr) {
    return;
  }
  normal->SetTarget(GameplayParams->MobsForNextLevel(true));
  UpdateCounterLevel(0);
}

void ClickerController::NotifyObjective() {
  ClickerNotifier->Notify<model::ClickerEvents::ClickerObjectiveUpdated>(
      model::ClickerObjectiveUpdatedEventArgs{_currentLevel->ObjectiveType(), _currentLevel->Progress(),
                                              _currentLevel->Target()});
}

// The order matters: completion is tried before the level is fetched, the map parameters are set
// before obstacles are made, and the mobs are preloaded before they spawn. Nothing yields in
// between, so all of it runs in one step of the routine.
generic::Steps ClickerController::ActivateRoutine() {
  SceneController->StopScrollingAndClearScene();
  ProgressController->TryToCompleteCurrentLevel();
  _currentLevel = ProgressController->GetCurrentLevel();
  GameplayParams->SetMapParams(nullptr, LevelSetting());
  UpdateCanBeatBoss();
  NotifyObjective();
  const auto entry = CurrentLevelEntry();
  std::vector<std::int32_t> mobs;
  if (entry->MobsIndices) {
    mobs.insert(mobs.end(), entry->MobsIndices->begin(), entry->MobsIndices->end());
  }
  if (entry->BossesIndices) {
    mobs.insert(mobs.end(), entry->BossesIndices->begin(), entry->BossesIndices->end());
  }
  mobs.push_back(entry->PrimalMobIndex);
  mobs.push_back(entry->ChestIndex);
  SceneController->PreloadAndInitializeLevel(mobs);
  // The boss of the maximum level stands alone, with no obstacle spawned behind it.
  const bool skipNext = _currentLevel->IsBossLevel() && _currentLevel->LevelNumber() == MaxLevel();
  AddObstacles(0, skipNext);
  // Sent last, because the event carries the loop's current obstacle, which AddObstacles has just
  // set.
  NotifyStartLevel(entry->HasName() ? entry->Name : std::nullopt, *_currentLevel, Loop->CurrentObstacle(),
                   MaxLevel(), true);
  co_return;
}

}  // namespace orvik::core
