/*
 * Collects mob pools and scaling values from the gameplay parameters, the level config or a map
 * event, and hands them to the obstacle choice. Context and Scaling read those values anew on each
 * call, while the health cache belongs to the factory and is shared by pointer. The factory also
 * rescales existing obstacles. Daily and rating bosses take another road: their health is passed
 * in or derived from their entry, without pools or map scaling.
 */
#include "core/obstacles/obstacle_factory.h"

#include <algorithm>

#include "config/abilities/ability_configs.h"
#include "config/abilities/ability_entries.h"
#include "config/levels/levels_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "model/gameplay/gameplay_params.h"
#include "model/gameplay/map_params.h"
#include "model/obstacles/obstacle_models.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::core {

namespace {

// An index below 1 gives no list at all instead of an empty one, because the choice offers a
// special kind as soon as its list exists. So 0 yields nullopt and 12 yields a list holding 12.
std::optional<std::vector<std::int32_t>> One(std::int32_t index) {
  if (index < 1) {
    return std::nullopt;
  }
  return std::vector<std::int32_t>{index};
}

std::shared_ptr<model::Obstacle> Share(std::unique_ptr<model::Obstacle> obstacle) {
  return std::shared_ptr<model::Obstacle>(std::move(obstacle));
}

const std::vector<std::int32_t>& OrEmpty(const std::optional<std::vector<std::int32_t>>& list) {
  // Static, so the returned reference stays valid when the list is absent. Otherwise it points
  // into the argument, which may be a temporary, so callers copy it within the same statement.
  static const std::vector<std::int32_t> empty;
  return list.has_value() ? *list : empty;
}

// Takes two upper levels because they guard different things: maxLevel decides whether a primal
// mob may appear, normalMaxLevel whether the boss pool is used. A null from the special choice
// leads on to the normal one.
std::unique_ptr<model::Obstacle> Choose(std::int32_t level, std::int32_t maxLevel,
                                        std::int32_t normalMaxLevel, const ObstaclePools& pools,
                                        bool isBossLevel, bool startMob,
                                        const ObstacleChoiceContext& context) {
  if (auto special = GetSpecialObstacle(level, maxLevel, pools, isBossLevel, startMob, context)) {
    return special;
  }
  return GetNormalObstacle(level, normalMaxLevel, pools, isBossLevel, context);
}

}  // namespace

ObstacleScaling ObstacleFactory::Scaling(const model::MapParams* params) {
  // Null means the map currently held by the gameplay parameters.
  const model::MapParams& map = params != nullptr ? *params : GameplayParams->MapParams();
  ObstacleScaling scaling;
  // These two multipliers come from the gameplay parameters even when a map is passed in; the
  // values below come from the chosen map.
  scaling.BossHPMultiplier = GameplayParams->BossHPMultiplier();
  scaling.TreasureChestHPMultiplier = GameplayParams->TreasureChestHPMultiplier();
  scaling.LevelOffset = map.LevelOffset.Value();
  scaling.MapType = map.Type.Value();
  scaling.MapBossHPMultiplier = map.BossHPMultiplier.Value();
  scaling.MobsHPModMultiplicative = map.MobsHPModMultiplicative.Value();
  scaling.MobsHPModAdditive = map.MobsHPModAdditive.Value();
  scaling.MobsGoldRewardMultiplicative = map.MobsGoldRewardMultiplicative.Value();
  scaling.MobsGoldRewardAdditive = map.MobsGoldRewardAdditive.Value();
  scaling.LevelId = map.LevelId.Value();
  // The scaling holds a bare pointer to a member, so it must not outlive this factory.
  scaling.Cache = &_hpCache;
  return scaling;
}

ObstacleChoiceContext ObstacleFactory::Context(const model::MapParams* params) {
  ObstacleChoiceContext context;
  context.Mobs = MobsConfig.Get();
  context.Random = RandomGenerator.Get();
  context.PrimalMobProbability = GameplayParams->PrimalMobProbability();
  context.TreasureChestProbability = GameplayParams->TreasureChestProbability();
  context.Scaling = Scaling(params);
  return context;
}

std::shared_ptr<model::Obstacle> ObstacleFactory::GetObstacle(bool isCustomGame, std::int32_t level,
                                                              std::int32_t maxLevel, bool startMob,
                                                              std::int32_t maxReachedLevel) {
  ObstaclePools pools;
  std::int32_t levelNumber = level;
  if (isCustomGame) {
    pools.NormalMobs = OrEmpty(GameplayParams->OverrideNormalMobs());
    pools.Bosses = OrEmpty(GameplayParams->OverrideBosses());
    // A kind that is switched off keeps its list absent, so it cannot be drawn whatever the
    // override list holds.
    if (GameplayParams->PrimalMobsEnabled()) {
      pools.PrimalMobs = GameplayParams->OverridePrimalMobs();
    }
    if (GameplayParams->ChestsEnabled()) {
      pools.Chests = GameplayParams->OverrideChests();
    }
  } else {
    const auto entry = LevelsConfig->GetLevelEntry(level);
    pools.NormalMobs = OrEmpty(entry->MobsIndices);
    pools.Bosses = OrEmpty(entry->BossesIndices);
    pools.PrimalMobs = One(entry->PrimalMobIndex);
    pools.Chests = One(entry->ChestIndex);
    // The argument only finds the entry; from here on the entry's own number drives the boss
    // check, the draws and the health.
    levelNumber = entry->LevelNumber;
  }
  const bool isBossLevel = IsBossLevel(levelNumber, GameplayParams->LevelsPerBoss());
  // Falls back to maxLevel when no reached level is given or the game is custom. With maxLevel 40
  // and maxReachedLevel 60, a boss level 50 is past the bound for primal mobs but still short of
  // the boss pool, so its mob is a normal one.
  const std::int32_t normalMax = (maxReachedLevel < 1 || isCustomGame) ? maxLevel : maxReachedLevel;
  return Share(Choose(levelNumber, maxLevel, normalMax, pools, isBossLevel, startMob, Context(nullptr)));
}

