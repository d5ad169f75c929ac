/*
 * Joins the clans feature to the game in four separate steps: component types go into the template
 * registry, the request service and then the screens' mediators into the container, and commands
 * onto UI events. A screen is made of two halves that meet through its ViewType: the view
 * registered here as a component, and the mediator that has both a singleton in the container and
 * a row in the ViewMediatorMap. InstallScreens resolves that map from the container, so the map
 * has to be available there before the call. Only InstallComponents looks for an earlier run; the
 * other steps register anew at each call.
 */
#include "features/clans/install.h"

#include "features/clans/commands/try_join_newbie_clan_command.h"
#include "features/clans/create/clan_logo_edit_ui_view.h"
#include "features/clans/create/create_or_edit_clan_ui_mediator.h"
#include "features/clans/create/create_or_edit_clan_ui_view.h"
#include "features/clans/manage/manage_clan_ui_mediator.h"
#include "features/clans/manage/manage_clan_ui_view.h"
#include "features/clans/manage/manage_clan_widgets.h"
#include "features/clans/menu/clans_menu_ui_mediator.h"
#include "features/clans/menu/clans_menu_ui_view.h"
#include "features/clans/player/clan_player_profile_ui_mediator.h"
#include "features/clans/player/clan_player_profile_ui_view.h"
#include "features/clans/player/clan_rank_picker.h"
#include "features/clans/player/player_profile_title.h"
#include "features/clans/profile/clan_info_panel.h"
#include "features/clans/profile/clan_profile_ui_mediator.h"
#include "features/clans/profile/clan_profile_ui_view.h"
#include "features/clans/profile/clan_screen_preloads.h"
#include "features/clans/profile/clans_player_ui_item.h"
#include "features/clans/ratings/clans_ratings_ui_mediator.h"
#include "features/clans/ratings/clans_ratings_ui_view.h"
#include "features/clans/requests/clan_requests.h"
#include "features/clans/search/clans_search_ui_mediator.h"
#include "features/clans/search/clans_search_ui_view.h"
#include "features/clans/sharing/hero_sharing_mediator.h"
#include "features/clans/sharing/hero_sharing_ui_view.h"
#include "features/clans/titles/title_list.h"
#include "features/clans/titles/titles_ui_mediators.h"
#include "features/clans/titles/titles_ui_views.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::clans {

// The string is the name a component is registered by, so renaming a class here without its
// string, or the reverse, parts the two. Screens also give ui::BaseView and recycled list cells
// give platform::RecyclingCell as a second type; popups and smaller parts give just themselves. A
// new component should follow its kind.
void InstallComponents(platform::ComponentRegistry& registry) {
  // The first entry stands for the whole list: if the menu view is already known, nothing below is
  // registered again. It must therefore not be registered on its own elsewhere beforehand, or the
  // remaining components would be skipped.
  if (registry.Find(typeid(ClansMenuUIView)) != nullptr) return;
  registry.Register<ClansMenuUIView, ui::BaseView>("ClansMenuUIView");
  registry.Register<ClansMenuUIItem>("ClansMenuUIItem");
  registry.Register<ClansRatingsUIView, ui::BaseView>("ClansRatingsUIView");
  registry.Register<ClansRatingUIItem, platform::RecyclingCell>("ClansRatingUIItem");
  registry.Register<ClansSearchUIView, ui::BaseView>("ClansSearchUIView");
  registry.Register<ClansSearchUIPopup>("ClansSearchUIPopup");
  registry.Register<ClansSearchUIItem, platform::RecyclingCell>("ClansSearchUIItem");
  registry.Register<ClanProfileUIView, ui::BaseView>("ClanProfileUIView");
  registry.Register<ClanProfileUIHeader>("ClanProfileUIHeader");
  registry.Register<ClanProfileInfoPopup>("ClanProfileInfoPopup");
  registry.Register<ClanInfoPanel, platform::RecyclingCell>("ClanInfoPanel");
  registry.Register<ClansPlayerUIItem, platform::RecyclingCell>("ClansPlayerUIItem");
  registry.Register<ClanPlayerProfileUIView, ui::BaseView>("ClanPlayerProfileUIView");
  registry.Register<PlayerProfileUIHeader>("PlayerProfileUIHeader");
  registry.Register<PlayerProfileUIClanData>("PlayerProfileUIClanData");
  registry.Register<ClanProfileKickPopup>("ClanProfileKickPopup");
  registry.Register<PlayerProfileUITitle>("PlayerProfileUITitle");
  registry.Register<ClanPlayerProfileChangeRankUISubview>("ClanPlayerProfileChangeRankUISubview");
  registry.Register<ClanRankButton>("ClanRankButton");
  registry.Register<CreateOrEditClanUIView, ui::BaseView>("CreateOrEditClanUIView");
  // Not registered as a screen: the emblem editor is a part of the create-or-edit form, which
  // refers to it through its _logoEditor field.
  registry.Register<ClanLogoEditUIView>("ClanLogoEditUIView");
  registry.Register<ManageClanUIView, ui::BaseView>("ManageClanUIView");
  // The leadership popup and the term rows are parts that ManageClanUIView refers to by its
  // fields, so they need entries of their own beside the view's.
  registry.Register<ClanRequestLeadershipPopup>("ClanRequestLeadershipPopup");
  registry.Register<ClanLeadershipTerm>("ClanLeadershipTerm");
  registry.Register<ManageClanExplainPopup>("ManageClanExplainPopup");
  registry.Register<SliderWithSteps>("SliderWithSteps");
  registry.Register<TitleListItem>("TitleListItem");
  registry.Register<TitleList>("TitleList");
  registry.Register<TitlesUIView, ui::BaseView>("TitlesUIView");
  registry.Register<TitlesMenuUIView, ui::BaseView>("TitlesMenuUIView");
  registry.Register<HeroSharingUIView, ui::BaseView>("HeroSharingUIView");
}

