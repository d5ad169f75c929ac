// The one way loot enters the player's stores, as features call it.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "config/loot/loot_data.h"
#include "config/loot/pack_formats.h"
#include "model/loot/issued_loot.h"

namespace orvik::config {
class IBankItemInfo;
}

namespace orvik::model {

class ILootController {
 public:
  virtual ~ILootController() = default;
  // Issues every amount with that source; the collection names `packs` as where they came from.
  virtual IssuedLootCollection Issue(std::span<const config::LootData> loot, LootIssueSource source,
                                     std::optional<config::PackFormats> packs = std::nullopt) = 0;
  // A fixed pack list, each element's format repeated its value times; a random list issues nothing.
  virtual IssuedLootCollection Issue(const config::PackFormats& packs, LootIssueSource source) = 0;
  // A bought bank lot: issued from the bank, naming the lot and its entry's pack list.
  IssuedLootCollection Issue(std::span<const config::LootData> loot,
                             std::shared_ptr<const config::IBankItemInfo> bankLot);
};

}  // namespace orvik::model
