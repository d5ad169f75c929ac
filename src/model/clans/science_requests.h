// The clan's science progress as the member's game last fetched it, with the unlock rules over it, and
// the four science requests: fetch a tree, upgrade a science, draw new offers, skip the cooldown.
#pragma once

#include <cstdint>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"
#include "generic/routines/steps.h"

namespace orvik::model {

class IScienceRequests {
 public:
  virtual ~IScienceRequests() = default;
  // Brings the cache of one tree, or of every tree for 0, up to date: at once when fresh, in the
  // background when a little old, and waiting for the fetch when stale.
  virtual generic::Steps Request(std::int32_t treeId) = 0;
  virtual bool IsTreeUnlocked(std::int32_t treeId) const = 0;
  virtual bool IsScienceUnlocked(std::int32_t scienceId) const = 0;
  // 0 for what is not cached.
  virtual std::int64_t GetTreePoints(std::int32_t treeId) const = 0;
  virtual std::int64_t GetSciencePoints(std::int32_t scienceId) const = 0;
  // Spends the refresh's bottles and asks for a new seed; nothing is sent when they cannot be paid.
  virtual void RefreshSeed() = 0;
  // `points` are the clan points the upgrade brings as the caller counted them; the currency is spent
  // once the server has accepted the upgrade.
  virtual void UpgradeScience(std::int32_t scienceId, config::LootType type, generic::Quad price,
                              std::uint8_t tier, std::int64_t points) = 0;
  // Spends the bottles and asks the server to end the member's cooldown.
  virtual void ResetCooldown(std::int32_t price) = 0;
};

}  // namespace orvik::model
