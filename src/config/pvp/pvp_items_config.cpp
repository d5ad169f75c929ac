/*
 * Builds the PvP lookup maps from three tables and answers queries on them. Configure writes into
 * Building(), while the lookups and lists read Live(). Abilities have to be loaded before items,
 * because an item's ability ids are resolved against the ability map as its row is read.
 */
#include "config/pvp/pvp_items_config.h"

#include <stdexcept>
#include <string>

#include "config/definitions/table_kinds.h"

namespace orvik::config {
namespace {

[[noreturn]] void Repeated(int32_t id) {
  throw std::invalid_argument("An item with the same key has already been added. Key: " + std::to_string(id));
}

}  // namespace

generic::Steps PVPItemsConfig::Configure(bool, ConfigTables tables) {
  // The three tables are looked up before an entry is stored, so a missing one fails the load
  // before it adds anything.
  const ConfigTable& abilities = GetTableOrThrowEx(tables, tables::PVPItemsAbilitiesConfigTable);
  const ConfigTable& items = GetTableOrThrowEx(tables, tables::PVPItemsConfigTable);
  const ConfigTable& expendables = GetTableOrThrowEx(tables, tables::PVPItemsExpendablesConfigTable);
  pvp_items_detail::Data& data = Building();
  for (const CsvRow& row : abilities.Rows()) {
    auto entry = PVPItemAbilityEntry::ParseFromTable(row, abilities.Header(), abilities.ValidHeader());
    // The id is copied out first because the entry is moved into the map on the next line.
    const int32_t id = entry->ID;
    if (!data.abilities.emplace(id, std::move(entry)).second) Repeated(id);
  }
  for (const CsvRow& row : items.Rows()) {
    // A fresh map for each row keeps one item's abilities from carrying over to an item that has
    // no such cell.
    std::map<int32_t, int32_t> levels;
    auto entry = PVPItemEntry::ParseFromTable(row, items.Header(), items.ValidHeader(), levels);
    std::map<int32_t, std::shared_ptr<const PVPItemAbilityEntry>> resolved;
    for (const auto& [level, abilityId] : levels) {
      // With levels {1: 10, 5: 12} and no ability row 12, the item ends up with level 1 only.
      if (auto ability = FindEntry(data.abilities, abilityId)) resolved.emplace(level, std::move(ability));
    }
    entry->SetAbilities(std::move(resolved));
    const int32_t id = entry->ID;
    if (!data.items.emplace(id, std::move(entry)).second) Repeated(id);
  }
  for (const CsvRow& row : expendables.Rows()) {
    auto entry = PVPExpendableEntry::ParseFromTable(row, expendables.Header(), expendables.ValidHeader());
    // Plain assignment lets a later row replace an earlier one, separately in the two maps. If two
    // rows share an effect type but have loot ids 7 and 8, the type finds the second row, while
    // both stay reachable by loot id.
    data.expendableEntries[entry->EffectType] = entry;
    data.expendableLoot[entry->LootID] = std::move(entry);
  }
  co_return;
}

std::shared_ptr<const PVPItemEntry> PVPItemsConfig::operator[](int32_t itemID) const {
  return FindEntry(Live().items, itemID);
}

std::shared_ptr<const PVPExpendableEntry> PVPItemsConfig::operator[](PVPExpendableType type) const {
  return FindEntry(Live().expendableEntries, type);
}

std::shared_ptr<const PVPExpendableEntry> PVPItemsConfig::FindExpendable(int32_t lootID) const {
  return FindEntry(Live().expendableLoot, lootID);
}

// Lists the map by effect type, so an expendable whose type was taken over by a later row is
// absent here even if FindExpendable still returns it.
std::vector<std::shared_ptr<const PVPExpendableEntry>> PVPItemsConfig::Expendables() const {
  std::vector<std::shared_ptr<const PVPExpendableEntry>> all;
  for (const auto& [type, entry] : Live().expendableEntries) all.push_back(entry);
  return all;
}

std::vector<std::shared_ptr<const PVPItemEntry>> PVPItemsConfig::Items() const {
  std::vector<std::shared_ptr<const PVPItemEntry>> all;
  for (const auto& [id, entry] : Live().items) all.push_back(entry);
  return all;
}

}  // namespace orvik::config