void Install(framework::Container& container) {
  // Bound to the interface, so users ask for INetworkingClanRequests and not for the class.
  // Nothing here touches the view map, which lets this step run before the screens' one.
  container.RegisterSingleton<INetworkingClanRequests, NetworkingClanRequests>();
}

// Each mediator is registered first and then given its row in the map. The type named in Add is
// the one the singleton was registered under: the interface for the first three, the class itself
// for the others. Change both together, or the row names a type the container was not given.
void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<IClansMenuUIMediator, ClansMenuUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<IClansMenuUIMediator>(model::ViewType::ClansMenuView);
  container.RegisterSingleton<IClansRatingsUIMediator, ClansRatingsUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<IClansRatingsUIMediator>(model::ViewType::ClansRatingsView);
  container.RegisterSingleton<IClansSearchUIMediator, ClansSearchUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<IClansSearchUIMediator>(model::ViewType::ClansSearchUIView);
  container.RegisterSingleton<ClanProfileUIMediator, ClanProfileUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<ClanProfileUIMediator>(model::ViewType::ClanProfileView);
  container.RegisterSingleton<ClanPlayerProfileUIMediator, ClanPlayerProfileUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<ClanPlayerProfileUIMediator>(
      model::ViewType::ClanPlayerProfileView);
  container.RegisterSingleton<CreateOrEditClanUIMediator, CreateOrEditClanUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<CreateOrEditClanUIMediator>(
      model::ViewType::CreateOrEditClanView);
  // Registered under the class although IManageClanUIMediator exists, so this block adds no entry
  // for that interface.
  container.RegisterSingleton<ManageClanUIMediator, ManageClanUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<ManageClanUIMediator>(model::ViewType::ManageClanView);
  // A standalone has no ViewType and gets no row in the map, unlike the mediators around it; the
  // same goes for TitlesPreload below.
  container.RegisterStandalone<ClanScreenPreloads>();
  container.RegisterSingleton<TitlesUIMediator, TitlesUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<TitlesUIMediator>(model::ViewType::Titles);
  container.RegisterSingleton<TitlesMenuUIMediator, TitlesMenuUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<TitlesMenuUIMediator>(model::ViewType::TitlesMenu);
  container.RegisterStandalone<TitlesPreload>();
  container.RegisterSingleton<HeroSharingMediator, HeroSharingMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<HeroSharingMediator>(model::ViewType::HeroSharing);
}

// Ties event types to command types. No command object is made here; the notifier receives just
// the two types of each pair.
void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::TryToJoinNewbieClan, TryToJoinNewbieClanCommand>();
  ui.Bind<model::UIEvents::ShowTitlesMenu, ShowTitlesMenuCommand>();
  ui.Bind<model::UIEvents::ShowCamp, ShowCampCommand>();
}

}  // namespace orvik::features::clans
