/*
 * Reads barred item ids and item gate levels from two tables into the staged data, from whose live
 * copy the lookups answer.
 */
#include "config/loot/eviction_config.h"

#include "config/definitions/table_kinds.h"
#include "generic/text/parsing.h"

namespace orvik::config {

generic::Steps EvictionConfig::Configure(bool, ConfigTables tables) {
  eviction_detail::Gates& data = Building();
  const ConfigTable& barred = GetTableOrThrowEx(tables, tables::EvictionDataConfigTable);
  data.barred.clear();
  for (const CsvRow& row : barred.Rows()) {
    if (row.empty()) continue;
    if (std::optional<int32_t> id = generic::try_parse::ToInt(row[0])) data.barred.insert(*id);
  }
  const ConfigTable& gates = GetTableOrThrowEx(tables, tables::EvictionConfigTable);
  data.gates.clear();
  for (const CsvRow& row : gates.Rows()) {
    if (row.size() < 2) continue;
    std::optional<int32_t> id = generic::try_parse::ToInt(row[0]);
    std::optional<int32_t> level = generic::try_parse::ToInt(row[1]);
    // A later row for the same id wins: 5 with 10, then 5 with 20, leaves gate 20. If either cell
    // is not a number, the row is skipped.
    if (id && level) data.gates[*id] = *level;
  }
  co_return;
}

int32_t EvictionConfig::Get(int32_t lootId) const {
  auto found = Live().gates.find(lootId);
  return found == Live().gates.end() ? -1 : found->second;
}

}  // namespace orvik::config
