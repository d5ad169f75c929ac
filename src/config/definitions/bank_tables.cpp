// The bank's lot tables. Their cells are checked against the row's kind of lot, read so far along
// the row, so the whole check is one function rather than a rule a column.
#include <string>
#include <unordered_set>

#include "config/bank/bank_entries.h"
#include "config/definitions/definition_helpers.h"
#include "config/enumerations/enum_rules.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_format.h"
#include "config/tables/cell_text.h"
#include "config/tables/header_check.h"
#include "config/tables/validation_exception.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config::tables {
namespace {

// Checks a whole bank lot table, row by row and from left to right. ValidateBankLots first accepts
// the header and maps its columns to names in kLots, then picks the check for a declared cell by
// that name. What it learns on the way (kind, currency, enabled flag) steers later checks, so
// currency and resulttype have to stand left of the cells that depend on them. The rules that join
// several cells run once the row has been read. Both lot files share this function, and a failure
// leaves it as a ConfigValidationException.
constexpr int32_t kCash = BankEntry::CashCurrency;
// The column a row-wide failure is reported at: the price for a currency that cannot buy the lot, the
// quest mark for an enabled lot of no kind.
constexpr int kPriceColumn = 7;
// Counted from 0 in kLots, like the price column, so inserting a column ahead of either one means
// changing its number.
constexpr int kUndefinedColumn = 15;

// The lot columns in declared order; the old lots' file has them without "sortid".
const ColumnRule kLots[] = {
    {"id", c::Unchecked},           {"sortid", c::Unchecked},          {"nameid", c::Unchecked},
    {"descrid", c::Unchecked},      {"iconid", c::Unchecked},          {"tab", c::Unchecked},
    {"currency", c::Unchecked},     {"price", c::Unchecked},           {"resulttype", c::Unchecked},
    {"resultvalue", c::Unchecked},  {"discount", c::Unchecked},        {"badge", c::Unchecked},
    {"restrictions", c::Unchecked}, {"screeninggroups", c::Unchecked}, {"inappid", c::Unchecked},
    {"questmark", c::Unchecked},    {"ishidden", c::Unchecked},        {"isenabled", c::Unchecked}};
// ValidateBankLots looks names up in kLots for this file too, so a name added here needs a twin
// there; otherwise its cells are skipped.
const ColumnRule kOldLots[] = {{"id", c::Unchecked},
                               {"nameid", c::Unchecked},
                               {"descrid", c::Unchecked},
                               {"iconid", c::Unchecked},
                               {"tab", c::Unchecked},
                               {"currency", c::Unchecked},
                               {"price", c::Unchecked},
                               {"resulttype", c::Unchecked},
                               {"resultvalue", c::Unchecked},
                               {"discount", c::Unchecked},
                               {"badge", c::Unchecked},
                               {"restrictions", c::Unchecked},
                               {"screeninggroups", c::Unchecked},
                               {"inappid", c::Unchecked},
                               {"questmark", c::Unchecked},
                               {"ishidden", c::Unchecked},
                               {"isenabled", c::Unchecked}};

// The shop pages, 0 to 5.
bool ValidateTab(std::string_view cell) {
  const auto value = generic::try_parse::ToInt(cell);
  return value && *value >= 0 && *value <= 5;
}

// Judges the value by the kind read earlier in the same row. Until a kind has been read the type
// is Undefined, and any text passes.
bool ValidateResultValue(std::string_view cell, BankItemType type) {
  switch (type) {
    case BankItemType::Undefined:
      return true;
    case BankItemType::TimeWarp:
    case BankItemType::VIP:
      return ValidateInt(cell);
    case BankItemType::SoulsTransfer:
    case BankItemType::CooldownsReset:
      // The cell must be exactly a dash; an empty one fails.
      return cell == "-";
    case BankItemType::GoldPack:
      return ValidateFloat(cell);
    case BankItemType::Packs:
      // The loot is parsed only to see that it can be, and the result is dropped.
      return LootFormat::ParseListFromString(cell).has_value();
    default:
      return true;
  }
}

// Text without ":" is a plain badge; a badge of bottles needs a whole number.
bool ValidateBadge(std::string_view cell) {
  if (cell.find(':') == std::string_view::npos) return true;
  std::vector<std::string_view> parts;
  for (std::string_view part : generic::Split(cell, ':')) {
    // Empty parts are left out, so "Bottles::5" is judged like "Bottles:5".
    if (!part.empty()) parts.push_back(part);
  }
  // Reached by a cell of colons alone; it keeps parts[0] below from reading an empty vector.
  if (parts.empty()) return true;
  const auto kind = generic::TryParseEnum<BadgeType>(parts[0], true);
  // A first part that names no badge leaves kind empty, which also differs from Bottles, so such
  // text passes.
  if (kind != BadgeType::Bottles) return true;
  // "Bottles:" has no second part and is judged as "0", so it passes, while "Bottles:x" fails.
  return ValidateInt(parts.size() > 1 ? parts[1] : std::string_view("0"));
}

// Spaces removed, every ","-part an integer: an empty cell is refused.
bool ValidateScreeningGroups(std::string_view cell) {
  const std::string compact = cell_text::RemoveSpaces(cell);
  for (std::string_view part : generic::Split(compact, ',')) {
    if (!ValidateInt(part)) return false;
  }
  return true;
}

// Returns true or throws; there is no path that returns false.
bool ValidateBankLots(const ConfigTable& table) {
  if (!ConfigValidationExtensions::Validate(table.Header(), table.ValidHeader())) {
    throw ConfigValidationException(&table, -1, -1, "Invalid header");
  }
  const auto header = table.Header();
  // Resolved once, ahead of the rows. A column that kLots does not have gets a negative index and
  // is skipped in the cell loop.
  std::vector<int> declared(header.size(), -1);
  for (size_t c = 0; c < header.size(); ++c)
    declared[c] = ConfigValidationExtensions::TakeIndex(kLots, header[c]);
  std::unordered_set<int32_t> ids;
  const auto rows = table.Rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    const int row = static_cast<int>(r);
    const CsvRow& cells = rows[r];
    BankItemType type = BankItemType::Undefined;
    bool enabled = false;
    int32_t currency = -1;
    bool retired = false;
    for (size_t c = 0; c < cells.size() && c < header.size(); ++c) {
      // A kind that parses as a number but is not a defined one ends the row without a failure:
      // the cells to its right, the enabled flag among them, are not looked at.
      if (!BankItemTypeExtensions::IsDefined(type)) {
        retired = true;
        break;
      }
      if (declared[c] < 0) continue;
      const std::string_view cell = cells[c];
      const std::string_view column = kLots[static_cast<size_t>(declared[c])].name;
      bool passes = true;
      if (column == "id") {
        passes = ValidateInt(cell) && ValidateUniqueInt(cell, ids);
      } else if (column == "sortid" || column == "price") {
        passes = ValidateInt(cell);
      } else if (column == "currency") {
        passes = ValidateInt(cell);
        if (passes) currency = generic::parse::ToInt(cell);
      } else if (column == "nameid" || column == "descrid" || column == "iconid") {
        passes = ValidateString(cell);
      } else if (column == "tab") {
        passes = ValidateTab(cell);
      } else if (column == "resulttype") {
        passes = ValidateEnumFromInt<BankItemType>(cell);
        if (passes) type = generic::parse::ToEnumFromInt<BankItemType>(cell);
      } else if (column == "resultvalue") {
        passes = ValidateResultValue(cell, type);
      } else if (column == "discount") {
        passes = ValidateFloat(cell);
      } else if (column == "badge") {
        passes = ValidateBadge(cell);
      } else if (column == "restrictions") {
        passes = BankRestriction::IsParsableRestriction(cell);
      } else if (column == "screeninggroups") {
        passes = ValidateScreeningGroups(cell);
      } else if (column == "inappid") {
        // Exactly one of the two must hold: a cash lot needs text here, any other lot a blank
        // cell. With cash and a blank cell both sides are true, so the check fails.
        passes = (currency == kCash) != cell_text::IsBlank(cell);
      } else if (column == "questmark" || column == "ishidden") {
        passes = ValidateBinaryInt(cell);
      } else if (column == "isenabled") {
        passes = ValidateBinaryInt(cell);
        if (passes) enabled = cell == "1";
      }
      if (!passes) throw ConfigValidationException(&table, row, static_cast<int>(c));
    }
    // The second test is for a row whose last cell is the kind, where the loop had no further cell
    // on which to notice an undefined one.
    if (retired || !BankItemTypeExtensions::IsDefined(type)) continue;
    if (type == BankItemType::Undefined && enabled) {
      throw ConfigValidationException(&table, row, kUndefinedColumn, "Please, disable Undefined entry!");
    }
    // The purchase rules below bind enabled lots only, so a disabled lot may pair a kind with a
    // currency that cannot buy it.
    if (!enabled) continue;
    if (currency == kCash && !BankItemTypeExtensions::CanBePurchasedByCash(type)) {
      throw ConfigValidationException(
          &table, row, kPriceColumn,
          "Item with type " + generic::EnumToString(type) + " can not be purchased by cash");
    }
    if (currency != kCash && !BankItemTypeExtensions::CanBePurchasedByNonCash(type)) {
      throw ConfigValidationException(
          &table, row, kPriceColumn,
          "Item with type " + generic::EnumToString(type) + " can not be purchased by non cash");
    }
  }
  return true;
}

}  // namespace

const TableDefinition BankConfigTable{
    .name = "BankConfigTable", .files = "bank.lots.csv", .columns = kLots, .validate = ValidateBankLots};
const TableDefinition BankOldLotsConfigTable{.name = "BankOldLotsConfigTable",
                                             .files = "bank.old_store_lots.csv",
                                             .columns = kOldLots,
                                             .validate = ValidateBankLots};

}  // namespace orvik::config::tables
