/*
 * Loads the enabled daily bosses and answers lookups by id. GetEntry tries the table's entries,
 * then the bosses already made, and only then builds one from the matching boss of the cycle and
 * keeps it, so a repeated request gets the same object.
 */
#include "config/levels/daily_bosses_config.h"

#include <string>

#include "config/definitions/table_kinds.h"
#include "generic/debug/debug.h"

namespace orvik::config {

generic::Steps DailyBossesConfig::Configure(bool, ConfigTables tables) {
  const ConfigTable& table = GetTableOrThrowEx(tables, tables::DailyBossesConfigTable);
  auto& entries = Building().entries;
  for (const CsvRow& row : table.Rows()) {
    auto entry = DailyBossEntry::ParseFromTable(row, table.Header(), table.ValidHeader());
    if (entry->IsEnabled) entries[entry->ID] = std::move(entry);
  }
  co_return;
}

std::shared_ptr<const DailyBossEntry> DailyBossesConfig::GetEntry(int32_t configId) const {
  if (configId < 1 || configId % 10 != 0) {
    Report("Strange config id : " + std::to_string(configId));
    return nullptr;
  }
  const daily_bosses_detail::Data& data = Live();
  if (const auto found = data.entries.find(configId); found != data.entries.end()) return found->second;
  // Held from the lookup to the insertion, so that two requests for one new id cannot both build
  // it.
  std::lock_guard lock(data.madeLock);
  if (const auto found = data.made.find(configId); found != data.made.end()) return found->second;
  // Id 4320, when not in the table, gives a = 430 and n = 43; 43 % 42 = 1 picks boss 3900, and the
  // hit points become 2.5E+416.
  const int32_t a = configId - kCycleStart;
  const int32_t n = a / 10;
  const int32_t baseId = kCycleStart + 10 * (n % kCycleBosses);
  const auto base = data.entries.find(baseId);
  if (base == data.entries.end()) {
    Report("Wrong config id : " + std::to_string(configId));
    return nullptr;
  }
  // The exponent grows by one a cycle position and stops at 10000.
  const int32_t exponent = a < 96280 ? n + 373 : 10000;
  auto made = std::make_shared<const DailyBossEntry>(
      configId, generic::Quad::Parse("2.5E+" + std::to_string(exponent)), *base->second);
  data.made.emplace(configId, made);
  return made;
}

void DailyBossesConfig::Report(std::string_view message) const {
  if (OnReport) {
    OnReport(message);
  } else {
    generic::debug::LogErrorFormat("{}", message);
  }
}

}  // namespace orvik::config
