#include <benchmark/benchmark.h>

#include "localization/language_file.h"

namespace orvik::localization {
namespace {

// Reading a language file of a few thousand texts, as a switch of language does.
void BM_ParseLanguageFile(benchmark::State& state) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int i = 0; i < state.range(0); ++i)
    entries.emplace_back("KEY_NUMBER_" + std::to_string(i),
                         "A text of moderate length, number " + std::to_string(i));
  const std::vector<std::uint8_t> key = {3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5, 8, 9, 7, 9, 3, 2};
  platform::Bytes file = MakeLanguageFile(entries, key);
  for (auto _ : state) {
    LanguageFileResult result = ParseLanguageFile(file, key);
    benchmark::DoNotOptimize(result.table);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseLanguageFile)->Arg(5000);

}  // namespace
}  // namespace orvik::localization
