/*
 * Runs the pooled effects of battle actions from activation to release. OnActivate marks an
 * instance as taken, Play gathers the subclass's PlayImpl, the separate parts, the look-at routine
 * and the sound into one set, and CanBeReleased tells listeners that the instance may go back.
 * That signal comes either straight from PlayImpl or from a timer on a card's executor;
 * _releaseRoutine and _releaseExecutor hold that timer, and starting another replaces it. An
 * instance has to be activated before it is played, or Check reports it.
 */
#include "features/battler/effects/action_effect.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/fx/prefab_fx.h"
#include "engine/sound/sound_notifier.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "features/battler/effects/separate_parts.h"
#include "generic/functional/null_safe.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routines_set.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "ui/sound/sound_components.h"

namespace orvik::features::battler {

const platform::Node* EffectTemplate::Prototype() const {
  // A node set directly wins over the named template; with neither, the template tests as false.
  if (Node != nullptr) return Node;
  if (Ref) return &Ref.Prototype();
  return nullptr;
}

const BattlerActionEffect* EffectTemplate::Effect() const {
  const auto* prototype = Prototype();
  return prototype != nullptr ? prototype->GetComponent<BattlerActionEffect>() : nullptr;
}

BattlerActionEffectPlayParams::BattlerActionEffectPlayParams(BattlerCard* source, BattlerCard* target,
                                                             bool isBackward, bool invokedBySource,
                                                             bool invokedOnTarget,
                                                             glm::vec3 targetsAvgPosition)
    : SourceCard(source),
      TargetCard(target),
      IsBackward(isBackward),
      InvokedBySource(invokedBySource),
      InvokedOnTarget(invokedOnTarget),
      TargetsAvgPosition(targetsAvgPosition) {}

bool BattlerActionEffectPlayParams::HasAveragePosition() const {
  // Unset fills all three components with negative infinity, so testing x is enough and the origin
  // stays a usable position.
  return !(std::isinf(TargetsAvgPosition.x) && TargetsAvgPosition.x < 0);
}

void SideEffectOffset::Describe(platform::Fields<SideEffectOffset>& f) {
  f.Optional("_left", &SideEffectOffset::_left)
      .Optional("_right", &SideEffectOffset::_right)
      .Optional("_bottom", &SideEffectOffset::_bottom)
      .Optional("_top", &SideEffectOffset::_top);
}

void LookRotations::Describe(platform::Fields<LookRotations>& f) {
  f.Optional("WhereToLook", &LookRotations::WhereToLook)
      .Optional("ZeroY", &LookRotations::ZeroY)
      .Optional("Lookers", &LookRotations::Lookers);
}

void BattlerCardEffect::Describe(platform::Fields<BattlerCardEffect>& f) {
  f.Optional("Effect", &BattlerCardEffect::Effect).Optional("Delay", &BattlerCardEffect::Delay);
}

generic::Steps BattlerCardEffect::Launch(float distanceFactor) const {
  // Copied: the record may be replaced while its delay runs.
  auto effect = Effect;
  if (Delay > 0) co_yield BattleWait::Seconds(Delay);
  // Looked up after the wait, because the player may be gone by then.
  if (auto* fx = effect.Get()) fx->Play(false, nullptr, false, distanceFactor);
}

void BattlerCardEffect::Stop() const {
  // Reaches the player only; a Launch still in its delay is a routine of its own and is not
  // cancelled here.
  if (auto* fx = Effect.Get()) fx->Stop(true);
}

void BattlerCardEffects::Describe(platform::Fields<BattlerCardEffects>& f) {
  f.Optional("AnimatorState", &BattlerCardEffects::AnimatorState)
      .Optional("RandomAnimatorState", &BattlerCardEffects::RandomAnimatorState)
      .Optional("Effects", &BattlerCardEffects::Effects);
}

void BattlerActionEffectDescriptor::Describe(platform::Fields<BattlerActionEffectDescriptor>& f) {
  f.Optional("_effectsPrefabs", &BattlerActionEffectDescriptor::_effectsPrefabs)
      .Optional("_delay", &BattlerActionEffectDescriptor::_delay);
}

void BattlerBaseActionPhase::Describe(platform::Fields<BattlerBaseActionPhase>& f) {
  f.Optional("_minDuration", &BattlerBaseActionPhase::_minDuration)
      .Optional("_effectsDescriptors", &BattlerBaseActionPhase::_effectsDescriptors);
}

void BattlerAttackActionEffectGroup::Describe(platform::Fields<BattlerAttackActionEffectGroup>& f) {
  f.Optional("_sourceEffect", &BattlerAttackActionEffectGroup::_sourceEffect)
      .Optional("_targetEffect", &BattlerAttackActionEffectGroup::_targetEffect);
}

// IsActivated and the release timer are not listed: they are run-time state, set by activation and
// ScheduleRelease.
void BattlerActionEffect::Describe(platform::Fields<BattlerActionEffect>& f) {
  f.Optional("_duration", &BattlerActionEffect::_duration)
      .Optional("_mountPoint", &BattlerActionEffect::_mountPoint)
      .Optional("_sideOffset", &BattlerActionEffect::_sideOffset)
      .Optional("_lookAtObjs", &BattlerActionEffect::_lookAtObjs)
      .Optional("_continuousLookAt", &BattlerActionEffect::_continuousLookAt)
      .Optional("_soundDescriptor", &BattlerActionEffect::_soundDescriptor)
      .Optional("_parts", &BattlerActionEffect::_parts);
}

generic::Steps BattlerActionEffect::Play(BattlerActionEffectPlayParams playParams) {
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(PlayImpl(playParams));
  // The first look entry alone decides this flag, whatever later entries aim at.
  const bool lookingOnCaster = !_lookAtObjs.empty() && _lookAtObjs.front().WhereToLook == LookAt::CastCard;
  for (const auto& ref : _parts) {
    SeparateEffectPartBase* part = ref.Get();
    if (part == nullptr) continue;
    // A part with custom parameters does not join the set: SeparateRotateToTop is applied at once
    // with the extra flag, and other such parts are passed over.
    if (!part->CustomParams()) {
      set->Add(part->Apply(playParams));
    } else if (auto* rotate = dynamic_cast<SeparateRotateToTop*>(part)) {
      rotate->Apply(playParams, lookingOnCaster);
    }
  }
  if (!_lookAtObjs.empty()) set->Add(LookAtRoutine(playParams));
  if (auto* sound = _soundDescriptor.Get(); sound != nullptr && !playParams.IsBackward)
    set->Add(sound->Play(engine::SoundPlayRule::ViaPoolStopOldest, static_cast<engine::SoundSetting>(6)));
  // Yielded as one set, so parts, looks and sound run alongside PlayImpl rather than after it.
  co_yield set;
}

generic::Steps BattlerActionEffect::LookAtRoutine(BattlerActionEffectPlayParams playParams) {
  // InvokedOnTarget swaps the two roles, so a CastCard look then aims at the play's target card
  // and a TargetCard look at its source.
  BattlerCard* cast = playParams.InvokedOnTarget ? playParams.TargetCard.Get() : playParams.SourceCard.Get();
  BattlerCard* other = playParams.InvokedOnTarget ? playParams.SourceCard.Get() : playParams.TargetCard.Get();
  struct Aim {
    // Points into _lookAtObjs, so that list must not change while the routine runs.
    const LookRotations* entry;
    generic::Ref<platform::Node> node;
    bool fixed = false;
  };
  // Aims are resolved once, before the first yield. Later frames reread only a node's position,
  // and the reference lets a vanished node be skipped.
  std::vector<Aim> aims;
  for (const auto& entry : _lookAtObjs) {
    Aim aim{&entry, {}, false};
    switch (entry.WhereToLook) {
      case LookAt::CastCard:
        if (cast != nullptr) aim.node = generic::Ref<platform::Node>(&cast->InitialPoint());
        break;
      case LookAt::OppositeSide4CastCard:
        if (cast != nullptr)
          aim.node = generic::Ref<platform::Node>(cast->TryGetEffectMountpoint(MountPoint::OppositeSide));
        break;
      case LookAt::OwnSide4CastCard:
        if (cast != nullptr)
          aim.node = generic::Ref<platform::Node>(cast->TryGetEffectMountpoint(MountPoint::OwnSide));
        break;
      case LookAt::TargetCard:
        if (other != nullptr) {
          // A continuous look follows the animated mount point; a single look takes the card's
          // initial point.
          aim.node = generic::Ref<platform::Node>(_continuousLookAt
                                                      ? other->TryGetEffectMountpoint(MountPoint::Animated)
                                                      : &other->InitialPoint());
        }
        break;
      case LookAt::AvgTargets:
        // Without an average position the aim is neither fixed nor bound to a node, and the loop
        // below skips it.
        aim.fixed = playParams.HasAveragePosition();
        break;
    }
    aims.push_back(aim);
  }
  // Zero gives exactly one pass. A continuous look starts at 3.5: with frames of 0.5 seconds it
  // makes eight passes, the last one when the remainder has reached 0.
  float remaining = _continuousLookAt ? MaxDuration : 0;
  while (true) {
    for (const auto& aim : aims) {
      if (!aim.fixed && !aim.node) continue;
      const glm::vec3 point = aim.fixed ? playParams.TargetsAvgPosition : aim.node->Position();
      for (const auto& looker : aim.entry->Lookers) {
        if (!looker) continue;
        glm::vec3 direction = point - looker->Position();
        if (aim.entry->ZeroY) direction.y = 0;
        // This is a squared length: 0.03 apart gives 0.0009 and the looker keeps its rotation,
        // 0.04 gives 0.0016 and it turns. A direction near zero, as when ZeroY flattens a point
        // straight above, has no heading to turn to.
        if (glm::dot(direction, direction) > 0.001F) looker->LookAt(looker->Position() + direction);
      }
    }
    if (remaining <= 0) break;
    remaining -= generic::RoutineClock().ScaledFrameTime();
    co_yield generic::NextFrame();
  }
}

// Cancels the pending timer, so one left from an earlier play cannot announce a release later on.
void BattlerActionEffect::ResetEffect(generic::IRoutineExecutor& executor) { StopReleaseRoutine(executor); }

void BattlerActionEffect::Check() const {
  if (!IsActivated)
    generic::argument_check::Error("BattlerActionEffect", "Effect is not activated! " + OwnerNode().Path());
}

// Only announces; IsActivated stays set until OnDeactivate.
void BattlerActionEffect::Release() { CanBeReleased.Dispatch(); }

generic::Steps BattlerActionEffect::ReleaseAfter(float seconds) {
  co_yield BattleWait::Seconds(seconds);
  Release();
}

void BattlerActionEffect::ScheduleRelease(BattlerCard& owner, float seconds) {
  auto* executor = dynamic_cast<generic::IRoutineExecutor*>(owner.EffectExecutor);
  if (executor == nullptr) return;
  // Stopped first so that at most one timer is pending: ReleaseAfterDuration followed by
  // ReleaseAfterMaxDuration leaves only the second.
  StopReleaseRoutine(*executor);
  // Held as a plain pointer without ownership, so the executor has to stay alive while the timer
  // is pending.
  _releaseExecutor = executor;
  _releaseRoutine = executor->StartRoutine(ReleaseAfter(seconds));
}

void BattlerActionEffect::ReleaseAfterDuration(BattlerCard& owner) { ScheduleRelease(owner, _duration); }
void BattlerActionEffect::ReleaseAfterMaxDuration(BattlerCard& owner) { ScheduleRelease(owner, MaxDuration); }

std::shared_ptr<generic::IEnumerator> BattlerActionEffect::WaitForDuration() const {
  // Capped at MaxDuration: a _duration of 5 waits 3.5 seconds, though ReleaseAfterDuration would
  // use the full 5.
  return BattleWait::Seconds(std::min(_duration, MaxDuration));
}

void BattlerActionEffect::StopReleaseRoutine(generic::IRoutineExecutor& executor) {
  if (_releaseRoutine != nullptr) {
    // A release scheduled on another card's executor is stopped where it runs.
    auto* runner = _releaseExecutor != nullptr ? _releaseExecutor : &executor;
    runner->StopRoutine(_releaseRoutine);
  }
  // Cleared together, so a repeated call finds nothing to stop.
  _releaseRoutine.reset();
  _releaseExecutor = nullptr;
}

// Sets the flag that Check tests and shows the node; OnDeactivate undoes both.
void BattlerActionEffect::OnActivate(platform::Node*) {
  IsActivated = true;
  OwnerNode().SetActive(true);
}

void BattlerActionEffect::OnDeactivate() {
  IsActivated = false;
  OwnerNode().SetActive(false);
}

void BattlerActionSingleEffect::Describe(platform::Fields<BattlerActionSingleEffect>& f) {
  f.Optional("_releaseAfterDuration", &BattlerActionSingleEffect::_releaseAfterDuration)
      .Optional("_effects", &BattlerActionSingleEffect::_effects);
}

generic::Steps BattlerActionSingleEffect::PlayImpl(BattlerActionEffectPlayParams playParams) {
  Check();
  BattlerCard* source = playParams.SourceCard.Get();
  // This timer starts with the play, so its 3.5 seconds run whether or not the set below has
  // finished. With _releaseAfterDuration the release waits for the set instead.
  if (!_releaseAfterDuration && source != nullptr) ReleaseAfterMaxDuration(*source);
  auto set = std::make_shared<generic::RoutinesSet>();
  if (source != nullptr) set->Add(source->PlayEffects(&_effects, 1));
  // The wait runs beside the card effects, so the play lasts the capped duration even when they
  // end sooner or there is no source card.
  set->Add(std::make_shared<generic::Routine>(WaitForDuration()));
  co_yield set;
  if (_releaseAfterDuration) Release();
}

void BattlerAttackActionSingleEffect::Describe(platform::Fields<BattlerAttackActionSingleEffect>& f) {
  f.Optional("_effects", &BattlerAttackActionSingleEffect::_effects)
      .Optional("_playOnTarget", &BattlerAttackActionSingleEffect::_playOnTarget)
      .Optional("_playForward", &BattlerAttackActionSingleEffect::_playForward)
      .Optional("_playBackward", &BattlerAttackActionSingleEffect::_playBackward);
}

generic::Steps BattlerAttackActionSingleEffect::PlayImpl(BattlerActionEffectPlayParams playParams) {
  Check();
  // Comes before the early returns, so an instance that ends up playing nothing still gets its
  // release timer. A forward play meant for the source starts none here.
  if ((_playOnTarget || playParams.IsBackward) && playParams.SourceCard)
    ReleaseAfterMaxDuration(*playParams.SourceCard);
  // With _playOnTarget only the play invoked for the target goes on, without it only the one
  // invoked by the source; Owner() then gives the matching card.
  if (_playOnTarget == playParams.InvokedBySource) co_return;
  // The direction must be switched on too; with the default flags a backward play ends here.
  if (!((_playForward && !playParams.IsBackward) || (_playBackward && playParams.IsBackward))) co_return;
  if (BattlerCard* owner = playParams.Owner()) co_yield owner->PlayEffects(&_effects, 1);
  // Follows the card effects, where BattlerActionSingleEffect runs both in one set, and is reached
  // without an owner as well.
  co_yield WaitForDuration();
}

}  // namespace orvik::features::battler
