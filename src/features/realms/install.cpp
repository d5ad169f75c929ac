/*
 * Connects the realm feature to the rest of the game through four entry points, each writing to
 * the one object it is handed. Services go into the container under the interfaces their users ask
 * for, components into the registry by name, mediators into both the container and the
 * view-to-mediator table, and commands onto the UI notifier. The four do not call one another, but
 * the screens step resolves the view-to-mediator table from the container, so that table must be
 * registered by then.
 */
#include "features/realms/install.h"

#include "features/battler/install.h"
#include "features/realms/battles/battle_party_widget.h"
#include "features/realms/battles/battle_send_party.h"
#include "features/realms/camp_controller.h"
#include "features/realms/castles/castle_render.h"
#include "features/realms/castles/castle_root.h"
#include "features/realms/castles/castle_widgets.h"
#include "features/realms/castles/castles_mediator.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/castles/castles_view.h"
#include "features/realms/castles/clan_battle_status.h"
#include "features/realms/castles/show_castle_popup_command.h"
#include "features/realms/heroes/pending_heroes_worker.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/mines/clan_mine_mediator.h"
#include "features/realms/mines/clan_mine_view.h"
#include "features/realms/parties/entity_parties_root.h"
#include "features/realms/parties/entity_send_party_root.h"
#include "features/realms/realm_entities_controller.h"
#include "features/realms/realms_controller.h"
#include "features/realms/requests/realm_requests.h"
#include "features/realms/show_entity_popup_command.h"
#include "features/realms/titles/titles_controller.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/loaded_list/loaded_ui_item.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::realms {

void Install(framework::Container& container) {
  // A standalone entry is built with the game, while a singleton waits until something first asks
  // for it. Changing one into the other changes when its constructor and subscriptions run.
  container.RegisterStandalone<model::IRealmsController, RealmsController>();
  container.RegisterSingleton<INetworkingRealmRequests, NetworkingRealmRequests>();
  container.RegisterSingleton<model::IRealmEntitiesController, RealmEntitiesController>();
  // Made with the game rather than on first use, so that its handler of the camp's reply key is in
  // place before any screen asks for the camp.
  container.RegisterStandalone<ICampController, CampController>();
  container.RegisterSingleton<model::ITitlesController, TitlesController>();
  // Registered under its own type with no interface, so it relies on being standalone to start
  // working without anyone resolving it.
  container.RegisterStandalone<PendingHeroesWorker>();
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // One component stands for the whole list: if the castles view is registered, everything below
  // is skipped, including the battler's components. A second call is therefore harmless, but
  // registering that view elsewhere beforehand would leave the rest out.
  if (registry.Find(typeid(CastlesView)) != nullptr) return;
  // The send-party panel is the card battler's party editor with its card details.
  battler::InstallComponents(registry);
  registry.Register<EntitySendPartyUIRoot>("EntitySendPartyUIRoot");
  registry.Register<EntityPartiesUIRoot>("EntityPartiesUIRoot");
  registry.Register<CastleUIUserIcon>("CastleUIUserIcon");
  registry.Register<PlayerPortraitsList>("PlayerPortraitsList");
  registry.Register<PowerSlider>("PowerSlider");
  registry.Register<ClanBattleStatus>("ClanBattleStatus");
  registry.Register<CastleUIItem>("CastleUIItem");
  registry.Register<CastleScene>("CastleScene");
  registry.Register<CastleRender>("CastleRender");
  registry.Register<CastlesUIShieldRoot>("CastlesUIShieldRoot");
  registry.Register<CastlesUIPretendentRoot>("CastlesUIPretendentRoot");
  registry.Register<CastlesUIMainRoot>("CastlesUIMainRoot");
  registry.Register<CastlesUIRulesRoot>("CastlesUIRulesRoot");
  registry.Register<CastlesUIHistoryRoot>("CastlesUIHistoryRoot");
  // The second type is the base the component is registered with, here the loaded list's item
  // type. A registration without one names the component alone.
  registry.Register<CastleOwnerHistoryUIItem, ui::LoadedUIItem>("CastleOwnerHistoryUIItem");
  registry.Register<EntityBattlesUIHistoryRoot>("EntityBattlesUIHistoryRoot");
  registry.Register<EntityBattlesHistoryUIItem, ui::LoadedUIItem>("EntityBattlesHistoryUIItem");
  registry.Register<CastlesUIRowPopup>("CastlesUIRowPopup");
  registry.Register<CastlesUIShieldPopup, CastlesUIRowPopup>("CastlesUIShieldPopup");
  registry.Register<CastlesUIPretendentPopup, CastlesUIRowPopup>("CastlesUIPretendentPopup");
  registry.Register<CastleMessageRoot>("CastleMessageRoot");
  registry.Register<BattleSendParty>("BattleSendParty");
  registry.Register<BattlePartyWidget>("BattlePartyWidget");
  registry.Register<CastlesUICastleRoot>("CastlesUICastleRoot");
  registry.Register<CastlesView, ui::BaseView>("CastlesView");
  registry.Register<ClanMineView, ui::BaseView>("ClanMineView");
}

void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<model::ICastlesMediator, CastlesMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<model::ICastlesMediator>(model::ViewType::Castles);
  // The mediator has no interface, so it is registered and mapped under its own class. It has to
  // be a single shared object: the opener writes the mine's id into it before opening, and a fresh
  // instance would not carry that id.
  container.RegisterSingleton<ClanMineMediator, ClanMineMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<ClanMineMediator>(model::ViewType::ClanMine);
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  // Binding pairs an event with a command type, so whoever raises the event needs no knowledge of
  // the popup's code.
  ui.Bind<model::UIEvents::ShowCastlePopup, ShowCastlePopupCommand>();
  ui.Bind<model::UIEvents::ShowEntityPopup, ShowEntityPopupCommand>();
}

}  // namespace orvik::features::realms
