/*
 * Pins down the seeded number sequence and the mob draws built on it. A raw sample is the basis of
 * the double and ranged draws, so two generators with one seed are stepped together to compare
 * them. The mob checks go further: initializing a generator yields a second seed, whose own float
 * sequence decides the draw for a level. The tests rebuild that sequence by hand and compare it
 * with the static lookup and with the generator's answers.
 */
#include "model/formulas/random_generator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvik::model {
namespace {

std::vector<std::int32_t> Samples(std::int32_t seed, int count) {
  SeededRandom random(seed);
  std::vector<std::int32_t> out;
  for (int i = 0; i < count; ++i) out.push_back(random.Sample());
  return out;
}

TEST(SeededRandom, SequenceIsAFunctionOfTheSeedsMagnitude) {
  EXPECT_EQ(Samples(42, 200), Samples(42, 200));
  EXPECT_EQ(Samples(-42, 200), Samples(42, 200));
  // INT32_MIN has no positive counterpart in 32 bits, so its magnitude is taken as INT32_MAX
  // instead of overflowing.
  EXPECT_EQ(Samples(INT32_MIN, 200), Samples(INT32_MAX, 200));
  EXPECT_NE(Samples(42, 200), Samples(43, 200));
  for (std::int32_t seed : {0, 1, 161803398, INT32_MAX}) {
    for (std::int32_t sample : Samples(seed, 500)) {
      EXPECT_GE(sample, 0);
      // The strict upper bound keeps sample * (1.0 / 2147483647) below 1, so a scaled draw stays
      // below its upper end.
      EXPECT_LT(sample, 2147483647);
    }
  }
}

TEST(SeededRandom, DerivedDrawsFollowTheSamples) {
  // Both generators must use exactly one sample per draw; an extra one would shift every later
  // comparison.
  SeededRandom a(7), b(7);
  for (int i = 0; i < 100; ++i) {
    const std::int32_t sample = a.Sample();
    const double unit = sample * (1.0 / 2147483647);
    switch (i % 3) {
      case 0:
        EXPECT_EQ(b.NextDouble(), unit);
        break;
      case 1:
        EXPECT_EQ(b.Next(10), static_cast<std::int32_t>(unit * 10));
        break;
      default:
        // The cast comes before the minimum is added: a unit of 0.37 gives -5 + 3 = -2, while
        // truncating -5 + 3.7 = -1.3 would give -1.
        EXPECT_EQ(b.Next(-5, 5), -5 + static_cast<std::int32_t>(unit * 10));
        break;
    }
  }
}

TEST(RandomGenerator, SpecialMobChanceReadsTheSeedsSequence) {
  RandomGenerator generator;
  EXPECT_FALSE(generator.MonsterProbabilitySeed());
  generator.Initialize(12345);
  const std::int32_t seed = *generator.MonsterProbabilitySeed();
  EXPECT_EQ(seed, Samples(12345, 1)[0]);

  // The draw for a level is the float at position level + 1; a negative level reads position 0.
  SeededRandom sequence(seed);
  // The highest level asked below is 297, which reads position 298, so 300 floats are enough.
  std::vector<float> floats;
  for (int i = 0; i < 300; ++i) floats.push_back(sequence.NextFloat());
  EXPECT_EQ(RandomGenerator::GetNthNormalizedFloat(-4, seed), floats[0]);
  // Levels asked out of order and again give the same answers as the uncached draw.
  for (int level : {250, 3, 0, 100, 3, -1, 297}) {
    const float draw = RandomGenerator::GetNthNormalizedFloat(level, seed);
    EXPECT_EQ(draw, floats[level < 0 ? 0 : level + 1]);
    EXPECT_TRUE(generator.CheckSpecialMobChance(level, draw));
    // A draw equal to the chance passes, and the nearest double below it fails; rounding that
    // chance back to float would lose the difference.
    EXPECT_FALSE(generator.CheckSpecialMobChance(level, std::nextafter(static_cast<double>(draw), -1.0)));
  }

  RandomGenerator twin;
  twin.Initialize(12345);
  // The twin is asked in rising order, the first generator was asked out of order; the answers
  // must not depend on that.
  for (int level = 1; level < 200; ++level) {
    EXPECT_EQ(twin.CheckSpecialMobChance(level, 0.1), generator.CheckSpecialMobChance(level, 0.1));
  }
  // A new seed forgets the old sequence.
  generator.Initialize(99);
  EXPECT_EQ(generator.CheckSpecialMobChance(5, 0.5),
            0.5 >= RandomGenerator::GetNthNormalizedFloat(5, *generator.MonsterProbabilitySeed()));
}

TEST(RandomGenerator, ProbabilityBounds) {
  RandomGenerator generator;
  for (int i = 0; i < 100; ++i) {
    EXPECT_TRUE(generator.CheckProbability(1.0));
    const float value = generator.Range(2.0f, 4.0f);
    EXPECT_GE(value, 2.0f);
    EXPECT_LE(value, 4.0f);
    // The integer range leaves out its upper end, giving 3, 4 or 5, while the float range above
    // may reach 4.0.
    const std::int32_t whole = generator.Range(3, 6);
    EXPECT_GE(whole, 3);
    EXPECT_LT(whole, 6);
  }
}

}  // namespace
}  // namespace orvik::model
