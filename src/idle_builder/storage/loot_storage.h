// The region's loot: amounts by loot id, in the order the ids first appeared.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "generic/collections/ordered_map.h"
#include "idle_builder/core/rh_event.h"

namespace orvik::idle_builder {

class RhLootStorage {
 public:
  double GetLootCount(std::int64_t lootId) const;
  // Adds an amount, which may be negative; nothing floors it at zero.
  void AddLoot(std::int64_t lootId, double addition);
  void AddManyLoot(const std::vector<std::pair<std::int64_t, double>>& entries);
  // Fills an empty storage without events; throws std::invalid_argument at a repeated id.
  void SetLoot(const std::vector<std::pair<std::int64_t, double>>& entries);
  std::vector<std::pair<std::int64_t, double>> GetAllLoot() const;

  RhEvent<std::int64_t>& LootAdded() { return _lootAdded; }
  RhEvent<std::int64_t>& LootChanged() { return _lootChanged; }

 private:
  RhEvent<std::int64_t> _lootAdded;
  RhEvent<std::int64_t> _lootChanged;
  generic::OrderedMap<std::int64_t, double> _loot;
};

}  // namespace orvik::idle_builder
