// The clan science and tree tables: their declared columns at their positions, and their checks.
#include <string_view>

#include "config/definitions/definition_helpers.h"
#include "config/enumerations/enumerations.h"
#include "config/science/science_entries.h"
#include "generic/text/parsing.h"

namespace orvik::config::tables {
namespace {

// Every piece between separators, empty ones included, is a 32-bit integer.
bool AllInts(std::string_view text, char separator) {
  // Tests each piece as it is cut and stops at the first failure. For "1,2" it tests "1", moves
  // start to 2, then tests "2" and returns true because no separator follows. Text without a
  // separator is one piece, so empty text is still put to the integer test.
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    const std::string_view piece =
        text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    if (!generic::try_parse::ToInt(piece)) return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

// Drops spaces and tabs before the test, so "1, 2" is checked as "1,2". Blanks inside a number
// vanish too: "1 2" is checked as 12.
bool RequiredSciences(std::string_view cell, CellContext&) {
  std::string compact;
  for (char ch : cell) {
    if (ch != ' ' && ch != '\t') compact.push_back(ch);
  }
  return AllInts(compact, ',');
}
constexpr CellCheck kRequiredSciences{"RequiredSciences", RequiredSciences};

// Applies the comma test to each part between colons, the same two-step cut that
// ScienceTreeEntry::ParseLevels makes. "1,2:3" tests "1,2" and then "3"; one bad id in any level
// rejects the whole cell. Blanks are not removed here, unlike in RequiredSciences.
bool Levels(std::string_view cell, CellContext&) {
  size_t start = 0;
  while (true) {
    const size_t end = cell.find(':', start);
    if (!AllInts(cell.substr(start, end == std::string_view::npos ? cell.npos : end - start), ','))
      return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}
constexpr CellCheck kLevels{"Levels", Levels};

// ScienceEntry::ParseFromTable finds its cells by these lower-case names, so a column renamed here
// must be renamed there too; otherwise its cell matches no branch and the field keeps its default.
const ColumnRule kScience[] = {{"id", c::UniqueInt},
                               {"nameid", c::String},
                               {"descrid", c::String},
                               {"iconid", c::String},
                               {"baseloottype", c::EnumFromInt<LootType>},
                               {"basecost", c::Double},
                               {"soulscost", c::Double},
                               {"bottlescost", c::Int},
                               {"maxprogress", c::Long},
                               {"effecttype", c::EnumFromInt<ScienceEffectType>},
                               {"effectvalue", c::Double},
                               {"requires", kRequiredSciences},
                               {"ishidden", c::BinaryInt},
                               {"isenabled", c::BinaryInt}};

// The id is checked only as an integer here; a repeated tree id is caught later, when
// SciencesConfig::Configure throws on it. The same holds for a science listed twice, as kLevels
// looks at one cell's form and not at its ids' uniqueness.
const ColumnRule kTrees[] = {{"id", c::Int},
                             {"nameid", c::String},
                             {"descrid", c::String},
                             {"iconid", c::String},
                             {"sciencelist", kLevels},
                             {"minclanjoinlvl", c::Int},
                             {"ishidden", c::BinaryInt},
                             {"isenabled", c::BinaryInt}};

}  // namespace

const TableDefinition ClanScienceConfigTable{.name = "ClanScienceConfigTable",
                                             .files = "science.science.csv",
                                             .columns = kScience,
                                             .header = HeaderCheck::Strict};
const TableDefinition ClanScienceTreesConfigTable{.name = "ClanScienceTreesConfigTable",
                                                  .files = "science.trees.csv",
                                                  .columns = kTrees,
                                                  .header = HeaderCheck::Strict};

}  // namespace orvik::config::tables
