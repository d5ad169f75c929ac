/*
 * Wires the world map into the rest of the program through free functions, each taking one target:
 * a container, the component registry or an event notifier. The catalogue is registered once and
 * reached through two interfaces, one for reading it and one for the configure pass. The other
 * container entries pair an interface with its implementation, and the screen's mediator is also
 * entered in the view table. Component registration can be repeated, because it checks for the
 * map's view first. Nothing here keeps state of its own; what is registered lives in the object
 * passed in.
 */
#include "features/world_map/install.h"

#include "features/realms/install.h"
#include "features/world_map/custom_levels/custom_level_commands.h"
#include "features/world_map/custom_levels/custom_level_panels.h"
#include "features/world_map/custom_levels/custom_level_popup.h"
#include "features/world_map/missions/mines_helper.h"
#include "features/world_map/missions/mission_popup.h"
#include "features/world_map/missions/missions_controller.h"
#include "features/world_map/missions/missions_list_popup.h"
#include "features/world_map/missions/show_mission_popup_command.h"
#include "features/world_map/missions/show_missions_list_popup_command.h"
#include "features/world_map/screen/map_markers.h"
#include "features/world_map/screen/world_map_block_cell.h"
#include "features/world_map/screen/world_map_markers.h"
#include "features/world_map/screen/world_map_shortcuts.h"
#include "features/world_map/screen/world_map_ui_mediator.h"
#include "features/world_map/screen/world_map_ui_view.h"
#include "features/world_map/world_map_client_helper.h"
#include "features/world_map/world_map_config.h"
#include "features/world_map/world_map_controller.h"
#include "features/world_map/world_map_helper.h"
#include "features/world_map/world_map_state.h"
#include "framework/container/container.h"
#include "framework/container/object_provider.h"
#include "framework/events/notifier.h"
#include "model/events/clicker_events.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/popups/popup.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::world_map {

namespace {

// The configure pass knows the catalogue by its configure interface: the same object as the catalogue.
class CatalogueAsConfigure final : public framework::IObjectProvider<WorldMapConfig> {
 public:
  // Resolves the catalogue's reading interface instead of creating an object, so both interfaces
  // lead to one instance. The downcast holds only while InstallCatalogue binds that interface to
  // WorldMapConfig; with another implementation behind it, the cast would be undefined behaviour.
  WorldMapConfig* GetObject(framework::IFactoryContainer& container) override {
    return static_cast<WorldMapConfig*>(container.Resolve<model::IWorldMapConfig>());
  }
  // Nothing to release: the provider keeps no pointer, and the instance belongs to the singleton
  // registration.
  void Dispose() override {}
};

}  // namespace

// The singleton has to be registered in the container that the provider resolves from, since the
// provider only forwards to it. Registering the configure interface as a second singleton instead
// would split the catalogue in two, and values filled through one would be missing from the other.
void InstallCatalogue(framework::Container& main) {
  main.RegisterSingleton<model::IWorldMapConfig, WorldMapConfig>();
  main.RegisterProvider<config::IWorldMapConfigure, WorldMapConfig>(std::make_unique<CatalogueAsConfigure>(),
                                                                    std::nullopt, false);
}

// Callers ask for the model interfaces, so an implementation can be swapped here alone.
// CaveInfoHelper is the exception: it is registered under its own class and has to be resolved by
// that class. WorldMapController is also the one entry that goes through RegisterStandalone.
void Install(framework::Container& container) {
  container.RegisterSingleton<model::IWorldMapState, WorldMapState>()
      .RegisterSingleton<model::IWorldMapHelper, WorldMapHelper>()
      .RegisterStandalone<model::IWorldMapController, WorldMapController>()
      .RegisterSingleton<model::IMissionsController, MissionsController>()
      .RegisterSingleton<model::IMinesHelper, MinesHelper>()
      .RegisterSingleton<CaveInfoHelper, CaveInfoHelper>()
      .RegisterSingleton<model::IWorldMapClientHelper, WorldMapClientHelper>();
}

