/*
 * Builds, reads and writes the result of a lasting effect on a card. The kind decides which fields
 * take part: IsDamageKind gates the hit points and HasStats the stats, in EffectFromDict and
 * WriteBody alike, so both directions stay in step. Fields that a kind does not use keep their
 * defaults on reading and are skipped on writing.
 */
#include "battle_engine/effect_results.h"

#include "battle_engine/errors.h"

namespace orvik::battle_engine {

AbstractEffectResult::AbstractEffectResult(Effect effect, std::optional<EffectList> effects)
    : AbstractAbilityResult(AbilityType::Effect), Effects(std::move(effects)), _effect(effect) {
  SetTrigger(AbilityTrigger::Effect);
}

AbstractEffectResult::AbstractEffectResult(Effect effect, int64_t hpBefore, int64_t hpAfter,
                                           std::optional<EffectList> effects)
    : AbstractEffectResult(effect, std::move(effects)) {
  HpBefore = hpBefore;
  HpAfter = hpAfter;
}

bool AbstractEffectResult::IsDamageKind(Effect effect) {
  switch (effect) {
    case Effect::Poison:
    case Effect::Bleed:
    case Effect::Burn:
    case Effect::Decay:
    case Effect::Heal:
      return true;
    default:
      return false;
  }
}

bool AbstractEffectResult::IsKnownKind(Effect effect) { return NameOf(effect).has_value(); }

std::shared_ptr<AbstractEffectResult> AbstractEffectResult::EffectFromDict(const Json& dict) {
  BeginDeserialization(dict, AbilityType::Effect);
  Effect kind = static_cast<Effect>(GetLong(dict, "eff", 0));
  auto effects = EffectsFromList(GetList(dict, "efcts"));
  // A missing "eff" becomes 0 and passes, because None is a declared member; 15 has no name and
  // throws. The effects list is parsed earlier, so its errors come first.
  if (!IsKnownKind(kind)) throw NotImplementedError(NameOrNumber(kind));
  auto result = std::make_shared<AbstractEffectResult>(kind, std::move(effects));
  if (IsDamageKind(kind)) {
    result->HpBefore = GetLong(dict, "hpb", 0);
    result->HpAfter = GetLong(dict, "hpa", 0);
  }
  if (HasStats(kind)) result->Stats = StatsFromDict(GetDictionary(dict, "stats"));
  return result;
}

void AbstractEffectResult::WriteBody(Json& out, const AbilityKind&) const {
  out.Set("eff", ToUnderlying(_effect));
  // An absent list writes no key, while a present but empty one still does.
  if (Effects) out.Set("efcts", WriteEffects(*Effects));
  if (IsDamageKind(_effect)) {
    out.Set("hpb", HpBefore);
    out.Set("hpa", HpAfter);
  }
  if (HasStats(_effect) && Stats) out.Set("stats", WriteStats(*Stats));
}

}  // namespace orvik::battle_engine
