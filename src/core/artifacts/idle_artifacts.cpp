/*
 * Feeds the switches of the idle artifacts with the seconds since the last tap, and asks the bank
 * for one special artifact. The switches arrive through events and are stored by effect type and
 * key; a tap sets the idle time to 0 and runs them at once, while a frame routine adds the elapsed
 * time and runs them again. The second class keeps no state of its own: its events all lead to the
 * same check of connection, level and ownership.
 */
#include "core/artifacts/idle_artifacts.h"

#include <limits>
#include <stdexcept>

#include "generic/routines/routine_executor.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/events/artifacts_events.h"
#include "model/events/bank_events.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/networking_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/session/online_controller.h"

namespace orvik::core {

using config::ArtifactEffectType;

// Adding a frame's time to the largest float leaves it unchanged, so the idle time stays at this
// maximum until a tap sets it to 0.
IdleArtifactsController::IdleArtifactsController() : _idleTime(std::numeric_limits<float>::max()) {
  // Indexing creates the empty entry. SetArtifactEffect stores switches just for the types entered
  // here.
  _effects[ArtifactEffectType::DPSBonusWhileIdle];
  _effects[ArtifactEffectType::GoldBonusWhileIdle];
}

void IdleArtifactsController::OnInjected() {
  if (!_updateRoutine && RoutineExecutor) _updateRoutine = RoutineExecutor->StartRoutine(Update());
  Please(true);
}

void IdleArtifactsController::OnDispose() {
  Please(false);
  if (_updateRoutine && RoutineExecutor) RoutineExecutor->StopRoutine(_updateRoutine);
  // Clearing the handle lets a later OnInjected start a new routine.
  _updateRoutine.reset();
}

void IdleArtifactsController::Please(bool subscribe) {
  if (GameplayNotifier)
    GameplayNotifier->Please<model::GameplayEvents::ObstacleTapped>(
        subscribe, this, &IdleArtifactsController::OnDamagedByClick);
  if (ArtifactNotifier)
    ArtifactNotifier->Please<model::ArtifactsEvents::IdleEffectChanged>(
        subscribe, this, &IdleArtifactsController::SetArtifactEffect);
}

void IdleArtifactsController::SetArtifactEffect(ArtifactEffectType type, const std::string& key,
                                                std::function<void(float)> action) {
  const auto value = static_cast<std::int32_t>(type);
  // Types in this range and the exclusive multiplier are ignored without an error; another type
  // that has no entry in _effects throws.
  if ((value >= 0 && value <= static_cast<std::int32_t>(ArtifactEffectType::AbilityDurationIncrease)) ||
      type == ArtifactEffectType::ExclusiveDPSMultiplier)
    return;
  auto found = _effects.find(type);
  if (found == _effects.end())
    throw std::out_of_range("type : " + generic::EnumToString(type) + " key : " + key);
  // A repeated key replaces its old action, so one key never runs two switches for the same type.
  found->second[key] = std::move(action);
}

void IdleArtifactsController::OnDamagedByClick(const std::shared_ptr<const model::ObstacleTappedEventArgs>&) {
  _idleTime = 0;
  // Running the switches here lets them see the 0 itself: the routine adds a step before it runs
  // them.
  RunActions(0);
}

void IdleArtifactsController::RunActions(float idleTime) {
  for (auto& [type, actions] : _effects) {
    for (auto& [key, action] : actions) {
      if (action) action(idleTime);
    }
  }
}

generic::Steps IdleArtifactsController::Update() {
  while (true) {
    // While the level scrolls or play is stopped the update waits a frame, so the idle time then grows
    // only every second frame.
    if (GameplayController && (GameplayController->Scrolling() || !GameplayController->Enabled()))
      co_yield generic::NextFrame();
    _idleTime += RoutineExecutor->ExecuteRoutineStep();
    RunActions(_idleTime);
    co_yield generic::NextFrame();
  }
}

void CustomArtifactPresenter::Please(bool subscribe) {
  if (ClickerNotifier)
    ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                   &CustomArtifactPresenter::OnNewLevel);
  if (NetworkingNotifier) {
    NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(
        subscribe, this, &CustomArtifactPresenter::TryGiveFireArtifact);
    NetworkingNotifier->Please<model::NetworkingEvents::TimeWarpFinished>(
        subscribe, this, &CustomArtifactPresenter::OnTimeWarpFinished);
  }
}

void CustomArtifactPresenter::TryGiveFireArtifact() {
  if (!OnlineController || !OnlineController->Connected()) return;
  // A highest level of 28 stops here, 29 goes on.
  if (!ProgressProfile || ProgressProfile->MaxReachedLevel() <= LevelsBefore) return;
  if (!ArtifactsProfile || ArtifactsProfile->Item(FireArtifactId)) return;
  BankNotifier->Notify<model::BankEvents::PurchaseBankLot>(FireArtifactLot, false);
}

}  // namespace orvik::core
