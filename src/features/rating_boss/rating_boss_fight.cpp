/*
 * Runs the rating-boss fight from the first spawn to the result panel. StartBattle builds the boss
 * and hands it to the mechanics controller, which resets the clock and activates the opponent. On
 * each frame the mode's controller steps the mechanics, and these step the expendables, the boss's
 * abilities and the damage loop in that order. Ability events come back through the PVP notifier
 * and drive the kill attack. A set _boss means that a fight is in progress, and clearing it in
 * Exit is what lets late events and a second ending fall through.
 */
#include "features/rating_boss/rating_boss_fight.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "config/ratings/rating_boss_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/clicker_event_args.h"
#include "model/events/clicker_events.h"
#include "model/events/global_events.h"
#include "model/events/pvp_events.h"
#include "model/events/rating_events.h"
#include "model/events/sound_events.h"
#include "model/formulas/random_generator.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/scene_controller.h"
#include "model/obstacles/obstacle_factory.h"
#include "model/obstacles/obstacle_models.h"
#include "model/profiles/progress_profile.h"
#include "model/pvp/expendables.h"
#include "model/ratings/rating_boss_controller.h"
#include "model/ratings/rating_services.h"
#include "model/stats/clicker_stats.h"

namespace orvik::features::rating_boss {

using model::PVPAbilityProcType;
using model::VersusOutcome;

namespace {

constexpr std::array<PVPAbilityProcType, 3> RandomAbilities{
    PVPAbilityProcType::Armor, PVPAbilityProcType::Dodge, PVPAbilityProcType::Regen};

}  // namespace

// The boss's abilities.

void RatingBossOpponentController::Activate(model::VersusObstacle* obstacle) {
  OpponentControllerBase::Activate(obstacle);
  _elapsedTime = 0;
  _lastRandomCheck = 0;
  _nextKillTime = static_cast<double>(RatingBossConfig->KillAbilityPause());
}

double RatingBossOpponentController::MaxDodge() const { return RatingBossConfig->MaxDodge(); }

void RatingBossOpponentController::Update(double elapsedTime, float deltaTime) {
  _elapsedTime = elapsedTime;
  // Nothing new starts while an ability is active, and a due kill goes before the random check.
  // With a kill pause of 10, a random ability that starts at 9 and ends at 14 moves the kill to
  // 24, because its end sets the time anew.
  if (_activeProcType == PVPAbilityProcType::Undefined) {
    if (elapsedTime >= _nextKillTime) {
      ProcAbility(PVPAbilityProcType::HeroKill);
      // No kill until an ability ends.
      _nextKillTime = static_cast<double>(std::numeric_limits<float>::max());
    } else if (_elapsedTime - _lastRandomCheck >= RandomCheckPeriod) {
      // Taken from the current time rather than advanced by one period, so a long frame gives one
      // roll and not several: a check at 1.4 puts the next at 2.4 or later.
      _lastRandomCheck = _elapsedTime;
      if (RandomGenerator->NextFloat() <= RatingBossConfig->AbilityChance()) {
        const auto pick = RandomGenerator->Range(0, static_cast<std::int32_t>(RandomAbilities.size()));
        // The clamp keeps the index inside the array even if the generator returns the upper
        // bound.
        ProcAbility(RandomAbilities[static_cast<std::size_t>(
            std::clamp(pick, 0, static_cast<std::int32_t>(RandomAbilities.size()) - 1))]);
      }
    }
  }
  // Runs after the choice above, so an ability that ends in this step leaves room for a new one in
  // the next step at the earliest.
  TryRemoveFinishedAbility(static_cast<double>(deltaTime));
}

void RatingBossOpponentController::OnKillHeroProc() {
  _activeAbilityTime = static_cast<double>(RatingBossConfig->KillAbilityDuration());
  OpponentControllerBase::OnKillHeroProc();
}

void RatingBossOpponentController::RemoveFinishedAbility(PVPAbilityProcType type, bool interrupted) {
  OpponentControllerBase::RemoveFinishedAbility(type, interrupted);
  _nextKillTime = _elapsedTime + static_cast<double>(RatingBossConfig->KillAbilityPause());
}

// The damage loop.

void RatingBossLoop::Update(float deltaTime) {
  if (_current == nullptr) return;
  // Regeneration is applied before the damage of the same step, and skipped at full health.
  if (Opponent != nullptr && Opponent->RegenValue() > 0 && _current->Health() < _current->MaxHealth()) {
    ApplyRegen(static_cast<double>(deltaTime));
  }
  ClickerLoop::Update(deltaTime);
}

// The fight clock.

generic::Steps RatingBossMechanicsController::Activate(std::shared_ptr<model::VersusObstacle> obstacle,
                                                       std::int32_t mobId) {
  if (!_isActive) {
    // Added time raises the total and leaves the elapsed time alone: with 30 in all and 12 gone,
    // adding 5 moves the timer from 18 to 23. A repeated activation without Deactivate does not
    // activate the expendables again.
    ExpandableController->Activate(Loop, Opponent, [this](float value) { AddTime(value); });
  }
  // Without a previous step the first Update measures a delta of 0, so the time between activation
  // and that step is not charged to the player.
  _lastStep.reset();
  _isActive = true;
  _maxTime = static_cast<double>(GameplayParams->BossTimer());
  _elapsedTime = 0;
  _obstacle = obstacle;

  SceneController->StopScrollingAndClearScene();
  Loop->SetNewObstacle(obstacle.get());
  Opponent->Activate(obstacle.get());
  SceneController->PreloadAndInitializeLevel({mobId});
  SceneController->SpawnObstacle(obstacle, 0, false);

  ClickerNotifier->Notify<model::ClickerEvents::SwitchedToBossLevel>();
  auto args = std::make_shared<model::RatingBossFightInitializedEventArgs>();
  args->Obstacle = obstacle.get();
  args->Timer = Timer();
  args->Damage = ClickerStats->GetStatValue(config::StatType::PVPDamage, config::Element::Neutral);
  RatingNotifier->Notify<model::RatingEvents::RatingBossFightInitialized>(
      std::shared_ptr<const model::RatingBossFightInitializedEventArgs>(std::move(args)));
  co_return;
}

void RatingBossMechanicsController::Update() {
  const double now = generic::RoutineClock().UnscaledTime();
  if (!_lastStep) _lastStep = now;
  const float delta = static_cast<float>(std::max(0.0, now - *_lastStep));
  _lastStep = now;
  // The value before the step lets the last report through. With 0.3 left and a step of 0.5 the
  // timer falls to -0.2 and 0 is reported once; in the next step both values are below 0 and
  // nothing is sent.
  const double before = Timer();
  _elapsedTime += static_cast<double>(delta);
  const double remaining = Timer();
  // Once the clock has run out no further time is reported.
  if (remaining > 0 || before > 0) {
    PVPNotifier->Notify<model::PVPEvents::PVPTimerUpdated>(std::max(remaining, 0.0), _maxTime);
  }
  ExpandableController->Update(delta);
  Opponent->Update(_elapsedTime, delta);
  Loop->Update(delta);
}

void RatingBossMechanicsController::Deactivate() {
  if (!_isActive) return;
  ExpandableController->Deactivate();
  _isActive = false;
  _obstacle.reset();
}

// The mode's controller.

void RatingBossClickerController::Please(bool subscribe) {
  // OnDeactivate and OnDispose both unsubscribe, so a repeated call has to do nothing.
  if (_subscribed == subscribe) return;
  _subscribed = subscribe;
  PVPNotifier->Please<model::PVPEvents::VersusAbilityFinished>(
      subscribe, this, &RatingBossClickerController::OnAbilityFinished);
  PVPNotifier->Please<model::PVPEvents::PVPAbilityProc>(subscribe, this,
                                                        &RatingBossClickerController::OnAbilityProc);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &RatingBossClickerController::OnGameStopped);
}

