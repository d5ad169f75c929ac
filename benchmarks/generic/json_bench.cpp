// Reading a server reply of about 200 KB, and objects of growing size to show that filling one
// stays linear in its keys.
#include <benchmark/benchmark.h>

#include <string>

#include "generic/json/json.h"

namespace {

using orvik::generic::Json;
using orvik::generic::ParseJson;
using orvik::generic::WriteJson;

// A reply shaped like the session reply: heroes with stats, items, texts and nested lists.
std::string Reply() {
  std::string text = R"({"backend_time":1735689600,"heroes":[)";
  int hero = 0;
  // The size is tested before a hero is added, so the text ends a little above 200 KB, by less
  // than one hero and the closing brackets.
  while (text.size() < 200 * 1024) {
    if (hero > 0) text += ',';
    std::string id = std::to_string(hero);
    text += R"({"id":)" + id + R"(,"level":)" + std::to_string(hero * 7 % 500) +
            R"(,"name":"Hero \u00e9 number )" + id +
            R"(","dps":{"b":4611686018427387904,"s":4611686018427387904,"e":-)" +
            std::to_string(40 + hero % 20) + R"(},"stars":[1,2,3,4,5],"ratio":)" +
            std::to_string(hero * 0.125) + R"(,"active":true,"skills":{"fire":1,"water":2,"air":null}})";
    ++hero;
  }
  text += "]}";
  return text;
}

// Parsing alone: the tree is freed outside the timing.
void ParseReply(benchmark::State& state) {
  std::string text = Reply();
  for (auto _ : state) {
    Json value = ParseJson(text);
    benchmark::DoNotOptimize(value);
    state.PauseTiming();
    // Drops the tree while the clock is stopped; the destructor at the end of the pass then finds
    // only an empty value.
    value = Json();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseReply);

// The same parse, but the value is destroyed inside the timing, so its distance from ParseReply
// shows what freeing the tree costs.
void ParseAndFreeReply(benchmark::State& state) {
  std::string text = Reply();
  for (auto _ : state) {
    Json value = ParseJson(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseAndFreeReply);

void WriteReply(benchmark::State& state) {
  Json value = ParseJson(Reply());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = WriteJson(value);
    // Every pass writes the same value, so the size from the last one holds for all of them.
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(WriteReply);

void ParseObjectOfKeys(benchmark::State& state) {
  std::string text = "{";
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    if (i > 0) text += ',';
    // The keys are all distinct: an argument of 2 would give {"key0":0,"key1":1}.
    text += "\"key" + std::to_string(i) + "\":" + std::to_string(i);
  }
  text += "}";
  for (auto _ : state) {
    Json value = ParseJson(text);
    benchmark::DoNotOptimize(value);
  }
  state.SetComplexityN(state.range(0));
  // kIsRate divides the keys parsed by the elapsed seconds and kInvert turns that over, so the
  // value is in seconds per key: a million keys in 0.1 s give 1e-7, or 100 ns.
  state.counters["ns_per_key"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ParseObjectOfKeys)->RangeMultiplier(10)->Range(100, 100000)->Complexity(benchmark::oN);

}  // namespace
