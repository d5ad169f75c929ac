#pragma once
// What every pooled action effect of a card battle shares: the mount points, the play parameters,
// the descriptors and phases that list effect templates, and the card effect sets played on cards.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/pools/pool_manager.h"
#include "generic/enums/enums.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"
#include "platform/templates/template_ref.h"

namespace orvik::engine {
class PrefabFX;
}
namespace orvik::ui {
class SoundPackPlayer;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::platform {
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::features::battler {

class BattlerCard;
class BattlerActionEffect;
class SeparateEffectPartBase;

// Where the scene attaches an effect instance.
ORVIK_ENUM(MountPoint, std::int32_t, Static = 0, Root = 1, Animated = 2, OwnSide = 3, OppositeSide = 4,
           FieldCenter = 5)

// An effect template: another template by name, or, where no library is at hand, a prototype node.
struct EffectTemplate {
  platform::TemplateRef Ref;
  const platform::Node* Node = nullptr;

  static EffectTemplate Of(const platform::Node& prototype) { return EffectTemplate{{}, &prototype}; }
  // The prototype node, or null for an empty template.
  const platform::Node* Prototype() const;
  // The action effect on the prototype, or null.
  const BattlerActionEffect* Effect() const;
  explicit operator bool() const { return Prototype() != nullptr; }
};

// The values that every effect of one play is given; copied into each routine that uses them.
struct BattlerActionEffectPlayParams {
  static constexpr glm::vec3 Unset{-std::numeric_limits<float>::infinity()};

  BattlerActionEffectPlayParams() = default;
  BattlerActionEffectPlayParams(BattlerCard* source, BattlerCard* target, bool isBackward,
                                bool invokedBySource, bool invokedOnTarget,
                                glm::vec3 targetsAvgPosition = Unset);

  generic::Ref<BattlerCard> SourceCard;
  generic::Ref<BattlerCard> TargetCard;
  bool IsBackward = false;
  bool InvokedBySource = true;
  bool InvokedOnTarget = false;
  glm::vec3 TargetsAvgPosition = Unset;

  bool HasAveragePosition() const;
  // The card the instance was taken for.
  BattlerCard* Owner() const { return InvokedBySource ? SourceCard.Get() : TargetCard.Get(); }
};

// Fractions of the way from a side mount toward the field centre, one per screen edge.
class SideEffectOffset final : public platform::Component {
 public:
  float _left = 0;
  float _right = 0;
  float _bottom = 0;
  float _top = 0;
  static void Describe(platform::Fields<SideEffectOffset>& f);
};

ORVIK_ENUM(LookAt, std::int32_t, CastCard = 0, OppositeSide4CastCard = 1, OwnSide4CastCard = 2,
           TargetCard = 3, AvgTargets = 4)

// Parts of an effect that turn toward something while it plays.
struct LookRotations {
  LookAt WhereToLook = LookAt::CastCard;
  bool ZeroY = false;
  std::vector<generic::Ref<platform::Node>> Lookers;
  static void Describe(platform::Fields<LookRotations>& f);
};

// One effect player launched on a card after a delay.
struct BattlerCardEffect {
  generic::Ref<engine::PrefabFX> Effect;
  float Delay = 0;

  generic::Steps Launch(float distanceFactor) const;
  void Stop() const;
  static void Describe(platform::Fields<BattlerCardEffect>& f);
};

// An animator state and the effect players that a card plays together.
struct BattlerCardEffects {
  std::string AnimatorState;
  std::vector<std::string> RandomAnimatorState;
  std::vector<BattlerCardEffect> Effects;
  static void Describe(platform::Fields<BattlerCardEffects>& f);
};

// Effect templates played together after a delay.
class IBattlerActionEffectDescriptor {
 public:
  virtual ~IBattlerActionEffectDescriptor() = default;
  virtual const std::vector<EffectTemplate>& EffectsPrefabs() const = 0;
  virtual float Delay() const = 0;
};

struct BattlerActionEffectDescriptor : IBattlerActionEffectDescriptor {
  BattlerActionEffectDescriptor() = default;
  BattlerActionEffectDescriptor(float delay, std::vector<EffectTemplate> prefabs)
      : _effectsPrefabs(std::move(prefabs)), _delay(delay) {}
  const std::vector<EffectTemplate>& EffectsPrefabs() const override { return _effectsPrefabs; }
  float Delay() const override { return _delay; }
  static void Describe(platform::Fields<BattlerActionEffectDescriptor>& f);

  std::vector<EffectTemplate> _effectsPrefabs;
  float _delay = 0;
};
using BattlerActionSingleEffectDescriptor = BattlerActionEffectDescriptor;
using BattlerActionAttackEffectDescriptor = BattlerActionEffectDescriptor;

// One phase of a card action as edited: a least length and the descriptors it plays.
class IBattlerActionPhase {
 public:
  virtual ~IBattlerActionPhase() = default;
  virtual float MinDuration() const = 0;
  virtual const std::vector<BattlerActionEffectDescriptor>& EffectsDescriptors() const = 0;
};

struct BattlerBaseActionPhase : IBattlerActionPhase {
  float MinDuration() const override { return _minDuration; }
  const std::vector<BattlerActionEffectDescriptor>& EffectsDescriptors() const override {
    return _effectsDescriptors;
  }
  static void Describe(platform::Fields<BattlerBaseActionPhase>& f);

  float _minDuration = 0;
  std::vector<BattlerActionEffectDescriptor> _effectsDescriptors;
};

// The effects of one attack look: those on the acting side and those on the struck side.
struct BattlerAttackActionEffectGroup {
  std::vector<EffectTemplate> _sourceEffect;
  std::vector<EffectTemplate> _targetEffect;
  const std::vector<EffectTemplate>& SourceEffect() const { return _sourceEffect; }
  const std::vector<EffectTemplate>& TargetEffect() const { return _targetEffect; }
  static void Describe(platform::Fields<BattlerAttackActionEffectGroup>& f);
};

// Base of the pooled effects that card actions play: taken for a card, mounted, played, and given
// back to the pool once it says it may be released.
class BattlerActionEffect : public platform::Component, public engine::IPoolBehaviour {
 public:
  static constexpr float MaxDuration = 3.5F;

  generic::Enevt<> CanBeReleased;

  float _duration = 0;
  MountPoint _mountPoint = MountPoint::Static;
  generic::Ref<SideEffectOffset> _sideOffset;
  std::vector<LookRotations> _lookAtObjs;
  bool _continuousLookAt = false;
  generic::Ref<ui::SoundPackPlayer> _soundDescriptor;
  // The parts on this object that fit each play to its cards and screen, run in this order.
  std::vector<generic::Ref<SeparateEffectPartBase>> _parts;
  bool IsActivated = false;

  float Duration() const { return _duration; }
  MountPoint Mount() const { return _mountPoint; }
  SideEffectOffset* SideOffset() const { return _sideOffset.Get(); }

  generic::Steps Play(BattlerActionEffectPlayParams playParams);
  virtual void ResetEffect(generic::IRoutineExecutor& executor);
  // Reports an instance played while it is not taken from the pool; the play goes on.
  void Check() const;
  void Release();
  void ReleaseAfterDuration(BattlerCard& owner);
  void ReleaseAfterMaxDuration(BattlerCard& owner);
  std::shared_ptr<generic::IEnumerator> WaitForDuration() const;
  void StopReleaseRoutine(generic::IRoutineExecutor& executor);

  void OnInitialize() override {}
  void OnActivate(platform::Node* parent) override;
  void OnDeactivate() override;

  static void Describe(platform::Fields<BattlerActionEffect>& f);

 protected:
  virtual generic::Steps PlayImpl(BattlerActionEffectPlayParams playParams) = 0;

 private:
  void ScheduleRelease(BattlerCard& owner, float seconds);
  generic::Steps ReleaseAfter(float seconds);
  generic::Steps LookAtRoutine(BattlerActionEffectPlayParams playParams);

  std::shared_ptr<generic::IRoutine> _releaseRoutine;
  generic::IRoutineExecutor* _releaseExecutor = nullptr;
};

// Plays a card effect set on the acting card and waits its length.
class BattlerActionSingleEffect final : public BattlerActionEffect {
 public:
  bool _releaseAfterDuration = false;
  BattlerCardEffects _effects;
  static void Describe(platform::Fields<BattlerActionSingleEffect>& f);

 protected:
  generic::Steps PlayImpl(BattlerActionEffectPlayParams playParams) override;
};

// Plays a card effect set on the acting or the struck card, forward, backward or both.
class BattlerAttackActionSingleEffect final : public BattlerActionEffect {
 public:
  BattlerCardEffects _effects;
  bool _playOnTarget = false;
  bool _playForward = true;
  bool _playBackward = false;
  static void Describe(platform::Fields<BattlerAttackActionSingleEffect>& f);

 protected:
  generic::Steps PlayImpl(BattlerActionEffectPlayParams playParams) override;
};

}  // namespace orvik::features::battler

namespace orvik::platform {
// Written as the effect template's name, like any other template.
template <>
struct FieldTraits<features::battler::EffectTemplate> {
  static void Load(features::battler::EffectTemplate& value, const TemplateInput& in, LoadContext& context) {
    FieldTraits<TemplateRef>::Load(value.Ref, in, context);
    value.Node = nullptr;
  }
  static void Copy(features::battler::EffectTemplate& t, const features::battler::EffectTemplate& s,
                   const CloneContext&) {
    t = s;
  }
};
}  // namespace orvik::platform
