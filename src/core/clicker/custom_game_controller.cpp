/*
 * Runs the fights on a custom map level, from building the scene to choosing what follows each
 * kill. ActivateRoutine creates the level and the first obstacles and has to run before the rest
 * has any effect; after that, Update drives the timers and the damage loop. A destroyed obstacle
 * pays its currency, moves the level objective and then leads to the next level, the next mob or
 * an empty scene. Current level, highest level and saved progress are read afresh from the caves
 * controller each time, so an update there shows in the very next check.
 */
#include "core/clicker/custom_game_controller.h"

#include <vector>

#include "config/enumerations/enum_rules.h"
#include "model/events/clicker_event_args.h"
#include "model/events/clicker_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/scene_controller.h"
#include "model/obstacles/obstacle.h"
#include "model/obstacles/obstacle_factory.h"
#include "model/obstacles/obstacle_loop.h"
#include "model/obstacles/obstacle_models.h"
#include "model/save/player_profile_snapshot.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::core {

namespace {

// Takes null as not alive, so callers can pass the loop's current obstacle unchecked.
bool Alive(const model::IObstacle* obstacle) {
  return obstacle != nullptr && generic::Quad(0) < obstacle->Health();
}

using config::WorldMapEventType;

}  // namespace

std::int32_t CustomGameController::MapID() const { return GameplayParams->CustomLevelMapEntryID(); }
const model::IWorldMapEventEntry* CustomGameController::Entry() const {
  return GameplayParams->WorldMapEntry();
}
// Events carry the entry as the screens read it; nothing here changes it.
model::IWorldMapEventEntry* CustomGameController::NotifiedEntry() const {
  return const_cast<model::IWorldMapEventEntry*>(Entry());
}

// May be null, and the getters below then act as if the map were new: level 1, highest level 1,
// progress 0.
const model::WorldMapEventState* CustomGameController::CurrentState() const {
  return CavesController ? (*CavesController)[MapID()] : nullptr;
}

int CustomGameController::CurrentLevel() const {
  const auto* state = CurrentState();
  return state != nullptr ? state->CurrentLevel : 1;
}
int CustomGameController::MaxLevel() const {
  const auto* state = CurrentState();
  return state != nullptr ? state->MaxLevel : 1;
}
int CustomGameController::MaxLevelProgress() const {
  const auto* state = CurrentState();
  return state != nullptr ? state->MaxLevelProgress : 0;
}
bool CustomGameController::IsOnLastLevel() const { return CurrentLevel() >= GameplayParams->MaxLevels(); }
bool CustomGameController::InfiniteMobs() const { return GameplayParams->InfiniteFarmAllowed(); }
int CustomGameController::LevelSetting() const { return Entry() != nullptr ? Entry()->Setting() : 0; }
// Only currency caves pass on their entry level; other maps use 0 when asking whether the event is
// finished.
int CustomGameController::CustomLevel() const {
  const auto* entry = Entry();
  return entry != nullptr && config::WorldMapEventTypeExtensions::IsCurrencyCave(entry->Type())
             ? entry->Level()
             : 0;
}
bool CustomGameController::IsFinished() const {
  return CavesController && CavesController->IsEventFinished(MapID(), CustomLevel());
}
// Just the current level is given; the empty optionals stand for the highest level and its
// progress.
void CustomGameController::UpdateCurrentLevel(int level) {
  if (CavesController) CavesController->UpdateEvent(MapID(), level, std::nullopt, std::nullopt);
}

void CustomGameController::Update(float deltaTime) {
  if (_level == nullptr) {
    return;
  }
  // The completion timer runs whenever the level is in progress, even with no living obstacle,
  // unlike the boss timer below.
  if (_level->State() == config::LevelState::InProgress) {
    UpdateCompletionTime(deltaTime);
  }
  if (Enabled() && Alive(Loop->CurrentObstacle())) {
    if (_level->ObjectiveType() == config::LevelObjectiveType::Timer &&
        _level->State() == config::LevelState::InProgress) {
      // The boss timer moves before the damage loop, so on the frame where time runs out the
      // obstacle is reset first and the loop's damage falls on the new attempt.
      UpdateTimerLevel(deltaTime);
    }
    Loop->Update(deltaTime);
  }
}

