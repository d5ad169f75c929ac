// The clan arena's round, league and chest tables: their declared columns and checks.
#include "config/arena/arena_tables.h"

#include "config/definitions/definition_helpers.h"

namespace orvik::config::tables {
namespace {

// The parser's own reading, so that validation refuses what loading would.
bool PackWeights(std::string_view cell, CellContext&) { return ParsePackWeights(cell).has_value(); }
// Lets the function stand in a column list beside the ready-made checks. Its unused context
// parameter is there to fit the signature. A cell such as "12:70,13" fails, because its second
// piece has no colon.
constexpr CellCheck kPackWeights{"PackWeights", PackWeights};

// These names must match the ones ArenaRoundEntry::ParseFromTable compares with. A column the
// parser does not recognise is passed over, and the field it was meant for keeps its default.
const ColumnRule kRounds[] = {{"id", c::Int},
                              {"difficulty", c::Float},
                              {"abilitieschance", c::Float},
                              {"ishidden", c::BinaryInt},
                              {"isenabled", c::BinaryInt}};
// The checks follow the types the parser reads: pointsrequired goes into a 64-bit field and is
// Long, while the chest id and wins are 32-bit and Int. Change a field's width together with its
// rule.
const ColumnRule kLeagues[] = {{"id", c::Int},
                               {"nameid", c::String},
                               {"descrid", c::String},
                               {"iconid", c::String},
                               {"nobilityid", c::String},
                               {"nobilityicon", c::String},
                               {"bonusmultiplier", c::Float},
                               {"pointsrequired", c::Long},
                               {"specialchestid", c::Int},
                               {"specialchestwins", c::Int},
                               {"ishidden", c::BinaryInt},
                               {"isenabled", c::BinaryInt}};
// The packweights column has its own check instead of c::String, so it refuses the same cells that
// would make ArenaChestEntry::ParseFromTable throw.
const ColumnRule kChests[] = {{"id", c::Int},
                              {"nameid", c::String},
                              {"descrid", c::String},
                              {"iconid", c::String},
                              {"openingtime", c::Int},
                              {"packweights", kPackWeights},
                              {"ishidden", c::BinaryInt},
                              {"isenabled", c::BinaryInt}};

}  // namespace

// Column order carries no meaning for the parser, which picks cells by name.
const TableDefinition ClanArenaRoundsConfigTable{.name = "ClanArenaRoundsConfigTable",
                                                 .files = "arena.rounds.csv",
                                                 .columns = kRounds,
                                                 .header = HeaderCheck::AnyOrder};
const TableDefinition ClanArenaLeaguesConfigTable{.name = "ClanArenaLeaguesConfigTable",
                                                  .files = "arena.leagues.csv",
                                                  .columns = kLeagues,
                                                  .header = HeaderCheck::AnyOrder};
// Unlike the other two tables this one has the strict header check. The chest parser also matches
// cells by name, so the demand comes from this definition alone.
const TableDefinition ClanArenaChestsConfigTable{.name = "ClanArenaChestsConfigTable",
                                                 .files = "arena.chests.csv",
                                                 .columns = kChests,
                                                 .header = HeaderCheck::Strict};

}  // namespace orvik::config::tables
