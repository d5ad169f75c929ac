/*
 * Builds one shared, read-only daily boss entry from a table row, sending each named cell to the
 * field of its column. Disabled rows are parsed as well, and the caller drops them.
 */
#include "config/levels/daily_boss_entry.h"

#include "generic/text/parsing.h"

namespace orvik::config {

std::shared_ptr<const DailyBossEntry> DailyBossEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  namespace parse = generic::parse;
  // Non-const while the cells are written in, const once returned. A number field whose column
  // never comes up keeps its default of 0.
  auto entry = std::make_shared<DailyBossEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry->ID = parse::ToInt(cell);
    } else if (column == "settingid") {
      entry->SettingID = parse::ToInt(cell);
    } else if (column == "bossid") {
      entry->BossID = parse::ToInt(cell);
    } else if (column == "iconid") {
      entry->IconID = cell;
    } else if (column == "hp") {
      entry->BossHP = generic::Quad::Parse(cell);
    } else if (column == "armor") {
      entry->BossArmor = parse::ToInt(cell);
    } else if (column == "power") {
      entry->BossPower = parse::ToInt(cell);
    } else {
      ReadHideableCell(*entry, column, cell);
    }
  });
  return entry;
}

}  // namespace orvik::config
