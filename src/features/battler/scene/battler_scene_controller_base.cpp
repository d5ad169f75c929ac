/*
 * Lends pooled effect instances to cards and starts the routines that show what happens to a card.
 * GetActionEffectInstance pops an instance, places it, records it under its card in _poppedEffects
 * and listens for its release signal; ReleaseActionEffectInstance undoes those steps and pushes
 * the node back. Text routines receive a TextSource that points at _poppedPoolObjects, so the
 * controller can collect what they list there. ReleaseAllEffects sweeps the lent effects, and
 * StopEffects goes on to the listed texts, the pool and the cards themselves.
 */
#include "features/battler/scene/battler_scene_controller_base.h"

#include <algorithm>
#include <memory>

#include "engine/orientation/orientation.h"
#include "engine/pools/pool_manager.h"
#include "features/battler/card/card_text.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "features/battler/effects/action_effect.h"
#include "features/battler/locations/battler_location.h"
#include "generic/routines/routine_executor.h"
#include "platform/scene/node.h"

namespace orvik::features::battler {

// The card's own mount point wins, and the location is asked only when the card has none. The
// result is null when neither can supply one.
platform::Node* BattlerSceneControllerBase::GetEffectMountpoint(const BattlerCard& card,
                                                                MountPoint mount) const {
  if (auto* own = card.TryGetEffectMountpoint(mount)) return own;
  auto* location = GetLocation();
  return location != nullptr ? location->GetEffectMountpoint(mount, card) : nullptr;
}

// Zero means no shift: the template has no offset, or its mount is not one of the two sides.
float BattlerSceneControllerBase::SideOffset(const BattlerCard& card,
                                             const BattlerActionEffect& prototype) const {
  const auto* offset = prototype.SideOffset();
  const MountPoint mount = prototype.Mount();
  if (offset == nullptr || (mount != MountPoint::OwnSide && mount != MountPoint::OppositeSide)) return 0;
  auto* location = GetLocation();
  const bool own = location != nullptr && location->IsCardAtOwnSide(card);
  // Far is the side across the field from the own side. An own card's effect on OppositeSide is
  // far and takes _top in portrait, while on OwnSide it takes _bottom; for a card of the other
  // side the two swap. With no location the card counts as not own.
  const bool far = mount == MountPoint::OppositeSide ? own : !own;
  if (engine::OR::Portrait()) return far ? offset->_top : offset->_bottom;
  return far ? offset->_right : offset->_left;
}

generic::Ref<BattlerActionEffect> BattlerSceneControllerBase::GetActionEffectInstance(
    BattlerCard* card, const EffectTemplate& prototype) {
  const platform::Node* original = prototype.Prototype();
  const BattlerActionEffect* effectTemplate = prototype.Effect();
  engine::IPoolManager* pool = PoolManager();
  if (SkipEffects() || card == nullptr || original == nullptr || effectTemplate == nullptr || pool == nullptr)
    return {};
  // The entry is made before the pop, so a failed pop can leave an empty set, which the release
  // walk passes over.
  auto& taken = _poppedEffects[generic::Ref<BattlerCard>(card)];
  platform::Node* parent = GetEffectMountpoint(*card, effectTemplate->Mount());
  glm::vec3 local(0);
  const float offset = SideOffset(*card, *effectTemplate);
  // Without a shift, local stays zero and the instance sits on the mount itself.
  if (offset > 0 && parent != nullptr) {
    auto* location = GetLocation();
    platform::Node* center =
        location != nullptr ? location->GetEffectMountpoint(MountPoint::FieldCenter, *card) : nullptr;
    if (center != nullptr) {
      const glm::vec3 from = parent->Position();
      // With the mount at x = 0 and the centre at x = 8, an offset of 0.25 gives x = 2. Offsets
      // above 1 stop at the centre instead of passing it.
      const glm::vec3 point = from + (center->Position() - from) * std::min(offset, 1.0F);
      // The blend is done on Position() values, but the pool is given the point together with the
      // parent, so it is converted to the parent's space first.
      local = parent->InverseTransformPoint(point);
    }
  }
  auto pooled = pool->Pop(*original, local, parent, true, SkipParenting);
  platform::Node* node = pooled != nullptr ? pooled->Instance() : nullptr;
  auto* effect = node != nullptr ? node->GetComponent<BattlerActionEffect>() : nullptr;
  if (effect == nullptr) return {};
  generic::Ref<BattlerCard> owner(card);
  generic::Ref<BattlerActionEffect> held(effect);
  // Given back at the first release only, however often it is asked for.
  auto released = std::make_shared<bool>(false);
  // The flag is shared so that copies of the closure agree on it, and it is set before the release
  // so that a signal raised again during the release does nothing.
  effect->CanBeReleased.Please(true, generic::Handler<>::Closure(this, [this, owner, held, released] {
                                 if (*released) return;
                                 *released = true;
                                 if (auto* instance = held.Get())
                                   ReleaseActionEffectInstance(owner.Get(), *instance);
                               }));
  taken.insert(held);
  return held;
}

void BattlerSceneControllerBase::ReleaseActionEffectInstance(BattlerCard* card,
                                                             BattlerActionEffect& instance) {
  ReleaseActionEffectInstance(card, instance, !SkipParenting);
}

// Both public release paths end here. A null card skips only the bookkeeping: the instance is
// still reset and pushed.
void BattlerSceneControllerBase::ReleaseActionEffectInstance(BattlerCard* card, BattlerActionEffect& instance,
                                                             bool intoHeap) {
  if (card != nullptr) {
    if (auto found = _poppedEffects.find(generic::Ref<BattlerCard>(card)); found != _poppedEffects.end())
      found->second.erase(generic::Ref<BattlerActionEffect>(&instance));
  }
  if (auto* executor = RoutineExecutor()) instance.ResetEffect(*executor);
  // Handlers are dropped before the push, so the next user of this pooled instance does not
  // trigger the closure made for the previous card.
  instance.CanBeReleased.Free();
  if (auto* pool = PoolManager()) pool->Push(instance.OwnerNode(), intoHeap, false);
}

// The list goes in by address, so it is this controller's own list that the routines work on. The
// source is therefore valid only while the controller lives.
BattleTextSource BattlerSceneControllerBase::TextSource() {
  return BattleTextSource{_text.Get(), _root, &_poppedPoolObjects, PoolManager()};
}

void BattlerSceneControllerBase::CardHit(BattlerCard* card, battler::CardHit hit) {
  auto* executor = RoutineExecutor();
  if (SkipEffects() || executor == nullptr || card == nullptr) return;
  executor->StartRoutine(battler_utils::CardHit(TextSource(), generic::Ref<BattlerCard>(card), hit));
}

void BattlerSceneControllerBase::CardMiss(BattlerCard* card) {
  auto* executor = RoutineExecutor();
  if (executor == nullptr || card == nullptr) return;
  executor->StartRoutine(battler_utils::CardMiss(TextSource(), generic::Ref<BattlerCard>(card)));
}

// Runs through this component's own StartRoutine, so unlike a hit it does not need
// RoutineExecutor() to be present.
void BattlerSceneControllerBase::CardCure(BattlerCard* card, std::int64_t amount) {
  if (SkipEffects() || card == nullptr) return;
  StartRoutine(battler_utils::CardCure(TextSource(), generic::Ref<BattlerCard>(card), amount));
}

void BattlerSceneControllerBase::ReleaseAllEffects(const CardList& cards) {
  ReleaseAllEffects(cards, !SkipParenting);
}

void BattlerSceneControllerBase::ReleaseAllEffects(const CardList& cards, bool intoHeap) {
  for (const auto& card : cards) {
    // Executors stop first, so that their routines are no longer driving an instance when it is
    // handed back below.
    if (auto* c = card.Get(); c != nullptr && c->EffectExecutor != nullptr) c->EffectExecutor->StopAll();
  }
  // Each card's set is walked as a copy: giving an instance back takes it out of the set.
  auto popped = _poppedEffects;
  for (auto& [card, set] : popped) {
    for (const auto& instance : set) {
      if (auto* effect = instance.Get()) ReleaseActionEffectInstance(card.Get(), *effect, intoHeap);
    }
  }
  // Also drops the empty sets and any references whose instance no longer exists.
  _poppedEffects.clear();
}

void BattlerSceneControllerBase::StopEffects(const CardList& cards) {
  // Everything goes back into the pool's heap, whatever the parenting, since emptying the pool
  // destroys only what lies there: an instance left where it was would stay for good.
  ReleaseAllEffects(cards, true);
  // Texts must be pushed before Clear for the same reason as the effects above. Without a pool the
  // list is kept, and ShownTextCount goes on counting it.
  if (auto* pool = PoolManager()) {
    for (const auto& node : _poppedPoolObjects) {
      if (auto* n = node.Get()) pool->Push(*n, true, false);
    }
    _poppedPoolObjects.clear();
    pool->Clear(true);
  }
  for (const auto& card : cards) {
    if (auto* c = card.Get()) {
      c->StopEffects();
      c->StopAllRoutines();
    }
  }
}

// Takes no TextSource, so nothing it shows is added to the tracked texts.
void BattlerSceneControllerBase::CardStrong(BattlerCard* card, battler::CardStrong strong) {
  auto* executor = RoutineExecutor();
  if (SkipEffects() || executor == nullptr || card == nullptr) return;
  executor->StartRoutine(
      battler_utils::CardStrong(generic::Ref<BattlerCard>(card), strong.Type, strong.ShieldDelay));
}

void BattlerSceneControllerBase::AddText(std::string text, glm::vec3 position, platform::Color color,
                                         float size) {
  StartRoutine(battler_utils::AddText(TextSource(), std::move(text), position, color, size));
}

}  // namespace orvik::features::battler
