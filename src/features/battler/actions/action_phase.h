#pragma once
// The per-play instances of a card action's phases and of their effect descriptors.

#include <memory>
#include <vector>

#include "features/battler/effects/action_effect.h"
#include "generic/routines/steps.h"

namespace orvik::features::battler {

// One descriptor in play: waits its delay, then takes and plays its effects on the owner card.
class BattlerActionEffectsInstance {
 public:
  explicit BattlerActionEffectsInstance(std::shared_ptr<const IBattlerActionEffectDescriptor> descriptor)
      : _descriptor(std::move(descriptor)) {}

  const IBattlerActionEffectDescriptor& Descriptor() const { return *_descriptor; }
  // The one shared empty list, for phases without descriptors.
  static const std::shared_ptr<const std::vector<BattlerActionEffectsInstance>>& EmptyList();

  generic::Steps Play(BattlerActionEffectPlayParams playParams) const;

 private:
  std::shared_ptr<const IBattlerActionEffectDescriptor> _descriptor;
};

using EffectsInstanceList = std::shared_ptr<const std::vector<BattlerActionEffectsInstance>>;

// One phase in play: lasts its least length and as long as its longest effects instance.
class BattlerActionPhaseInstance {
 public:
  BattlerActionPhaseInstance(const IBattlerActionPhase* phase, EffectsInstanceList instances)
      : _phase(phase), _instances(std::move(instances)) {}

  // Null when made without a setting.
  const IBattlerActionPhase* Phase() const { return _phase; }
  const std::vector<BattlerActionEffectsInstance>& EffectsInstances() const { return *_instances; }

  generic::Steps Play(BattlerActionEffectPlayParams playParams) const;

 private:
  const IBattlerActionPhase* _phase;
  EffectsInstanceList _instances;
};

using PhaseInstancePtr = std::shared_ptr<const BattlerActionPhaseInstance>;

}  // namespace orvik::features::battler
