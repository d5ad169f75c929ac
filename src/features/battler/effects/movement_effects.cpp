/*
 * Moves cards and trails by reading curves with frame time. BattlerCurveRoutine is the shared
 * mover: the hit effect and the source movement effect hold it by shared pointer while a set runs
 * it, so that their Stop or ResetEffect can land the card from outside. The target movement effect
 * starts its hit on the source card's executor and itself waits only its own duration, so the two
 * may end at different times. Each ResetEffect settles its own work first and then calls the base.
 */
#include "features/battler/effects/movement_effects.h"

#include <glm/geometric.hpp>

#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routines_set.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::features::battler {

namespace {

// The length of a move is the time of its curve's last key, or 0 for a curve without keys.
float LastKeyTime(const platform::Curve& curve) {
  return curve.Keys().empty() ? 0.0F : curve.Keys().back().time;
}

// Two points that nearly coincide have no usable direction; a zero vector then adds nothing in the
// callers, where a division would give NaN or huge values.
glm::vec3 Normalized(glm::vec3 v) {
  const float length = glm::length(v);
  return length > 0.00001F ? v / length : glm::vec3(0);
}

// A negative frame time counts as 0, so a trail's remaining time cannot grow.
float FrameTime() { return std::max(generic::RoutineClock().ScaledFrameTime(), 0.0F); }

}  // namespace

generic::IRoutineExecutor* EffectExecutorOf(const BattlerCard* card) {
  return card != nullptr ? dynamic_cast<generic::IRoutineExecutor*>(card->EffectExecutor) : nullptr;
}

// The length is read from `curve` before it is moved away, because members are initialised in the
// order of their declaration and _tweener is declared ahead of _reachCurve. Swapping those
// declarations would read an emptied curve.
BattlerCurveRoutine::BattlerCurveRoutine(platform::Node& node, glm::vec3 from, glm::vec3 to,
                                         platform::Curve curve, float scale)
    : _tweener(LastKeyTime(curve), scale),
      _transform(&node),
      _p1(from),
      _p2(to),
      _reachCurve(std::move(curve)) {}

void BattlerCurveRoutine::Place() {
  // The progress is not clamped here, so a curve may overshoot: from 0 to 10, a value of 0.5 gives
  // 5 and 1.1 gives 11.
  if (auto* node = _transform.Get()) node->SetPosition(_p1 + (_p2 - _p1) * _tweener.CurvePos(_reachCurve));
}

bool BattlerCurveRoutine::MoveNext() {
  // A node that has gone ends the routine, so a set waiting for it is not held up.
  if (_done || !_transform) return false;
  // A frame that stands still still brings the move on, so a battle run to its end lands every card.
  const float delta = FrameTime();
  const bool reached = _tweener.Update(delta > 0 ? delta : 0.1F);
  // Placing comes before the result is returned, so the call that reports the end has already put
  // the node there.
  Place();
  if (reached) _done = true;
  return !reached;
}

void BattlerCurveRoutine::Finish() {
  // After a normal end or an earlier Finish this does nothing, so a late call cannot pull back a
  // card that has since been moved elsewhere.
  if (_done) return;
  _tweener.Update(LastKeyTime(_reachCurve));
  Place();
  _done = true;
}

void BattlerEffectTrail::Describe(platform::Fields<BattlerEffectTrail>& f) {
  f.Optional("_startLengthChange", &BattlerEffectTrail::_startLengthChange)
      .Optional("_endLengthChange", &BattlerEffectTrail::_endLengthChange)
      .Optional("_xDistanceScale", &BattlerEffectTrail::_xDistanceScale)
      .Optional("_yDistanceScale", &BattlerEffectTrail::_yDistanceScale)
      .Optional("Scale", &BattlerEffectTrail::Scale);
}

