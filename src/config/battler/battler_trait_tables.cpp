/*
 * Checks the class and race trait tables and loads them, along with the rarity and stars tables,
 * into lookups by id. For classes and races, validation reports the first bad cell and stops, and
 * processing then reads the same columns again without reporting checks of its own. Both passes
 * and the merging of traits are driven by the same flag lists, so a flag is declared in one place.
 * Each Process fills a new lookup and only then assigns it to _lookup, so an exception midway
 * leaves the previous one in place.
 */
#include "config/battler/battler_trait_tables.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "battle_engine/parsers.h"
#include "battle_engine/stats.h"
#include "config/tables/cell_checks.h"
#include "config/tables/validation_exception.h"
#include "generic/debug/errors.h"
#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

namespace be = ::orvik::battle_engine;

// The rest of such a column's name is parsed as a race, and a 1 in the column makes the row's
// entry a hunter of that race.
constexpr std::string_view kHunterPrefix = "ishunter_";

// The twelve flags every class and race row must have, in the order they are checked.
struct Flag {
  std::string_view column;
  // A pointer to member, so that loops can check, read and merge the flags without naming each
  // one. It works for class entries too, as they derive from the race entry.
  bool BattlerHeroRaceEntry::* field;
};
// The size must equal the number of rows below: a spare slot would hold an empty column name and a
// null member pointer.
constexpr std::array<Flag, 12> kRequiredFlags = {{
    {"israge", &BattlerHeroRaceEntry::IsRage},
    {"isinconspicuous", &BattlerHeroRaceEntry::IsInconspicuous},
    {"isstrong", &BattlerHeroRaceEntry::IsStrong},
    {"isguildbreaker", &BattlerHeroRaceEntry::IsGuildBreaker},
    {"isdefender", &BattlerHeroRaceEntry::IsDefender},
    {"isdebuffimmune", &BattlerHeroRaceEntry::IsDebufImmune},
    {"isbuffimmune", &BattlerHeroRaceEntry::IsBuffImmune},
    {"isdevourimmune", &BattlerHeroRaceEntry::IsDevourImmune},
    {"isburnimmune", &BattlerHeroRaceEntry::IsBurnImmune},
    {"iscorruptionimmune", &BattlerHeroRaceEntry::IsCorruptionImmune},
    {"isshapeshiftimmune", &BattlerHeroRaceEntry::IsShapeshiftImmune},
    {"isdecayimmune", &BattlerHeroRaceEntry::IsDecayImmune},
}};
// These columns may be missing, which reads as false; when present, their cells are checked like
// the required ones.
constexpr std::array<Flag, 2> kOptionalFlags = {{
    {"islazy", &BattlerHeroRaceEntry::IsLazy},
    {"ishasty", &BattlerHeroRaceEntry::IsHasty},
}};

