/*
 * Keeps one amount per loot id and announces changes made through AddLoot; an unknown id reads as
 * 0 and gains an entry when first added to.
 */
#include "idle_builder/storage/loot_storage.h"

#include <stdexcept>
#include <string>

namespace orvik::idle_builder {

double RhLootStorage::GetLootCount(std::int64_t lootId) const {
  const double* amount = _loot.Find(lootId);
  return amount == nullptr ? 0.0 : *amount;
}

void RhLootStorage::AddLoot(std::int64_t lootId, double addition) {
  double* amount = _loot.Find(lootId);
  if (amount != nullptr) {
    *amount += addition;
  } else {
    _loot.Set(lootId, addition);
  }
  // Raised after the amount is stored, so listeners read the new value. Adding 3 raises both
  // events; adding -3 raises only the second.
  if (addition > 0) _lootAdded.Raise(lootId);
  _lootChanged.Raise(lootId);
}

void RhLootStorage::AddManyLoot(const std::vector<std::pair<std::int64_t, double>>& entries) {
  for (const auto& [loot, amount] : entries) AddLoot(loot, amount);
}

void RhLootStorage::SetLoot(const std::vector<std::pair<std::int64_t, double>>& entries) {
  for (const auto& [loot, amount] : entries) {
    if (!_loot.TryAdd(loot, amount))
      throw std::invalid_argument("loot " + std::to_string(loot) + " given twice");
  }
}

std::vector<std::pair<std::int64_t, double>> RhLootStorage::GetAllLoot() const {
  return {_loot.begin(), _loot.end()};
}

}  // namespace orvik::idle_builder
