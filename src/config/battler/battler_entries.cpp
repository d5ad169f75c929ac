/*
 * Turns the text rows of the card battler's ability, league, week, chest and rune tables into
 * entry objects. The ability parser walks header and row together, while the other parsers receive
 * named cells through a callback from ForEachNamedCell. A column's name picks the field it fills,
 * so the order of columns does not matter, and a field whose column is absent keeps its default.
 * How strict a cell is depends on the helper that reads it: some fail the row, others fall back to
 * an empty value. The week reward cache is the one piece of state that outlives a call, and a
 * mutex guards it.
 */
#include "config/battler/battler_entries.h"

#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "battle_engine/parsers.h"
#include "config/loot/loot_format.h"
#include "config/tables/cell_text.h"
#include "generic/text/parsing.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

namespace be = ::orvik::battle_engine;
namespace parse = generic::parse;

std::vector<int32_t> AsInts(const auto& values) {
  std::vector<int32_t> ints;
  ints.reserve(values.size());
  for (auto value : values) ints.push_back(static_cast<int32_t>(value));
  return ints;
}

// Any standard exception from the trigger parser is replaced by one that quotes the cell, so a
// failed load names the text that caused it.
be::AbilityTrigger ParseTrigger(std::string_view cell) {
  try {
    return be::AbilityTriggers::Parse(cell);
  } catch (const std::exception&) {
    throw std::invalid_argument("[AbilityTriggers] Invalid card type = " + std::string(cell) + "!");
  }
}

}  // namespace

std::shared_ptr<BattlerHeroAbilEntry> BattlerHeroAbilEntry::Parse(const CsvRow& row,
                                                                  std::span<const std::string> header) {
  auto entry = std::make_shared<BattlerHeroAbilEntry>();
  // The shorter of the two lengths bounds the walk: a row of 3 cells under 5 columns fills the
  // first 3 fields and leaves the others at their defaults.
  for (size_t i = 0; i < header.size() && i < row.size(); ++i) {
    const std::string_view column = header[i];
    const std::string_view cell = row[i];
    if (column == "id") {
      entry->Id = parse::ToInt(cell);
    } else if (column == "nameid") {
      entry->NameKey = cell;
    } else if (column == "descrid") {
      entry->DescrKey = cell;
    } else if (column == "iconid") {
      entry->IconId = cell;
    } else if (column == "type") {
      entry->Trigger = ParseTrigger(cell);
    } else if (column == "effecttype") {
      be::AbilityType type = be::AbilityType::Empty;
      // An unknown effect type does not fail the row as an unknown trigger does. The entry gets
      // Empty, whatever the failed attempt left in the local variable.
      entry->EffectType = be::AbilityTypes::TryParse(cell, type) ? type : be::AbilityType::Empty;
    } else if (column == "proc") {
      entry->Chance = parse::ToDouble(cell);
    } else if (column == "param1") {
      entry->Param1 = cell;
    } else if (column == "param2") {
      entry->Param2 = cell;
    } else if (column == "param3") {
      entry->Param3 = cell;
    } else if (column == "param4") {
      entry->Param4 = cell;
    } else if (column == "source") {
      entry->Source = cell;
    } else if (column == "classes") {
      // The assignment makes the optional present even when the parsed list is empty, so an empty
      // list stays distinct from a missing column. Races work the same way.
      entry->Classes = AsInts(be::Klasses::ParseList(cell));
    } else if (column == "races") {
      entry->Races = AsInts(be::Races::ParseList(cell));
    } else if (column == "isenabled") {
      // The default is false, so in a table without this column every ability stays disabled.
      entry->IsEnabled = parse::ToBoolFromInt(cell);
    }
  }
  return entry;
}

std::vector<int32_t> BattlerLeagueEntry::ParseChests(std::string_view value) {
  // A cell such as "7, 8,8" reaches the splitter as "7,8,8".
  return parse::ToEnumerable<int32_t>(',', parse::ToInt, cell_text::RemoveSpaces(value));
}

std::shared_ptr<BattlerLeagueEntry> BattlerLeagueEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<BattlerLeagueEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry->ID = parse::ToInt(cell);
    } else if (column == "nameid") {
      entry->NameID = cell;
    } else if (column == "descrid") {
      entry->DescriptionID = cell;
    } else if (column == "iconid") {
      entry->IconID = cell;
    } else if (column == "chestperwin") {
      entry->ChestPerWin = ParseChests(cell);
    } else if (column == "players") {
      entry->Players = parse::ToInt(cell);
    } else if (column == "tonext") {
      entry->ToNext = parse::ToInt(cell);
    } else if (column == "toprevious") {
      entry->ToPrevious = parse::ToInt(cell);
    } else if (column == "nextleague") {
      entry->NextLeague = parse::ToInt(cell);
    } else if (column == "previousleague") {
      entry->PreviousLeague = parse::ToInt(cell);
    } else if (column == "safepoints") {
      entry->SafePoints = parse::ToInt(cell);
    }
  });
  return entry;
}

