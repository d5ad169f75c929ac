// Every modifier in force, one per source, indexed by target in the order added; each change is
// announced with the modifier concerned.
#pragma once

#include <memory>
#include <unordered_map>

#include "idle_builder/core/rh_event.h"
#include "idle_builder/modifiers/modifier.h"

namespace orvik::idle_builder {

class IRhModifierStorage {
 public:
  virtual ~IRhModifierStorage() = default;
  // The live list under a target key, or null when nothing was ever put under it.
  virtual const RhModifierList* GetModifiersByTarget(const RhModifierTargetKey& key) const = 0;
  virtual RhEvent<const IRhModifier*>& ModifierChanged() = 0;
};

class RhModifierStorage final : public IRhModifierStorage {
 public:
  static RhModifier MakeModifier(RhModifierSourceKey sourceKey, RhModifierTarget target,
                                 RhModifierAction action, double value, std::int64_t targetEntityId) {
    return RhModifier(sourceKey, target, action, value, targetEntityId);
  }

  const RhModifierList* GetModifiersByTarget(const RhModifierTargetKey& key) const override;
  RhEvent<const IRhModifier*>& ModifierChanged() override { return _modifierChanged; }

  void Add(RhModifierSourceKey sourceKey, RhModifierTarget target, RhModifierAction action, double value,
           std::int64_t targetEntityId) {
    Add(MakeModifier(sourceKey, target, action, value, targetEntityId));
  }
  void Add(const RhModifier& mod);
  void Remove(const RhModifierSourceKey& key);
  bool HasModifier(const RhModifierSourceKey& key) const { return _modBySource.contains(key); }
  void UpdateModifier(const RhModifierSourceKey& key, double val);
  const RhModifier* Find(const RhModifierSourceKey& key) const;

 private:
  void Unlist(const RhModifier* modifier);

  RhEvent<const IRhModifier*> _modifierChanged;
  std::unordered_map<RhModifierTargetKey, RhModifierList> _modByTarget;
  std::unordered_map<RhModifierSourceKey, std::unique_ptr<RhModifier>> _modBySource;
};

}  // namespace orvik::idle_builder
