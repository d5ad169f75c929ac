// Any text given as any of the builder's tables is read, checked and processed, or refused with
// an exception; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "generic/csv/csv.h"
#include "idle_builder/config/config_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace orvik::idle_builder;
  if (size == 0) return 0;
  auto tables = MakeRhTables();
  RhTable& table = *tables[data[0] % tables.size()];
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    table.LoadData(orvik::generic::CsvUtils::LoadTable(text, true), {"fuzz.csv"});
  } catch (const std::exception&) {
    return 0;
  }
  try {
    table.Validate();
  } catch (const std::exception&) {
  }
  try {
    RhConfigData processed;
    table.ProcessInto(processed);
  } catch (const std::exception&) {
  }
  return 0;
}
