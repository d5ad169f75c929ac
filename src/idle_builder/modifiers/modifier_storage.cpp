/*
 * Keeps two indexes in step: the source index owns each modifier, and the target lists borrow raw
 * pointers to it. Adding, replacing and removing finish their work on both indexes before the
 * change event is raised, so a handler that looks up a target reads the new state.
 */
#include "idle_builder/modifiers/modifier_storage.h"

#include <algorithm>
#include <cmath>

#include "idle_builder/core/core_log.h"

namespace orvik::idle_builder {

const RhModifierList* RhModifierStorage::GetModifiersByTarget(const RhModifierTargetKey& key) const {
  auto found = _modByTarget.find(key);
  return found == _modByTarget.end() ? nullptr : &found->second;
}

const RhModifier* RhModifierStorage::Find(const RhModifierSourceKey& key) const {
  auto found = _modBySource.find(key);
  return found == _modBySource.end() ? nullptr : found->second.get();
}

// Reads the target key from the modifier and searches by address, so the object must still be
// alive.
void RhModifierStorage::Unlist(const RhModifier* modifier) {
  auto list = _modByTarget.find(modifier->TargetKey());
  if (list == _modByTarget.end()) return;
  auto at = std::find(list->second.begin(), list->second.end(), modifier);
  if (at != list->second.end()) list->second.erase(at);
}

void RhModifierStorage::Add(const RhModifier& mod) {
  auto owned = std::make_unique<RhModifier>(mod);
  RhModifier* added = owned.get();
  // Holds a replaced modifier until the function returns, so pointers to it stay valid while the
  // handlers run.
  std::unique_ptr<RhModifier> replaced;
  auto existing = _modBySource.find(mod.SourceKey());
  if (existing != _modBySource.end()) {
    const RhModifier& old = *existing->second;
    // A difference below 0.01 on the same target changes nothing and raises nothing: 1.205 over
    // 1.2 keeps 1.2.
    if (std::abs(old.Value() - mod.Value()) < 0.01 && old.TargetKey() == mod.TargetKey()) return;
    Unlist(&old);
    replaced = std::move(existing->second);
    existing->second = std::move(owned);
  } else {
    _modBySource.emplace(mod.SourceKey(), std::move(owned));
  }
  _modByTarget[added->TargetKey()].push_back(added);
  _modifierChanged.Raise(added);
}

void RhModifierStorage::Remove(const RhModifierSourceKey& key) {
  auto existing = _modBySource.find(key);
  if (existing == _modBySource.end()) return;
  RhCoreLog::Log("[ModStorage] modifier " + key.ToString() + " remove");
  std::unique_ptr<RhModifier> removed = std::move(existing->second);
  _modBySource.erase(existing);
  Unlist(removed.get());
  // The handlers see the modifier after it has left both indexes; it lives until they return.
  _modifierChanged.Raise(removed.get());
}

void RhModifierStorage::UpdateModifier(const RhModifierSourceKey& key, double val) {
  auto existing = _modBySource.find(key);
  if (existing == _modBySource.end()) {
    RhCoreLog::LogWarning("Modifier not found - key " + key.ToString());
    return;
  }
  // Address and keys stay the same, so neither index needs an update.
  existing->second->SetValue(val);
  _modifierChanged.Raise(existing->second.get());
}

}  // namespace orvik::idle_builder
