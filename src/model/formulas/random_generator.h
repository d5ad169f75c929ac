// The game's random service: a seeded draw per level that decides whether the level's first obstacle
// is a special mob, and plain probability checks and ranges on the shared generator.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/formulas/seeded_random.h"

namespace orvik::model {

class IRandomGenerator {
 public:
  virtual ~IRandomGenerator() = default;
  virtual void Initialize(std::int32_t seed) = 0;
  virtual bool CheckSpecialMobChance(std::int32_t levelNumber, double probability) = 0;
  virtual bool CheckProbability(double probability) = 0;
  virtual float NextFloat() = 0;
  virtual float Range(float lower, float upper) = 0;
  virtual std::int32_t Range(std::int32_t lower, std::int32_t upper) = 0;
};

class RandomGenerator final : public IRandomGenerator {
 public:
  void Initialize(std::int32_t seed) override;
  bool CheckSpecialMobChance(std::int32_t levelNumber, double probability) override;
  bool CheckProbability(double probability) override;
  float NextFloat() override;
  float Range(float lower, float upper) override;
  std::int32_t Range(std::int32_t lower, std::int32_t upper) override;

  // The first raw sample of the seed given to Initialize; none before it.
  std::optional<std::int32_t> MonsterProbabilitySeed() const;

  // The float at position index + 1 of the seed's sequence (index below 0 counts as -1).
  static float GetNthNormalizedFloat(std::int32_t index, std::int32_t seed);

 private:
  // The draws of the monster seed's sequence, grown as levels ask for them, so that a level's
  // answer costs no more at level 40,000 than at level 100.
  float DrawOfMonsterSequence(std::size_t position);

  std::vector<std::int32_t> _cachedMainSeeds;
  std::optional<SeededRandom> _monsterSequence;
  std::vector<float> _monsterDraws;
};

}  // namespace orvik::model
