// Loading every catalogued table from a content folder, and checking them all, at the scale of the
// game's data: a few hundred rows in the big tables, a few dozen elsewhere.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "config/definitions/table_kinds.h"
#include "config/loading/clicker_config.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "generic/text/span_split.h"

namespace orvik::config {
namespace {

// A cell that the column's check accepts, so that the check runs to the end of every table.
std::string CellFor(const ColumnRule& column, int row) {
  const std::string_view check = column.check.name;
  // The number cycles through 1 to 50: row 49 gives "L:50:5" and row 50 gives "L:1:5" again.
  if (check == "LootList" || check == "LootListOrEmpty") return "L:" + std::to_string(row % 50 + 1) + ":5";
  if (check == "Quad") return "1e6";
  if (check == "String" || check == "Any") return "key_" + std::to_string(row);
  // Cells under these checks must differ from row to row, so the row number itself is used,
  // counted from 1. The prefix test covers every check whose name starts this way.
  if (check.starts_with("Unique")) return std::to_string(row + 1);
  return "1";
}

// Writes a header and generated rows for each catalogued kind and returns the folder. The process
// id in its name keeps two benchmark processes running at once out of each other's files.
std::filesystem::path MakeContent() {
  const auto folder =
      std::filesystem::temp_directory_path() / ("orvik_config_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  for (const TableDefinition* kind : tables::Catalogue()) {
    // The levels table has 100 rows whatever its width; otherwise more than ten columns means 300
    // rows and fewer means 60.
    const int rows = kind == &tables::LevelsConfigTable ? 100 : kind->columns.size() > 10 ? 300 : 60;
    std::string text;
    // At least two columns are written even when the kind declares fewer. With none declared the
    // header is "value0;value1" and the first row is "1;1".
    for (size_t c = 0; c < std::max<size_t>(kind->columns.size(), 2); ++c) {
      if (c > 0) text += ';';
      text += c < kind->columns.size() ? std::string(kind->columns[c].name) : "value" + std::to_string(c);
    }
    text += '\n';
    for (int r = 0; r < rows; ++r) {
      for (size_t c = 0; c < std::max<size_t>(kind->columns.size(), 2); ++c) {
        if (c > 0) text += ';';
        text += c < kind->columns.size() ? CellFor(kind->columns[c], r) : std::to_string(r + 1);
      }
      text += '\n';
    }
    // One kind can name several files, separated by '|'; each gets the same text under its
    // lower-case name. The temporary stream closes at the end of the statement, so the file is
    // complete before anything reads it.
    for (std::string_view file : generic::Split(kind->files, '|')) {
      std::ofstream(folder / cell_text::Lower(file), std::ios::binary) << text;
    }
  }
  std::ofstream(folder / "worldmapsettings.json") << "{}";
  return folder;
}

// Made once, removed when the program ends.
struct ContentFolder {
  std::filesystem::path path = MakeContent();
  ~ContentFolder() {
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// The folder is created on the first call and shared by both benchmarks.
const std::filesystem::path& Content() {
  static const ContentFolder folder;
  return folder.path;
}

void LoadAll(ClickerConfig& loader, ConfigProvider& provider) {
  generic::Routine routine(loader.Load(&provider, false));
  generic::RoutineExecute::RunToEnd(routine);
}

void BM_LoadEveryTable(benchmark::State& state) {
  for (auto _ : state) {
    // Provider and loader are new in each iteration, so no load can reuse tables held by an
    // earlier loader.
    ConfigProvider provider(Content().string());
    ClickerConfig loader;
    LoadAll(loader, provider);
    benchmark::DoNotOptimize(loader.Tables().size());
    loader.Cleanup();
  }
}
BENCHMARK(BM_LoadEveryTable)->Unit(benchmark::kMillisecond);

void BM_ValidateEveryTable(benchmark::State& state) {
  ConfigProvider provider(Content().string());
  ClickerConfig loader;
  // Loading happens once, ahead of the loop, so only the checks are timed.
  LoadAll(loader, provider);
  for (auto _ : state) {
    int failures = 0;
    benchmark::DoNotOptimize(loader.ValidateAll([&](const std::string&) { ++failures; }));
    benchmark::DoNotOptimize(failures);
  }
}
BENCHMARK(BM_ValidateEveryTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::config
