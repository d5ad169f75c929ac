/*
 * Works out a hero's level cap and buyable flag from the record's public fields, so both answers
 * are only as fresh as those fields.
 */
#include "model/heroes/hero_info.h"

#include <algorithm>

namespace orvik::model {

std::string HeroAbilityInfo::ToString() const {
  return "ID: " + std::to_string(ID) + " IsUnlocked: " + (IsUnlocked ? "True" : "False");
}

std::int32_t HeroInfo::LevelCap() const {
  constexpr std::int32_t cap = 15000;
  if (IsClickDamageHero() || !Rarity) return cap;
  return std::min(Rarity->MaxHeroLevel, cap);
}

void HeroInfo::UpdateBuyableState(generic::Quad currentGold) {
  // Not recomputed when the gold or the cost changes later; call again then.
  CanBuy = !IsNPC() && CostForUpgrade.second <= currentGold;
}

}  // namespace orvik::model
