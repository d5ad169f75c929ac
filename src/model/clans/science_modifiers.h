#pragma once

#include <cstdint>
#include <memory>

#include "generic/json/json.h"

namespace orvik::model {

// The combined effect of a clan's completed sciences, as the server sends it; replaced whole.
struct ScienceModifiers {
  double BossHpModifier = 1;
  double BossTimeModifier = 0;
  std::int64_t CritDamageModifier = 0;
  std::int64_t CritDamageChanceModifier = 0;
  std::int64_t SciencePointsModifier = 0;
  std::int64_t UnitsModifier = 0;
  double SoulsModifier = 0;
  double SoulsChanceModifier = 0;
  double DpsModifier = 0;
  double GoldModifier = 1;
  double HeroReviveTimeModifier = 0;
  bool ArenaUnlocked = false;
  bool RoyalHuntUnlocked = false;
  double PvpHealthModifier = 1;
  double PvpDamageModifier = 1;
  double PvpHeroSurviveChance = 0;
  std::int32_t MaxTreeId = 0;

  // The record in force whenever no clan data applies.
  static const std::shared_ptr<const ScienceModifiers>& Default();
  // The shared default for a value that is not an object or is empty; a missing key keeps its default.
  static std::shared_ptr<const ScienceModifiers> Parse(const generic::Json* dict);

  friend bool operator==(const ScienceModifiers&, const ScienceModifiers&) = default;
};

// The clan's bonuses as the science screens show them.
struct ClanBonusInfo {
  double DPSBonus = 0;
  double GoldBonus = 0;
  double SoulsBonus = 0;
};

}  // namespace orvik::model
