/*
 * Three configs read their table's rows into staged data through Building() and answer look-ups
 * from Live(). Each Configure empties the staged map, parses row by row and stores shared,
 * immutable entries under their key. The configs differ in how they treat a repeated key and in
 * whether disabled rows are kept. The getters share two helpers, one for a single key and one for
 * the whole map.
 */
#include "config/abilities/ability_configs.h"

#include <stdexcept>

#include "config/definitions/table_kinds.h"
#include "config/tables/unique_keys.h"

namespace orvik::config {
namespace {

// Turns a missing key into a null pointer. A found entry is returned as a shared pointer of its
// own, so the caller keeps it alive independently of the map.
template <class Key, class Entry>
std::shared_ptr<const Entry> Find(const generic::OrderedMap<Key, std::shared_ptr<const Entry>>& map,
                                  Key key) {
  const std::shared_ptr<const Entry>* found = map.Find(key);
  return found == nullptr ? nullptr : *found;
}

template <class Key, class Entry>
std::vector<std::shared_ptr<const Entry>> Values(
    const generic::OrderedMap<Key, std::shared_ptr<const Entry>>& map) {
  std::vector<std::shared_ptr<const Entry>> values;
  values.reserve(map.size());
  for (const auto& [key, entry] : map) values.push_back(entry);
  return values;
}

}  // namespace

generic::Steps ActiveAbilitiesConfig::Configure(bool, ConfigTables tables) {
  auto& entries = Building().entries;
  // Without this, a row could collide in AddUnique with an entry already in the staged map.
  entries.Clear();
  const ConfigTable& table = GetTableOrThrowEx(tables, tables::AbilitiesConfigTable);
  for (const CsvRow& row : table.Rows()) {
    auto entry = std::make_shared<const AbilityEntry>(
        AbilityEntry::ParseFromTable(row, table.Header(), table.ValidHeader()));
    AddUnique(entries, entry->Type, entry);
  }
  // Nothing is awaited here; the statement is what makes this function a coroutine.
  co_return;
}

std::shared_ptr<const AbilityEntry> ActiveAbilitiesConfig::GetEntry(AbilityType type) const {
  return Find(Live().entries, type);
}

// The entry's enabled flag plays no part, so a disabled ability still reports its effect value.
double ActiveAbilitiesConfig::GetBonus(AbilityType type) const {
  std::shared_ptr<const AbilityEntry> entry = GetEntry(type);
  return entry ? entry->EffectValue : 0;
}

std::vector<std::shared_ptr<const AbilityEntry>> ActiveAbilitiesConfig::Entries() const {
  return Values(Live().entries);
}

generic::Steps ElementsConfig::Configure(bool, ConfigTables tables) {
  const ConfigTable* table = nullptr;
  // Null tables are skipped and the first match wins. The search comes before the staged map is
  // cleared, so a missing table leaves that map as it was.
  for (const ConfigTable* candidate : tables) {
    if (candidate != nullptr && candidate->Definition().Is(tables::ElementsConfigTable)) {
      table = candidate;
      break;
    }
  }
  if (table == nullptr) throw std::runtime_error("Can't find ElementsConfigTable!");
  auto& entries = Building().entries;
  entries.Clear();
  for (const CsvRow& row : table->Rows()) {
    auto entry = std::make_shared<const ElementEntry>(
        ElementEntry::ParseFromTable(row, table->Header(), table->ValidHeader()));
    AddUnique(entries, entry->Type, entry);
  }
  co_return;
}

std::shared_ptr<const ElementEntry> ElementsConfig::operator[](Element type) const {
  return Find(Live().entries, type);
}

std::vector<std::shared_ptr<const ElementEntry>> ElementsConfig::Elements() const {
  return Values(Live().entries);
}

generic::Steps MobsConfig::Configure(bool, ConfigTables tables) {
  auto& entries = Building().entries;
  entries.Clear();
  const ConfigTable& table = GetTableOrThrowEx(tables, tables::MobsConfigTable);
  for (const CsvRow& row : table.Rows()) {
    auto entry =
        std::make_shared<const MobEntry>(MobEntry::ParseFromTable(row, table.Header(), table.ValidHeader()));
    // A disabled row is dropped before it reaches the map, so it does not remove an earlier
    // enabled row with the same id.
    if (entry->IsEnabled) entries.Set(entry->ID, entry);
  }
  co_return;
}

std::shared_ptr<const MobEntry> MobsConfig::GetEntry(int32_t id) const { return Find(Live().entries, id); }

std::vector<std::shared_ptr<const MobEntry>> MobsConfig::GetAllEntries() const {
  return Values(Live().entries);
}

}  // namespace orvik::config
