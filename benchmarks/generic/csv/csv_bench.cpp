// Reading a config table of about a megabyte: bytes per second and allocations per row.
#include <benchmark/benchmark.h>

#include <string>

#include "../allocation_counter.h"
#include "generic/csv/csv.h"

namespace orvik::generic {
namespace {

std::string ConfigTable(int rows) {
  std::string text = "id;nameid;rarity;cost;damage;description\n";
  for (int i = 0; i < rows; ++i) {
    // Six fields, as in the header: row 7 starts 7;HERO_7;2;959. The last field is quoted because
    // it contains the delimiter, and it ends in a two-byte UTF-8 letter.
    text += std::to_string(i) + ";HERO_" + std::to_string(i) + ";" + std::to_string(i % 5) + ";" +
            std::to_string(i * 137) + ";1,5e3;\"A hero; of the deep \xC3\xA9\"\r\n";
  }
  return text;
}

void ReadConfigTable(benchmark::State& state) {
  const std::string text = ConfigTable(20000);
  uint64_t allocations = 0;
  for (auto _ : state) {
    uint64_t before = bench::AllocationCount();
    CsvTable table = CsvUtils::LoadTable(text, false);
    // Only LoadTable's allocations are added up, but the table is destroyed at the end of the
    // pass, so freeing it is part of the time.
    allocations += bench::AllocationCount() - before;
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  // The divisor is the 20,000 rows plus the header line.
  state.counters["allocs/row"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations()) / 20001.0;
}
BENCHMARK(ReadConfigTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::generic
