/*
 * Turns a level and an ObstacleScaling into the hit points, gold and model scale of an obstacle.
 * Gold is derived from hit points that the caller passes in, so these have to be known before
 * CalculateGold can run. No state is kept here between calls; hit points by level come from the
 * caller's cache when the scaling carries one.
 */
#include "core/obstacles/obstacle_stats.h"

#include "config/abilities/ability_entries.h"
#include "model/formulas/core_math.h"

namespace orvik::core {

namespace {

// Truncates before comparing, so 12.9 becomes 12, while 0.4 becomes 0 and is then raised to 1.
Quad AtLeastOne(Quad value) {
  value = Quad::Truncate(value);
  return value < Quad(1) ? Quad(1) : value;
}

}  // namespace

model::ObstacleHpData CalculateHp(std::int32_t level, SpecialMobType kind, bool isBossLevel,
                                  const ObstacleScaling& scaling) {
  // Offsets count from 1: level 5 with LevelOffset 10 is scaled as level 14, and an offset of 1 or
  // less leaves it at 5.
  const std::int32_t offset = scaling.LevelOffset >= 1 ? scaling.LevelOffset - 1 : 0;
  Quad hp = scaling.Cache != nullptr ? scaling.Cache->HitPoints(level + offset)
                                     : model::core_math::Level2ObstacleHP(level + offset);
  if (scaling.MapType != kMapTypeInfinity) {
    if (isBossLevel) {
      hp = hp *
           ((scaling.BossHPMultiplier * Quad(scaling.MapBossHPMultiplier)) * model::core_math::BossHPMult);
    } else if (kind == SpecialMobType::Chest) {
      hp = hp * (scaling.TreasureChestHPMultiplier * model::core_math::ChestHPMult);
    }
    // Multiplies first and adds afterwards: 100 hit points with 1.5 and 20 become 170, not 180.
    hp = hp * Quad(scaling.MobsHPModMultiplicative) + Quad(scaling.MobsHPModAdditive);
  }
  model::ObstacleHpData record;
  record.Hp = AtLeastOne(hp);
  const bool levelIsOffset = scaling.MapType == kMapTypeGold || scaling.MapType == kMapTypeBottles;
  record.Level = levelIsOffset ? scaling.LevelOffset : level;
  record.EntryId = scaling.LevelId;
  record.Type = isBossLevel ? 1 : (kind == SpecialMobType::Chest ? 2 : 0);
  return record;
}

model::ObstacleHpData CalculateHp(const model::ObstacleHpData& record, const ObstacleScaling& scaling) {
  const SpecialMobType kind = record.Type == 2 ? SpecialMobType::Chest : SpecialMobType::None;
  return CalculateHp(record.Level, kind, record.Type == 1, scaling);
}

model::ObstacleGoldData CalculateGold(Quad hp, const ObstacleScaling& scaling) {
  Quad gold = model::core_math::ObstacleHP2Gold(hp);
  gold = gold * Quad(scaling.MobsGoldRewardMultiplicative) + Quad(scaling.MobsGoldRewardAdditive);
  model::ObstacleGoldData record;
  record.Gold = AtLeastOne(gold);
  record.EntryId = scaling.LevelId;
  return record;
}

float GetScaleFactor(std::int32_t levelIndex, bool isBossLevel, const config::MobEntry& entry) {
  const float base = isBossLevel ? entry.BossBaseScale : entry.NormalBaseScale;
  // The casts keep the fraction: level 50 with a LevelStep of 100 adds half of ScaleFactor, where
  // integer division would add nothing.
  const float scale =
      base + entry.ScaleFactor * (static_cast<float>(levelIndex) / static_cast<float>(entry.LevelStep));
  return scale > entry.MaxScaleFactor ? entry.MaxScaleFactor : scale;
}

}  // namespace orvik::core
