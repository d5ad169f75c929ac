#include "features/world_map/install.h"

#include "features/world_map/missions/mines_helper.h"
#include "features/world_map/missions/mission_popup.h"
#include "features/world_map/missions/missions_controller.h"
#include "features/world_map/missions/missions_list_popup.h"
#include "features/world_map/missions/show_mission_popup_command.h"
#include "features/world_map/missions/show_missions_list_popup_command.h"
#include "features/world_map/world_map_config.h"
#include "features/world_map/world_map_controller.h"
#include "features/world_map/world_map_helper.h"
#include "features/world_map/world_map_state.h"
#include "framework/container/container.h"
#include "framework/container/object_provider.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/popups/popup.h"

namespace orvik::features::world_map {

namespace {

// The configure pass knows the catalogue by its configure interface: the same object as the catalogue.
class CatalogueAsConfigure final : public framework::IObjectProvider<WorldMapConfig> {
 public:
  WorldMapConfig* GetObject(framework::IFactoryContainer& container) override {
    return static_cast<WorldMapConfig*>(container.Resolve<model::IWorldMapConfig>());
  }
  void Dispose() override {}
};

}  // namespace

void InstallCatalogue(framework::Container& main) {
  main.RegisterSingleton<model::IWorldMapConfig, WorldMapConfig>();
  main.RegisterProvider<config::IWorldMapConfigure, WorldMapConfig>(std::make_unique<CatalogueAsConfigure>(),
                                                                    std::nullopt, false);
}

void Install(framework::Container& container) {
  container.RegisterSingleton<model::IWorldMapState, WorldMapState>()
      .RegisterSingleton<model::IWorldMapHelper, WorldMapHelper>()
      .RegisterStandalone<model::IWorldMapController, WorldMapController>()
      .RegisterSingleton<model::IMissionsController, MissionsController>()
      .RegisterSingleton<model::IMinesHelper, MinesHelper>();
}

void InstallComponents(platform::ComponentRegistry& registry) {
  registry.Register<MissionUIPopup, ui::Popup>("MissionUIPopup");
  registry.Register<MissionListUIPopup, ui::Popup>("MissionListUIPopup");
  registry.Register<MineListItem, platform::RecyclingCell>("MineListItem");
  registry.Register<ClanMineEmptyListItem, platform::RecyclingCell>("ClanMineEmptyListItem");
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowMissionPopup, ShowMissionPopupCommand>();
  ui.Bind<model::UIEvents::ShowMissionsListPopup, ShowMissionsListPopupCommand>();
}

}  // namespace orvik::features::world_map
