// The catalogue of world-map events, built from the settings file once the tables are configured:
// every settings event, each checked against the caves it names.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "config/configure/game_initializer.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_settings.h"

namespace orvik::config {
class ICavesConfig;
class IMissionsConfig;
struct CaveEntry;
struct MissionEntry;
}  // namespace orvik::config

namespace orvik::features::world_map {

class WorldMapConfig final : public model::IWorldMapConfig,
                             public config::IWorldMapConfigure,
                             public framework::IDependent,
                             public generic::Tracked {
 public:
  DEPENDENCY(config::ICavesConfig, CavesConfig);
  DEPENDENCY(config::IMissionsConfig, MissionsConfig);

  // False for text that holds no settings; throws for settings that cannot be applied.
  bool ConfigureFromSettings(std::string_view json) override;
  // Replaces the catalogue, or throws and keeps the one in force: an event id in the missions' range,
  // a repeated id, or a cave id that no cave has. Every mission that spawns and unlocks within the
  // map's levels becomes an event of its own.
  void Configure(const model::WorldMapSettings* settings,
                 const std::vector<std::shared_ptr<const config::MissionEntry>>* missions,
                 const std::vector<std::shared_ptr<const config::CaveEntry>>* caves);

  const std::vector<std::shared_ptr<const model::IWorldMapEventEntry>>& Events() const override {
    return _events;
  }
  const model::IWorldMapEventEntry* GetEventEntry(std::int32_t id) const override;
  std::vector<const model::IWorldMapEventEntry*> GetLinkedEntries(
      const model::IWorldMapEventEntry& current) const override;

 private:
  std::vector<std::shared_ptr<const model::IWorldMapEventEntry>> _events;
  std::map<std::int32_t, const model::IWorldMapEventEntry*> _byId;
};

}  // namespace orvik::features::world_map
