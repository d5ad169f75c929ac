/*
 * Keeps the pot's entries and answers what they match, what chance a craft has and what it spends.
 * Add merges by loot id, so the pot has one entry per id, and AmountOf, Contains and Remove rely
 * on that by stopping at the first hit. The catalyst lives outside the pot but draws on the same
 * owned loot, so Room and CheckCatalyst subtract one from the other.
 */
#include "features/craft/craft_pot.h"

#include <algorithm>
#include <limits>

namespace orvik::features::craft {

namespace {

std::int64_t Whole(const generic::Quad& value) { return static_cast<std::int64_t>(value); }

std::int32_t ClampToInt(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::int64_t CraftPot::AmountOf(std::int32_t lootId) const {
  for (const auto& entry : _entries)
    if (entry.ConfigId == lootId) return Whole(entry.Count);
  return 0;
}

bool CraftPot::Contains(std::int32_t lootId) const {
  return std::ranges::any_of(_entries, [lootId](const auto& entry) { return entry.ConfigId == lootId; });
}

bool CraftPot::Add(std::int32_t lootId, std::int64_t count) {
  if (count < 1) return false;
  for (auto& entry : _entries) {
    if (entry.ConfigId != lootId) continue;
    entry.Count = generic::Quad(Whole(entry.Count) + count);
    return true;
  }
  // Checked after the search, so a full pot still accepts more of a kind it already holds.
  if (Full()) return false;
  _entries.push_back({lootId, generic::Quad(count)});
  return true;
}

void CraftPot::Remove(std::int32_t lootId, std::int64_t count) {
  for (auto it = _entries.begin(); it != _entries.end(); ++it) {
    if (it->ConfigId != lootId) continue;
    std::int64_t left = Whole(it->Count) - count;
    if (left <= 0)
      _entries.erase(it);
    else
      it->Count = generic::Quad(left);
    return;
  }
}

void CraftPot::RemoveIf(const std::function<bool(std::int32_t)>& drop) {
  std::erase_if(_entries, [&drop](const auto& entry) { return drop(entry.ConfigId); });
}

void CraftPot::FillFor(const config::RecipeData& recipe, std::int64_t crafts) {
  _entries.clear();
  for (const auto& ingredient : recipe.Ingredients) {
    if (!ingredient) continue;
    // Going through Add merges a repeated ingredient and skips an amount below 1.
    Add(ingredient->ConfigId, crafts * Whole(ingredient->Count));
  }
}

bool CraftPot::TrimToOwned(const std::function<std::int64_t(std::int32_t)>& owned) {
  bool changed = false;
  // The index moves on only when the entry stays; after an erase the next entry has slid into the
  // same position.
  for (std::size_t i = 0; i < _entries.size();) {
    std::int64_t have = std::max<std::int64_t>(owned(_entries[i].ConfigId), 0);
    if (Whole(_entries[i].Count) > have) {
      changed = true;
      if (have == 0) {
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      _entries[i].Count = generic::Quad(have);
    }
    ++i;
  }
  return changed;
}

std::int32_t CraftPot::Room(std::int32_t lootId, std::int64_t owned, const CatalystChoice& catalyst) const {
  std::int64_t inPot = AmountOf(lootId);
  std::int64_t free = owned - inPot;
  // With 50 owned, 10 in the pot and 5 taken as catalyst, 35 are free; the pot may take 90 more of
  // that kind, so the answer is 35.
  if (catalyst.Chosen() && catalyst.Id == lootId) free -= catalyst.Count;
  std::int64_t room = kCraftLimit;
  if (Contains(lootId))
    room = kCraftLimit - std::min<std::int64_t>(inPot, kCraftLimit);
  else if (Full())
    free = 0;
  return ClampToInt(std::max<std::int64_t>(std::min(free, room), 0));
}

PotMatch MatchPot(const CraftPot& pot, const std::vector<config::RecipeData>& recipes) {
  PotMatch match;
  for (const auto& recipe : recipes) {
    if (!recipe.Known() || recipe.Ingredients.empty()) continue;
    std::int64_t multiple = std::numeric_limits<std::int32_t>::max();
    bool candidate = true;
    for (const auto& ingredient : recipe.Ingredients) {
      std::int64_t need = ingredient ? Whole(ingredient->Count) : 0;
      std::int64_t have = ingredient ? pot.AmountOf(ingredient->ConfigId) : 0;
      if (!ingredient || need <= 0 || !pot.Contains(ingredient->ConfigId) || have / need < 1) {
        candidate = false;
        break;
      }
      // For a recipe of 2 A and 3 B, a pot of 4 A and 9 B gives multiples 2 and 3, hence 2 crafts.
      // With 5 A the remainder makes the multiple 0, and the recipe counts as a partial match.
      multiple = have % need != 0 ? 0 : std::min(multiple, have / need);
      if (multiple == 0) break;
    }
    if (!candidate) continue;
    if (multiple > 0 && recipe.Ingredients.size() == pot.Entries().size()) {
      match.RecipeId = recipe.Id;
      match.Multiple = ClampToInt(multiple);
      // An earlier partial match may already have set SomethingHappens, so read RecipeId first.
      return match;
    }
    match.SomethingHappens = true;
  }
  return match;
}

PotChances ComputeChances(std::optional<std::pair<float, float>> recipeChances,
                          const CatalystChoice& catalyst) {
  PotChances chances;
  if (catalyst.Chosen()) chances.Catalyst = static_cast<float>(catalyst.Count) * catalyst.Bonus;
  if (recipeChances) {
    chances.Base = recipeChances->first;
    float cap = std::max(recipeChances->second, 0.0F);
    chances.Total = std::min(chances.Base + chances.Catalyst, cap);
  }
  // Base 0.3, cap 0.8 and a catalyst worth 1.0 give a total of 0.8 and a shown share of 0.5.
  // Without recipe chances both totals are -1, so the share becomes 0.
  chances.Catalyst = std::min(chances.Catalyst, std::max(chances.Total - chances.Base, 0.0F));
  return chances;
}

void CheckCatalyst(CatalystChoice& catalyst, const CraftPot& pot,
                   const std::function<std::int64_t(std::int32_t)>& owned) {
  if (!catalyst.Chosen()) {
    if (catalyst.Count != 0 || catalyst.Id != 0) catalyst = {};
    return;
  }
  // Can be negative when the pot holds more than is owned; the count then falls below 1 and the
  // choice is cleared. Trim the pot first.
  std::int64_t available = owned(catalyst.Id) - pot.AmountOf(catalyst.Id);
  if (catalyst.Count > available) catalyst.Count = ClampToInt(available);
  if (catalyst.Count < 1) catalyst = {};
}

model::LootAmounts SpendOf(const std::vector<config::CraftLootItem>& pot, const CatalystChoice& catalyst) {
  model::LootAmounts spend;
  // Sums by id because the catalyst may be a kind that is also in the pot.
  auto add = [&spend](std::int32_t id, std::int64_t amount) {
    for (auto& [known, total] : spend) {
      if (known != id) continue;
      total += amount;
      return;
    }
    spend.emplace_back(id, amount);
  };
  for (const auto& entry : pot) add(entry.ConfigId, Whole(entry.Count));
  if (catalyst.Chosen()) add(catalyst.Id, catalyst.Count);
  return spend;
}

}  // namespace orvik::features::craft
