/*
 * Builds the lookups for clan sciences and their trees, and answers queries from them. Configure
 * fills the Building() data in a fixed order: sciences first, then the trees that sum points from
 * them, then the constants. The getters read Live() data, and a search by science goes through the
 * science-to-tree index before it reaches the tree.
 */
#include "config/science/sciences_config.h"

#include <stdexcept>
#include <string>

#include "config/definitions/table_kinds.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

[[noreturn]] void Duplicate(int64_t key) {
  throw std::invalid_argument("An item with the same key has already been added. Key: " +
                              std::to_string(key));
}

}  // namespace

generic::Steps SciencesConfig::Configure(bool, ConfigTables tables) {
  auto& data = Building();
  const ConfigTable& sciences = GetTableOrThrowEx(tables, tables::ClanScienceConfigTable);
  const ConfigTable& trees = GetTableOrThrowEx(tables, tables::ClanScienceTreesConfigTable);
  for (const CsvRow& row : sciences.Rows()) {
    auto entry = ScienceEntry::ParseFromTable(row, sciences.Header());
    const int32_t id = entry->ID;
    if (entry->EffectType == ScienceEffectType::UnlockScienceTree) {
      // The effect value is a double holding a tree id, so 3.0 becomes key 3. If several sciences
      // unlock one tree, the last row wins.
      data.treeUnlockScience[static_cast<int32_t>(entry->EffectValue)] = id;
    }
    // The id was copied beforehand because emplace may have emptied the pointer by the time
    // Duplicate needs the key.
    if (!data.entries.emplace(id, std::move(entry)).second) Duplicate(id);
  }
  for (const CsvRow& row : trees.Rows()) {
    auto tree = ScienceTreeEntry::ParseFromTable(row, trees.Header());
    tree->MaxPoints = 0;
    for (const int32_t science : tree->Sciences()) {
      // Sciences() keeps repeats, so "1,2:2" throws at the second 2, just as a science shared by
      // two trees does.
      if (!data.science2trees.emplace(science, tree->ID).second) Duplicate(science);
      // A listed id with no science row stays in the index but adds no points.
      if (const auto found = data.entries.find(science); found != data.entries.end()) {
        tree->MaxPoints += found->second->MaxProgress;
      }
    }
    const int32_t id = tree->ID;
    if (!data.trees.emplace(id, std::move(tree)).second) Duplicate(id);
  }
  const auto& constants = GetTableOrThrowEx(tables, tables::ConstantsConfigTable);
  data.cooldownResetPriceBase = ParseConstant(constants, CooldownResetBaseKey, 0);
  data.cooldownResetPriceFactor = ParseConstant(constants, CooldownResetFactorKey, 0);
  data.refreshCost = ParseConstant(constants, RefreshCostKey, 0);
  // A missing key defaults to 1 and so to true; a value other than 1 gives false.
  data.scienceAdsCountsWithOffers = ParseConstant(constants, ScienceAdsCountsKey, 1) == 1;
  co_return;
}

// A table with no data at all also yields the default.
int32_t SciencesConfig::ParseConstant(const ConstantsConfigTable& table, const char* key, int32_t def) {
  const auto* values = table.Data();
  if (values == nullptr) return def;
  const auto found = values->find(key);
  return found == values->end() ? def : generic::parse::ToInt(found->second);
}

std::shared_ptr<const ScienceTreeEntry> SciencesConfig::GetTree(int32_t id) const {
  return FindEntry(Live().trees, id);
}

std::shared_ptr<const ScienceTreeEntry> SciencesConfig::FindTree(int32_t scienceID) const {
  const auto found = Live().science2trees.find(scienceID);
  return found == Live().science2trees.end() ? nullptr : GetTree(found->second);
}

std::shared_ptr<const ScienceEntry> SciencesConfig::GetEntry(int64_t id) const {
  return FindEntry(Live().entries, id);
}

int32_t SciencesConfig::GetTreeUnlockScience(int32_t treeId) const {
  const auto found = Live().treeUnlockScience.find(treeId);
  return found == Live().treeUnlockScience.end() ? 0 : found->second;
}

}  // namespace orvik::config
