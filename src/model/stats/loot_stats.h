// The bonuses of lasting holdings and of registered multipliers: souls, hearts and green shards raise
// damage per second and PvP health, and artifacts and clan science add multipliers under their keys.
#pragma once

#include <cstdint>
#include <string>

#include "generic/numbers/quad.h"

namespace orvik::config {
enum class Element : std::int32_t;
enum class LootType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

class ILootStats {
 public:
  virtual ~ILootStats() = default;
  // Recalculates the modifiers once, at the next frame.
  virtual void NeedRecalculate() = 0;
  // A source stops its bonus by setting 0; keys are never removed.
  virtual void SetPVPHPMultiplier(const std::string& key, double value) = 0;
  virtual void SetDPSMultiplier(const std::string& key, config::Element element, double value) = 0;
  // The bonus of one kind of holding: a tenth of the amount held for souls, hearts, green shards and
  // inactive souls, 0 for any other kind.
  virtual generic::Quad LootBonus(config::LootType type) const = 0;
};

}  // namespace orvik::model
