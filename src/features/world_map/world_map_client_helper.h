// The caves' popups as the world map and the custom-level commands show them: a cave's entrance,
// its timed entrance with the gold price, its exit and the failed timer, the level-pack chooser and
// a mine's popup; entering a timed cave pays its price and tells the server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/container/dependent.h"
#include "model/world_map/world_map_client_helper.h"

namespace orvik::config {
class IArtifactsConfig;
class ICavesConfig;
class IHeroesConfig;
class ILootConfig;
struct CaveEntry;
}  // namespace orvik::config

namespace orvik::framework {
template <class G>
class INotifier;
}

namespace orvik::model {
class ICavesController;
class IGameplayParams;
class ILootDescriber;
class ILootHelper;
struct IUIEvent;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
}

namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::loot {
class LootIssuedUIPopupArgs;
}

namespace orvik::features::world_map {

// Turns a cave's table row into what its popups show.
class CaveInfoHelper : public framework::IDependent {
 public:
  DEPENDENCY(config::ICavesConfig, CavesConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IArtifactsConfig, ArtifactsConfig);
  DEPENDENCY(model::ILootDescriber, LootDescriber);

  // None for an unknown cave or one without the popup's texts.
  std::shared_ptr<loot::LootIssuedUIPopupArgs> MakeEnterArgs(std::int32_t caveId) const;
  std::shared_ptr<loot::LootIssuedUIPopupArgs> MakeExitArgs(std::int32_t caveId) const;

 private:
  std::shared_ptr<loot::LootIssuedUIPopupArgs> MakeArgs(std::int32_t caveId, bool enter) const;
  std::string MakeDescription(const std::string& key, std::int32_t lootId) const;
};

class WorldMapClientHelper final : public model::IWorldMapClientHelper, public framework::IDependent {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::ICavesController, CavesController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(CaveInfoHelper, CaveInfo);

  void ShowPopup(model::WorldMapPopupLocation location,
                 std::shared_ptr<const model::IWorldMapEventEntry> entry, std::function<void()> onOK,
                 std::function<void()> onClose, std::function<void()> onBack) override;
  void ShowEntryPopupForLevelPacks(const std::vector<model::LevelPackInfo>& levelPacks,
                                   std::function<void(std::int32_t)> onItemClicked, bool scrollEnabled,
                                   std::int32_t initialLevelPackID) override;
  void ShowMissionPopup(std::int32_t missionID) override;

 private:
  void ShowTimerCavePopup(model::WorldMapPopupLocation location,
                          std::shared_ptr<const model::IWorldMapEventEntry> entry,
                          const loot::LootIssuedUIPopupArgs& args, std::function<void()> onOK,
                          std::function<void()> onClose, std::function<void()> onBack);
};

}  // namespace orvik::features::world_map
