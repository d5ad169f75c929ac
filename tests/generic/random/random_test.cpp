/*
 * Exercises random draws in layers: a sequence whose values are computed from seed and step
 * number, a generator object that advances with each draw, and shared functions seeded through
 * SetSeed. Weighted choices sit on top and either take the generator as an argument or use the
 * shared draws. The tests fix a seed, then check exact values for the computed sequence and bounds
 * or forced outcomes for the rest.
 */
#include "generic/random/random.h"

#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "generic/debug/errors.h"
#include "generic/random/random_sequence.h"
#include "generic/random/weighted.h"

namespace orvik::generic {
namespace {

// Geed is the fractional part of the seed divided by e, and Take(n) is the fractional part of Geed
// times n * n + 1. Nothing advances between calls, so a fresh sequence with the same seed agrees
// at step 5.
TEST(RandomSequence, ValuesDependOnlyOnSeedAndStep) {
  RandomSequence zero(0);
  for (int n : {0, 1, 7, 46341}) {
    EXPECT_EQ(zero.Take(n), 0.0);
    EXPECT_EQ(zero.Take(n, 3, 9), 3);
  }
  RandomSequence one(1);
  EXPECT_DOUBLE_EQ(one.Geed(), 0.36787944117144233);
  EXPECT_EQ(one.Take(0), one.Geed());
  EXPECT_EQ(one.Take(5), RandomSequence(1).Take(5));
  // 46341 squared plus one wraps to -2147479014 at 32 bits.
  const double wrapped = -2147479014.0 * one.Geed();
  // Subtracting the floor instead of truncating keeps the result between 0 and 1 for a negative
  // product too: -2.3 gives 0.7.
  EXPECT_EQ(one.Take(46341), wrapped - std::floor(wrapped));
  RandomSequence seed(12345);
  const double g = 12345 / 2.718281828459045 - std::floor(12345 / 2.718281828459045);
  EXPECT_EQ(seed.Geed(), g);
  // Step 3 multiplies by 3 * 3 + 1 = 10.
  EXPECT_EQ(seed.Take(3), g * 10 - std::floor(g * 10));
  EXPECT_EQ(seed.Take(3, 10, 20), 10 + static_cast<int>(std::floor(seed.Take(3) * 10)));
  // A span that wraps at 32 bits gives values past the range; they saturate.
  for (int n = 0; n < 20; ++n) (void)seed.Take(n, -2000000000, 2000000000);
  for (int n = 0; n < 100; ++n) {
    int32_t value = seed.Take(n, -5, 5);
    EXPECT_GE(value, -5);
    EXPECT_LT(value, 5);
  }
}

TEST(Random, DrawsStayInTheirRanges) {
  Random r(7);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_GE(r.Next(), 0);
    EXPECT_LT(r.Next(), 2147483647);
    int32_t v = r.Next(-3, 4);
    EXPECT_GE(v, -3);
    EXPECT_LT(v, 4);
    double d = r.NextDouble();
    EXPECT_GE(d, 0.0);
    EXPECT_LT(d, 1.0);
  }
  // An empty range gives its lower bound; only a reversed one throws.
  EXPECT_EQ(r.Next(5, 5), 5);
  EXPECT_EQ(r.Next(INT32_MIN, INT32_MIN + 1), INT32_MIN);
  EXPECT_THROW(r.Next(5, 4), ArgumentError);
  Random a(99), b(99);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Next(), b.Next());
}

// A text's seed is its FNV-1a digest, fixed across platforms and launches, and tells texts apart.
TEST(Random, ATextsSeedIsItsOwnInEveryLaunch) {
  EXPECT_EQ(SeedOf(""), 0xcbf29ce484222325ull);
  EXPECT_EQ(SeedOf("a"), 0xaf63dc4c8601ec8cull);
  EXPECT_EQ(SeedOf("foobar"), 0x85944171f73967e8ull);
  EXPECT_NE(SeedOf("0f8fad5b-d9cb-469f-a165-70867728950e"), SeedOf("0f8fad5b-d9cb-469f-a165-70867728950f"));
}

TEST(RandomUtils, SharedDraws) {
  random_utils::SetSeed(3);
  EXPECT_EQ(random_utils::Range(int64_t{5}, int64_t{5}), 5);
  for (int i = 0; i < 200; ++i) {
    // The second argument is not an upper bound as in Random::Next, where (2, 0) would throw; here
    // the pair leaves 1 as the only result.
    EXPECT_EQ(random_utils::Next(2, 0), 1);
    // The span between these bounds does not fit in a signed 64-bit integer, so it cannot be
    // computed by plain signed subtraction.
    int64_t wide = random_utils::Range(INT64_MIN, INT64_MAX);
    EXPECT_LT(wide, INT64_MAX);
    float f = random_utils::NextFloat();
    // A double just below 1 can round up to 1.0f when narrowed, so the float draw needs its own
    // check of the upper bound.
    EXPECT_LT(f, 1.0f);
    EXPECT_TRUE(random_utils::CheckProbability(1));
    EXPECT_LT(random_utils::Next(10), 10);
  }
}

