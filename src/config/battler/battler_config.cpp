#include "config/battler/battler_config.h"

#include <string>
#include <string_view>

#include "config/definitions/processed_tables.h"
#include "config/definitions/table_kinds.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

// The cell of a named column, empty where the row is short or the table lacks the column.
std::string_view Cell(const CsvRow& row, std::span<const std::string> header, std::string_view column) {
  for (std::size_t i = 0; i < header.size() && i < row.size(); ++i)
    if (header[i] == column) return row[i];
  return {};
}

}  // namespace

generic::Steps BattlerConfig::Configure(bool, ConfigTables tables) {
  battler_detail::Data& data = Building();
  data = battler_detail::Data();
  const ConfigTable& runes = GetTableOrThrowEx(tables, tables::BattlerRunesConfigTable);
  for (const CsvRow& row : runes.Rows()) {
    auto entry = std::make_shared<BattlerRuneEntry>();
    entry->ID = generic::parse::ToInt(Cell(row, runes.Header(), "id"));
    entry->LootID = generic::parse::ToInt(Cell(row, runes.Header(), "lootid"));
    entry->PullCost = generic::parse::ToInt(Cell(row, runes.Header(), "pulloutcost"));
    entry->IsHidden = generic::parse::ToInt(Cell(row, runes.Header(), "ishidden")) == 1;
    entry->IsEnabled = generic::parse::ToInt(Cell(row, runes.Header(), "isenabled")) == 1;
    data.runesByLoot[entry->LootID] = std::move(entry);
  }
  const auto& constants = GetTableOrThrowEx(tables, tables::ConstantsConfigTable);
  if (const auto* values = constants.Data()) {
    const auto found = values->find(SameRunesKey);
    if (found != values->end()) data.allowSameRunes = generic::parse::ToInt(found->second) == 1;
  }
  co_return;
}

std::shared_ptr<const BattlerRuneEntry> BattlerConfig::GetRuneEntryByLoot(int32_t lootId) const {
  const auto& runes = Live().runesByLoot;
  const auto found = runes.find(lootId);
  return found == runes.end() ? nullptr : found->second;
}

}  // namespace orvik::config
