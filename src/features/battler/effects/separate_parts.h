#pragma once
// Small components on an action effect's object that fit one play of it to its situation: the two
// cards' places, the screen and the cards' scale. The effect runs them beside its own play.

#include <cstdint>
#include <string>
#include <vector>

#include "features/battler/effects/action_effect.h"
#include "features/battler/effects/projectile_effects.h"
#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/render/projection.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class Node;
class ParticleSystem;
class Camera;
class WorldRenderable;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

class SeparateEffectPartBase : public platform::Component {
 public:
  // A part with custom parameters is not applied with the rest of the play.
  virtual bool CustomParams() const { return false; }
  virtual generic::Steps Apply(BattlerActionEffectPlayParams playParams);
  static void Describe(platform::Fields<SeparateEffectPartBase>& f);
};

// Undoes the acting (or struck) card's scale on one object, so that the effect keeps its size.
class SepScaleNormalizer final : public SeparateEffectPartBase {
 public:
  generic::Ref<platform::Node> _obj;
  bool _useTarget = false;

  generic::Steps Apply(BattlerActionEffectPlayParams playParams) override;
  static void Describe(platform::Fields<SepScaleNormalizer>& f);
};

// Gives the particle systems of each group one shared random sequence, new at each play.
class SeparateParticlesSetter final : public SeparateEffectPartBase {
 public:
  struct SameRandom {
    std::vector<generic::Ref<platform::ParticleSystem>> _systems;
    // Reseeds every system of the group with one drawn seed; a group without systems draws none.
    void Apply() const;
    static void Describe(platform::Fields<SameRandom>& f);
  };
  std::vector<SameRandom> _sameRandomSystems;

  generic::Steps Apply(BattlerActionEffectPlayParams playParams) override;
  static void Describe(platform::Fields<SeparateParticlesSetter>& f);
};

// Flies the effect's projectiles from the acting card to the struck one (or to itself without one).
class SeparateProjectile final : public SeparateEffectPartBase {
 public:
  bool _distanceDependentDuration = false;
  float _distanceFactor = 0;
  std::vector<BattlerEffectProjectile> _projectiles;

  generic::Steps Apply(BattlerActionEffectPlayParams playParams) override;
  static void Describe(platform::Fields<SeparateProjectile>& f);
};

ORVIK_ENUM(SeparateScalingPoints, std::int32_t, None = 0, SmallerScreenSide = 1)

// Scales objects to the smaller side of the screen at the cards' depth, so that an effect spans the
// field whatever the screen.
class SeparateScaling final : public SeparateEffectPartBase {
 public:
  SeparateScalingPoints _scalePoint = SeparateScalingPoints::None;
  float _factor = 0;
  float _landscapeOrientationFactor = 0;
  std::vector<generic::Ref<platform::Node>> _objects;
  // The battle camera, found on first use when it is not set.
  generic::Ref<platform::Camera> _mainCamera;

  generic::Steps Apply(BattlerActionEffectPlayParams playParams) override;
  static void Describe(platform::Fields<SeparateScaling>& f);
};

// Hands an object's world position to a renderer's own material as a vector property.
class SeparateSetPosToMaterial final : public SeparateEffectPartBase {
 public:
  generic::Ref<platform::Node> _transform;
  std::string _propertyNm;
  generic::Ref<platform::WorldRenderable> _target;

  generic::Steps Apply(BattlerActionEffectPlayParams playParams) override;
  static void Describe(platform::Fields<SeparateSetPosToMaterial>& f);
};

ORVIK_ENUM(SeparateStretchingPoints, std::int32_t, None = 0, ScreenSides = 1)

// Stretches objects across the field between two opposite screen edges, at the location's height,
// starting at the edge nearer to the acting card.
class SeparateStretching final : public SeparateEffectPartBase {
 public:
  SeparateStretchingPoints _stretchPoints = SeparateStretchingPoints::None;
  std::vector<generic::Ref<platform::Node>> _objects;
  generic::Ref<platform::Camera> _mainCamera;

  // How far along the ray it reaches the height y.
  static float GetDistance(const platform::Ray& ray, float y);
  generic::Steps Apply(BattlerActionEffectPlayParams playParams) override;
  static void Describe(platform::Fields<SeparateStretching>& f);
};

// Mirrors objects so that they face the top of the screen whichever way the two cards stand.
class SeparateRotateToTop final : public SeparateEffectPartBase {
 public:
  bool _inverseIfLookingOnCaster = false;
  std::vector<generic::Ref<platform::Node>> _targets;

  bool CustomParams() const override { return true; }
  // The effect calls the two-argument form at once; this one does nothing.
  generic::Steps Apply(BattlerActionEffectPlayParams playParams) override;
  void Apply(const BattlerActionEffectPlayParams& playParams, bool isLookingOnCaster);
  static void Describe(platform::Fields<SeparateRotateToTop>& f);
};

}  // namespace orvik::features::battler
