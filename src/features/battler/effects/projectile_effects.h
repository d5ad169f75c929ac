#pragma once
// Shots: objects flown from the acting card to its target along curves of reach, height, sideways
// offset and spin, the trails laid between the two cards, and the target's hit when the shot lands.

#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/fast_tweener.h"
#include "features/battler/effects/action_effect.h"
#include "features/battler/effects/movement_effects.h"
#include "platform/animation/curve.h"

namespace orvik::features::battler {

struct BattlerEffectProjectile {
  float Delay = 0;
  float Scale = 1;
  float HeightScale = 1;
  bool LookTowards = true;
  platform::Curve ReachCurve;
  platform::Curve HeightCurve;
  float DistanceHeightScale = 0;
  platform::Curve AngleCurve;
  platform::Curve OffsetCurve;
  float DistanceOffsetScale = 0;
  glm::vec3 _finalOffset{0};
  generic::Ref<platform::Node> Root;
  bool _inited = false;

  void Init();
  void ApplyChanges(platform::Node& object, const engine::FastTweener& clock, glm::vec3 start,
                    glm::vec3 target, glm::vec3 side, float heightMul, float offsetMul) const;
  // Flies `object` (or the record's own root) from `from` to `to`; after landing it stays on the
  // target for what is left of `duration`.
  generic::Steps Launch(generic::Ref<platform::Node> object, generic::Ref<platform::Node> from,
                        generic::Ref<platform::Node> to, float duration, float distanceScale, bool mirrored);
  static void Describe(platform::Fields<BattlerEffectProjectile>& f);
};

class BattlerAttackActionSourceProjectileEffect final : public BattlerActionEffect {
 public:
  // Empty sets and a projectile without a reach curve stand for none.
  BattlerCardEffects _startEffects;
  BattlerEffectProjectile _projectile;
  generic::Ref<platform::Node> _projectileRoot;
  std::vector<BattlerEffectProjectile> _projectiles;
  std::vector<generic::Ref<BattlerEffectTrail>> _trails;
  bool _lookAtTargetInTrails = false;
  bool _useTargetAnimatedMount = false;
  bool _releaseAfterDuration = false;
  bool _distanceDependentDuration = false;
  float _distanceFactor = 1;

  // The distance scale of a shot between two nodes; a scale of 0 counts as 1.
  float DistanceScale(glm::vec3 from, glm::vec3 to) const;
  void ResetEffect(generic::IRoutineExecutor& executor) override;
  static void Describe(platform::Fields<BattlerAttackActionSourceProjectileEffect>& f);

 protected:
  generic::Steps PlayImpl(BattlerActionEffectPlayParams playParams) override;

 private:
  std::vector<std::shared_ptr<generic::IRoutine>> _routines;
  generic::IRoutineExecutor* _routinesExecutor = nullptr;
};

class BattlerAttackActionTargetProjectileEffect final : public BattlerActionEffect {
 public:
  BattlerCardEffects _hitEffects;

  void ResetEffect(generic::IRoutineExecutor& executor) override;
  static void Describe(platform::Fields<BattlerAttackActionTargetProjectileEffect>& f);

 protected:
  generic::Steps PlayImpl(BattlerActionEffectPlayParams playParams) override;
};

}  // namespace orvik::features::battler