generic::Steps RatingBossClickerController::ActivateRoutine() {
  co_yield VersusControllerBase::ActivateRoutine();
  Please(true);
}

void RatingBossClickerController::OnDeactivate() {
  Please(false);
  VersusControllerBase::OnDeactivate();
}

generic::Steps RatingBossClickerController::StartBattle(std::shared_ptr<const config::RatingBossEntry> boss) {
  if (boss == nullptr) co_return;
  // From here BattleInProgress is true, which Update, the ability handlers and FinishBattle all
  // depend on.
  _boss = boss;
  float critChanceCap = 0;
  const generic::Quad hitPoints = VersusHelper->GetVersusObstacleHPByDamage(critChanceCap);
  std::shared_ptr<model::VersusObstacle> obstacle =
      ObstacleFactory->GetRatingBossObstacle(*boss, hitPoints, critChanceCap);
  co_yield MechanicsController->Activate(std::move(obstacle), boss->MobId);
  Sounds->Notify<model::SoundEvents::PlayAmbient>(
      model::PlayAmbientArgs{Ambient, engine::SoundSetting::Clicker, false, false});
}

void RatingBossClickerController::Update(float) {
  if (!Enabled() || !BattleInProgress()) return;
  MechanicsController->Update();
  // A timer of exactly 0 is still play. If the step above has already ended the fight,
  // FinishBattle finds no boss and returns, so a win in the last step is not followed by a defeat.
  if (MechanicsController->Timer() < 0) FinishBattle(VersusOutcome::Defeat);
}

void RatingBossClickerController::OnSceneTap(generic::Pair<float> screenPoint) {
  if (!Enabled()) return;
  BossLoop->DealTapDamage(screenPoint);
}

