/*
 * Fills a catalogue from three tables and answers lookups on it. Configure writes to the
 * Building() data, while the getters read Live(), so a lookup does not touch the data being
 * filled. Artifacts are stored once by id, and the loot index holds just ids that lead back to
 * them. Prices and predefined offers are found by position instead of by a key from their rows.
 */
#include "config/artifacts/artifacts_config.h"

#include <algorithm>
#include <stdexcept>

#include "config/definitions/table_kinds.h"
#include "config/tables/unique_keys.h"

namespace orvik::config {
generic::Steps ArtifactsConfig::Configure(bool, ConfigTables tables) {
  artifacts_detail::Catalogue& data = Building();
  // Starts from an empty catalogue; otherwise costs, which are appended, would pile up on rows
  // left from an earlier run.
  data = artifacts_detail::Catalogue();
  const ConfigTable& artifacts =
      FirstTable(tables, tables::ArtifactsConfigTable, "Can't find artifacts table!");
  for (const CsvRow& row : artifacts.Rows()) {
    auto entry = std::make_shared<const ArtifactEntry>(
        ArtifactEntry::ParseFromTable(row, artifacts.Header(), artifacts.ValidHeader()));
    AddUnique(data.entries, entry->ID, entry);
    data.lootToArtifact[entry->LootID] = entry->ID;
  }
  const ConfigTable& costs =
      FirstTable(tables, tables::ArtifactCostsConfigTable, "Can't find artifact costs table!");
  for (const CsvRow& row : costs.Rows()) {
    data.costs.push_back(std::make_shared<const ArtifactCostEntry>(
        ArtifactCostEntry::ParseFromTable(row, costs.Header(), costs.ValidHeader())));
  }
  // GetCostEntry indexes this vector, so it must be sorted before use. The stable sort keeps rows
  // of equal quantity in table order.
  std::ranges::stable_sort(
      data.costs, [](const auto& a, const auto& b) { return a->ArtifactQuantity < b->ArtifactQuantity; });
  const ConfigTable& predefined =
      FirstTable(tables, tables::ArtifactsPredefinedConfigTable, "Didn't find predefined artifacts table!");
  // Numbering starts at 0, so the first row is the offer for a reroll count of 0.
  int32_t index = 0;
  for (const CsvRow& row : predefined.Rows()) {
    data.predefined[index++] = std::make_shared<const ArtifactPredefinedEntry>(
        ArtifactPredefinedEntry::ParseFromTable(row, predefined.Header(), predefined.ValidHeader()));
  }
  co_return;
}

std::shared_ptr<const ArtifactEntry> ArtifactsConfig::GetArtifactEntry(int32_t id) const {
  const auto* found = Live().entries.Find(id);
  return found == nullptr ? nullptr : *found;
}

// Goes from loot id to artifact id to entry, and gives null when either step finds nothing.
std::shared_ptr<const ArtifactEntry> ArtifactsConfig::FindArtifactEntryByLootID(int32_t lootID) const {
  auto found = Live().lootToArtifact.find(lootID);
  return found == Live().lootToArtifact.end() ? nullptr : GetArtifactEntry(found->second);
}

std::vector<std::shared_ptr<const ArtifactEntry>> ArtifactsConfig::GetAllArtifacts() const {
  std::vector<std::shared_ptr<const ArtifactEntry>> all;
  for (const auto& [id, entry] : Live().entries) all.push_back(entry);
  return all;
}

std::shared_ptr<const ArtifactCostEntry> ArtifactsConfig::GetCostEntry(int32_t artifactsQuantity) const {
  const auto& costs = Live().costs;
  // Both tests guard the next line: a negative count would turn into a huge size_t and pick the
  // last row, and size() - 1 would wrap around on an empty vector.
  if (artifactsQuantity < 0 || costs.empty()) return nullptr;
  // With three rows, a count of 1 gives index 1 and a count of 5 gives min(5, 2) = 2.
  return costs[std::min(static_cast<size_t>(artifactsQuantity), costs.size() - 1)];
}

std::shared_ptr<const ArtifactPredefinedEntry> ArtifactsConfig::GetPredefinedEntry(
    int32_t rerollCount) const {
  auto found = Live().predefined.find(rerollCount);
  return found == Live().predefined.end() ? nullptr : found->second;
}

bool ArtifactsConfig::IsArtifactHidden(int32_t id) const {
  std::shared_ptr<const ArtifactEntry> entry = GetArtifactEntry(id);
  return entry && entry->IsHidden;
}

}  // namespace orvik::config