// ViewMediatorMap is resolved here and used at once, so it has to be resolvable from this
// container before the call. The row ties the view type to the mediator's interface, not to its
// class, which is why the mediator is registered under that interface first.
void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<model::IWorldMapUIMediator, WorldMapUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<model::IWorldMapUIMediator>(model::ViewType::WorldMapUIView);
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // The castle above the map is the realm's castle scene.
  realms::InstallComponents(registry);
  // WorldMapUIView stands for the whole list: when it is already registered, the rest is taken as
  // registered too. It must therefore stay in this list, and registering it alone elsewhere
  // beforehand would leave out all the components below. The realm's components are installed
  // before this check, so that call is made on each run.
  if (registry.Find(typeid(WorldMapUIView)) != nullptr) return;
  // The first template argument is the component and the second, where given, is the base it is
  // registered with. The string is the component's registered name and has to be kept in step with
  // the templates that use it.
  registry.Register<WorldMapUIView, ui::BaseView>("WorldMapUIView");
  registry.Register<WorldMapScroller>("WorldMapScroller");
  registry.Register<WorldMapSettingUIItem, platform::RecyclingCell>("WorldMapSettingUIItem");
  registry.Register<CustomLevelRoot>("CustomLevelRoot");
  registry.Register<WorldMapNormalUIMarker>("WorldMapNormalUIMarker");
  registry.Register<WorldMapCustomUIMarker>("WorldMapCustomUIMarker");
  registry.Register<WorldMapSignUIMarker>("WorldMapSignUIMarker");
  // The info and altar markers are registered with the sign marker as their base, and
  // MainCaveMarker with Marker further down; in both cases the base has its own entry above.
  registry.Register<WorldMapInfoUIMarker, WorldMapSignUIMarker>("WorldMapInfoUIMarker");
  registry.Register<WorldMapAltarUIMarker, WorldMapSignUIMarker>("WorldMapAltarUIMarker");
  registry.Register<Marker>("Marker");
  registry.Register<MainCaveEntry>("MainCaveEntry");
  registry.Register<MainCaveMarker, Marker>("MainCaveMarker");
  registry.Register<WorldMapShortcuts>("WorldMapShortcuts");
  registry.Register<ShortcutButton>("ShortcutButton");
  registry.Register<MissionUIPopup, ui::Popup>("MissionUIPopup");
  registry.Register<MissionListUIPopup, ui::Popup>("MissionListUIPopup");
  registry.Register<MineListItem, platform::RecyclingCell>("MineListItem");
  registry.Register<ClanMineListItem, platform::RecyclingCell>("ClanMineListItem");
  // The nested class is registered by its short name, without the outer ClanMineListItem, so
  // another component called ClanObject would compete for the same name.
  registry.Register<ClanMineListItem::ClanObject>("ClanObject");
  registry.Register<ClanMineEmptyListItem, platform::RecyclingCell>("ClanMineEmptyListItem");
  registry.Register<CustomLevelUIPopup, ui::Popup>("CustomLevelUIPopup");
  registry.Register<CustomLevelBossHeader>("CustomLevelBossHeader");
  registry.Register<CustomLevelUIPopupBoss>("CustomLevelUIPopupBoss");
  registry.Register<CustomLevelUIPopupSimple>("CustomLevelUIPopupSimple");
  registry.Register<CustomLevelUIPopupLevelPack>("CustomLevelUIPopupLevelPack");
  registry.Register<LevelPackUIItem, platform::RecyclingCell>("LevelPackUIItem");
  registry.Register<CustomLevelUIPopupTimer>("CustomLevelUIPopupTimer");
  registry.Register<CustomLevelUIPopupInfo>("CustomLevelUIPopupInfo");
}

// Binds by type: the event is the first argument and the command that answers it the second.
void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowMissionPopup, ShowMissionPopupCommand>();
  ui.Bind<model::UIEvents::ShowMissionsListPopup, ShowMissionsListPopupCommand>();
}

// Kept apart from BindCommands because these events travel through a notifier of another event
// type.
void BindClickerCommands(framework::INotifier<model::IClickerEvent>& clicker) {
  clicker.Bind<model::ClickerEvents::CustomLevelStarted, CustomLevelStartedCommand>();
  clicker.Bind<model::ClickerEvents::CustomLevelFinished, CustomLevelFinishedCommand>();
  clicker.Bind<model::ClickerEvents::CustomLevelTimerFailed, CustomLevelTimerFailedCommand>();
}

}  // namespace orvik::features::world_map
