/*
 * Draws a currency offer for each of three tiers and prices an offer by its currency. Calculate
 * takes one roll for whether a tier is offered and a second that Data::Random maps to a currency.
 * The roll positions depend only on the science id and tier, so changing them changes every offer.
 */
#include "model/formulas/science_upgrades.h"

#include <algorithm>
#include <cmath>

#include "config/science/science_entries.h"
#include "generic/random/random_sequence.h"

namespace orvik::model {

using config::LootType;

std::optional<LootType> ScienceUpgrades::Data::Random(std::int32_t s) const {
  // The shares are laid end to end: 40, 15 and 30 make 0 to 39 gold, 40 to 54 soul and 55 to 84
  // bottle.
  if ((soul == 0 && bottle == 0 && ads == 0) || s < gold) return LootType::Gold;
  if (s < gold + soul) return LootType::Soul;
  if (s < gold + soul + bottle) return LootType::Bottle;
  if (s < gold + soul + bottle + ads) return LootType::Advertisement;
  return std::nullopt;
}

ScienceUpgrades::Offers ScienceUpgrades::Calculate(std::int32_t seed, std::int32_t scienceId,
                                                   bool adsSupported) {
  const std::array<Data, 3>& table = adsSupported ? AdsData : MainData;
  const generic::RandomSequence sequence(seed / 2);
  Offers offers;
  // Science 5 starts at 365 and reads positions 364 and 365, then 723 and 724, then 1082 and 1083.
  std::int32_t k = static_cast<std::int32_t>(static_cast<std::uint32_t>(scienceId) + 360u);
  for (std::size_t tier = 0; tier < table.size(); ++tier) {
    const Data& data = table[tier];
    const std::int32_t roll = sequence.Take(k - 1, 0, 100);
    if (roll <= data.chance) offers[tier] = data.Random(sequence.Take(k, 0, data.Summ()));
    k = static_cast<std::int32_t>(static_cast<std::uint32_t>(k) + 359u);
  }
  return offers;
}

generic::Quad ScienceUpgrades::GetPrice(const config::ScienceEntry& entry, LootType type,
                                        std::int64_t soulsmod) {
  switch (type) {
    case LootType::Gold:
      return entry.BaseCost;
    case LootType::Soul:
      // The minimum is applied before rounding down, so 0.8 costs 1 soul and 4.5 costs 4.
      return generic::Quad(std::floor(std::max(1.0, entry.SoulsCost * static_cast<double>(soulsmod))));
    case LootType::Bottle:
      return generic::Quad(entry.BottlesCost);
    default:
      return generic::Quad(0);
  }
}

}  // namespace orvik::model