generic::Steps BattlerEffectTrail::Apply(generic::Ref<platform::Node> from, generic::Ref<platform::Node> to,
                                         float duration, float distanceScale) {
  if (!_inited) Init();
  platform::Node& node = OwnerNode();
  const glm::vec3 current = node.LocalScale();
  // A distance scale of 0 keeps the node's own width or height, read once before the loop.
  const float width = _xDistanceScale != 0 ? _xDistanceScale * distanceScale : current.x;
  const float height = _yDistanceScale != 0 ? _yDistanceScale * distanceScale : current.y;
  float remaining = duration;
  while (true) {
    if (!from || !to) co_return;
    // Both ends are read afresh on each pass, so the trail follows nodes that move.
    glm::vec3 start = from->Position();
    glm::vec3 segment = to->Position() - start;
    // The start moves back and the segment grows by as much, so the far end stays. From 0 to 10
    // with a change of 1, the start is -1 and the length 11.
    if (_startLengthChange != 0) {
      const glm::vec3 n = Normalized(segment);
      start -= n * _startLengthChange;
      segment += n * _startLengthChange;
    }
    // Only the far end moves here: a further change of 2 makes that length 13 and puts the end at
    // 12. Negative values shorten the trail.
    if (_endLengthChange != 0) segment += Normalized(segment) * _endLengthChange;
    node.SetPosition(start);
    // A segment of no length gives no direction to look in, so the node keeps its rotation.
    if (glm::length(segment) > 0.00001F) node.LookAt(start + segment);
    node.SetLocalScale({width, height, Scale ? glm::length(segment) : node.LocalScale().z});
    // Tested after the placing, so a duration of 0 still lays the trail once.
    if (remaining <= 0) co_return;
    remaining -= FrameTime();
    co_yield generic::NextFrame();
  }
}

void BattlerCardAttackHitEffect::Describe(platform::Fields<BattlerCardAttackHitEffect>& f) {
  f.Optional("_hitReach", &BattlerCardAttackHitEffect::_hitReach)
      .Optional("_hitEffects", &BattlerCardAttackHitEffect::_hitEffects);
}

generic::Steps BattlerCardAttackHitEffect::Hit(glm::vec3 point, generic::Ref<BattlerCard> card) {
  if (!card) co_return;
  platform::Node& moving = card->CardTransform();
  const glm::vec3 start = card->InitialPosition();
  // The direction has length 1, so the card is pushed one unit however far the point is. With the
  // card at 0 and the point at 5, the far end is -1. _hitReach has to end at 0 for the card to
  // come back to its place.
  const glm::vec3 direction = Normalized(point - start);
  _curveRoutine = std::make_shared<BattlerCurveRoutine>(moving, start, start - direction, _hitReach);
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(std::make_shared<generic::Routine>(generic::EnumeratorPtr(_curveRoutine)));
  for (const auto& effect : _hitEffects) set->Add(effect.Launch(1));
  co_yield set;
  // Stop needs the routine only while the set runs; once it is dropped, Stop is left with just the
  // effects.
  _curveRoutine.reset();
}

void BattlerCardAttackHitEffect::Stop() {
  // Finish jumps to the end of the curve, so a hit cut short does not leave the card halfway.
  if (_curveRoutine != nullptr) _curveRoutine->Finish();
  for (const auto& effect : _hitEffects) effect.Stop();
}

void BattlerAttackActionSourceMovementEffect::Describe(
    platform::Fields<BattlerAttackActionSourceMovementEffect>& f) {
  f.Optional("_forwardReach", &BattlerAttackActionSourceMovementEffect::_forwardReach)
      .Optional("_backwardReach", &BattlerAttackActionSourceMovementEffect::_backwardReach)
      .Optional("_forwardState", &BattlerAttackActionSourceMovementEffect::_forwardState)
      .Optional("_backwardState", &BattlerAttackActionSourceMovementEffect::_backwardState)
      .Optional("_forwardEffects", &BattlerAttackActionSourceMovementEffect::_forwardEffects)
      .Optional("_backwardEffects", &BattlerAttackActionSourceMovementEffect::_backwardEffects)
      .Optional("_forwardTrail", &BattlerAttackActionSourceMovementEffect::_forwardTrail)
      .Optional("_backwardtrail", &BattlerAttackActionSourceMovementEffect::_backwardtrail);
}