// The file column of a name, or -1 (which no cell check finds).
int ColumnOf(const ConfigTable& table, std::string_view name) {
  const auto header = table.Header();
  for (size_t i = 0; i < header.size(); ++i) {
    // The comparison is exact and the first match wins if a name occurs twice.
    if (header[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::vector<int> HunterColumns(const ConfigTable& table) {
  std::vector<int> columns;
  const auto header = table.Header();
  for (size_t i = 0; i < header.size(); ++i) {
    if (header[i].starts_with(kHunterPrefix)) columns.push_back(static_cast<int>(i));
  }
  return columns;
}

// A passing cell short-circuits and reports nothing; otherwise the result is whatever
// ValidationFail returns.
bool CheckCell(const ConfigTable& table, int row, int column, std::string_view name, bool passes) {
  return passes || table.ValidationFail(row, column, "Can't validate as " + std::string(name));
}

// The value of a cell through the reporting check, with the check's name in its failure; a missing
// cell fails with "Out of table range" unless `maybe`.
template <class F>
bool Checked(const ConfigTable& table, int row, int column, std::string_view name, const F& accepts,
             bool maybe = false) {
  // The range is tested before the text is fetched, so a column of -1 never reaches GetString or
  // the check.
  if (!table.CheckCell(row, column)) return maybe || table.ValidationFail(row, column, "Out of table range");
  // The check runs exactly once for each cell. The uniqueness checks depend on this, since they
  // remember what they have seen and would reject a second look at the same cell.
  return CheckCell(table, row, column, name, accepts(std::string_view(table.GetString(row, column))));
}

bool MainParam(std::string_view cell) {
  if (cell_text::IsBlank(cell)) return false;
  be::StatType stat{};
  if (!be::StatTypes::TryParse(cell, stat)) return false;
  // One cell can stand for several stats. Each of them must be a base stat, so a single other stat
  // in the combination rejects the whole cell.
  for (be::StatType single : be::Stats::Enumerate(stat)) {
    if (!be::Stats::IsBaseStat(single)) return false;
  }
  return true;
}

bool ValidateTraits(const ConfigTable& table, bool isClass) {
  const std::vector<int> hunters = HunterColumns(table);
  // Header names are checked before any row, and so even in an empty table. ReadTraits later
  // parses the same names with the throwing parser. The failure belongs to no cell, hence the -1
  // for row and column.
  for (int column : hunters) {
    be::Race race{};
    if (!be::Races::TryParse(std::string_view(table.Header()[column]).substr(kHunterPrefix.size()), race))
      return table.ValidationFail(-1, -1, "Wrong hunter in header!");
  }
  // Both sets live outside the row loop because ids and names must be unique across the whole
  // table.
  std::unordered_set<int32_t> ids;
  std::unordered_set<std::string> names;
  // A missing column gives -1 here and is reported as out of range when the first row is checked.
  const int id = ColumnOf(table, "id");
  const int name = ColumnOf(table, "nameid");
  const int mainParam = ColumnOf(table, "mainparam");
  for (int r = 0; r < table.RowsCount(); ++r) {
    for (int column : hunters) {
      if (!Checked(table, r, column, "BinaryInt", ValidateBinaryInt)) return false;
    }
    const auto uniqueId = [&](std::string_view cell) { return ValidateUniqueInt(cell, ids); };
    const auto uniqueName = [&](std::string_view cell) { return ValidateUniqueID(cell, names); };
    if (!Checked(table, r, id, "UniqueInt", uniqueId)) return false;
    if (!Checked(table, r, name, "UniqueID", uniqueName)) return false;
    for (const Flag& flag : kRequiredFlags) {
      if (!Checked(table, r, ColumnOf(table, flag.column), "BinaryInt", ValidateBinaryInt)) return false;
    }
    for (const Flag& flag : kOptionalFlags) {
      if (!Checked(table, r, ColumnOf(table, flag.column), "BinaryInt", ValidateBinaryInt, true))
        return false;
    }
    // Only classes have a main parameter; for races the cell is not looked at, so their table
    // needs no such column.
    if (isClass && !Checked(table, r, mainParam, "MainParam", MainParam)) return false;
  }
  return true;
}

// The flag of a cell that must hold an integer; an absent column fails unless `maybe`, and is then 0.
bool ReadFlag(const ConfigTable& table, int row, int column, bool maybe) {
  if (column < 0 && maybe) return false;
  // Only exactly 1 sets the flag; any other integer reads as false.
  return table.GetInt(row, column) == 1;
}

void ReadTraits(const ConfigTable& table, int row, BattlerHeroRaceEntry& entry) {
  // NameKey is a set: a row contributes one name, and merged entries collect the names of all
  // their sources.
  entry.NameKey.insert(table.GetString(row, ColumnOf(table, "nameid")));
  for (const Flag& flag : kRequiredFlags)
    entry.*flag.field = ReadFlag(table, row, ColumnOf(table, flag.column), false);
  for (const Flag& flag : kOptionalFlags)
    entry.*flag.field = ReadFlag(table, row, ColumnOf(table, flag.column), true);
  for (int column : HunterColumns(table)) {
    if (table.GetInt(row, column) != 1) continue;
    entry.HuntersFor.insert(
        be::Races::Parse(std::string_view(table.Header()[column]).substr(kHunterPrefix.size())));
  }
}

template <class Entry>
void ProcessTraits(const ConfigTable& table, BattlerTraits<Entry>& lookup) {
  const int id = ColumnOf(table, "id");
  const int mainParam = ColumnOf(table, "mainparam");
  for (int r = 0; r < table.RowsCount(); ++r) {
    auto entry = std::make_shared<Entry>();
    ReadTraits(table, r, *entry);
    // Decided at compile time, so the race version contains no Stat code and its entry needs no
    // such member.
    if constexpr (std::is_same_v<Entry, BattlerHeroClassEntry>) {
      for (be::StatType stat : be::Stats::Enumerate(be::StatTypes::Parse(table.GetString(r, mainParam))))
        entry->Stat.insert(stat);
    }
    lookup.Add(table.GetInt(r, id), std::move(entry));
  }
}

}  // namespace

// The result has every trait that either side has: names and hunted races are united, and flags
// are combined with "or". Merging a rage entry with a lazy one gives an entry that is both.
void BattlerHeroRaceEntry::MergeImpl(BattlerHeroRaceEntry& into, const BattlerHeroRaceEntry& other) {
  into.NameKey.insert(other.NameKey.begin(), other.NameKey.end());
  into.HuntersFor.insert(other.HuntersFor.begin(), other.HuntersFor.end());
  // The two arrays differ in length and therefore in type; spans let one loop cover both.
  for (const auto& flags : {std::span<const Flag>(kRequiredFlags), std::span<const Flag>(kOptionalFlags)}) {
    for (const Flag& flag : flags) into.*flag.field = into.*flag.field || other.*flag.field;
  }
}

template <class Entry>
void BattlerTraits<Entry>::Add(int32_t id, std::shared_ptr<const Entry> entry) {
  // On a repeated id the stored entry stays as it was and the call throws, so no row silently
  // replaces an earlier one.
  if (!_entries.emplace(id, std::move(entry)).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                std::to_string(id));
}

template <class Entry>
std::shared_ptr<const Entry> BattlerTraits<Entry>::Get(int32_t id) const {
  const auto found = _entries.find(id);
  return found == _entries.end() ? nullptr : found->second;
}

template <class Entry>
std::shared_ptr<const Entry> BattlerTraits<Entry>::Get(std::span<const int32_t> ids) const {
  // A single id returns the stored entry itself, or null when unknown, without building a list.
  if (ids.size() == 1) return Get(ids.front());
  std::vector<std::shared_ptr<const Entry>> known;
  // Unknown ids are dropped. With 9 unknown, {3, 9, 5} merges 3 and 5, while {3, 9} returns the
  // stored entry of 3. If nothing is known, or no ids are given, the result is null.
  for (int32_t id : ids) {
    if (auto entry = Get(id)) known.push_back(std::move(entry));
  }
  if (known.empty()) return nullptr;
  if (known.size() == 1) return known.front();
  // The stored entries are shared with other callers, so the merge works on a copy; merging into
  // the first one would change it for everybody.
  std::shared_ptr<Entry> merged = known.front()->Clone();
  for (size_t i = 1; i < known.size(); ++i) merged->Merge(*known[i]);
  return merged;
}

// The member templates are defined in this source file, so other sources can link only against the
// types instantiated here. A new entry type needs its own line.
template class BattlerTraits<BattlerHeroClassEntry>;
template class BattlerTraits<BattlerHeroRaceEntry>;

template <class Entry>
void BattlerMultipliers<Entry>::Add(std::shared_ptr<const Entry> entry) {
  // Copied first because the entry is moved into the map, and the error text still needs the key.
  const int32_t key = entry->Id;
  if (!_entries.emplace(key, std::move(entry)).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                std::to_string(key));
}

template <class Entry>
std::shared_ptr<const Entry> BattlerMultipliers<Entry>::Get(int32_t key) const {
  // A table shipped without rows scales nothing rather than failing every card screen.
  if (_entries.empty()) return nullptr;
  auto found = _entries.find(key);
  // The row with key 0 serves as the default: with rows 0, 1 and 2, key 7 gets row 0. Without such
  // a row an unknown key throws.
  if (found == _entries.end()) found = _entries.find(0);
  if (found == _entries.end())
    throw generic::KeyNotFoundError("The given key '" + std::to_string(key) +
                                    "' was not present in the dictionary.");
  return found->second;
}

template class BattlerMultipliers<BattlerHeroRarityEntry>;
template class BattlerMultipliers<BattlerHeroStarsEntry>;

bool BattlerHeroClassConfigTable::Validate() const { return ValidateTraits(*this, true); }

void BattlerHeroClassConfigTable::Process() {
  auto lookup = std::make_shared<BattlerHeroClasses>();
  ProcessTraits(*this, *lookup);
  _lookup = std::move(lookup);
}

bool BattlerHeroRaceConfigTable::Validate() const { return ValidateTraits(*this, false); }

void BattlerHeroRaceConfigTable::Process() {
  auto lookup = std::make_shared<BattlerHeroRaces>();
  ProcessTraits(*this, *lookup);
  _lookup = std::move(lookup);
}

// Cells are taken by position, columns 0 and 1, not by header name, so the column order of the
// file matters here.
void BattlerHeroRarityConfigTable::Process() {
  auto lookup = std::make_shared<BattlerHeroRarities>();
  for (int r = 0; r < RowsCount(); ++r)
    lookup->Add(
        std::make_shared<const BattlerHeroRarityEntry>(BattlerHeroRarityEntry{GetInt(r, 0), GetInt(r, 1)}));
  _lookup = std::move(lookup);
}

// Also read by position, but the second column may hold a fraction. A table without rows still
// produces a lookup, an empty one, whose Get returns null.
void BattlerHeroStarsConfigTable::Process() {
  auto lookup = std::make_shared<BattlerHeroStarsLevels>();
  for (int r = 0; r < RowsCount(); ++r)
    lookup->Add(
        std::make_shared<const BattlerHeroStarsEntry>(BattlerHeroStarsEntry{GetInt(r, 0), GetDouble(r, 1)}));
  _lookup = std::move(lookup);
}

}  // namespace orvik::config
