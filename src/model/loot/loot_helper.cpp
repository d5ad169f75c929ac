/*
 * Phrases the short forms of counting and spending through the helper's own Count and Spend, with
 * counts taken from the default store. Forms given only an id pass LootType::None as the kind, and
 * the form given only a kind passes -1 as the id. Bundles are summed by id, then each sum goes
 * through the single-id forms.
 */
#include "model/loot/loot_helper.h"

#include "generic/collections/ordered_map.h"

namespace orvik::model::loot_helper {
namespace {

generic::OrderedMap<std::int32_t, generic::Quad> SumById(const LootAmounts& loot) {
  generic::OrderedMap<std::int32_t, generic::Quad> sums;
  for (const auto& [id, amount] : loot) {
    generic::Quad* sum = sums.Find(id);
    if (!sum) sum = &sums.Set(id, generic::Quad::Zero);
    *sum = *sum + generic::Quad(amount);
  }
  return sums;
}

}  // namespace

bool Enough(const ILootHelper& helper, config::LootType lootType, generic::Quad price, std::int32_t lootId) {
  // Without this a negative price would pass for an item held at zero.
  if (price < generic::Quad::Zero) return false;
  return helper.Count(lootType, lootId, LootStorageType::Default) >= price;
}

bool Enough(const ILootHelper& helper, std::int32_t lootId, generic::Quad price) {
  return Enough(helper, config::LootType::None, price, lootId);
}

bool Enough(const ILootHelper& helper, const LootAmounts& loot) {
  // With 6 held, a price of 5 and 4 of one id is refused as 9, though each part alone would pass.
  for (const auto& [id, sum] : SumById(loot)) {
    if (!Enough(helper, id, sum)) return false;
  }
  return true;
}

bool Has(const ILootHelper& helper, std::int32_t lootId) {
  return Enough(helper, lootId, generic::Quad::One);
}

generic::Quad Count(const ILootHelper& helper, config::LootType lootType) {
  return helper.Count(lootType, -1, LootStorageType::Default);
}

generic::Quad Count(const ILootHelper& helper, std::int32_t lootId) {
  return helper.Count(config::LootType::None, lootId, LootStorageType::Default);
}

bool Spend(ILootHelper& helper, std::int32_t lootId, generic::Quad count) {
  return helper.Spend(config::LootType::None, count, lootId);
}

bool Spend(ILootHelper& helper, const LootAmounts& loot) {
  if (loot.empty()) return true;
  const auto sums = SumById(loot);
  for (const auto& [id, sum] : sums) {
    if (!Enough(helper, id, sum)) return false;
  }
  bool spent = true;
  // Spend stands left of && so that one refusal does not skip the remaining ids; the result is
  // still false.
  for (const auto& [id, sum] : sums) spent = Spend(helper, id, sum) && spent;
  return spent;
}

}  // namespace orvik::model::loot_helper
