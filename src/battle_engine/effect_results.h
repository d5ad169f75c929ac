#pragma once
// Results of lasting effects acting on a card (ability type Effect): the effect's kind, the
// effects the card carries, and hit points before and after for the kinds that change them.

#include <cstdint>
#include <optional>

#include "battle_engine/ability_result.h"

namespace orvik::battle_engine {

class AbstractEffectResult final : public AbstractAbilityResult {
 public:
  // Trigger Effect, source Unknown, ability id 0.
  explicit AbstractEffectResult(Effect effect, std::optional<EffectList> effects = std::nullopt);
  AbstractEffectResult(Effect effect, int64_t hpBefore, int64_t hpAfter, std::optional<EffectList> effects);

  Effect GetEffect() const { return _effect; }
  std::optional<EffectList> Effects;
  int64_t HpBefore = 0;  // the damage kinds: poison, bleed, burn, decay, heal
  int64_t HpAfter = 0;
  std::optional<StatMap> Stats;  // decay

  // Whether a kind carries hit points, and whether it carries stats.
  static bool IsDamageKind(Effect effect);
  static bool HasStats(Effect effect) { return effect == Effect::Decay; }
  static bool IsKnownKind(Effect effect);

  static std::shared_ptr<AbstractEffectResult> EffectFromDict(const Json& dict);
  void WriteBody(Json& out, const AbilityKind& kind) const override;

 protected:
  void AffectedCardsData(std::vector<int32_t>&) const override {}

 private:
  Effect _effect;
};

}  // namespace orvik::battle_engine