TEST(Weighted, ZeroWeightsAreNeverChosen) {
  Random r(11);
  std::vector<int> items{10, 20};
  for (int i = 0; i < 100; ++i) {
    // Index 0 weighs nothing, which leaves 1 as the only outcome whatever the generator draws.
    // Integer and floating-point weights are both covered.
    EXPECT_EQ(random_extensions::Range(r, 0, 2, [](int i) { return i == 0 ? 0 : 5; }), 1);
    EXPECT_EQ(random_extensions::Range(r, 0, 2, [](int i) { return i == 0 ? 0.0f : 0.5f; }), 1);
    EXPECT_EQ(random_extensions::Element(r, items, [](int v) { return v == 10 ? 0 : 5; }), 20);
    EXPECT_EQ(random_extensions::ElementIndex(r, items, [](int v) { return v == 10 ? 0 : 5; }), 1);
    EXPECT_EQ(random_extensions::ElementWhere(r, items, [](int v) { return v > 10; }), 20);
  }
  // With a total weight of zero there is nothing to choose: index results are -1 and element
  // results are the type's default value.
  EXPECT_EQ(random_extensions::Range(r, 0, 2, [](int) { return 0; }), -1);
  EXPECT_EQ(random_extensions::ElementIndex(r, items, [](int) { return 0; }), -1);
  EXPECT_EQ(random_extensions::Element(r, items, [](int) { return 0; }), 0);
  int calls = 0;
  EXPECT_EQ(random_extensions::Range(r, 3, 3, [&](int) { return ++calls; }), -1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(random_extensions::Element(r, std::vector<int>{}), 0);
  std::map<std::string, int> weights{{"a", 0}, {"b", 3}};
  EXPECT_EQ(random_extensions::WeightedKey(r, weights), "b");
  // The weights add up to one more than an int32_t can hold, which must be reported and not wrap
  // to a negative total.
  std::map<int, int> huge{{1, INT32_MAX}, {2, 1}};
  EXPECT_THROW(random_extensions::WeightedKey(r, huge), std::overflow_error);
}

TEST(Weighted, SharedWeightedValuesAndSpans) {
  random_utils::SetSeed(5);
  using Pairs = std::vector<std::pair<char, int32_t>>;
  EXPECT_EQ(random_utils::GetRandomWeightedValue(Pairs{}), '\0');
  // Here a zero total falls back to the first value, unlike the -1 or default value given by
  // random_extensions.
  EXPECT_EQ(random_utils::GetRandomWeightedValue(Pairs{{'a', 0}, {'b', 0}}), 'a');
  std::set<char> seen;
  for (int i = 0; i < 200; ++i)
    seen.insert(random_utils::GetRandomWeightedValue(Pairs{{'a', 1}, {'b', 0}, {'c', 1}}));
  EXPECT_EQ(seen, (std::set<char>{'a', 'c'}));
  // Weights laid end to end: a covers 0 to 9, x covers nothing, b covers 10 to 14. Positions
  // outside 0 to 14 give the default character.
  Pairs spans{{'a', 10}, {'x', 0}, {'b', 5}};
  EXPECT_EQ(random_utils::GetValueForRangeOrDefault(spans, 0), 'a');
  EXPECT_EQ(random_utils::GetValueForRangeOrDefault(spans, 9), 'a');
  EXPECT_EQ(random_utils::GetValueForRangeOrDefault(spans, 10), 'b');
  EXPECT_EQ(random_utils::GetValueForRangeOrDefault(spans, 14), 'b');
  EXPECT_EQ(random_utils::GetValueForRangeOrDefault(spans, 15), '\0');
  EXPECT_EQ(random_utils::GetValueForRangeOrDefault(spans, -1), '\0');
}

}  // namespace
}  // namespace orvik::generic

namespace orvik::generic {
namespace {

ORVIK_ENUM(Rarity, uint8_t, Common = 0, Rare = 1, Epic = 2)

TEST(Weighted, EnumerationValues) {
  Random r(2);
  std::set<Rarity> seen;
  for (int i = 0; i < 200; ++i) seen.insert(random_extensions::Enum<Rarity>(r));
  EXPECT_EQ(seen.size(), 3u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(random_extensions::Enum<Rarity>(r, [](Rarity v) { return v == Rarity::Epic ? 1 : 0; }),
              Rarity::Epic);
  }
  EXPECT_EQ(random_extensions::Enum<Rarity>(r, [](Rarity) { return 0; }), Rarity::Common);
}

}  // namespace
}  // namespace orvik::generic
