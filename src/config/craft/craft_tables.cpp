// The catalyst table: its declared columns at their positions, and their checks.
#include "config/definitions/definition_helpers.h"

namespace orvik::config::tables {
namespace {

// Declares the rule for each column of craft.catalysts.csv and binds the rules to that file, with
// a small adapter that gives ValidatePositiveFloat the cell-and-context form a CellCheck calls.
bool PositiveFloat(std::string_view cell, CellContext&) { return ValidatePositiveFloat(cell); }

const ColumnRule kCatalysts[] = {{"id", c::PositiveInt},
                                 {"bonusvalue", {"PositiveFloat", PositiveFloat}},
                                 {"ishidden", c::BinaryInt},
                                 {"isenabled", c::BinaryInt}};

}  // namespace

// The strict header check ties the order of kCatalysts to the file's.
const TableDefinition CatalystsConfigTable{.name = "CatalystsConfigTable",
                                           .files = "craft.catalysts.csv",
                                           .columns = kCatalysts,
                                           .header = HeaderCheck::Strict};

}  // namespace orvik::config::tables