std::shared_ptr<const std::vector<int32_t>> BattlerWeekEntry::ParseRewards(std::string_view value) {
  // Returns before the lock is taken, so empty cells neither wait for other threads nor occupy a
  // cache slot.
  if (value.empty()) return std::make_shared<const std::vector<int32_t>>();
  // Week tables repeat the same few cells over years of weeks, so each text is read once.
  static std::mutex lock;
  // Nothing removes entries, so the cache grows by one list for each distinct text and serves
  // later loads too. The lists are handed out as pointers to const because many weeks may hold the
  // same one.
  static std::unordered_map<std::string, std::shared_ptr<const std::vector<int32_t>>> cache;
  // Held through both parsing and storing, so two threads with the same text cannot both parse it.
  // If a piece is not an integer, the exception releases the lock and nothing is cached.
  const std::scoped_lock guard(lock);
  const std::string key(value);
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  auto ids = std::make_shared<std::vector<int32_t>>();
  // For "12, 15" (6 characters) the first piece ends at 2 and start becomes 4; no further
  // separator is found, so the second piece runs to 6, and start becomes 8 and ends the loop. A
  // trailing separator only yields an empty piece, which is skipped. A comma without its blank
  // does not separate, so "12,15" goes to the integer parser whole.
  for (size_t start = 0; start <= value.size();) {
    size_t end = value.find(SplitString, start);
    if (end == std::string_view::npos) end = value.size();
    const std::string_view piece = value.substr(start, end - start);
    if (!piece.empty()) ids->push_back(parse::ToInt(piece));
    start = end + SplitString.size();
  }
  cache.emplace(key, ids);
  return ids;
}

std::shared_ptr<BattlerWeekEntry> BattlerWeekEntry::ParseFromTable(const CsvRow& row,
                                                                   std::span<const std::string> header,
                                                                   std::span<const ColumnRule> validHeader) {
  static constexpr std::string_view kLeagues[] = {"10", "20", "30", "40", "50"};
  auto entry = std::make_shared<BattlerWeekEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    // The columns shared by clicker entries are tried first; a true result means the cell has been
    // consumed.
    if (ReadClickerCell(*entry, column, cell)) return;
    if (column == "week") {
      entry->Week = parse::ToInt(cell);
      return;
    }
    // The column name doubles as the key: column "30" fills Rewards[30]. An absent column leaves
    // no key at all, whereas an empty cell stores an empty list. A league outside kLeagues is
    // passed over until it is added there.
    for (std::string_view league : kLeagues) {
      if (column == league) entry->Rewards[parse::ToInt(league)] = ParseRewards(cell);
    }
  });
  return entry;
}

std::shared_ptr<BattlerChestEntry> BattlerChestEntry::ParseFromTable(
    const CsvRow& row, std::span<const std::string> header, std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<BattlerChestEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (column == "id") {
      entry->ID = parse::ToInt(cell);
    } else if (column == "iconid") {
      entry->IconID = cell;
    } else if (column == "packs") {
      const std::optional<std::vector<LootFormat>> list = LootFormat::ParseListFromString(cell);
      // A cell that yields no list gives an empty pack set instead of failing the row.
      entry->Packs = list ? config::PackFormats::Fixed(*list) : config::PackFormats();
    }
  });
  return entry;
}

std::vector<int32_t> BattlerRuneEntry::ParseAbilities(std::string_view value) {
  std::vector<int32_t> ids;
  if (cell_text::IsBlank(value)) return ids;
  const std::string compact = cell_text::RemoveSpaces(value);
  for (std::string_view piece : generic::Split(compact, ',')) {
    // More lenient than the chest list of a league: pieces that are not integers are dropped, so
    // "4,,x,9" gives 4 and 9.
    if (const std::optional<int32_t> id = generic::try_parse::ToInt(piece)) ids.push_back(*id);
  }
  return ids;
}

std::shared_ptr<BattlerRuneEntry> BattlerRuneEntry::ParseFromTable(const CsvRow& row,
                                                                   std::span<const std::string> header,
                                                                   std::span<const ColumnRule> validHeader) {
  auto entry = std::make_shared<BattlerRuneEntry>();
  ForEachNamedCell(row, header, validHeader, [&](std::string_view column, std::string_view cell) {
    if (ReadClickerCell(*entry, column, cell)) return;
    if (column == "lootid") {
      entry->LootId = parse::ToInt(cell);
    } else if (column == "commonabilities") {
      entry->CommonAbilities = ParseAbilities(cell);
    } else if (column == "battlerabilities") {
      entry->BattlerAbilities = ParseAbilities(cell);
    } else if (column == "bosssiegeabilities") {
      entry->BossSiegeAbilities = ParseAbilities(cell);
    } else if (column == "pulloutcost") {
      entry->PullCost = parse::ToInt(cell);
    } else if (column == "pulloutchance") {
      entry->PullChance = parse::ToFloat(cell);
    }
  });
  // Joined only after all cells are read, because the file may hold the three columns in any
  // order. Common {1, 2}, battler {2} and no siege abilities give {1, 2, 2}.
  for (const auto* list : {&entry->CommonAbilities, &entry->BattlerAbilities, &entry->BossSiegeAbilities})
    entry->AbilityIds.insert(entry->AbilityIds.end(), list->begin(), list->end());
  return entry;
}

}  // namespace orvik::config
