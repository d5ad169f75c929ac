/*
 * Turns the text cells of the bank tables into lots, restrictions, badges and VIP levels. For a
 * row, ForEachDeclaredCell hands the declared cells to a lambda, which picks the field by column
 * name. That lambda keeps state between cells: a lot's result type decides how its result value is
 * read and whether the rest of the row counts. The nested formats inside a cell are cut up by the
 * shared Split helper, and malformed parts are reported by exceptions.
 */
#include "config/bank/bank_entries.h"

#include <stdexcept>

#include "config/loot/loot_base.h"
#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"

namespace orvik::config {

namespace parse = generic::parse;

namespace {

// Carries no check function: the lot columns are declared by name here, and their text is
// converted in BankEntry::ParseFromTable.
constexpr CellCheck kText{"Text", nullptr};

// The lot tables' columns, "sortid" included; the old lots' file lacks it.
constexpr ColumnRule kLotColumns[] = {
    {"id", kText},           {"sortid", kText},          {"nameid", kText},
    {"descrid", kText},      {"iconid", kText},          {"tab", kText},
    {"currency", kText},     {"price", kText},           {"resulttype", kText},
    {"resultvalue", kText},  {"discount", kText},        {"badge", kText},
    {"restrictions", kText}, {"screeninggroups", kText}, {"inappid", kText},
    {"questmark", kText},    {"ishidden", kText},        {"isenabled", kText}};

// Removes the space character alone; tabs and other whitespace stay. "Day: 1 | 3" becomes
// "Day:1|3".
std::string WithoutSpaces(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c != ' ') out += c;
  }
  return out;
}

// Without dropEmpty the result has at least one part: "" gives one empty part and "a,,b" gives
// three. Callers rely on that when they read index 0. With dropEmpty, "" gives no parts at all.
std::vector<std::string> Split(std::string_view text, char separator, bool dropEmpty) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t at = text.find(separator, start);
    std::string_view part =
        text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!dropEmpty || !part.empty()) parts.emplace_back(part);
    if (at == std::string_view::npos) break;
    // After a trailing separator, start equals the text's length, which substr still allows, so
    // the last part is empty.
    start = at + 1;
  }
  return parts;
}

// The badge's kind as the cell names it, in any letter case.
std::optional<BadgeType> BadgeKind(std::string_view name) {
  return generic::TryParseEnum<BadgeType>(std::string(name), true);
}

BankBadge MakeBadge(BadgeType type, std::string value) {
  BankBadge badge;
  badge.Type = type;
  // Count has to be read before value is moved away below. Text that is no number gives 0, while
  // Value keeps the text as written.
  badge.Count = generic::try_parse::ToLong(value).value_or(0);
  badge.Value = std::move(value);
  return badge;
}

}  // namespace

std::span<const ColumnRule> BankLotColumns() { return kLotColumns; }

// "Restarts:5,MaxReachedLevel:100-500,Day:1|3|5" gives three restrictions: limits 5 and 5 with
// list {5}, limits 100 and 500 with list {100}, and list {1, 3, 5} with both limits left at 0.
std::vector<BankRestriction> BankRestriction::Parse(std::string_view text) {
  std::vector<BankRestriction> restrictions;
  if (text.empty()) return restrictions;
  for (const std::string& part : Split(WithoutSpaces(text), Separator, false)) {
    std::vector<std::string> pieces = Split(part, InnerSeparator, false);
    // This comes before the target is looked up, so a part without a value throws even if its
    // target is unknown.
    if (pieces.size() < 2) throw std::invalid_argument("A restriction without its value: " + part);
    auto target = generic::TryParseEnum<BankRestrictionTarget>(pieces[0], true);
    if (!target) continue;
    std::string value;
    // Brackets are decoration: "(1|3|5)" reads the same as "1|3|5".
    for (char c : pieces[1]) {
      if (c != '(' && c != ')') value += c;
    }
    BankRestriction restriction;
    restriction.Target = *target;
    // A list separator decides the form, so bounds are looked for only when there is none.
    if (value.find(ListSeparator) != std::string::npos) {
      for (const std::string& item : Split(value, ListSeparator, false))
        restriction.List.push_back(parse::ToInt(item));
    } else {
      std::vector<std::string> limits = Split(value, LimitSeparator, false);
      restriction.LowLimit = parse::ToInt(limits[0]);
      // A single value serves as both bounds, so "5" means exactly 5.
      restriction.TopLimit = limits.size() > 1 ? parse::ToInt(limits[1]) : restriction.LowLimit;
      restriction.List = {restriction.LowLimit};
    }
    restrictions.push_back(std::move(restriction));
  }
  return restrictions;
}

