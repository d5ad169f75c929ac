/*
 * Wires the sieges into the game in four separate steps: request singletons, screen components,
 * view mediators and UI event commands. The commands and mediators reach the request objects
 * through the interfaces registered here, so a change of key has to be matched where it is
 * resolved. The labyrinth's requests are one object under two keys, which lets the HUD and the
 * siege screens see the same run.
 */
#include "features/sieges/install.h"

#include "features/sieges/commands/show_labyrinth_command.h"
#include "features/sieges/commands/show_royal_hunt_command.h"
#include "features/sieges/commands/summon_boss_commands.h"
#include "features/sieges/requests/labyrinth_requests.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/boss_siege_ui_mediator.h"
#include "features/sieges/screens/boss_siege_ui_view.h"
#include "features/sieges/screens/labyrinth/labyrinth_map_widgets.h"
#include "features/sieges/screens/labyrinth/labyrinth_ui_mediator.h"
#include "features/sieges/screens/labyrinth/labyrinth_ui_view.h"
#include "features/sieges/screens/lair/lair_siege_ui_mediator.h"
#include "features/sieges/screens/lair/lair_siege_ui_view.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_mediator.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_widgets.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "features/sieges/screens/siege_bank_widgets.h"
#include "features/sieges/screens/siege_deck_widgets.h"
#include "features/sieges/screens/siege_list_widgets.h"
#include "features/sieges/screens/siege_restore_widgets.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::sieges {

namespace {

// The labyrinth requests' second key: the HUD's shortcuts ask the same object whether to show it.
class LabyrinthAsShortcut final : public framework::IObjectProvider<NetworkingLabyrinthRequests> {
 public:
  NetworkingLabyrinthRequests* GetObject(framework::IFactoryContainer& container) override {
    // The downcast holds only because Install binds INetworkingLabyrinthRequests to
    // NetworkingLabyrinthRequests. Binding another class to that interface would make this cast
    // undefined behaviour, so both have to change together.
    return static_cast<NetworkingLabyrinthRequests*>(container.Resolve<INetworkingLabyrinthRequests>());
  }
  // The provider owns nothing: the object it hands out belongs to the first registration.
  void Dispose() override {}
};

}  // namespace

void Install(framework::Container& container) {
  container.RegisterSingleton<INetworkingSiegeRequests, NetworkingSiegeRequests>();
  container.RegisterSingleton<INetworkingLairSiegeRequests, NetworkingLairSiegeRequests>();
  // A second plain singleton would create another object with its own run and its own session
  // flag, and the HUD's answer could then differ from the labyrinth screen's. The provider
  // resolves the first key instead.
  container.RegisterSingleton<INetworkingLabyrinthRequests, NetworkingLabyrinthRequests>()
      .RegisterProvider<model::ILabyrinthRequests, NetworkingLabyrinthRequests>(
          std::make_unique<LabyrinthAsShortcut>());
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // BossSiegeUIView stands for the whole set. It is registered first, so a repeated call finds it
  // and returns before anything is registered twice.
  if (registry.Find(typeid(BossSiegeUIView)) != nullptr) return;
  // Screens name ui::BaseView as a second type, while widgets, items and popups are registered
  // under their own type alone. Each string repeats its class name, so renaming a class means
  // changing both.
  registry.Register<BossSiegeUIView, ui::BaseView>("BossSiegeUIView");
  registry.Register<BossSiegesWidget>("BossSiegesWidget");
  registry.Register<BossSiegeUIItem>("BossSiegeUIItem");
  registry.Register<SiegesAttackWidget>("SiegesAttackWidget");
  registry.Register<BossSiegeTabsWidget>("BossSiegeTabsWidget");
  registry.Register<SiegeDeckButtonWidget>("SiegeDeckButtonWidget");
  registry.Register<BossSiegeRestorePopup>("BossSiegeRestorePopup");
  registry.Register<BossSiegeRestoreUIItem>("BossSiegeRestoreUIItem");
  registry.Register<BossSiegeFindPersonalPopup>("BossSiegeFindPersonalPopup");
  registry.Register<LairSiegeUIView, ui::BaseView>("LairSiegeUIView");
  registry.Register<RoyalHuntView, ui::BaseView>("RoyalHuntView");
  registry.Register<RoyalHuntMainRoot>("RoyalHuntMainRoot");
  registry.Register<RoyalHuntLairIcon>("RoyalHuntLairIcon");
  registry.Register<RoyalHuntBossesRoot>("RoyalHuntBossesRoot");
  registry.Register<RoyalHuntEconomyRoot>("RoyalHuntEconomyRoot");
  registry.Register<RoyalHuntHistoryRoot>("RoyalHuntHistoryRoot");
  registry.Register<RoyalHuntRewardsRoot>("RoyalHuntRewardsRoot");
  registry.Register<LabyrinthUIView, ui::BaseView>("LabyrinthUIView");
  registry.Register<LabyrinthMainUIView>("LabyrinthMainUIView");
  registry.Register<LabyrinthStatePanel>("LabyrinthStatePanel");
  registry.Register<LabyrinthSavingPopup>("LabyrinthSavingPopup");
  registry.Register<BossSiegeBuyItemsPopup>("BossSiegeBuyItemsPopup");
  registry.Register<SummonItemsPopup>("SummonItemsPopup");
}

void InstallScreens(framework::Container& container) {
  // Each mediator's interface is registered before its row is added, since the row refers to the
  // mediator by that interface. ViewMediatorMap itself is resolved here and so must be in the
  // container before this runs.
  container.RegisterSingleton<IBossSiegeUIMediator, BossSiegeUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<IBossSiegeUIMediator>(model::ViewType::BossSiege);
  container.RegisterSingleton<ILairSiegeUIMediator, LairSiegeUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<ILairSiegeUIMediator>(model::ViewType::LairSiege);
  container.RegisterSingleton<IRoyalHuntMediator, RoyalHuntMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<IRoyalHuntMediator>(model::ViewType::RoyalHunt);
  container.RegisterSingleton<ILabyrinthUIMediator, LabyrinthUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<ILabyrinthUIMediator>(model::ViewType::Labyrinth);
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowLabyrinthView, ShowLabyrinthCommand>();
  // Three royal hunt events lead to the same command, so a change to ShowRoyalHuntCommand affects
  // all of these ways in.
  ui.Bind<model::UIEvents::ShowRoyalHuntView, ShowRoyalHuntCommand>();
  ui.Bind<model::UIEvents::ShowRoyalHuntRealmView, ShowRoyalHuntCommand>();
  ui.Bind<model::UIEvents::ShowRoyalHuntRealmSubView, ShowRoyalHuntCommand>();
  // The event's payload has to fit the command's Execute: a loot id and a count for the boss
  // siege, a loot id alone for the labyrinth below.
  ui.Bind<model::UIEvents::SummonSiegeBoss, BossSiegeSummonCommand>();
  ui.Bind<model::UIEvents::SummonLabyrinthBoss, LabyrinthSiegeSummonCommand>();
}

}  // namespace orvik::features::sieges