void CustomGameController::UpdateCompletionTime(float deltaTime) {
  float timer = GameplayParams->CustomLevelProgressTimer();
  // Zero or less means there is no running timer. This also keeps the failure from being announced
  // twice: 0.3 seconds left and a step of 0.5 send the event and store 0, and the next frame stops
  // here.
  if (timer <= 0) {
    return;
  }
  timer -= deltaTime;
  if (timer <= 0) {
    ClickerNotifier->Notify<model::ClickerEvents::CustomLevelTimerFailed>(NotifiedEntry());
    timer = 0;
  }
  ClickerNotifier->Notify<model::ClickerEvents::ClickerCompletionTimerUpdated>(timer);
  GameplayParams->SetCustomLevelProgressTimer(timer);
}

void CustomGameController::OnSceneTap(generic::Pair<float> screenPoint) {
  if (Enabled() && Alive(Loop->CurrentObstacle())) {
    Loop->DealTapDamage(screenPoint);
  }
}

// Handles the visual side alone; the damage itself is dealt by the loop.
void CustomGameController::OnObstacleTapped(std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  if (args != nullptr && SceneController) {
    SceneController->PlayDamageAnimation(args->Point, args->Type, args->Element, args->Damage);
  }
}

void CustomGameController::OnObstacleDestroyed(model::IObstacle* obstacle) {
  if (obstacle == nullptr || _level == nullptr) {
    return;
  }
  // The loop and this method use a raw pointer to the obstacle, while switching below replaces
  // _current. This extra reference keeps the object alive until the method returns.
  const std::shared_ptr<model::IObstacle> keep = _current;
  const WorldMapEventType type = Entry() != nullptr ? Entry()->Type() : WorldMapEventType::Unknown;
  const bool noGold = type == WorldMapEventType::Gold || type == WorldMapEventType::Bottles ||
                      type == WorldMapEventType::Infinity;
  model::MobData mob = DropCurrency(*obstacle, !noGold, false);
  mob.Number = 0;
  MobsNotifier->Notify<model::MobsEvents::MobKilled>(mob);
  // Kills on a level that is already completed still drop currency but no longer move the
  // objective.
  if (_level->State() == config::LevelState::InProgress) {
    if (_level->ObjectiveType() == config::LevelObjectiveType::MonsterCount) {
      UpdateCounterLevel(1);
    } else {
      CompleteTimerLevel();
    }
  }
  if (SceneController) {
    // Gold maps are missing here on purpose of the test above: the kill asks for no gold drop
    // there, yet the animation still shows the gold reward.
    const bool hidesGold = type == WorldMapEventType::Bottles || type == WorldMapEventType::Infinity;
    SceneController->PlayDeathAnimation(hidesGold ? generic::Quad(0) : obstacle->GoldReward(), false,
                                        type == WorldMapEventType::Bottles);
  }
  // Comes last because the objective update may have just unlocked the next level, which decides
  // where to go.
  SwitchToNextObstacle(CurrentLevel(), false);
}

void CustomGameController::UpdateCounterLevel(float progress) {
  _level->UpdateProgress(progress);
  // Progress is saved only on the highest unlocked level; replaying a lower one must not overwrite
  // it.
  if (CurrentLevel() == MaxLevel() && CavesController) {
    CavesController->UpdateEvent(MapID(), std::nullopt, std::nullopt,
                                 static_cast<std::int32_t>(_level->Progress()));
  }
  ClickerNotifier->Notify<model::ClickerEvents::ClickerObjectiveUpdated>(
      model::ClickerObjectiveUpdatedEventArgs{config::LevelObjectiveType::MonsterCount, _level->Progress(),
                                              _level->Target()});
  if (_level->State() == config::LevelState::Completed) {
    ClickerNotifier->Notify<model::ClickerEvents::ClickerObjectiveCompleted>(
        config::LevelObjectiveType::MonsterCount);
    // Finishing the highest level unlocks the next and restarts its progress: with level 4 of 10
    // as the highest, 5 and 0 are stored. On the last level there is nothing to unlock, so the
    // finish is announced instead.
    if (CurrentLevel() == MaxLevel() && !IsOnLastLevel()) {
      if (CavesController) CavesController->UpdateEvent(MapID(), std::nullopt, MaxLevel() + 1, 0);
    } else if (IsOnLastLevel()) {
      ClickerNotifier->Notify<model::ClickerEvents::CustomLevelFinished>(NotifiedEntry());
    }
  }
  // The highest level may have moved above, and the boss flag depends on it.
  UpdateCanBeatBoss();
}

