/*
 * Draws a mob for a level and builds the obstacle from it. GetSpecialObstacle turns the pools into
 * a set of allowed kinds, lets GetSpecialMobType draw one and then applies further conditions to a
 * primal mob; null from it means that no special kind appears, and a caller can go on to
 * GetNormalObstacle. Both roads end in PickMob and Build, with settings and generator coming in
 * through the context.
 */
#include "core/obstacles/obstacle_choice.h"

#include "config/abilities/ability_configs.h"
#include "config/abilities/ability_entries.h"
#include "generic/sequences/sequences.h"
#include "model/formulas/clicker_math_helper.h"
#include "model/formulas/random_generator.h"

namespace orvik::core {

namespace {

constexpr std::int32_t kPrimalFlag = static_cast<std::int32_t>(SpecialMobType::PrimalMob);
constexpr std::int32_t kChestFlag = static_cast<std::int32_t>(SpecialMobType::Chest);
// The seeded primal check is defined only up to this level.
constexpr std::int32_t kLastPrimalLevel = 99999;

std::shared_ptr<const config::MobEntry> PickMob(const std::vector<std::int32_t>& pool,
                                                const ObstacleChoiceContext& context) {
  // RandomElement needs a non-empty pool. The config may still know no mob for the drawn id, so
  // callers test the result for null too.
  if (pool.empty() || context.Mobs == nullptr) {
    return nullptr;
  }
  return context.Mobs->GetEntry(generic::RandomElement(pool));
}

std::unique_ptr<model::Obstacle> Build(std::int32_t level, SpecialMobType kind, bool isBossLevel,
                                       std::int32_t souls, model::ObstacleType type,
                                       const config::MobEntry& entry, const ObstacleChoiceContext& context) {
  const auto hp = CalculateHp(level, kind, isBossLevel, context.Scaling);
  // Gold is worked out from the finished health, so health has to come first.
  const auto gold = CalculateGold(hp.Hp, context.Scaling);
  const float scale = GetScaleFactor(level, isBossLevel, entry);
  return std::make_unique<model::Obstacle>(level, hp, entry.Armor, gold, souls, scale, type, &entry);
}

}  // namespace

SpecialMobType GetSpecialMobType(std::int32_t levelNumber, std::int32_t allowed,
                                 const ObstacleChoiceContext& context) {
  if (context.Random == nullptr) {
    return SpecialMobType::None;
  }
  // The order matters: the level bound and the flag are tested first, so the seeded check is not
  // called for a level beyond its range or a kind that is not allowed.
  if (levelNumber <= kLastPrimalLevel && (allowed & kPrimalFlag) != 0 &&
      context.Random->CheckSpecialMobChance(levelNumber, context.PrimalMobProbability)) {
    return SpecialMobType::PrimalMob;
  }
  // Reached when no primal mob was drawn, so a primal mob takes precedence on a level where both
  // would pass.
  if ((allowed & kChestFlag) != 0 && context.Random->CheckProbability(context.TreasureChestProbability)) {
    return SpecialMobType::Chest;
  }
  return SpecialMobType::None;
}

std::unique_ptr<model::Obstacle> GetSpecialObstacle(std::int32_t level, std::int32_t maxLevel,
                                                    const ObstaclePools& pools, bool isBossLevel,
                                                    bool startMob, const ObstacleChoiceContext& context) {
  const std::int32_t primal = pools.PrimalMobs.has_value() ? kPrimalFlag : 0;
  // Boss levels rule out chests but not primal mobs.
  const std::int32_t allowed = (!pools.Chests.has_value() || isBossLevel) ? primal : (kChestFlag | primal);
  const SpecialMobType kind = GetSpecialMobType(level, allowed, context);
  if (kind == SpecialMobType::None) {
    return nullptr;
  }
  std::int32_t souls = 0;
  const std::vector<std::int32_t>* pool = nullptr;
  if (kind == SpecialMobType::PrimalMob) {
    souls = model::clicker_math::LevelToSoulsReward(level);
    // A drawn primal mob appears only as the starting mob, at or past maxLevel, and when it is
    // worth at least one soul. Level 120 with a maxLevel of 130 returns null here, without a
    // second try for a chest.
    if (level < maxLevel || souls < 1 || !startMob) {
      return nullptr;
    }
    // Dereferencing is sound because the flag for this kind was set only when the list exists; the
    // same holds for chests below.
    pool = &*pools.PrimalMobs;
  } else {
    pool = &*pools.Chests;
  }
  const auto entry = PickMob(*pool, context);
  if (entry == nullptr) {
    return nullptr;
  }
  // Chests never meet a boss level, so the remaining question is whether a primal mob counts as
  // the boss, which it does on a boss level.
  const model::ObstacleType type = kind == SpecialMobType::Chest ? model::ObstacleType::Chest
                                   : isBossLevel                 ? model::ObstacleType::Boss
                                                                 : model::ObstacleType::Mob;
  return Build(level, kind, isBossLevel, souls, type, *entry, context);
}

std::unique_ptr<model::Obstacle> GetNormalObstacle(std::int32_t level, std::int32_t maxLevel,
                                                   const ObstaclePools& pools, bool isBossLevel,
                                                   const ObstacleChoiceContext& context) {
  // On a boss level below maxLevel the mob comes from the normal pool, while isBossLevel still
  // goes into its type, health and scale. Level 50 as a boss level with maxLevel 60 is such a
  // case.
  const auto& pool = (isBossLevel && level >= maxLevel) ? pools.Bosses : pools.NormalMobs;
  const auto entry = PickMob(pool, context);
  if (entry == nullptr) {
    return nullptr;
  }
  const model::ObstacleType type = isBossLevel ? model::ObstacleType::Boss : model::ObstacleType::Mob;
  // Normal mobs and bosses from this road carry no souls.
  return Build(level, SpecialMobType::None, isBossLevel, 0, type, *entry, context);
}

}  // namespace orvik::core
