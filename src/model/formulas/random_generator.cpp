/*
 * Answers level checks from a private seeded sequence and all other rolls from the shared
 * generator, so shared rolls never shift a level's answer. Initialize must come before
 * CheckSpecialMobChance. Draws are cached by position, so levels may be asked in any order and
 * repeatedly.
 */
#include "model/formulas/random_generator.h"

#include <stdexcept>

#include "generic/random/random.h"

namespace orvik::model {

void RandomGenerator::Initialize(std::int32_t seed) {
  SeededRandom random(seed);
  _cachedMainSeeds.clear();
  _cachedMainSeeds.push_back(random.Sample());
  _cachedMainSeeds.push_back(random.Sample());
  _monsterSequence.emplace(_cachedMainSeeds[0]);
  // Draws cached from the previous seed must go together with its sequence, or old levels would
  // keep their old answers.
  _monsterDraws.clear();
}

std::optional<std::int32_t> RandomGenerator::MonsterProbabilitySeed() const {
  if (_cachedMainSeeds.empty()) return std::nullopt;
  return _cachedMainSeeds[0];
}

float RandomGenerator::GetNthNormalizedFloat(std::int32_t index, std::int32_t seed) {
  SeededRandom random(seed);
  // Index 2 discards three floats and returns the fourth; a negative index discards none. The
  // 64-bit counter lets the loop end even at the int32 maximum.
  for (std::int64_t i = 0; i <= static_cast<std::int64_t>(index); ++i) random.NextFloat();
  return random.NextFloat();
}

// Needs the sequence to be set. It only moves forward, so every draw up to the wanted one is
// stored.
float RandomGenerator::DrawOfMonsterSequence(std::size_t wanted) {
  while (_monsterDraws.size() <= wanted) _monsterDraws.push_back(_monsterSequence->NextFloat());
  return _monsterDraws[wanted];
}

bool RandomGenerator::CheckSpecialMobChance(std::int32_t levelNumber, double probability) {
  if (!_monsterSequence) throw std::logic_error("[RandomGenerator] CheckSpecialMobChance before Initialize");
  // Matches GetNthNormalizedFloat for the same seed: level 0 reads draw 1, and negative levels
  // read draw 0.
  const std::size_t position = levelNumber < 0 ? 0 : static_cast<std::size_t>(levelNumber) + 1;
  return probability >= static_cast<double>(DrawOfMonsterSequence(position));
}

bool RandomGenerator::CheckProbability(double probability) {
  return probability >= static_cast<double>(generic::random_utils::NextFloat());
}

float RandomGenerator::NextFloat() { return generic::random_utils::NextFloat(); }

float RandomGenerator::Range(float lower, float upper) {
  return (upper - lower) * generic::random_utils::NextFloat() + lower;
}

std::int32_t RandomGenerator::Range(std::int32_t lower, std::int32_t upper) {
  return generic::random_utils::Range(lower, upper);
}

}  // namespace orvik::model
