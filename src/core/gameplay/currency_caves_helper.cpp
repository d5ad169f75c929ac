/*
 * Builds the world-map entry for a currency cave from the player's saved cave level and the
 * nearest config row. The source event gives only its identity, type and marker; the fight's rules
 * are fixed here. The result is a new object, so the source event stays unchanged.
 */
#include "core/gameplay/currency_caves_helper.h"

#include "config/caves/cave_entries.h"
#include "config/caves/caves_config.h"
#include "config/enumerations/enum_rules.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::core {

std::shared_ptr<const model::IWorldMapEventEntry> CurrencyCavesHelper::ResetStateAndCreateEventEntry(
    const model::IWorldMapEventEntry* evt, const model::ICavesController& cavesController,
    const config::ICavesConfig& cavesConfig) {
  if (evt == nullptr || !config::WorldMapEventTypeExtensions::IsCurrencyCave(evt->Type())) {
    return nullptr;
  }
  const model::CurrencyCaveState cave = cavesController[evt->Type()];
  // The row is the nearest one, so its own level may differ from the cave's; the entry keeps the
  // cave's level and takes just the id and the mob from the row.
  const auto row = cavesConfig.FindNearestEntry(evt->Type(), cave.Level);
  model::WorldMapEventFields f;
  f.Name = "";
  f.ID = evt->ID();
  f.Type = evt->Type();
  f.MarkerName = evt->MarkerName();
  f.Level = cave.Level;
  f.LevelOffset = cave.Level;
  f.ConfigID = row != nullptr ? row->ID : 0;
  if (row != nullptr) {
    f.Bosses = {row->Mob};
  }
  f.NormalMobs.clear();
  f.BossHPMultiplier = 1;
  f.MobsHPModAdditive = 0;
  f.MobsHPModMultiplicative = 1;
  f.MobsGoldRewardAdditive = 0;
  f.MobsGoldRewardMultiplicative = 1;
  // With one level and a boss on each level, the single fight is the boss fight; the empty mob
  // lists and the neutral multipliers of 1 and additions of 0 go with that.
  f.LevelsPerBoss = 1;
  f.MaxLevels = 1;
  f.MobsForNextLevel = 0;
  f.InfiniteFarm = false;
  f.ShowNextLevelButton = true;
  // The entry names itself as the next event, so a cave does not chain to another one.
  f.NextEventID = evt->ID();
  f.PrimalMobsEnabled = false;
  f.PrimalMobs.clear();
  f.ChestsEnabled = false;
  f.Chests.clear();
  return std::make_shared<model::WorldMapEventEntry>(std::move(f));
}

}  // namespace orvik::core
