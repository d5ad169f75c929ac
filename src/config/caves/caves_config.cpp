/*
 * Loads the enabled caves into a staged ordered map and answers searches from the live one.
 * FindEntry looks for a cave offered exactly at a level, and FindNearestEntry falls back on the
 * next level each cave offers. Both leave the level rules to CavesConfigExtensions.
 */
#include "config/caves/caves_config.h"

#include <stdexcept>

#include "config/definitions/table_kinds.h"
#include "config/tables/unique_keys.h"

namespace orvik::config {
namespace {

// Unknown acts as a wildcard in both searches.
bool OfKind(const CaveEntry& entry, WorldMapEventType type) {
  return type == WorldMapEventType::Unknown || entry.Type == type;
}

}  // namespace

generic::Steps CavesConfig::Configure(bool, ConfigTables tables) {
  auto& entries = Building().entries;
  entries.Clear();
  const ConfigTable* table = nullptr;
  for (const ConfigTable* candidate : tables) {
    if (candidate != nullptr && candidate->Definition().Is(tables::CavesConfigTable)) {
      table = candidate;
      break;
    }
  }
  if (table == nullptr) throw std::runtime_error("Couldn't find Caves Config Table");
  for (const CsvRow& row : table->Rows()) {
    auto cave = std::make_shared<const CaveEntry>(
        CaveEntry::ParseFromTable(row, table->Header(), table->ValidHeader()));
    // Disabled caves are dropped here, which is why no look-up below tests for them.
    if (cave->IsEnabled) AddUnique(entries, cave->ID, cave);
  }
  co_return;
}

std::vector<std::shared_ptr<const CaveEntry>> CavesConfig::GetAllEntries() const {
  std::vector<std::shared_ptr<const CaveEntry>> caves;
  for (const auto& [id, cave] : Live().entries) caves.push_back(cave);
  return caves;
}

std::shared_ptr<const CaveEntry> CavesConfig::GetEntry(int32_t caveID) const {
  const auto* found = Live().entries.Find(caveID);
  return found == nullptr ? nullptr : *found;
}

std::shared_ptr<const CaveEntry> CavesConfig::FindEntry(WorldMapEventType type, int32_t level) const {
  for (const auto& [id, cave] : Live().entries) {
    if (OfKind(*cave, type) && CavesConfigExtensions::CanBeSpawned(*cave, level)) return cave;
  }
  return nullptr;
}

std::shared_ptr<const CaveEntry> CavesConfig::FindNearestEntry(WorldMapEventType type, int32_t level) const {
  if (auto exact = FindEntry(type, level)) return exact;
  std::shared_ptr<const CaveEntry> nearest;
  int32_t nearestLevel = 0;
  for (const auto& [id, cave] : Live().entries) {
    if (!OfKind(*cave, type)) continue;
    const int32_t next = CavesConfigExtensions::TakeLevel(*cave, level);
    // TakeLevel gives -1 for a cave with no level left, which falls below any level from 0 up and
    // rules the cave out.
    if (next < level) continue;
    // From level 12, a cave next offered at 14 beats one at 15. On a tie the cave met first stays,
    // because the comparison is strict.
    if (!nearest || next < nearestLevel) {
      nearest = cave;
      nearestLevel = next;
    }
  }
  return nearest;
}

}  // namespace orvik::config
