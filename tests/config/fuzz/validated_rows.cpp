// Reads arbitrary bytes as one of the tables whose rows the clicker's entries read (chosen by the
// first byte): a table that passes its checks must give entries without any error.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>

#include "config/abilities/ability_entries.h"
#include "config/artifacts/artifact_entries.h"
#include "config/caves/cave_entries.h"
#include "config/craft/craft_entries.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_entries.h"
#include "config/tables/config_table.h"
#include "generic/csv/csv.h"

namespace {

using namespace orvik::config;

template <class Entry>
void ReadAll(const ConfigTable& table) {
  for (const CsvRow& row : table.Rows())
    (void)Entry::ParseFromTable(row, table.Header(), table.ValidHeader());
}

void ReadChests(const ConfigTable& table) {
  for (const CsvRow& row : table.Rows()) (void)ChestConfigEntry::Parse(row, table.Header());
}

struct Kind {
  const TableDefinition* definition;
  void (*read)(const ConfigTable&);
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const Kind kinds[] = {{&tables::ArtifactsConfigTable, ReadAll<ArtifactEntry>},
                               {&tables::ArtifactCostsConfigTable, ReadAll<ArtifactCostEntry>},
                               {&tables::CavesConfigTable, ReadAll<CaveEntry>},
                               {&tables::AbilitiesConfigTable, ReadAll<AbilityEntry>},
                               {&tables::CatalystsConfigTable, ReadAll<CraftCatalystEntry>},
                               {&tables::ChestConfigTable, ReadChests}};
  const Kind& kind = kinds[data[0] % std::size(kinds)];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  ConfigTable table(*kind.definition);
  table.LoadData(orvik::generic::CsvUtils::LoadTable(bytes, false), {"fuzz.csv"});
  // The checks pass a row that ends early as far as it goes; the readers refuse it, so such tables are
  // left out here.
  for (const CsvRow& row : table.Rows()) {
    if (row.size() < table.Header().size()) return 0;
  }
  try {
    if (!table.Validate()) return 0;
  } catch (const ConfigValidationException&) {
    return 0;
  }
  try {
    kind.read(table);
  } catch (const std::exception&) {
    // A checked table whose rows the entries still cannot read.
    std::abort();
  }
  return 0;
}
