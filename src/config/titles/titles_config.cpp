/*
 * Builds the id-ordered map of titles from its table, refusing a repeated id, and looks titles up
 * in the live map.
 */
#include "config/titles/titles_config.h"

#include <stdexcept>
#include <string>

#include "config/definitions/table_kinds.h"

namespace orvik::config {

generic::Steps TitlesConfig::Configure(bool, ConfigTables tables) {
  const ConfigTable& table = GetTableOrThrowEx(tables, tables::TitlesConfigTable);
  auto& titles = Building().titles;
  for (const CsvRow& row : table.Rows()) {
    auto entry = TitleEntry::ParseFromRow(row, table.Header(), table.ValidHeader());
    // Copied out first because entry is moved into the map, while the error text still needs the
    // id.
    const int32_t id = entry->ID;
    if (!titles.emplace(id, std::move(entry)).second) {
      throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                  std::to_string(id));
    }
  }
  co_return;
}

std::shared_ptr<const TitleEntry> TitlesConfig::GetEntry(int32_t id) const {
  // Such an id gives null even if the table has a row for it.
  if (id < 1) return nullptr;
  const auto found = Live().titles.find(id);
  return found == Live().titles.end() ? nullptr : found->second;
}

}  // namespace orvik::config