// Runs the full Parse and discards the result, so it accepts just what Parse accepts. That
// includes an empty text and parts with unknown targets, which are skipped.
bool BankRestriction::IsParsableRestriction(std::string_view text) {
  try {
    Parse(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::string BankRestriction::ToString() const {
  std::string text = generic::EnumToString(Target) + InnerSeparator + std::to_string(LowLimit);
  // Equal bounds are written once, and Parse reads that single value back into both limits.
  if (TopLimit != LowLimit) text += LimitSeparator + std::to_string(TopLimit);
  return text;
}

// Depends on the declared column order: "resulttype" must come before "resultvalue", or the type
// would still be Undefined and the value would be dropped.
std::shared_ptr<BankEntry> BankEntry::ParseFromTable(const CsvRow& row, std::span<const std::string> header,
                                                     std::span<const ColumnRule> validHeader, bool oldLot) {
  auto entry = std::make_shared<BankEntry>();
  entry->OldLot = oldLot;
  // The lambda cannot stop the iteration, so this flag makes it ignore the cells that remain.
  bool retired = false;
  ForEachDeclaredCell(row, header, validHeader, [&](int column, std::string_view cell) {
    if (retired) return;
    const std::string_view name = validHeader[static_cast<std::size_t>(column)].name;
    if (name == "id") {
      entry->Id = parse::ToInt(cell);
    } else if (name == "sortid") {
      entry->SortId = parse::ToInt(cell);
    } else if (name == "currency") {
      entry->CurrencyId = parse::ToInt(cell);
    } else if (name == "price") {
      entry->PriceAmount = parse::ToInt(cell);
    } else if (name == "questmark") {
      entry->QuestMark = parse::ToInt(cell);
    } else if (name == "nameid") {
      entry->NameID = std::string(cell);
    } else if (name == "descrid") {
      entry->DescriptionID = std::string(cell);
    } else if (name == "iconid") {
      entry->IconID = std::string(cell);
    } else if (name == "inappid") {
      entry->Product = std::string(cell);
    } else if (name == "tab") {
      entry->Tab = parse::ToInt(cell);
    } else if (name == "resulttype") {
      entry->BankItemType = parse::ToEnumFromInt<config::BankItemType>(cell);
      // Cells declared before this one, such as id and price, have already been converted, so a
      // retired row still needs readable values there.
      retired = !BankItemTypeExtensions::IsDefined(entry->BankItemType);
    } else if (name == "resultvalue") {
      // The same column fills a different field for each kind; for kinds not listed, the cell is
      // ignored.
      switch (entry->BankItemType) {
        case BankItemType::TimeWarp:
          entry->Seconds = parse::ToInt(cell);
          break;
        case BankItemType::VIP:
          entry->VipLevel = parse::ToInt(cell);
          break;
        case BankItemType::GoldPack:
          entry->GoldModificator = generic::Quad::Parse(cell);
          break;
        case BankItemType::Packs:
          // If the list can't be read, Formats keeps its default instead of failing the row.
          if (auto list = LootFormat::ParseListFromString(cell)) entry->Formats = PackFormats::Fixed(*list);
          break;
        default:
          break;
      }
    } else if (name == "discount") {
      entry->Discount = parse::ToDouble(cell);
    } else if (name == "badge") {
      // Empty parts are dropped, so an empty cell leaves the default badge. "Limited:5" gives
      // Count 5 and Value "5"; "Limited" alone gives 0 and "0".
      std::vector<std::string> parts = Split(cell, ':', true);
      if (!parts.empty()) {
        if (auto kind = BadgeKind(cell_text::Lower(parts[0]))) {
          std::string value = parts.size() > 1 ? parts[1] : std::string("0");
          // A badge of any other kind is recognised but not stored.
          if (*kind == BadgeType::Limited || *kind == BadgeType::Bottles)
            entry->Badge = MakeBadge(*kind, value);
        }
      }
    } else if (name == "restrictions") {
      entry->Restrictions = BankRestriction::Parse(cell);
    } else if (name == "screeninggroups") {
      entry->ScreeningGroups = parse::ToIntList(cell);
    } else if (name == "ishidden") {
      entry->IsHidden = parse::ToBoolFromInt(cell);
    } else if (name == "isenabled") {
      entry->IsEnabled = parse::ToBoolFromInt(cell);
    }
  });
  if (retired) return nullptr;
  return entry;
}

std::shared_ptr<VipAccountEntry> VipAccountEntry::ParseFromTable(const CsvRow& row,
                                                                 std::span<const std::string> header,
                                                                 std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<VipAccountEntry>();
  ForEachDeclaredCell(row, header, validHeader, [&](int column, std::string_view cell) {
    const std::string_view name = validHeader[static_cast<std::size_t>(column)].name;
    if (name == "id") {
      entry->ID = parse::ToInt(cell);
    } else if (name == "nameid") {
      entry->NameID = std::string(cell);
    } else if (name == "iconid") {
      entry->IconID = std::string(cell);
    } else if (name == "ishidden") {
      entry->IsHidden = parse::ToBoolFromInt(cell);
    } else if (name == "isenabled") {
      entry->IsEnabled = parse::ToBoolFromInt(cell);
    } else if (name == "bonuses") {
      // Spaces go before the emptiness test because Split would turn an empty text into one empty
      // part, which then throws as a bonus without a value.
      std::string text = WithoutSpaces(cell);
      // Leaves only the lambda; the row's remaining cells are still read.
      if (text.empty()) return;
      for (const std::string& part : Split(text, OuterSeparator, false)) {
        std::vector<std::string> pieces = Split(part, InnerSeparator, false);
        if (pieces.size() < 2) throw std::invalid_argument("A VIP bonus without its value: " + part);
        // "1:0.1,5:2" adds two bonuses in that order, stat 1 with 0.1 and stat 5 with 2. A
        // repeated stat is added again, not merged.
        entry->Bonuses.emplace_back(parse::ToEnumFromInt<StatType>(pieces[0]), parse::ToDouble(pieces[1]));
      }
    }
  });
  return entry;
}

// The currency test works as soon as the row is parsed. The loot test needs LootPrice, which is
// null until the bank config resolves it.
bool BankEntry::IsRealMoney() const {
  return CurrencyId == CashCurrency || (LootPrice && LootPrice->Type() == LootType::Cash);
}

}  // namespace orvik::config
