// The cave table: its declared columns at their positions, and their checks.
#include "config/definitions/definition_helpers.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_format.h"

namespace orvik::config::tables {
namespace {

// A loot list of exactly one entry, and that a loot item.
bool SingleLoot(std::string_view cell, CellContext&) {
  // CaveEntry keeps only the first entry of the loot cell, so a longer list would lose the rest
  // without notice; this check accepts exactly one. The order of the tests matters: front() is
  // reached only once the list is known to exist and to hold an entry.
  std::optional<std::vector<LootFormat>> list = LootFormat::ParseListFromString(cell);
  return list && list->size() == 1 && !list->front().IsPack;
}
constexpr CellCheck kSingleLoot{"SingleLoot", SingleLoot};

// The names must stay equal to the lower-case strings that CaveEntry::ParseFromTable compares
// with, as a column it does not recognise goes on to ReadHideableCell, the way "ishidden" and
// "isenabled" do. The two remove columns may be empty, which the parser reads as -1.
const ColumnRule kCaves[] = {{"id", c::UniqueInt},
                             {"type", c::EnumFromInt<WorldMapEventType>},
                             {"entertitle", c::Unchecked},
                             {"enterdescription", c::Unchecked},
                             {"entericon", c::Unchecked},
                             {"exittitle", c::Unchecked},
                             {"exitdescription", c::Unchecked},
                             {"exiticon", c::Unchecked},
                             {"startlevel", c::PositiveInt},
                             {"steplevel", c::PositiveInt},
                             {"maxlevel", c::PositiveInt},
                             {"mob", c::PositiveInt},
                             {"loot", kSingleLoot},
                             {"removehero", c::PositiveIntOrEmpty},
                             {"removeartifact", c::PositiveIntOrEmpty},
                             {"ishidden", c::BinaryInt},
                             {"isenabled", c::BinaryInt}};

}  // namespace

// CavesConfig::Configure finds its table by asking each loaded one whether its definition is this
// one.
const TableDefinition CavesConfigTable{.name = "CavesConfigTable",
                                       .files = "levels.caves.csv",
                                       .columns = kCaves,
                                       .header = HeaderCheck::Strict};

}  // namespace orvik::config::tables
