/*
 * Converts one table row into an entry by cell position, leaving the rank and the monster link for
 * the config to fill in.
 */
#include "config/ratings/rating_boss_entry.h"

#include "generic/text/parsing.h"

namespace orvik::config {

std::optional<RatingBossEntry> RatingBossEntry::ParseRow(const CsvRow& row) {
  if (row.size() < kCells) return std::nullopt;
  namespace parse = generic::parse;
  RatingBossEntry entry;
  entry.ID = parse::ToInt(row[0]);
  entry.SettingId = parse::ToInt(row[1]);
  entry.MobId = parse::ToInt(row[2]);
  entry.IconId = row[3];
  entry.HealthMultiplier = parse::ToDouble(row[4]);
  entry.Health = generic::Quad::Parse(row[5]);
  entry.Armor = parse::ToInt(row[6]);
  // 25 in the table becomes 0.25; dividing by 100.0 keeps the fraction that integer division would
  // drop.
  entry.Dodge = parse::ToInt(row[7]) / 100.0;
  entry.ButtonPosition = parse::ToInt(row[8]);
  entry.Level = parse::ToInt(row[9]);
  entry.BottlesCost = parse::ToLong(row[10]);
  entry.Points = parse::ToInt(row[11]);
  entry.Power = parse::ToInt(row[12]);
  // Index 14 is the highest one read, which is why 15 cells are required.
  entry.IsEnabled = generic::try_parse::ToInt(row[14]) == 1;
  return entry;
}

}  // namespace orvik::config
