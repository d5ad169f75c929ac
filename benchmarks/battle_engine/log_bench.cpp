// Reading and packing battle logs of a growing number of rounds.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "battle_engine/packers.h"
#include "generic/json/json.h"

namespace {

using orvik::battle_engine::Compressor;
using orvik::battle_engine::Packer;
using orvik::battle_engine::RoundResult;
using orvik::generic::Json;

// One round as a server writes it: a turn with opening buffs, a run of plain hits, an attack
// with a bonus, a morph with an opening, a bonus change and a simple group.
Json SampleRound(int round) {
  // The remainder keeps this one digit, so every round's text has the same length and the cost per
  // round does not drift as the log grows. Round 9 gives 2, and rounds 0 and 7 come out identical.
  std::string r = std::to_string(round % 7);
  // The raw string is closed and reopened around the digit, which lands as the "pos" of the 501
  // ability's data; nothing else differs between rounds.
  return orvik::generic::ParseJson(R"({"content_type": 0, "attacks": [
    {"content_type": 1, "src_card": 9, "abilities": [
      {"content_type": 208, "_s": 2, "_t": 3, "buffed_stats": {"ATK": 4, "DEF": 2}, "hp": 10},
      {"content_type": 209, "_s": 3, "_t": 3, "buffed_stats": {"ATK": 6}, "hp": 12},
      {"content_type": 207, "_s": 2, "_t": 3, "buffed_cards": [{"pos": 1, "hp": 5, "stats": {"DEF": 2}},
                                                               {"pos": 2, "hp": 6, "stats": {"HP": 3}}]}]},
    {"content_type": 1, "src_card": 1, "abilities": [{"target_card": {"pos": 2, "hp": 90}, "attack": {"src": 1, "dmg": 5},
      "reaction": [{"content_type": 902}]}]},
    {"content_type": 1, "src_card": 3, "abilities": [{"target_card": {"pos": 2, "hp": 80}, "attack": {"src": 1, "dmg": 5}}]},
    {"content_type": 1, "src_card": 4, "abilities": [{"content_type": 103, "hit_src": 1,
      "attacked_cards": [{"pos": 2, "hp": 70, "stats": {"ATK": 1}}]}]},
    {"content_type": 1, "src_card": 5, "abilities": [{"content_type": 501, "data": {"pos": )" +
                                   r + R"(, "hp": 30,
      "config": {"config_id": 3, "class": [10, 110], "race": "Elf", "atk": 12, "atkb": 5, "abils": [1, 2]},
      "opening": [{"content_type": 208, "_s": 2, "_t": 3, "hp": 31}]}}]},
    {"content_type": 3, "datas": [[5, null, 4, 2]], "deltas": [{"pos": 1, "status": 2, "stats": {"ATK": 3}, "hp": 9}]},
    {"content_type": 5, "ids": [1, 2], "atks": [{"target_card": {"pos": 7, "hp": 1}, "attack": {}},
                                              {"target_card": {"pos": 8, "hp": 1}, "attack": {}}]}]})");
}

// Parses every round up front, so callers that build the log before their timed loop keep the JSON
// text parsing out of their figures.
std::vector<Json> SampleLog(int rounds) {
  std::vector<Json> log;
  log.reserve(rounds);
  for (int i = 0; i < rounds; ++i) log.push_back(SampleRound(i));
  return log;
}

// Times only the step from parsed JSON to RoundResult. DoNotOptimize keeps the compiler from
// dropping results that nobody reads.
void BM_ReadRounds(benchmark::State& state) {
  auto log = SampleLog(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const Json& round : log) benchmark::DoNotOptimize(RoundResult::FromDict(round));
  }
  // One iteration handles the whole log, so the time shown is per log, and this count is the N
  // that the complexity fit sets against it.
  state.SetComplexityN(state.range(0));
}
// Runs with logs of 10, 100 and 1000 rounds; Complexity without an argument picks the best fitting
// curve itself.
BENCHMARK(BM_ReadRounds)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PackRounds(benchmark::State& state) {
  std::vector<RoundResult> rounds;
  // The temporary log lives until this loop ends, and the rounds are used after it, so a
  // RoundResult must not point into its Json.
  for (const Json& round : SampleLog(static_cast<int>(state.range(0))))
    rounds.push_back(RoundResult::FromDict(round));
  for (auto _ : state) {
    for (const auto& round : rounds) benchmark::DoNotOptimize(Compressor::Pack(Packer::Pack(round)));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PackRounds)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity();

// Reading and packing in one pass, with each RoundResult built and destroyed inside the timing,
// unlike in BM_PackRounds.
void BM_ReadAndPackRounds(benchmark::State& state) {
  auto log = SampleLog(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (const Json& round : log)
      benchmark::DoNotOptimize(Compressor::Pack(Packer::Pack(RoundResult::FromDict(round))));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadAndPackRounds)
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The way back from RoundResult to a Json value; turning that value into text is not timed.
void BM_WriteRounds(benchmark::State& state) {
  std::vector<RoundResult> rounds;
  for (const Json& round : SampleLog(static_cast<int>(state.range(0))))
    rounds.push_back(RoundResult::FromDict(round));
  for (auto _ : state) {
    for (const auto& round : rounds) benchmark::DoNotOptimize(round.ToDict());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_WriteRounds)->RangeMultiplier(10)->Range(10, 1000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
