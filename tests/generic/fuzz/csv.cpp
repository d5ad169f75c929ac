// Reads arbitrary bytes as a table and merges the result with itself: nothing may crash, every
// cell must be valid UTF-8, and a table merges with itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "generic/csv/csv.h"
#include "generic/text/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using orvik::generic::CsvTable;
  using orvik::generic::CsvUtils;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CsvTable table = CsvUtils::LoadTable(bytes, size % 2 == 0);
  for (const auto& row : table) {
    for (const auto& cell : row) {
      if (!orvik::generic::utf8::IsValid(cell)) std::abort();
    }
  }
  CsvTable text = CsvUtils::LoadTextTable(bytes);
  CsvTable pair[] = {table, table};
  CsvTable merged = CsvUtils::MergeTables(pair);
  if (!table.empty() && merged.size() != 2 * table.size() - 1) std::abort();
  try {
    CsvUtils::MergeDifferentTables(pair);
  } catch (const std::out_of_range&) {
    // A data row shorter than its header.
  }
  return 0;
}
