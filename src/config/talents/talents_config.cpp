/*
 * Loads four config tables into one staged data set and answers lookups by id. Configure fills the
 * trees, talents and upgrades first, then joins each node to the talent and cost it names. Writes
 * go to Building(), while the getters read Live().
 */
#include "config/talents/talents_config.h"

#include "config/definitions/table_kinds.h"
#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"

namespace orvik::config {
generic::Steps TalentsConfig::Configure(bool, ConfigTables tables) {
  const ConfigTable& trees = GetTableOrThrowEx(tables, tables::TalentTreeConfigTable);
  const ConfigTable& nodes = GetTableOrThrowEx(tables, tables::TalentNodeConfigTable);
  const ConfigTable& talents = GetTableOrThrowEx(tables, tables::TalentTalentConfigTable);
  const ConfigTable& upgrades = GetTableOrThrowEx(tables, tables::TalentUpgradeConfigTable);
  talents_detail::Data& data = Building();
  for (const CsvRow& row : trees.Rows()) {
    auto entry = TalentsTreeEntry::ParseFromTable(row);
    // The move is only a cast until the assignment runs, so entry->Id can still be read as the
    // key.
    data.trees[entry->Id] = std::move(entry);
  }
  for (const CsvRow& row : talents.Rows()) {
    if (row.empty() || cell_text::IsBlank(row[0])) continue;
    auto entry = TalentsTalentEntry::ParseFromTable(row, talents.Header());
    data.talents[entry->Id] = std::move(entry);
  }
  for (const CsvRow& row : upgrades.Rows()) {
    if (row.empty()) continue;
    const int32_t id = generic::parse::ToInt(row[0]);
    auto list =
        LootFormat::ParseListFromString(row.size() > 1 ? std::string_view(row[1]) : std::string_view());
    // A cost that does not parse gets no key here, which leaves Items null on the nodes that name
    // it.
    if (list) data.upgrades[id] = std::make_shared<const std::vector<LootFormat>>(std::move(*list));
  }
  // Last, so that each node links to its talent and cost.
  for (const CsvRow& row : nodes.Rows()) {
    auto entry = TalentsNodeEntry::ParseFromTable(row);
    // An unknown talent is not an error: the node is stored with Talent still null.
    if (auto talent = FindEntry(data.talents, entry->TalentId)) entry->Resolve(std::move(talent));
    if (auto items = FindEntry(data.upgrades, entry->UpgradeId)) entry->Resolve(std::move(items));
    data.nodes[entry->Id] = std::move(entry);
  }
  co_return;
}

std::shared_ptr<const TalentsTreeEntry> TalentsConfig::GetTree(int32_t treeId) const {
  return FindEntry(Live().trees, treeId);
}

std::shared_ptr<const TalentsNodeEntry> TalentsConfig::GetNode(int32_t nodeId) const {
  return FindEntry(Live().nodes, nodeId);
}

}  // namespace orvik::config
