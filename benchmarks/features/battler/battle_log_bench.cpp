// A stored battle of 200 rounds, as the league's battle reply carries it: its text parsed into a
// battle result with both decks, and every round packed and compressed as the round playback does
// before it plays the round.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle_engine/packers.h"
#include "battle_engine/round_result.h"
#include "generic/json/json.h"
#include "model/battler/battle_logs.h"

namespace {

using namespace orvik;

// The seeded match of the simulator's golden logs, its rounds repeated to 200.
std::string LongLog() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  std::ifstream in(
      std::filesystem::path(source != nullptr ? source : ".") / "tests/local_server/battle/golden/match.json",
      std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  generic::Json log = generic::ParseJson(text.str());
  const generic::Json rounds = log["rounds"];
  generic::Json repeated = generic::Json::MakeArray();
  while (repeated.Size() < 200) {
    for (const auto& round : rounds.AsArray()) {
      if (repeated.Size() == 200) break;
      repeated.Push(round);
    }
  }
  log.Set("rounds", std::move(repeated));
  return generic::WriteJson(log);
}

void BM_ParseAndPackALogOf200Rounds(benchmark::State& state) {
  const std::string text = LongLog();
  std::size_t contents = 0;
  for (auto _ : state) {
    const auto battle = model::BattleResult::FromDict(generic::ParseJson(text));
    contents = 0;
    for (const auto& round : battle->Rounds) {
      const auto packed = battle_engine::Compressor::Pack(battle_engine::Packer::Pack(round));
      contents += packed->Contents().size();
    }
    benchmark::DoNotOptimize(contents);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["packed_contents"] = static_cast<double>(contents);
}
BENCHMARK(BM_ParseAndPackALogOf200Rounds)->Unit(benchmark::kMillisecond);

}  // namespace
