// Reads arbitrary bytes as a table of one of the game's kinds (chosen by the first byte), checks it
// and processes it: a bad cell may only ever be a ConfigValidationException that names it.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/definitions/table_kinds.h"
#include "config/loot/loot_format.h"
#include "config/tables/config_table.h"
#include "generic/csv/csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace orvik::config;
  if (size == 0) return 0;
  const auto kinds = tables::Catalogue();
  const TableDefinition& kind = *kinds[data[0] % kinds.size()];
  std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  auto table = kind.make != nullptr ? kind.make(kind) : std::make_unique<ConfigTable>(kind);
  table->LoadData(orvik::generic::CsvUtils::LoadTable(bytes, false), {"fuzz.csv"});
  try {
    table->Validate();
  } catch (const ConfigValidationException& failure) {
    if (std::string_view(failure.what()).find("fuzz.csv") == std::string_view::npos) std::abort();
  }
  try {
    table->Process();
  } catch (const ConfigValidationException&) {
    // A cell that its reader cannot read, named.
  }
  table->DropData();
  LootFormat::ParseListFromString(bytes);
  return 0;
}
