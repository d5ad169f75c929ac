/*
 * Builds the list of loot a player holds, ready for display. GetLootUIData walks the base loot of
 * the config, keeps the kinds in the given filters with a positive stock, and has each described.
 * Sort then groups the items by the rank from GetOrder and orders each group with the loot
 * comparer. The filter lists derive from one another, so the order of the full list also sets the
 * order on screen.
 */
#include "core/loot/loot_list_former.h"

#include <algorithm>
#include <initializer_list>
#include <map>

#include "config/loot/loot_config.h"
#include "model/loot/loot_comparers.h"
#include "model/loot/loot_helper.h"

namespace orvik::core {

using config::LootType;
using model::LootUIItemData;

namespace {

// `kinds` in their order, less those named.
std::vector<LootType> Without(const std::vector<LootType>& kinds, std::initializer_list<LootType> leftOut) {
  // Works on a copy, so the list it derives from stays whole for its other users.
  std::vector<LootType> kept;
  for (LootType kind : kinds)
    if (std::ranges::find(leftOut, kind) == leftOut.end()) kept.push_back(kind);
  return kept;
}

}  // namespace

const std::vector<LootType>& LootListUIFormer::FullLootFilters() const {
  // The position matters as well as the membership: moving a kind here moves it in the derived
  // lists and in the sorted result.
  static const std::vector<LootType> filters{LootType::Trash,
                                             LootType::Tomato,
                                             LootType::Chest,
                                             LootType::SiegeBossSummon,
                                             LootType::RoyalHuntBossSummon,
                                             LootType::LabyrinthBossSummon,
                                             LootType::Rune,
                                             LootType::Hero,
                                             LootType::HeroShard,
                                             LootType::Expendable,
                                             LootType::Unit,
                                             LootType::VoidShard,
                                             LootType::Heart,
                                             LootType::InactiveSoul,
                                             LootType::Soul,
                                             LootType::GreenShard,
                                             LootType::GildPoint,
                                             LootType::Bottle,
                                             LootType::SiegeGun,
                                             LootType::Tower,
                                             LootType::InappTicket,
                                             LootType::Doubloon};
  return filters;
}

// The inventory lists all but the heroes and what raises them, in the same order.
const std::vector<LootType>& LootListUIFormer::DefaultLootFilters() const {
  // Built on first use from the full list, so a kind added there shows up here unless it is also
  // named below.
  static const std::vector<LootType> filters =
      Without(FullLootFilters(), {LootType::Hero, LootType::Heart, LootType::InactiveSoul, LootType::Soul,
                                  LootType::GreenShard, LootType::GildPoint});
  return filters;
}

// The craft screen lists the inventory's kinds but the siege's guns and towers and the purchase tickets.
const std::vector<LootType>& LootListUIFormer::DefaultCraftFilters() const {
  static const std::vector<LootType> filters =
      Without(DefaultLootFilters(), {LootType::SiegeGun, LootType::Tower, LootType::InappTicket});
  return filters;
}

// The rank is the position in the inventory list, counted from 0. ID 55 is ranked as Expendable,
// which gives 8, and ID 57 as Bottle, which gives 11. A kind outside that list, such as Hero, gets
// -1.
std::int32_t LootListUIFormer::GetOrder(std::int32_t id, LootType type) const {
  // Horns and dust sit with the expendables; the elixirs, the boss item and the castle and mine items
  // with the bottles.
  switch (id) {
    case 55:
    case 56:
    case 58:
    case 59:
      type = LootType::Expendable;
      break;
    case 57:
    case 65:
    case 66:
    case 67:
    case 76:
    case 77:
    case 78:
      type = LootType::Bottle;
      break;
    default:
      break;
  }
  const auto& order = DefaultLootFilters();
  auto found = std::ranges::find(order, type);
  return found == order.end() ? -1 : static_cast<std::int32_t>(found - order.begin());
}

// The map keeps the ranks ascending, so kinds ranked -1 come first, in one common group.
void LootListUIFormer::Sort(std::vector<std::shared_ptr<const LootUIItemData>>& list) const {
  std::map<std::int32_t, std::vector<std::shared_ptr<const LootUIItemData>>> groups;
  for (auto& item : list) groups[GetOrder(item->Id, item->Type)].push_back(std::move(item));
  const model::LootComparer<config::LootData> order(LootConfig.Get(), false);
  // The pointers were moved into the groups and only empty ones remain here, so they are cleared
  // before the refill.
  list.clear();
  for (auto& [rank, group] : groups) {
    // A stable sort keeps items that compare equal in the order they came in.
    std::stable_sort(group.begin(), group.end(),
                     [&](const auto& x, const auto& y) { return order(x->ToLootData(), y->ToLootData()); });
    for (auto& item : group) list.push_back(std::move(item));
  }
}

// The filters choose items but do not order them; the order comes from Sort alone.
std::vector<std::shared_ptr<const LootUIItemData>> LootListUIFormer::GetLootUIData(
    const std::vector<LootType>& filters) const {
  std::vector<std::shared_ptr<const LootUIItemData>> list;
  for (const auto& entry : LootConfig->GetBaseLoot()) {
    // The entry's own kind is tested here; the kinds that GetOrder swaps in affect only the
    // position.
    if (std::ranges::find(filters, entry->Type()) == filters.end()) continue;
    const generic::Quad held = model::loot_helper::Count(*LootHelper, entry->ID());
    if (held <= generic::Quad::Zero) continue;
    // An item that gets no description is left out, so Sort can read every pointer without a
    // check.
    if (auto record = LootDescriber->GetLootUIItemData(entry->ID(), held, true))
      list.push_back(std::move(record));
  }
  Sort(list);
  return list;
}

}  // namespace orvik::core
