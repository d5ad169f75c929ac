/*
 * Reads the recycle packs table into the data being built, one shared read-only entry per level,
 * and answers lookups by level from the live data.
 */
#include "config/loot/recycle_config.h"

#include <stdexcept>
#include <string>

#include "config/definitions/table_kinds.h"

namespace orvik::config {

generic::Steps RecycleConfig::Configure(bool, ConfigTables tables) {
  const ConfigTable& table = GetTableOrThrowEx(tables, tables::RecyclePacksConfigTable);
  auto& levels = Building().levels;
  for (const CsvRow& row : table.Rows()) {
    std::optional<RecycleEntry> entry =
        RecycleEntry::ParseFromTable(row, table.Header(), table.ValidHeader());
    if (!entry) continue;
    // Copied out before the entry is moved into the map, since the error text below still needs
    // the level.
    const int32_t level = entry->Level;
    if (!levels.emplace(level, std::make_shared<const RecycleEntry>(std::move(*entry))).second) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::to_string(level));
    }
  }
  // Nothing above suspends; this statement is what makes the body a coroutine.
  co_return;
}

std::shared_ptr<const RecycleEntry> RecycleConfig::operator[](int32_t level) const {
  const auto found = Live().levels.find(level);
  return found == Live().levels.end() ? nullptr : found->second;
}

}  // namespace orvik::config