generic::Steps BattlerAttackActionSourceMovementEffect::PlayImpl(BattlerActionEffectPlayParams playParams) {
  Check();
  BattlerCard* source = playParams.SourceCard.Get();
  if (source == nullptr) co_return;
  ReleaseAfterMaxDuration(*source);
  const bool forward = !playParams.IsBackward;
  const std::string& state = forward ? _forwardState : _backwardState;
  const platform::Curve& curve = forward ? _forwardReach : _backwardReach;
  const auto& effects = forward ? _forwardEffects : _backwardEffects;
  BattlerEffectTrail* trail = forward ? _forwardTrail.Get() : _backwardtrail.Get();
  BattlerCard* target = playParams.TargetCard.Get();
  auto set = std::make_shared<generic::RoutinesSet>();
  // A state made only of spaces or tabs counts as none, the same as an empty one.
  const bool blank = state.find_first_not_of(" \t") == std::string::npos;
  if (!blank) set->Add(source->PlayState(state));
  // A forward play without a target has no end point, which leaves out both the move and the trail
  // below.
  platform::Node* end =
      forward ? (target != nullptr ? &target->InitialPoint() : nullptr) : &source->InitialPoint();
  // The way back starts from the target's initial position and not from where the card is now.
  // Without a target it starts at the source's own place, so the card stays there.
  const glm::vec3 start = forward
                              ? source->InitialPosition()
                              : (target != nullptr ? target->InitialPosition() : source->InitialPosition());
  auto* executor = EffectExecutorOf(source);
  // The duration is waited for only when there is a state or an effect to fill it; otherwise the
  // play lasts as long as the curve's move. The effects run on the card's executor, outside the
  // set, so their own length does not hold it up, and without an executor they are not launched.
  if (!(blank && effects.empty())) {
    set->Add(std::make_shared<generic::Routine>(WaitForDuration()));
    for (const auto& effect : effects) {
      if (executor != nullptr) executor->StartRoutine(effect.Launch(1));
    }
  }
  if (!curve.Keys().empty() && end != nullptr) {
    _curveRoutine =
        std::make_shared<BattlerCurveRoutine>(source->CardTransform(), start, end->Position(), curve);
    set->Add(std::make_shared<generic::Routine>(generic::EnumeratorPtr(_curveRoutine)));
  }
  // The duration of 0 makes Apply lay the trail once instead of following the nodes over frames.
  if (trail != nullptr && executor != nullptr && end != nullptr)
    executor->StartRoutine(trail->Apply(generic::Ref<platform::Node>(&source->InitialPoint()),
                                        generic::Ref<platform::Node>(end), 0, 1));
  if (!set->IsEmpty()) co_yield set;
  // IsMoving reads this pointer, so dropping it is what reports the flight as over.
  _curveRoutine.reset();
}

void BattlerAttackActionSourceMovementEffect::ResetEffect(generic::IRoutineExecutor& executor) {
  // The card has to be landed before the pointer is dropped, since afterwards nothing here could
  // reach the routine and the card could stay in mid-flight.
  if (_curveRoutine != nullptr) _curveRoutine->Finish();
  _curveRoutine.reset();
  // Both lists are stopped because the direction of the last play is not kept.
  for (const auto& effect : _forwardEffects) effect.Stop();
  for (const auto& effect : _backwardEffects) effect.Stop();
  BattlerActionEffect::ResetEffect(executor);
}

void BattlerAttackActionTargetMovementEffect::Describe(
    platform::Fields<BattlerAttackActionTargetMovementEffect>& f) {
  f.Required("_hitEffect", &BattlerAttackActionTargetMovementEffect::_hitEffect);
}

generic::Steps BattlerAttackActionTargetMovementEffect::PlayImpl(BattlerActionEffectPlayParams playParams) {
  Check();
  if (auto* executor = EffectExecutorOf(playParams.SourceCard.Get())) {
    // Kept so that ResetEffect stops the routine on the executor that started it, which need not
    // be the one passed in there. Without an executor no hit is played and only the duration is
    // waited.
    _effectExecutor = executor;
    _effectRoutine = executor->StartRoutine(EffectPlayRoutine(playParams));
  }
  co_yield BattleWait::Seconds(_duration);
}

generic::Steps BattlerAttackActionTargetMovementEffect::EffectPlayRoutine(
    BattlerActionEffectPlayParams playParams) {
  if (auto* hit = _hitEffect.Get(); hit != nullptr && playParams.TargetCard) {
    // The card that is pushed is the source card, away from the target card's initial position.
    co_yield hit->Hit(playParams.TargetCard->InitialPosition(), playParams.SourceCard);
  }
  // Reached without a hit effect or a target as well, so the release does not depend on a hit
  // being played.
  Release();
}

// Stopping the routine alone would leave the card where its last frame put it. Hit has then not
// dropped its curve routine, so the later hit->Stop can still land the card.
void BattlerAttackActionTargetMovementEffect::ResetEffect(generic::IRoutineExecutor& executor) {
  if (_effectRoutine != nullptr)
    (_effectExecutor != nullptr ? *_effectExecutor : executor).StopRoutine(_effectRoutine);
  _effectRoutine.reset();
  _effectExecutor = nullptr;
  if (auto* hit = _hitEffect.Get()) hit->Stop();
  BattlerActionEffect::ResetEffect(executor);
}

}  // namespace orvik::features::battler
