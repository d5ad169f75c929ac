/*
 * Stat values are bit masks, and this code turns them into lists, short config keys and names, and
 * back. Two parallel arrays, kAll and kKeys, drive the lists and the key conversions. The name
 * parsers share one lookup table, built from kAll plus a set of named groups. Parse and TryParse
 * join several names into one mask, while ParseBonusList keeps each name apart with its number.
 */
#include "battle_engine/stats.h"

#include <string>

#include "battle_engine/errors.h"
#include "battle_engine/name_table.h"
#include "battle_engine/number_text.h"
#include "battle_engine/parsers.h"

namespace orvik::battle_engine {

namespace {
// The order matters twice: Base() takes the first six elements and Quasi() the rest, and each
// position must match the same position in kKeys.
constexpr StatType kAll[] = {StatType::ATK,
                             StatType::WIS,
                             StatType::AGI,
                             StatType::DEF,
                             StatType::HP,
                             StatType::POW,
                             StatType::ATK_BONUS,
                             StatType::BASE_ATK_BONUS,
                             StatType::MAG_ATK_BONUS,
                             StatType::PURE_ATK_BONUS,
                             StatType::DEF_BONUS,
                             StatType::BASE_DEF_BONUS,
                             StatType::MAG_DEF_BONUS,
                             StatType::DODGE_BONUS,
                             StatType::BASE_DODGE_BONUS,
                             StatType::MAG_DODGE_BONUS};
constexpr std::string_view kKeys[] = {"atk",   "wis",   "agi",  "def",   "hp",    "pow", "atkb", "batkb",
                                      "matkb", "patkb", "defb", "bdefb", "mdefb", "dgb", "bdgb", "mdgb"};

// Built once, on the first call, and then shared by the three name parsers. NameOf is dereferenced
// unchecked, so each stat in kAll must have a name.
const NameTable<StatType>& Table() {
  static const auto table = [] {
    NameTable<StatType> t;
    for (StatType s : kAll) {
      auto name = std::string(*NameOf(s));
      t.Add(name, s, true);
      t.Add(Strings::ToLower(name), s, true);
    }
    // Each group is a mask over the single bits: 0x3C0 covers bits 6 to 9, 0x1C00 bits 10 to 12
    // and 0xE000 bits 13 to 15. Together they make 0xFFC0, and adding 0x3F gives 0xFFFF.
    const std::pair<const char*, int32_t> groups[] = {{"None", 0},
                                                      {"Base", 0x3F},
                                                      {"Quasi", 0xFFC0},
                                                      {"QuasiAtkBonuses", 0x3C0},
                                                      {"QuasiDefBonuses", 0x1C00},
                                                      {"QuasiDgeBonuses", 0xE000},
                                                      {"ALL", 0xFFFF}};
    for (auto [name, value] : groups) t.Add(name, static_cast<StatType>(value), true);
    for (auto [name, value] : groups) t.Add(Strings::ToLower(name), static_cast<StatType>(value), true);
    return t;
  }();
  return table;
}
}  // namespace

std::vector<StatType> Stats::Base() { return {std::begin(kAll), std::begin(kAll) + 6}; }
std::vector<StatType> Stats::Quasi() { return {std::begin(kAll) + 6, std::end(kAll)}; }
std::vector<StatType> Stats::All() { return {std::begin(kAll), std::end(kAll)}; }

std::vector<StatType> Stats::Enumerate(StatType statType) {
  std::vector<StatType> out;
  for (StatType s : kAll)
    if (HasAnyFlag(statType, s)) out.push_back(s);
  return out;
}

// Tests the value, not membership in kAll, so a mix of base bits such as 0x3F (63) passes, and so
// does 0. From 64 on, a bonus bit is set and the answer is false.
bool Stats::IsBaseStat(StatType statType) { return static_cast<uint32_t>(ToUnderlying(statType)) < 64; }

std::string_view StatTypes::Serialize(StatType statType) {
  // Only an exact match counts, so a mask of two stats finds no key and reaches the throw.
  for (size_t i = 0; i < std::size(kAll); ++i)
    if (kAll[i] == statType) return kKeys[i];
  throw ArgumentError("Unserializable stat type " + NameOrNumber(statType));
}

std::optional<StatType> StatTypes::FromKey(std::string_view key) {
  for (size_t i = 0; i < std::size(kAll); ++i)
    if (kKeys[i] == key) return kAll[i];
  return std::nullopt;
}

StatType StatTypes::Parse(std::string_view val) {
  if (val.empty()) throw NullValueError("Can not parse StatType from null or empty string");
  // The whole text is tried as one name first; only then is it split. "Base,Quasi" is no name
  // itself, so its parts give 0x3F | 0xFFC0 = 0xFFFF.
  if (auto* v = Table().Find(val)) return *v;
  int32_t mask = 0;
  for (auto part : SplitParts(val, kListSeparators)) {
    auto* v = Table().Find(part);
    if (!v)
      throw ArgumentError("Can not pare StatType from: " + std::string(val) +
                          " wrong part: " + std::string(part));
    mask |= ToUnderlying(*v);
  }
  return static_cast<StatType>(mask);
}

bool StatTypes::TryParse(std::string_view val, StatType& mask) {
  // Cleared first, so the caller's old value never mixes with the result. After an unknown part
  // the mask holds the parts joined so far, so read it only when the call returns true.
  mask = StatType::None;
  if (val.empty()) return false;
  if (auto* v = Table().Find(val)) {
    mask = *v;
    return true;
  }
  for (auto part : SplitParts(val, kListSeparators)) {
    auto* v = Table().Find(part);
    if (!v) return false;
    mask = FlagsOr(mask, *v);
  }
  return true;
}

std::optional<std::vector<std::pair<StatType, int32_t>>> StatTypes::ParseBonusList(std::string_view val) {
  if (val.empty()) return std::nullopt;
  auto parts = SplitParts(val, kListSeparators);
  if (parts.empty()) return std::nullopt;
  std::vector<std::pair<StatType, int32_t>> out;
  for (auto item : parts) {
    auto colon = item.find(':');
    // Exactly one colon is required: "atk" and "atk:5:1" both throw.
    if (colon == std::string_view::npos || item.find(':', colon + 1) != std::string_view::npos)
      throw ArgumentError("Wrong format " + std::string(item) + " in " + std::string(val));
    auto* stat = Table().Find(item.substr(0, colon));
    if (!stat)
      throw ArgumentError("Can not pare StatType for " + std::string(item) + " in " + std::string(val));
    int32_t number = 0;
    if (!ParseInt32(item.substr(colon + 1), number))
      throw ArgumentError("Can not pare int for " + std::string(item) + " in " + std::string(val));
    // Duplicates are compared by stat value, not by spelling, so "ATK:5,atk:3" throws on the
    // second item. The list keeps the order of the text.
    for (auto& [s, n] : out)
      if (s == *stat)
        throw KeyError("An item with the same key has already been added: " + std::string(item));
    out.emplace_back(*stat, number);
  }
  return out;
}

}  // namespace orvik::battle_engine
