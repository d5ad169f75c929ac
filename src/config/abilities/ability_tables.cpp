// The active abilities table: its declared columns, each at its own position, and their checks.
#include "config/abilities/ability_entries.h"
#include "config/definitions/definition_helpers.h"

namespace orvik::config::tables {
namespace {

// AbilityEntry::ParseFromTable compares against these exact names. It matches the first seven
// itself and passes the last two to ReadHideableCell. If a name changes here alone, its cell
// misses its branch and the field stays at its default.
const ColumnRule kAbilities[] = {{"type", c::EnumFromInt<AbilityType>},
                                 {"nameid", c::String},
                                 {"descrid", c::String},
                                 {"iconid", c::String},
                                 {"duration", c::Float},
                                 {"cooldown", c::Float},
                                 {"effectvalue", c::Double},
                                 {"ishidden", c::BinaryInt},
                                 {"isenabled", c::BinaryInt}};

}  // namespace

// ActiveAbilitiesConfig::Configure asks for its table by this definition.
const TableDefinition AbilitiesConfigTable{.name = "AbilitiesConfigTable",
                                           .files = "abilities.abilities.csv",
                                           .columns = kAbilities,
                                           .header = HeaderCheck::Strict};

}  // namespace orvik::config::tables