std::shared_ptr<model::Obstacle> ObstacleFactory::GetObstacle(const model::IWorldMapEventEntry& entry,
                                                              std::int32_t level, std::int32_t limit) {
  model::MapParams params;
  params.Set(&entry);
  ObstaclePools pools;
  pools.NormalMobs = OrEmpty(params.NormalMobs.Value());
  pools.Bosses = OrEmpty(params.Bosses.Value());
  if (params.PrimalMobsEnabled.Value()) {
    pools.PrimalMobs = params.PrimalMobs.Value();
  }
  if (params.ChestsEnabled.Value()) {
    pools.Chests = params.Chests.Value();
  }
  // The boss interval comes from the event's own parameters, not from the gameplay parameters as
  // in the other overload.
  const bool isBossLevel = IsBossLevel(level, params.LevelsPerBoss.Value());
  // The limit serves as both bounds, so an event's boss pool opens on boss levels at or past it.
  return Share(Choose(level, limit, limit, pools, isBossLevel, false, Context(&params)));
}

void ObstacleFactory::UpdateObstacle(model::IObstacle* obstacle, const model::MapParams* params) {
  if (obstacle == nullptr) {
    return;
  }
  // Health is computed again from the obstacle's own health data under the given map, or the
  // current one for null.
  obstacle->SetHealthData(CalculateHp(obstacle->HealthData(), Scaling(params)));
  // Set after the new data so that the new maximum is read; the obstacle ends at full health and
  // earlier damage is gone.
  obstacle->SetHealth(obstacle->MaxHealth());
}

std::shared_ptr<model::Obstacle> ObstacleFactory::GetDailyBossObstacle(std::int32_t bossID, Quad hp,
                                                                       Quad totalHP, std::int32_t armor,
                                                                       std::int32_t maxArmor, float scale) {
  const auto entry = MobsConfig->GetEntry(bossID);
  if (entry == nullptr) {
    // The configs are expected to name the boss; without its mob there is nothing to fight.
    return nullptr;
  }
  // Both values are raised to at least 1, so a total of 0 gives a boss with a maximum of 1.
  const Quad maximum = Quad(1) <= totalHP ? totalHP : Quad(1);
  const Quad current = Quad(1) <= hp ? hp : Quad(1);
  model::ObstacleHpData hpData;
  hpData.Hp = maximum;
  hpData.Type = 1;
  // The requested scale multiplies the boss's base but cannot pass the mob's maximum: a base of
  // 1.5 with scale 2 gives 3, which a maximum of 2.5 cuts to 2.5.
  const float modelScale = std::min(entry->MaxScaleFactor, entry->BossBaseScale * scale);
  // This boss belongs to no level, hence -1, and it carries default gold data and zero souls.
  auto boss = std::make_shared<model::Obstacle>(-1, hpData, maxArmor, model::ObstacleGoldData{}, 0,
                                                modelScale, model::ObstacleType::Boss, entry.get());
  // The constructor received the maximum health and armor; the current values follow separately,
  // so a boss that has already lost some can be rebuilt in that state.
  boss->SetHealth(current);
  boss->SetArmor(armor);
  return boss;
}

std::shared_ptr<model::VersusObstacle> ObstacleFactory::GetRatingBossObstacle(
    const config::RatingBossEntry& bossEntry, Quad generatedHP, float critChanceCap) {
  if (bossEntry.MobEntry == nullptr) {
    return nullptr;
  }
  const Quad scaled = generatedHP * Quad(bossEntry.HealthMultiplier);
  model::ObstacleHpData hpData;
  // The entry's health is a lower bound for the scaled value. With a multiplier of 1.5, a
  // generated 1000 becomes 1500, but an entry health of 2000 still wins.
  hpData.Hp = bossEntry.Health < scaled ? scaled : bossEntry.Health;
  hpData.Type = 1;
  return std::make_shared<model::VersusObstacle>(*bossEntry.MobEntry, hpData, bossEntry.Armor,
                                                 bossEntry.Dodge, model::ObstacleType::Boss,
                                                 model::HPSource::Damage, static_cast<double>(critChanceCap));
}

void ObstacleFactory::RecalculateData(const model::IObstacle& obstacle, model::ObstacleHpData& hp,
                                      model::ObstacleGoldData& gold, const model::MapParams* params) {
  // One scaling serves both results, so health and gold rest on the same map. The obstacle itself
  // is left unchanged and the results go to the caller's two structures.
  const ObstacleScaling scaling = Scaling(params);
  hp = CalculateHp(obstacle.HealthData(), scaling);
  // The assignment above replaced the whole structure, so the id is taken from the obstacle again;
  // gold gets its id and crit the same way below.
  hp.EntryId = obstacle.HealthData().EntryId;
  // Must follow the health calculation, as the reward is derived from the new health.
  gold = CalculateGold(hp.Hp, scaling);
  gold.EntryId = obstacle.GoldData().EntryId;
  gold.Crit = obstacle.GoldData().Crit;
}

}  // namespace orvik::core
