// The chest table: a loot item table whose chests hold a fixed pack, checked by column name.
#include "config/definitions/definition_helpers.h"

namespace orvik::config::tables {
namespace {

// Pairs each column name with the rule for its cells. The content cell holds a loot list, and
// keyid, cansend and sortid use the rules that admit an empty cell.
const ColumnRule kChests[] = {{"id", c::UniquePositiveInt},     {"type", c::LootTypeNumber},
                              {"nameid", c::Unchecked},         {"descrid", c::Unchecked},
                              {"smalliconid", c::Unchecked},    {"iconid", c::Unchecked},
                              {"previewiconid", c::Unchecked},  {"content", c::LootList},
                              {"keyid", c::IntOrEmpty},         {"rarityid", c::Int},
                              {"ishidden", c::BinaryInt},       {"isenabled", c::BinaryInt},
                              {"cansend", c::BinaryIntOrEmpty}, {"sortid", c::IntOrEmpty}};

}  // namespace

// A new chest column needs its row in kChests, which this definition refers to. Only the address
// of LootConfigTable is taken, so this initializer does not need that table to be built first.
const TableDefinition ChestConfigTable{.name = "ChestConfigTable",
                                       .files = "looting.ITEM_Chest.csv",
                                       .base = &LootConfigTable,
                                       .columns = kChests,
                                       .header = HeaderCheck::Lenient};

}  // namespace orvik::config::tables
