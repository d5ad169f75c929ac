/*
 * Connects the autochess feature to the rest of the game through four separate entry points.
 * InstallComponents names the component types for the templates, Install and InstallScreens put
 * services and screen mediators into the container behind their interfaces, and BindCommands ties
 * two UI events to the commands that answer them. The scene controller appears in two of them: as
 * a component type and as the container's scene object.
 */
#include "features/autochess/install.h"

#include "features/autochess/controller/chess_battle_controller.h"
#include "features/autochess/history/chess_history_controller.h"
#include "features/autochess/history/chess_history_mediator.h"
#include "features/autochess/history/chess_history_view.h"
#include "features/autochess/hud/chess_bonus_pickers.h"
#include "features/autochess/hud/chess_hint_panel.h"
#include "features/autochess/hud/chess_inactive_panel.h"
#include "features/autochess/hud/chess_inventory_panel.h"
#include "features/autochess/hud/chess_prepare_alliances.h"
#include "features/autochess/hud/chess_results_panel.h"
#include "features/autochess/hud/chess_round_panels.h"
#include "features/autochess/hud/chess_shop_panel.h"
#include "features/autochess/hud/chess_top_panel.h"
#include "features/autochess/hud/chess_ui.h"
#include "features/autochess/hud/chess_ui_hud.h"
#include "features/autochess/hud/chess_user.h"
#include "features/autochess/hud/chess_wait_user.h"
#include "features/autochess/lobby/chess_ratings_panel.h"
#include "features/autochess/lobby/chess_ui_mediator.h"
#include "features/autochess/lobby/chess_ui_view.h"
#include "features/autochess/profile/chess_profile_mediator.h"
#include "features/autochess/profile/chess_profile_view.h"
#include "features/autochess/scene/chess_location.h"
#include "features/autochess/scene/chess_scene_controller.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/base_view.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::autochess {

void InstallComponents(platform::ComponentRegistry& registry) {
  // The first type registered below stands for the whole list: once it is found, a repeated call
  // returns without registering anything twice. It follows that a new component belongs in this
  // list after the test, and that registering ChessSceneController elsewhere beforehand would
  // leave out all the others.
  if (registry.Find(typeid(ChessSceneController)) != nullptr) return;
  registry.Register<ChessSceneController>("ChessSceneController");
  registry.Register<ChessLocation>("ChessLocation");
  registry.Register<ChessUI>("ChessUI");
  registry.Register<ChessUITopPanel>("ChessUITopPanel");
  registry.Register<ChessBottomButtons>("ChessBottomButtons");
  registry.Register<ChessShopPanel>("ChessShopPanel");
  registry.Register<ChessShopCard>("ChessShopCard");
  registry.Register<ChessInventoryPanel>("ChessInventoryPanel");
  registry.Register<ChessHintPanel>("ChessHintPanel");
  registry.Register<ChessBonusItem>("ChessBonusItem");
  registry.Register<ChessItemsPanel>("ChessItemsPanel");
  registry.Register<ChessAlliancesPanel>("ChessAlliancesPanel");
  registry.Register<ChessAlliancesItem>("ChessAlliancesItem");
  registry.Register<ChessRulesPanel>("ChessRulesPanel");
  registry.Register<ChessInfoPanel>("ChessInfoPanel");
  registry.Register<ChessRoundPanel>("ChessRoundPanel");
  registry.Register<ChessInactivePanel>("ChessInactivePanel");
  // A ChessUser row holds references to ChessUserCardCell components, so it relies on that type's
  // entry further down as well as on its own.
  registry.Register<ChessUser>("ChessUser");
  registry.Register<ChessResultsPanel>("ChessResultsPanel");
  registry.Register<ChessUserCardCell>("ChessUserCardCell");
  registry.Register<ChessLoseWinPanel>("ChessLoseWinPanel");
  registry.Register<ChessUIAbilityBonus>("ChessUIAbilityBonus");
  registry.Register<ChessUIRarityBonus>("ChessUIRarityBonus");
  registry.Register<ChessWaitUser>("ChessWaitUser");
  registry.Register<ChessPrepareAlliancesPanel>("ChessPrepareAlliancesPanel");
  // The three screen views, here and below, also name ui::BaseView as a second type; the panels,
  // items and cells are registered under their own type alone.
  registry.Register<ChessUIView, ui::BaseView>("ChessUIView");
  registry.Register<ChessRatingsPanel>("ChessRatingsPanel");
  registry.Register<ChessHistoryUIView, ui::BaseView>("ChessHistoryUIView");
  registry.Register<ChessHistoryUIItem>("ChessHistoryUIItem");
  registry.Register<ChessHistoryEmptyUIItem>("ChessHistoryEmptyUIItem");
  registry.Register<ChessProfileUIView, ui::BaseView>("ChessProfileUIView");
  registry.Register<ChessProfileStatUIItem>("ChessProfileStatUIItem");
}

void Install(framework::Container& container) {
  // The controller is tied to a path in the scene, unlike the singletons chained after it, so
  // moving or renaming that node means changing this string too. Users of these services ask for
  // the interfaces and do not depend on the concrete classes.
  container.RegisterCachedSceneObject<IChessSceneController, ChessSceneController>("/Chess/Controller")
      .RegisterSingleton<IChessHud, ChessUIHud>()
      .RegisterSingleton<IChessBattleController, ChessBattleController>()
      .RegisterSingleton<IChessHistoryController, ChessHistoryController>();
}

void InstallScreens(framework::Container& container) {
  // Each screen takes two steps: its mediator is registered under an interface, and that interface
  // is then entered in the view-to-mediator map under the screen's view type. A screen with just
  // one of the two would lack either the mediator or the way from its view to it.
  container.RegisterSingleton<IChessUIMediator, ChessUIMediator>();
  // The map itself is resolved from the container and used at once, so it has to be registered
  // before InstallScreens runs.
  container.Resolve<ui::ViewMediatorMap>()->Add<IChessUIMediator>(model::ViewType::Chess);
  container.RegisterSingleton<IChessHistoryMediator, ChessHistoryMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<IChessHistoryMediator>(model::ViewType::ChessHistory);
  container.RegisterSingleton<IChessProfileMediator, ChessProfileMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<IChessProfileMediator>(model::ViewType::ChessProfile);
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  // The first type is the event raised by the UI, the second the command bound to it; raising the
  // event needs no knowledge of the screen behind it.
  ui.Bind<model::UIEvents::ShowChessHistory, ShowChessHistoryCommand>();
  ui.Bind<model::UIEvents::ShowChessProfile, ShowChessProfileCommand>();
}

}  // namespace orvik::features::autochess