// Only a BossLevel has a timer to refill; for other levels the cast gives null and just the
// progress is reset. The level must exist.
void CustomGameController::ResetBossTimer() {
  if (auto* boss = dynamic_cast<config::BossLevel*>(_level.get())) {
    boss->ChangeTimer(static_cast<float>(GameplayParams->BossTimer()));
  }
  _level->ResetProgress();
}

void CustomGameController::CompleteTimerLevel() {
  if (CurrentLevel() == MaxLevel() && !IsOnLastLevel()) {
    if (CavesController) CavesController->UpdateEvent(MapID(), std::nullopt, MaxLevel() + 1, 0);
  } else if (IsOnLastLevel()) {
    ClickerNotifier->Notify<model::ClickerEvents::CustomLevelFinished>(NotifiedEntry());
  }
  // On maps with endless mobs the same boss can be fought again, so it starts with a full timer.
  if (InfiniteMobs()) {
    ResetBossTimer();
  }
  ClickerNotifier->Notify<model::ClickerEvents::ClickerObjectiveCompleted>(config::LevelObjectiveType::Timer);
}

void CustomGameController::UpdateTimerLevel(float deltaTime) {
  _level->UpdateProgress(deltaTime);
  if (_level->State() == config::LevelState::Failed) {
    // A custom boss is never left failed: the fight starts over.
    Loop->ResetObstacle();
    ResetBossTimer();
    // Without this the level would stay failed, and Update would no longer advance its timer.
    _level->SetState(config::LevelState::InProgress);
    if (_level->LevelNumber() == MaxLevel()) {
      ClickerNotifier->Notify<model::ClickerEvents::RestartedBossLevel>();
    }
  }
  ClickerNotifier->Notify<model::ClickerEvents::ClickerObjectiveUpdated>(
      model::ClickerObjectiveUpdatedEventArgs{config::LevelObjectiveType::Timer, _level->Progress(),
                                              _level->Target()});
}

// Levels can only be held or moved forward, within what is unlocked and what the map has. At level
// 3 with 5 unlocked out of 10, levels 3 to 5 pass, while 2 and 6 are refused.
bool CustomGameController::CanSwitchToLevel(int level) const {
  return level >= 1 && level >= CurrentLevel() && level <= MaxLevel() && level <= GameplayParams->MaxLevels();
}

// Without endless mobs, only the highest unlocked level still has mobs to fight, and none remain
// once the last level is finished.
bool CustomGameController::CanSpawnMob() const {
  if (InfiniteMobs()) return true;
  if (IsOnLastLevel() && IsFinished()) return false;
  return CurrentLevel() == MaxLevel();
}

bool CustomGameController::CanSpawnNextMob() const {
  if (Entry() != nullptr && Entry()->Type() == WorldMapEventType::Infinity) return true;
  if (IsBossLevel()) return false;
  // Tells whether a mob is still needed after the current one. With a target of 10, progress 8
  // allows another (9 < 10), but progress 9 does not.
  return _level != nullptr && _level->Progress() + 1 < _level->Target();
}

void CustomGameController::SwitchToNextObstacle(int currentLevel, bool) {
  if (CanSwitchToLevel(currentLevel + 1)) {
    // Goes straight to the highest unlocked level, not just one up: from level 3 with 5 unlocked
    // it asks for 5.
    ClickerNotifier->Notify<model::ClickerEvents::SwitchLevel>(MaxLevel(), true, false);
  } else if (CanSpawnMob()) {
    ClickerNotifier->Notify<model::ClickerEvents::MoveToNextObstacle>();
  } else {
    _current = nullptr;
    Loop->SetNewObstacle(nullptr);
    ClickerNotifier->Notify<model::ClickerEvents::NoMoreObstacles>();
  }
}

