// The player's PvP state as the rest of the game reads it.
#pragma once

#include <cstdint>

namespace orvik::model {

class IPVPProfile {
 public:
  virtual ~IPVPProfile() = default;
  // Mobs killed since the last PvP encounter was offered.
  virtual std::int64_t MobsKilledSinceLastPVP() const = 0;
  // A PvP opponent met on a level is waiting to be fought.
  virtual bool HasPending() const = 0;
  // The player's level of a PvP item; 0 when it was never bought.
  virtual std::int32_t ItemLevel(std::int32_t itemId) const = 0;
};

}  // namespace orvik::model
