/*
 * Switches the whole set of map parameters between an event entry's values and the defaults. Set
 * overwrites every parameter, so one entry can follow another without a Reset between them, and a
 * null entry goes through Reset. A new parameter has to be added to both methods, or one event's
 * value would remain in force on the next map.
 */
#include "model/gameplay/map_params.h"

#include <algorithm>

#include "config/constants/global_config.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::model {

MapParams::MapParams(const config::IGlobalConfig* globalConfig)
    : MobsForNextLevel(globalConfig != nullptr ? globalConfig->MobsForNextLevel() : 0),
      LevelsPerBoss(globalConfig != nullptr ? globalConfig->LevelsPerBoss() : 0) {}

void MapParams::Set(const IWorldMapEventEntry* entry) {
  if (entry == nullptr) {
    Reset();
    return;
  }
  // The fields are copied into the parameters, so the entry is not referred to after this call.
  // Each parameter then counts as redefined, even where the entry's value equals the default.
  const WorldMapEventFields& e = entry->Fields();
  LevelId.Redefine(e.ID);
  LevelOffset.Redefine(e.LevelOffset);
  MobsHPModAdditive.Redefine(e.MobsHPModAdditive);
  MobsHPModMultiplicative.Redefine(e.MobsHPModMultiplicative);
  MobsGoldRewardAdditive.Redefine(e.MobsGoldRewardAdditive);
  MobsGoldRewardMultiplicative.Redefine(e.MobsGoldRewardMultiplicative);
  BossHPMultiplier.Redefine(e.BossHPMultiplier);
  MaxLevels.Redefine(e.MaxLevels);
  // An entry's count or step of 0 or less becomes 1, which keeps the boss step usable as a
  // divisor. The defaults from the constructor do not pass through this clamp.
  MobsForNextLevel.Redefine(std::max(e.MobsForNextLevel, 1));
  LevelsPerBoss.Redefine(std::max(e.LevelsPerBoss, 1));
  InfiniteFarmAllowed.Redefine(e.InfiniteFarm);
  NormalMobs.Redefine(e.NormalMobs);
  Bosses.Redefine(e.Bosses);
  PrimalMobsEnabled.Redefine(e.PrimalMobsEnabled);
  PrimalMobs.Redefine(e.PrimalMobs);
  ChestsEnabled.Redefine(e.ChestsEnabled);
  Chests.Redefine(e.Chests);
  Type.Redefine(static_cast<std::int32_t>(e.Type));
}

void MapParams::Reset() {
  LevelId.Reset();
  LevelOffset.Reset();
  MobsHPModAdditive.Reset();
  MobsHPModMultiplicative.Reset();
  MobsGoldRewardAdditive.Reset();
  MobsGoldRewardMultiplicative.Reset();
  BossHPMultiplier.Reset();
  MaxLevels.Reset();
  MobsForNextLevel.Reset();
  LevelsPerBoss.Reset();
  InfiniteFarmAllowed.Reset();
  NormalMobs.Reset();
  Bosses.Reset();
  PrimalMobsEnabled.Reset();
  PrimalMobs.Reset();
  ChestsEnabled.Reset();
  Chests.Reset();
  Type.Reset();
}

}  // namespace orvik::model
