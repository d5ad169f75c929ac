// What the HUD, the arena's screens and its fight need of the clan arena's chests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model/records/server_records.h"

namespace orvik::model {

class IPendingChestsController {
 public:
  virtual ~IPendingChestsController() = default;
  // The chests placed for unlocking, by the time they were won, then by id.
  virtual std::vector<PendingChest> PlacedChests() const = 0;
  // The special chest that the arena's progress opens; null while there is none.
  virtual std::shared_ptr<const PendingChest> SpecialChest() const = 0;
  // The ordinary chest that the last chest list added; null when it added none.
  virtual std::shared_ptr<const PendingChest> LastIssuedChest() const = 0;
  // Bottles to open a chest with that many seconds left at once.
  virtual std::int32_t CalculateCrackPrice(double timer) const = 0;
};

}  // namespace orvik::model
