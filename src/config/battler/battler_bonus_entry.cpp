/*
 * Reads one row of the bonus table into an entry. Cells are handled in whatever order the header
 * gives them, so the condition's four parts are only collected in the loop and put together after
 * it.
 */
#include "config/battler/battler_bonus_entry.h"

#include <string_view>

#include "battle_engine/stats.h"
#include "generic/text/parsing.h"

namespace orvik::config {

std::shared_ptr<const BattlerBonusEntry> BattlerBonusEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<BattlerBonusEntry>();
  // These are views and not copies, so the text behind the cells must last until the condition is
  // parsed below. A column that is absent leaves its view empty.
  std::string_view condition, param1, param2, param3;
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    // The shared localizable columns get the first chance at each cell; one they take is not
    // looked at again.
    if (ReadLocalizableCell(*entry, column, cell)) return;
    if (column == "group") {
      entry->Group = generic::parse::ToInt(cell);
    } else if (column == "locked") {
      entry->Locked = generic::parse::ToBoolFromInt(cell);
    } else if (column == "condition") {
      condition = cell;
    } else if (column == "param1") {
      param1 = cell;
    } else if (column == "param2") {
      param2 = cell;
    } else if (column == "param3") {
      param3 = cell;
    } else if (column == "bonuses") {
      // A bonus list that does not parse leaves Stats empty instead of failing the row.
      entry->Stats = battle_engine::StatTypes::ParseBonusList(cell).value_or(decltype(entry->Stats){});
    }
  });
  // The inner Parse turns the word into a kind of condition, and the outer one builds that kind
  // from the three parameters.
  entry->Condition =
      battle_engine::Conditions::Parse(battle_engine::Conditions::Parse(condition), param1, param2, param3);
  return entry;
}

}  // namespace orvik::config
