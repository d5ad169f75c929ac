/*
 * Works out from the header which columns name a siege and for which setting, then reads the rows
 * through that list into a map from week to setting to siege id. Lookups walk the same map. A fill
 * adds to what earlier fills left, so weeks from several tables can stand side by side until the
 * map is cleared.
 */
#include "config/sieges/siege_ratings.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "config/tables/config_table.h"
#include "config/tables/header_check.h"
#include "generic/text/parsing.h"

namespace orvik::config {

void SiegeRatings::FillFromTable(const ConfigTable* table, std::string_view prefix) {
  if (table == nullptr) return;
  const auto header = table->Header();
  const int week = ConfigValidationExtensions::TakeIndex(header, "week");
  const int enabled = ConfigValidationExtensions::TakeIndex(header, "isenabled");
  // (position, realm setting) of each siege column.
  std::vector<std::pair<size_t, std::int32_t>> sieges;
  for (size_t i = 0; i < header.size(); ++i) {
    const std::string_view name = header[i];
    if (!name.starts_with(prefix)) continue;
    const std::string_view setting = name.substr(prefix.size());
    // With the prefix "siege", the column "siege" gives setting 0 and "siege3" gives setting 3.
    sieges.emplace_back(i, setting.empty() ? 0 : generic::parse::ToInt(setting));
  }
  if (week < 0 && !table->Rows().empty()) {
    throw std::invalid_argument("The week table has no \"week\" column");
  }
  for (const CsvRow& row : table->Rows()) {
    const auto cell = [&](size_t at) -> const std::string& {
      if (at >= row.size())
        throw std::out_of_range("The week row ends before its cell " + std::to_string(at));
      return row[at];
    };
    // Without the column every row counts as enabled. Text that is no integer gives an empty
    // optional, which differs from 1, so the row is skipped and does not throw.
    if (enabled >= 0 && generic::try_parse::ToInt(cell(static_cast<size_t>(enabled))) != 1) continue;
    std::map<std::int32_t, std::int32_t> settings;
    for (const auto& [at, setting] : sieges) settings[setting] = generic::parse::ToInt(cell(at));
    // Replaces the week's whole inner map, so settings of an earlier row are not merged in.
    _weeks[generic::parse::ToInt(cell(static_cast<size_t>(week)))] = std::move(settings);
  }
}

std::int32_t SiegeRatings::GetRating(std::int32_t period, std::int32_t settingId) const {
  const auto found = _weeks.find(period);
  if (found == _weeks.end()) return 0;
  if (const auto setting = found->second.find(settingId); setting != found->second.end())
    return setting->second;
  if (const auto fallback = found->second.find(0); fallback != found->second.end()) return fallback->second;
  return 0;
}

}  // namespace orvik::config