void RatingBossClickerController::OnObstacleTapped(
    std::shared_ptr<const model::ObstacleTappedEventArgs> args) {
  if (args == nullptr) return;
  SceneController->PlayDamageAnimation(args->Point, args->Type, args->Element, args->Damage);
}

void RatingBossClickerController::OnObstacleDestroyed(model::IObstacle* obstacle) {
  if (!BattleInProgress()) return;
  SceneController->PlayDeathAnimation(generic::Quad(0), false, false);
  VersusControllerBase::OnObstacleDestroyed(obstacle);
}

void RatingBossClickerController::OnAbilityProc(model::PVPAbilityProcArgs args) {
  if (args.ProcType != PVPAbilityProcType::HeroKill || !BattleInProgress()) return;
  // Restart puts the new show in place of one still held in _killAttack, so two do not overlap.
  generic::RoutineExtensions::Restart(*RoutineExecutor, KillAttackRoutine(), _killAttack);
}

generic::Steps RatingBossClickerController::KillAttackRoutine() {
  // The strike comes after 3.5 scaled seconds and the effect at 4.5. The fight clock is unscaled,
  // so the ability can end before the show does; OnAbilityFinished then stops the show.
  co_yield generic::Wait::ScaledSeconds(KillAttackWait);
  SceneController->ToggleAttackAnimation(true);
  co_yield generic::Wait::ScaledSeconds(KillEffectWait);
  FXManager->PlayPvpEffect(PVPAbilityProcType::HeroKill);
  // Dropping the handle tells OnAbilityFinished and Exit that there is no show left to stop.
  _killAttack.reset();
}

void RatingBossClickerController::OnAbilityFinished(model::VersusAbilityFinishedArgs args) {
  if (args.ProcType != PVPAbilityProcType::HeroKill) return;
  if (_killAttack) generic::RoutineExtensions::Stop(*RoutineExecutor, _killAttack);
  // The hero is lost when the ability ends, not when the strike is shown. An interrupted kill, or
  // one that ends after the fight, costs nothing, but the attack animation is switched off in
  // either case.
  if (!args.Interrupted && BattleInProgress()) {
    if (const std::int32_t hero = RatingBossController->TryToKillHero(); hero != 0) {
      RatingBossUIMediator->ShowHeroKilled(_boss, hero);
    }
  }
  SceneController->ToggleAttackAnimation(false);
}

void RatingBossClickerController::OnGameStopped(model::StopArgs) { Exit(); }

void RatingBossClickerController::Exit() {
  GameplayController->ToggleInteraction(true, this);
  MechanicsController->Deactivate();
  // Has to come before the opponent is deactivated, so that an ability ending there finds no
  // battle in progress.
  _boss.reset();
  // A kill under way ends as interrupted, so no hero dies.
  OpponentController->Deactivate();
  if (_killAttack) generic::RoutineExtensions::Stop(*RoutineExecutor, _killAttack);
  SetEnabled(false);
}

void RatingBossClickerController::FinishBattle(VersusOutcome outcome) {
  if (!BattleInProgress()) return;
  // Exit clears _boss, so the result routine needs its own share of the entry.
  std::shared_ptr<const config::RatingBossEntry> boss = _boss;
  Exit();
  // A draw is not reported to the server and shows no panel; play goes straight back to the cave
  // at the current level.
  if (outcome == VersusOutcome::Draw) {
    UINotifier->Notify<model::UIEvents::SwitchToMainCave>(ProgressProfile->CurrentLevel());
    return;
  }
  RoutineExecutor->StartRoutine(FinishRoutine(outcome, std::move(boss)));
}

generic::Steps RatingBossClickerController::FinishRoutine(
    VersusOutcome outcome, std::shared_ptr<const config::RatingBossEntry> boss) {
  // Interaction stays off while the report is on its way. Both endings below turn it on again, and
  // so does Exit if the game stops meanwhile.
  GameplayController->ToggleInteraction(false, this);
  auto killed = std::make_shared<std::vector<std::int32_t>>();
  generic::Ref<RatingBossClickerController> self(this);
  // The list is filled from the server's reply during this wait, so it is read only afterwards.
  co_yield RatingBossController->FinishBattle(outcome, killed);
  if (!self) co_return;
  if (!RatingBossController->LastTaken()) {
    // A refused report is told: no result, and play goes back to the clicker.
    GameplayController->ToggleInteraction(true, this);
    UINotifier->Notify<model::UIEvents::SwitchToMainCave>(ProgressProfile->CurrentLevel());
    co_return;
  }
  if (outcome == VersusOutcome::Victory) {
    RatingBossUIMediator->ShowVictory(boss);
  } else {
    // The panel lists the heroes named in the server's reply, not those gathered during the fight.
    RatingBossUIMediator->ShowDefeat(boss, *killed);
  }
  GameplayController->ToggleInteraction(true, this);
}

}  // namespace orvik::features::rating_boss
