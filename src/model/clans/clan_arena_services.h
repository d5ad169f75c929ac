// What the HUD's shortcuts need of the clan arena's chests.
#pragma once

#include <memory>
#include <vector>

#include "model/records/server_records.h"

namespace orvik::model {

class IPendingChestsController {
 public:
  virtual ~IPendingChestsController() = default;
  // The chests placed for unlocking.
  virtual std::vector<PendingChest> PlacedChests() const = 0;
  // The special chest that the arena's progress opens; null while there is none.
  virtual std::shared_ptr<const PendingChest> SpecialChest() const = 0;
};

}  // namespace orvik::model
