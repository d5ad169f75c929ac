#pragma once
// Effects that an action plays over several targets on its own, beside its phases, and the delays
// between its attacks that the effects and the action's hits share.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "features/battler/effects/action_effect.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/scene/component.h"

namespace orvik::features::battler {

class BattlerCard;

// The time of every attack of one play, from its start.
class SeparateDelays {
 public:
  SeparateDelays(std::vector<float> delays, bool dontSumDelays)
      : _curDelays(std::move(delays)), _dontSumDelays(dontSumDelays) {}
  const std::vector<float>& Delays() const { return _curDelays; }
  float GetAbsoluteDelay(std::size_t index) const;
  float GetRelativeDelay(std::size_t index) const;
  float GetMaxDelay() const;

 private:
  std::vector<float> _curDelays;
  bool _dontSumDelays = false;
};

// Turns the attacked cards of one play into the delays of its attacks.
class SeparateBetweenTargetsDelay final : public platform::Component {
 public:
  std::vector<float> _differentTargetsDelay;
  std::vector<float> _oneTargetDelay;
  bool _dontSumDelays = false;

  SeparateDelays GetDelayObj(const std::vector<std::int32_t>& ids) const;
  static void Describe(platform::Fields<SeparateBetweenTargetsDelay>& f);

 private:
  float GetDelayVal(bool oneTarget) const;
};

// A delay drawn from a list: none, the only value, a value between the first two, or one of many.
struct DelaySettings {
  std::vector<float> _delays;
  float GetDelay() const;
  static void Describe(platform::Fields<DelaySettings>& f);
};

ORVIK_ENUM(SeparateEffectTarget, std::int32_t, SourceCard = 0, TargetCard = 1)

struct SeparateEffectDescriptorSettings {
  generic::Ref<BattlerCard> Source;
  std::vector<generic::Ref<BattlerCard>> Targets;
  // For attack k only the groups below entry k play on its target.
  std::optional<std::vector<std::int32_t>> SkipTargetEffectsSinceEffectIndex;
};

class SeparateBattlerEffectDescriptor final : public platform::Component {
 public:
  struct EffectDescriptor {
    std::vector<EffectTemplate> Effects;
    bool UseRandomEffect = false;
    bool UseSameEffectOnSameTarget = false;
    bool AddDistanceDelay = false;
    float Delay = 0;
    SeparateEffectTarget PlayOn = SeparateEffectTarget::SourceCard;
    bool PerTarget = true;
    bool PlayOnceOnOneTarget = false;
    bool PlayBackward = false;
    static void Describe(platform::Fields<EffectDescriptor>& f);
  };

  std::vector<float> _modelChangeDelays;
  float _afterEffectDelay = 0;
  std::vector<EffectDescriptor> Effects;
  bool _addTargetsAvgPosition = false;
  generic::Ref<SeparateBetweenTargetsDelay> _delays;
  float _distanceDelayFactor = 1;

  std::vector<EffectTemplate> EffectsToPreload() const;
  float AfterEffectDelay() const { return _afterEffectDelay; }
  float GetModelChangeDelay(std::size_t index) const;
  std::optional<SeparateDelays> GetDelaysObj(const std::vector<std::int32_t>& ids) const;
  static float GetAbsoluteEffectDelay(std::size_t index, const std::optional<SeparateDelays>& delays);
  static float GetRelativeEffectDelay(std::size_t index, const std::optional<SeparateDelays>& delays);
  float GetDistanceDelay(glm::vec3 a, glm::vec3 b) const;
  // The first model change delay and the after-effect delay.
  float GetDuration() const;

  generic::Steps Play(SeparateEffectDescriptorSettings settings, std::optional<SeparateDelays> delays);
  static void Describe(platform::Fields<SeparateBattlerEffectDescriptor>& f);

  // A random template without repeats until every one has been used; the next round never starts
  // with the one that ended the last.
  static const EffectTemplate& GetNextEffect(const std::vector<EffectTemplate>& templates,
                                             std::vector<int>& used);

 private:
  static BattlerActionEffectPlayParams GetPlayParams(BattlerCard* source, BattlerCard* target,
                                                     SeparateEffectTarget playOn, glm::vec3 average,
                                                     bool playBackward);
  static generic::Steps PlayWithDelay(float delay, std::vector<EffectTemplate> templates,
                                      BattlerActionEffectPlayParams params);
};

struct SeparateEffectExtensions {
  // The first model change delay and the after-effect delay; 0 without a descriptor.
  static float GetDuration(const SeparateBattlerEffectDescriptor* descriptor) {
    return descriptor != nullptr ? descriptor->GetDuration() : 0.0F;
  }
};

}  // namespace orvik::features::battler
