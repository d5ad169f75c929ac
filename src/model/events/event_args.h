#pragma once

#include <cstdint>
#include <string>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"

namespace orvik::config {
enum class LevelObjectiveType : std::uint8_t;
}  // namespace orvik::config

// The small value records that events carry.
namespace orvik::model {

// A signed change of one loot count.
struct LootChangeData {
  std::int32_t LootId = 0;
  std::int64_t Delta = 0;
};

// Why the running game stops, and whether a session start follows.
struct StopArgs {
  std::string reason;
  bool startSession = false;
};

// One batched hero level purchase.
struct HeroLevelUpgradeData {
  std::int32_t HeroId = 0;
  std::int32_t Level = 0;
  generic::Quad TotalCost;
  std::int32_t Delta = 0;
};

// One stat of the player changed.
struct StatChangedEventArgs {
  config::StatType StatType = config::StatType::Unknown;
  generic::Quad Value;
  config::Element Element = config::Element::Unknown;
};

// An obstacle's bars at one moment.
struct ObstacleHealthArmorChangedEventArgs {
  generic::Quad CurrentHealth;
  generic::Quad MaxHealth;
  std::int32_t CurrentArmor = 0;
  std::int32_t MaxArmor = 0;
};

// Progress of the current level's objective.
struct ClickerObjectiveUpdatedEventArgs {
  config::LevelObjectiveType ObjectiveType{};
  float Progress = 0;
  float Target = 0;
};

ORVIK_ENUM(PVPAbilityProcType, std::int32_t, Undefined = 0, Regen = 1, Armor = 2, Dodge = 3, HeroKill = 4)

// An opponent ability fired in a versus fight.
struct PVPAbilityProcArgs {
  PVPAbilityProcType ProcType = PVPAbilityProcType::Undefined;
  double Value = 0;
  bool PlayFx() const {
    return ProcType != PVPAbilityProcType::Armor && ProcType != PVPAbilityProcType::HeroKill;
  }
};

// A versus ability that ended, early or not.
struct VersusAbilityFinishedArgs : PVPAbilityProcArgs {
  bool Interrupted = false;
};

}  // namespace orvik::model