void CustomGameController::SwitchObstacle() { AddObstacles(1, !CanSpawnNextMob()); }

std::shared_ptr<model::IObstacle> CustomGameController::MakeObstacle() {
  return ObstacleFactory->GetObstacle(true, CurrentLevel(), MaxLevel(), false, 0);
}

void CustomGameController::AddObstacles(int offset, bool skipNextObstacle) {
  // A mob queued earlier is taken over if the scene has one; only otherwise is a new one made and
  // spawned.
  if (auto next = SceneController->SwitchToNextObstacle()) {
    _current = std::move(next);
  } else {
    _current = MakeObstacle();
    SceneController->SpawnObstacle(_current, offset, true);
  }
  // The loop gets a raw pointer, so _current must already own the obstacle.
  Loop->SetNewObstacle(_current.get());
  // The following mob is spawned one place further back, ready for the next switch.
  if (!skipNextObstacle) {
    SceneController->SpawnObstacle(MakeObstacle(), offset + 1, true);
  }
}

// A request for a level out of reach is dropped without an event.
void CustomGameController::OnTryToSwitchToLevel(int newLevel) {
  if (CanSwitchToLevel(newLevel)) {
    ClickerNotifier->Notify<model::ClickerEvents::SwitchLevel>(newLevel, true, false);
  }
}

void CustomGameController::UpdateCanBeatBoss() {
  // True when the player stands below the highest unlocked level and that level is a boss.
  _canBeatBoss =
      CurrentLevel() < MaxLevel() && model::IsBossLevel(MaxLevel(), GameplayParams->LevelsPerBoss());
}

generic::Steps CustomGameController::ActivateRoutine() {
  SceneController->StopScrollingAndClearScene();
  // Has to exist before the spawn checks below, which read its progress and target.
  _level = model::GetNewLevel(*GameplayParams, CurrentLevel(), false, false);
  std::vector<std::int32_t> mobs;
  // Override lists are optional, and a missing one adds nothing to the preload.
  const auto add = [&mobs](const std::optional<std::vector<std::int32_t>>& list) {
    if (list) mobs.insert(mobs.end(), list->begin(), list->end());
  };
  add(GameplayParams->OverrideNormalMobs());
  add(GameplayParams->OverrideBosses());
  if (GameplayParams->PrimalMobsEnabled()) add(GameplayParams->OverridePrimalMobs());
  add(GameplayParams->OverrideChests());
  SceneController->PreloadAndInitializeLevel(mobs);
  if (CanSpawnMob()) {
    AddObstacles(0, !CanSpawnNextMob());
    if (_level->IsBossLevel() && _level->LevelNumber() == MaxLevel()) {
      ClickerNotifier->Notify<model::ClickerEvents::SwitchedToBossLevel>();
    }
    if (_level->ObjectiveType() == config::LevelObjectiveType::MonsterCount) {
      // A level below the highest was beaten before, so it opens as completed with a full count.
      // Only the highest level resumes from the saved progress.
      if (_level->LevelNumber() < MaxLevel()) {
        _level->SetState(config::LevelState::Completed);
        _level->SetProgress(static_cast<float>(GameplayParams->MobsForNextLevel(false)));
      } else {
        _level->SetState(config::LevelState::InProgress);
        _level->SetProgress(static_cast<float>(MaxLevelProgress()));
      }
    }
  } else {
    _current = nullptr;
    Loop->SetNewObstacle(nullptr);
    SceneController->SpawnObstacle(nullptr, 0, true);
    // With nothing left to fight, the completed state also keeps Update from running the timers.
    _level->SetState(config::LevelState::Completed);
  }
  UpdateCanBeatBoss();
  // Sent after state and progress are settled, so listeners get the restored numbers.
  ClickerNotifier->Notify<model::ClickerEvents::ClickerObjectiveUpdated>(
      model::ClickerObjectiveUpdatedEventArgs{_level->ObjectiveType(), _level->Progress(), _level->Target()});
  const auto* entry = Entry();
  NotifyStartLevel(
      entry != nullptr && entry->HasName() ? std::optional<std::string>(entry->Name()) : std::nullopt,
      *_level, Loop->CurrentObstacle(), MaxLevel(), true);
  co_return;
}

}  // namespace orvik::core
