// The craft pot: up to six kinds of owned loot, the recipe they match, the chance of a craft with a
// catalyst, and what a finished craft spends.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "config/craft/craft_entries.h"
#include "model/loot/loot_helper.h"

namespace orvik::features::craft {

inline constexpr std::int32_t kCraftLimit = 100;
inline constexpr std::size_t kPotSlots = 6;

// A chosen catalyst and how many of it go into the craft; a count of 0 is no catalyst.
struct CatalystChoice {
  std::int32_t Id = 0;
  std::int32_t Count = 0;
  float Bonus = 0;

  bool Chosen() const { return Count > 0 && Id != 0; }
};

// What a pot matches among the known recipes.
struct PotMatch {
  std::optional<std::int32_t> RecipeId;
  // How many crafts the pot holds: the smallest whole multiple over the ingredients.
  std::int32_t Multiple = 0;
  // Some known recipe uses what is in the pot, without the pot matching it exactly.
  bool SomethingHappens = false;
};

// The chances shown beside a pot; -1 when no recipe matched.
struct PotChances {
  float Base = -1;
  float Catalyst = 0;
  float Total = -1;
};

class CraftPot {
 public:
  const std::vector<config::CraftLootItem>& Entries() const { return _entries; }
  bool Empty() const { return _entries.empty(); }
  bool Full() const { return _entries.size() >= kPotSlots; }
  std::int64_t AmountOf(std::int32_t lootId) const;
  bool Contains(std::int32_t lootId) const;

  // Adds to an entry, or appends one while there is a free slot; false when nothing was added.
  bool Add(std::int32_t lootId, std::int64_t count);
  // Takes an amount out; an entry left at 0 or less goes.
  void Remove(std::int32_t lootId, std::int64_t count);
  void RemoveIf(const std::function<bool(std::int32_t)>& drop);
  void Clear() { _entries.clear(); }
  // Fills the pot with `crafts` times every ingredient of a recipe, in recipe order.
  void FillFor(const config::RecipeData& recipe, std::int64_t crafts);

  // Shrinks every entry to what is owned and drops those of which nothing is left; true when
  // anything changed.
  bool TrimToOwned(const std::function<std::int64_t(std::int32_t)>& owned);

  // How many more of a loot one action may put in: what is owned beside the pot and the catalyst,
  // bounded by the per-action limit and by the free slots.
  std::int32_t Room(std::int32_t lootId, std::int64_t owned, const CatalystChoice& catalyst) const;

 private:
  std::vector<config::CraftLootItem> _entries;
};

// Matches a pot against known recipes in ascending id: the first whose every ingredient is in the pot
// a whole number of times, and which uses every kind in the pot, wins. Ingredients may be present in
// unequal multiples; the smallest multiple is the number of crafts.
PotMatch MatchPot(const CraftPot& pot, const std::vector<config::RecipeData>& recipes);

// The chance of a craft: the base chance plus the catalyst's share, capped by the recipe's maximum;
// the catalyst shows only what it adds below the cap.
PotChances ComputeChances(std::optional<std::pair<float, float>> recipeChances,
                          const CatalystChoice& catalyst);

// Lowers a chosen catalyst to what is owned beside the pot; a count below 1 clears it.
void CheckCatalyst(CatalystChoice& catalyst, const CraftPot& pot,
                   const std::function<std::int64_t(std::int32_t)>& owned);

// What a craft spends: the whole pot as it was sent, and the catalyst, summed by id.
model::LootAmounts SpendOf(const std::vector<config::CraftLootItem>& pot, const CatalystChoice& catalyst);

}  // namespace orvik::features::craft
