// The one way to count and spend the player's loot: resolves a loot kind and id to the store that
// holds it, and announces what was spent.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "generic/numbers/quad.h"
#include "model/loot/loot_aggregator.h"

namespace orvik::model {

class ILootHelper {
 public:
  virtual ~ILootHelper() = default;
  virtual bool Spend(config::LootType type, generic::Quad count, std::int32_t lootId) = 0;
  virtual generic::Quad Count(config::LootType lootType, std::int32_t lootId,
                              LootStorageType storage) const = 0;
  // Spends whole multiples of `integer`; the amount held before, or 0 when refused.
  virtual std::int64_t SpendInteger(config::LootType lootType, std::int64_t integer, std::int32_t lootId) = 0;
  virtual bool MoveUnits(std::int32_t lootId, bool add, generic::Quad count) = 0;
  virtual bool MoveRunes(std::int32_t lootId, bool add, generic::Quad count) = 0;
  virtual void SetupGoldAfterAscend(generic::Quad value) = 0;
  virtual void TransferSouls() = 0;
};

// A price or a bundle of loot: pairs of loot id and amount.
using LootAmounts = std::vector<std::pair<std::int32_t, std::int64_t>>;

namespace loot_helper {

bool Enough(const ILootHelper& helper, config::LootType lootType, generic::Quad price, std::int32_t lootId);
bool Enough(const ILootHelper& helper, std::int32_t lootId, generic::Quad price);
// Every id's amounts are summed before they are checked, so a price naming an id twice asks for both.
bool Enough(const ILootHelper& helper, const LootAmounts& loot);
bool Has(const ILootHelper& helper, std::int32_t lootId);
generic::Quad Count(const ILootHelper& helper, config::LootType lootType);
generic::Quad Count(const ILootHelper& helper, std::int32_t lootId);
bool Spend(ILootHelper& helper, std::int32_t lootId, generic::Quad count);
// Checks the whole price first and spends only when all of it is there.
bool Spend(ILootHelper& helper, const LootAmounts& loot);

}  // namespace loot_helper
}  // namespace orvik::model
