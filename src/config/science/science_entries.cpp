/*
 * Turns rows of the clan science tables into typed entries. Both row parsers walk header and row
 * side by side, offer each cell first to the shared localizable reader, and then match the column
 * name against their own fields. A tree's level text is cut twice, at colons into levels and at
 * commas into ids, and Sciences() flattens the result again.
 */
#include "config/science/science_entries.h"

#include <cctype>

#include "generic/text/parsing.h"

namespace orvik::config {
namespace {

// Pushes a piece before testing for the end, so the result holds at least one id: "1,2" gives [1,
// 2], and text without a comma is parsed whole.
std::vector<int32_t> IdsOf(std::string_view level) {
  std::vector<int32_t> ids;
  size_t start = 0;
  while (true) {
    const size_t end = level.find(',', start);
    ids.push_back(generic::parse::ToInt(level.substr(start, end == level.npos ? level.npos : end - start)));
    if (end == level.npos) return ids;
    start = end + 1;
  }
}

}  // namespace

std::shared_ptr<ScienceEntry> ScienceEntry::ParseFromTable(const CsvRow& row,
                                                           std::span<const std::string> header) {
  auto entry = std::make_shared<ScienceEntry>();
  // Stopping at the shorter of header and row keeps both indexes in range; fields whose cells are
  // absent keep their defaults.
  for (size_t i = 0; i < header.size() && i < row.size(); ++i) {
    const std::string_view column = header[i];
    const std::string_view cell = row[i];
    // A cell claimed by the shared reader never reaches the chain below.
    if (ReadLocalizableCell(*entry, column, cell)) continue;
    if (column == "basecost") {
      entry->BaseCost = generic::Quad::Parse(cell);
    } else if (column == "soulscost") {
      entry->SoulsCost = generic::parse::ToDouble(cell);
    } else if (column == "bottlescost") {
      entry->BottlesCost = generic::parse::ToInt(cell);
    } else if (column == "maxprogress") {
      entry->MaxProgress = generic::parse::ToLong(cell);
    } else if (column == "effecttype") {
      entry->EffectType = generic::parse::ToEnumFromInt<ScienceEffectType>(cell);
    } else if (column == "effectvalue") {
      entry->EffectValue = generic::parse::ToDouble(cell);
    } else if (column == "requires") {
      entry->RequiredSciences = generic::parse::ToIntList(cell);
    }
  }
  return entry;
}

std::vector<int32_t> ScienceTreeEntry::Sciences() const {
  std::vector<int32_t> all;
  for (const auto& level : Levels) all.insert(all.end(), level.begin(), level.end());
  return all;
}

std::shared_ptr<ScienceTreeEntry> ScienceTreeEntry::ParseFromTable(const CsvRow& row,
                                                                   std::span<const std::string> header) {
  auto entry = std::make_shared<ScienceTreeEntry>();
  for (size_t i = 0; i < header.size() && i < row.size(); ++i) {
    std::string column = header[i];
    // The cast to unsigned char is needed because tolower is undefined for negative char values
    // other than EOF.
    for (char& ch : column) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::string_view cell = row[i];
    if (ReadLocalizableCell(*entry, column, cell)) continue;
    if (column == "sciencelist") {
      entry->Levels = ParseLevels(cell);
    } else if (column == "minclanjoinlvl") {
      entry->MinMemberLevel = generic::parse::ToInt(cell);
    }
  }
  return entry;
}

// Works like IdsOf one level up, so text without a colon is a single level.
std::vector<std::vector<int32_t>> ScienceTreeEntry::ParseLevels(std::string_view value) {
  std::vector<std::vector<int32_t>> levels;
  size_t start = 0;
  while (true) {
    const size_t end = value.find(':', start);
    levels.push_back(IdsOf(value.substr(start, end == value.npos ? value.npos : end - start)));
    if (end == value.npos) return levels;
    start = end + 1;
  }
}

}  // namespace orvik::config
