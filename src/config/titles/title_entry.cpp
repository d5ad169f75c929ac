/*
 * Turns one table row into a title entry, choosing the target field by column name and converting
 * the cell to that field's type. The three parameter columns are stored as ready-made percentage
 * texts.
 */
#include "config/titles/title_entry.h"

#include "config/enumerations/enum_rules.h"
#include "generic/text/parsing.h"

namespace orvik::config {

std::shared_ptr<const TitleEntry> TitleEntry::ParseFromRow(const CsvRow& row,
                                                           std::span<const std::string> header,
                                                           std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<TitleEntry>();
  entry->IsEnabled = true;
  // The order of the columns does not matter, and a column the row lacks leaves its field at the
  // default.
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry->ID = generic::parse::ToInt(cell);
    } else if (column == "nameid") {
      entry->NameID = cell;
    } else if (column == "disid") {
      entry->DescriptionID = cell;
    } else if (column == "iconid") {
      entry->IconID = cell;
    } else if (column == "alignment") {
      entry->Alignment = TitleEnumerations::ParseAlignment(cell);
    } else if (column == "effect") {
      entry->Effect = TitleEnumerations::ParseEffect(cell);
    } else if (column == "param1") {
      entry->Params[0] = PercentText(cell);
    } else if (column == "param2") {
      entry->Params[1] = PercentText(cell);
    } else if (column == "param3") {
      entry->Params[2] = PercentText(cell);
    } else if (column == "open") {
      entry->LockTime = generic::parse::ToInt(cell);
    } else if (column == "duration") {
      entry->Duration = generic::parse::ToInt(cell);
    }
  });
  return entry;
}

std::string TitleEntry::PercentText(std::string_view cell) {
  if (cell.empty()) return "0";
  // The cell is not read as a number: "-5" becomes "-5%", "10" becomes "+10%" and "0" becomes
  // "+0%". A bare "0" comes only from an empty cell or an absent column.
  if (cell.front() == '-') return std::string(cell) + "%";
  return "+" + std::string(cell) + "%";
}

}  // namespace orvik::config
