// A Quad multiply-and-add beside the same loop in long double, in the same run.
#include <benchmark/benchmark.h>

#include <vector>

#include "generic/numbers/quad.h"

namespace {

using orvik::generic::Quad;

constexpr int kCount = 1024;

// The arithmetic is done in double and converted to T afterwards, so Quad and long double start
// from the same numbers.
template <class T>
std::vector<T> Values(double first, double step) {
  std::vector<T> values;
  for (int i = 0; i < kCount; ++i) values.push_back(T(first + step * i));
  return values;
}

void QuadMultiplyAdd(benchmark::State& state) {
  std::vector<Quad> factors = Values<Quad>(1.0001, 1e-7);
  std::vector<Quad> addends = Values<Quad>(3.5, 0.25);
  for (auto _ : state) {
    Quad sum = Quad::One;
    // Each step needs the sum of the one before, so the loop measures a dependent chain and not
    // operations that can overlap.
    for (int i = 0; i < kCount; ++i) sum = sum * factors[i] + addends[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(QuadMultiplyAdd);

void LongDoubleMultiplyAdd(benchmark::State& state) {
  std::vector<long double> factors = Values<long double>(1.0001, 1e-7);
  std::vector<long double> addends = Values<long double>(3.5, 0.25);
  for (auto _ : state) {
    long double sum = 1;
    for (int i = 0; i < kCount; ++i) sum = sum * factors[i] + addends[i];
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(LongDoubleMultiplyAdd);

void QuadDivide(benchmark::State& state) {
  std::vector<Quad> values = Values<Quad>(7.25, 0.5);
  for (auto _ : state) {
    Quad q = Quad(1e300);
    // The factors cancel along the way: after step i, q is about 1e300 * values[i + 1] /
    // values[0], at most some 72 times 1e300. The last step wraps to values[0] and brings q back
    // to about 1e300. One item here is a division and a multiplication.
    for (int i = 0; i < kCount; ++i) q = q / values[i] * values[(i + 1) % kCount];
    benchmark::DoNotOptimize(q);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(QuadDivide);

void QuadToString(benchmark::State& state) {
  // Parsed from text because this is beyond the range of a double, which ends near 1.8e308.
  Quad value = Quad::Parse("1.2345E+400");
  for (auto _ : state) benchmark::DoNotOptimize(value.ToString());
}
BENCHMARK(QuadToString);

}  // namespace
