#pragma once
// Effects that move battle cards along curves: the acting card's flight to its target and back, the
// struck card's knock-back, and the trail stretched between two points.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/fast_tweener.h"
#include "features/battler/effects/action_effect.h"
#include "generic/routines/enumerator.h"
#include "platform/animation/curve.h"

namespace orvik::features::battler {

// A wait that moves a node from one point to another along a progress curve, by frame time.
class BattlerCurveRoutine final : public generic::IEnumerator {
 public:
  BattlerCurveRoutine(platform::Node& node, glm::vec3 from, glm::vec3 to, platform::Curve curve,
                      float scale = 1);
  bool MoveNext() override;
  // Lands the node at the end of the move at once.
  void Finish();
  float NormalizedPosition() const { return _tweener.Value; }

 private:
  void Place();
  engine::FastTweener _tweener;
  generic::Ref<platform::Node> _transform;
  glm::vec3 _p1;
  glm::vec3 _p2;
  platform::Curve _reachCurve;
  bool _done = false;
};

// Stretches its node between two nodes, for the frames of a duration.
class BattlerEffectTrail final : public platform::Component {
 public:
  float _startLengthChange = 0;
  float _endLengthChange = 0;
  float _xDistanceScale = 0;
  float _yDistanceScale = 0;
  bool Scale = true;

  void Init() { _inited = true; }
  generic::Steps Apply(generic::Ref<platform::Node> from, generic::Ref<platform::Node> to, float duration,
                       float distanceScale);
  static void Describe(platform::Fields<BattlerEffectTrail>& f);

 private:
  bool _inited = false;
};

// A card's knock-back away from a point, and back along its curve.
class BattlerCardAttackHitEffect final : public platform::Component {
 public:
  platform::Curve _hitReach = platform::Curve::Linear(0, 0, 0.15F, 0);
  std::vector<BattlerCardEffect> _hitEffects;

  generic::Steps Hit(glm::vec3 point, generic::Ref<BattlerCard> card);
  void Stop();
  static void Describe(platform::Fields<BattlerCardAttackHitEffect>& f);

 private:
  std::shared_ptr<BattlerCurveRoutine> _curveRoutine;
};

// The acting card's flight to its target, or back.
class BattlerAttackActionSourceMovementEffect final : public BattlerActionEffect {
 public:
  platform::Curve _forwardReach;
  platform::Curve _backwardReach;
  std::string _forwardState;
  std::string _backwardState;
  std::vector<BattlerCardEffect> _forwardEffects;
  std::vector<BattlerCardEffect> _backwardEffects;
  generic::Ref<BattlerEffectTrail> _forwardTrail;
  generic::Ref<BattlerEffectTrail> _backwardtrail;

  void ResetEffect(generic::IRoutineExecutor& executor) override;
  bool IsMoving() const { return _curveRoutine != nullptr; }
  static void Describe(platform::Fields<BattlerAttackActionSourceMovementEffect>& f);

 protected:
  generic::Steps PlayImpl(BattlerActionEffectPlayParams playParams) override;

 private:
  std::shared_ptr<BattlerCurveRoutine> _curveRoutine;
};

// The struck card's knock-back, run on its own and given back when it ends.
class BattlerAttackActionTargetMovementEffect final : public BattlerActionEffect {
 public:
  generic::Ref<BattlerCardAttackHitEffect> _hitEffect;

  void ResetEffect(generic::IRoutineExecutor& executor) override;
  generic::Steps EffectPlayRoutine(BattlerActionEffectPlayParams playParams);
  static void Describe(platform::Fields<BattlerAttackActionTargetMovementEffect>& f);

 protected:
  generic::Steps PlayImpl(BattlerActionEffectPlayParams playParams) override;

 private:
  std::shared_ptr<generic::IRoutine> _effectRoutine;
  generic::IRoutineExecutor* _effectExecutor = nullptr;
};

// The executor of a card's free-running effects, when it has one.
generic::IRoutineExecutor* EffectExecutorOf(const BattlerCard* card);

}  // namespace orvik::features::battler
