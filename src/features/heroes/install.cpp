/*
 * Connects the hero features to the rest of the game in three ways: component types go into the
 * registry under the names that templates use, commands are bound to events, and mediators go into
 * the container and the view map. These are separate entry points, each with its own target passed
 * in, and they share no state. A new screen of this kind needs its view registered as a component,
 * its mediator registered under an interface, and a row that ties a view type to that interface.
 */
#include "features/heroes/install.h"
#include "features/heroes/elite/elite_heroes_mediator.h"
#include "features/heroes/elite/elite_heroes_view.h"
#include "features/heroes/talents/hero_talents_view.h"
#include "features/heroes/talents/talent_widgets.h"
#include "features/heroes/void_shards/void_shards_progress.h"

#include "features/heroes/battle_card/hero_battler_info_widget.h"
#include "features/heroes/battle_card/hero_rune_list_panel.h"
#include "features/heroes/battle_card/hero_rune_view.h"
#include "features/heroes/battle_card/hero_sharing_row.h"
#include "features/heroes/community/community_hero_mediators.h"
#include "features/heroes/community/community_hero_views.h"
#include "features/heroes/gild_popups.h"
#include "features/heroes/gilded_heroes_ui_mediator.h"
#include "features/heroes/gilded_heroes_ui_view.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/hero_expanded_ui_mediator.h"
#include "features/heroes/hero_expanded_ui_view.h"
#include "features/heroes/hero_expanded_widgets.h"
#include "features/heroes/hero_info_popups.h"
#include "features/heroes/hero_slot_items.h"
#include "features/heroes/heroes_avatar_manager.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "features/heroes/heroes_ui_view.h"
#include "features/heroes/infinity_gem_mediator.h"
#include "features/heroes/infinity_gem_view.h"
#include "features/heroes/mesh_sprites.h"
#include "features/heroes/portraits/hero_portrait_item.h"
#include "features/heroes/rarity_popups.h"
#include "features/heroes/recycling/recycle_popup.h"
#include "features/heroes/recycling/show_recycle_popup_command.h"
#include "features/loot/install.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/heroes_events.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/popups/popup.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::heroes {

void InstallSpriteComponents(platform::ComponentRegistry& registry) {
  // MeshSprite stands for both entries: once it is found, neither is registered again. Registering
  // MeshSprite on its own elsewhere would therefore leave SpriteSizeAdapter out.
  if (registry.Find(typeid(MeshSprite)) != nullptr) return;
  // The string is the name for templates and is independent of the class name, so renaming the
  // class doesn't change it, while editing the string cuts off templates that use the old one.
  registry.Register<MeshSprite>("MeshSprite");
  registry.Register<SpriteSizeAdapter>("SpriteSizeAdapter");
}

void InstallHeroesComponents(platform::ComponentRegistry& registry) {
  // Stands before the guard, so it runs on every call, even when the hero components are already
  // there.
  loot::InstallComponents(registry);
  // HeroPortrait is the first entry below and marks the whole list as done. Entries added to the
  // list need no test of their own, but registering HeroPortrait anywhere else first would make
  // this function skip them all.
  if (registry.Find(typeid(HeroPortrait)) != nullptr) return;
  registry.Register<HeroPortrait>("HeroPortrait");
  registry.Register<HeroPortraitItem>("HeroPortraitItem");
  // The second type is the base that the component is registered with. Where that base belongs to
  // the hero screens, as here and with HeroUIItemBase, its own entry comes earlier in the list;
  // keep to that order when adding one.
  registry.Register<BattlerDeckHeroPortraitItem, HeroPortraitItem>("BattlerDeckHeroPortraitItem");
  // Full screens are registered with ui::BaseView as their base, while most of the popups further
  // down use ui::Popup.
  registry.Register<HeroesUIView, ui::BaseView>("HeroesUIView");
  registry.Register<HeroUIItemBase>("HeroUIItemBase");
  registry.Register<HeroNormalUIItem, HeroUIItemBase>("HeroNormalUIItem");
  registry.Register<HeroUIItemAbilityIcon>("HeroUIItemAbilityIcon");
  registry.Register<HeroUIItem, HeroUIItemBase>("HeroUIItem");
  registry.Register<RowHeroesListUIItem>("RowHeroesListUIItem");
  registry.Register<AltarHeroesListUIItem>("AltarHeroesListUIItem");
  registry.Register<HeroesHint>("HeroesHint");
  registry.Register<EmptyHeroesListUIItem>("EmptyHeroesListUIItem");
  registry.Register<LockedHeroListItem>("LockedHeroListItem");
  // InfinityGemView makes its cells from a template and then searches them for this component, so
  // the screen needs this entry as well as its own.
  registry.Register<InfinityGemTotemItem>("InfinityGemTotemItem");
  // The view's direct base is ui::InteractableView, yet the entry names ui::BaseView, as the other
  // screens here do.
  registry.Register<InfinityGemView, ui::BaseView>("InfinityGemView");
  registry.Register<HeroExpandedUIView, ui::BaseView>("HeroExpandedUIView");
  registry.Register<HeroExpandedUIValorWidget>("HeroExpandedUIValorWidget");
  registry.Register<UpdateValorPopupWidget>("UpdateValorPopupWidget");
  registry.Register<HeroViewStarElixirWidget>("HeroViewStarElixirWidget");
  registry.Register<HeroAbilityUIItem>("HeroAbilityUIItem");
  registry.Register<HeroStarsUIItem>("HeroStarsUIItem");
  registry.Register<GildedHeroesUIView, ui::BaseView>("GildedHeroesUIView");
  registry.Register<GildedHeroUIItem>("GildedHeroUIItem");
  registry.Register<GildActionsUIPopup, ui::Popup>("GildActionsUIPopup");
  registry.Register<GildedHeroUIPopup, ui::Popup>("GildedHeroUIPopup");
  registry.Register<MissionHeroItem>("MissionHeroItem");
  registry.Register<SelectableHeroListItem>("SelectableHeroListItem");
  registry.Register<HeroInfoAbilityItem>("HeroInfoAbilityItem");
  registry.Register<HeroInfoUIPopup, ui::Popup>("HeroInfoUIPopup");
  registry.Register<NewHeroUIPopup, ui::Popup>("NewHeroUIPopup");
  registry.Register<HeroRaritySelectionUIPopup, ui::Popup>("HeroRaritySelectionUIPopup");
  registry.Register<HeroRarityIncreasedUIPopup, ui::Popup>("HeroRarityIncreasedUIPopup");
  registry.Register<SelectInfGemHeroPopup, ui::Popup>("SelectInfGemHeroPopup");
  // Has its own guard, so it doesn't matter whether the shared sprites were registered by an
  // earlier direct call.
  InstallSpriteComponents(registry);
  registry.Register<HeroRuneListPanel>("HeroRuneListPanel");
  registry.Register<HeroRuneView>("HeroRuneView");
  registry.Register<HeroTalentsGridPanel>("HeroTalentsGridPanel");
  registry.Register<HeroStatsBlock>("HeroStatsBlock");
  registry.Register<HeroBattlerInfoWidget>("HeroBattlerInfoWidget");
  // The two sharing entries are registered with platform::RecyclingCell, unlike the plain items
  // around them.
  registry.Register<HeroSharingRow, platform::RecyclingCell>("HeroSharingRow");
  registry.Register<HeroSharingTitle, platform::RecyclingCell>("HeroSharingTitle");
  registry.Register<HeroTalentsWidget>("HeroTalentsWidget");
  registry.Register<HeroBlessingWidget>("HeroBlessingWidget");
  registry.Register<UpdateTalentPopupWidget>("UpdateTalentPopupWidget");
  registry.Register<UpdateBlessingPopupWidget>("UpdateBlessingPopupWidget");
  registry.Register<HeroTalentsView>("HeroTalentsView");
  registry.Register<EliteHeroesUIView, ui::BaseView>("EliteHeroesUIView");
  // Registered with ui::BaseView in spite of the name, so don't count on finding it among the
  // ui::Popup entries.
  registry.Register<VoidShardsProgressUIPopup, ui::BaseView>("VoidShardsProgressUIPopup");
  registry.Register<VoidShardsProgressUIConfirmationPopup>("VoidShardsProgressUIConfirmationPopup");
  registry.Register<VoidShardsProgressUIPopupFXController>("VoidShardsProgressUIPopupFXController");
  registry.Register<RecycleHeroItem>("RecycleHeroItem");
  registry.Register<RecycleConfirmationPopup>("RecycleConfirmationPopup");
  registry.Register<RecycleDisabledPopup>("RecycleDisabledPopup");
  registry.Register<RecycleUIPopup, ui::Popup>("RecycleUIPopup");
  registry.Register<DiscordHeroView, ui::BaseView>("DiscordHeroView");
  registry.Register<ClanHeroView, ui::BaseView>("ClanHeroView");
}

// Event and command are paired by type alone, and no command object is passed in. Unlike the
// component installers, this function has no test for a repeated call, so the caller has to bind
// once for each notifier.
void BindCommands(framework::INotifier<model::IHeroesEvent>& heroes) {
  heroes.Bind<model::HeroesEvents::NewHeroesJoined, ShowNewHeroPopupCommand>();
  heroes.Bind<model::HeroesEvents::HeroRarityIncreased, ShowHeroRarityIncreasedPopupCommand>();
  heroes.Bind<model::HeroesEvents::HeroAutogilded, ShowHeroGildedPopupCommand>();
}

// Binds the void shards progress popup as well as the recycle popup. Both answer requests on the
// UI notifier, whereas BindCommands answers changes to the heroes themselves.
void BindUiCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowRecycling, ShowRecycleUIPopupCommand>();
  ui.Bind<model::UIEvents::ShowVoidShardsProgressPopup, ShowVoidShardsProgressPopupCommand>();
}

// Works in two steps: first the classes are registered under their interfaces, then the view types
// are tied to those interfaces. The rows name no concrete mediator, so a class can be replaced in
// the first step alone.
void Install(framework::Container& container) {
  container.RegisterStandalone<ui::IHeroesAvatarManager, HeroesAvatarManager>();
  // The presenter goes under an interface of the model, so callers can ask for hero popups without
  // including this feature's classes.
  container.RegisterSingleton<model::IHeroPopups, HeroPopupsPresenter>();
  container.RegisterSingleton<IHeroesUIMediator, HeroesUIMediator>();
  container.RegisterSingleton<IInfinityGemMediator, InfinityGemMediator>();
  container.RegisterSingleton<IHeroExpandedUIMediator, HeroExpandedUIMediator>();
  container.RegisterSingleton<IGildedHeroesUIMediator, GildedHeroesUIMediator>();
  container.RegisterSingleton<IEliteHeroesMediator, EliteHeroesMediator>();
  container.RegisterSingleton<IDiscordHeroMediator, DiscordHeroMediator>();
  container.RegisterSingleton<IClanHeroMediator, ClanHeroMediator>();
  // The map isn't created here. It has to be resolvable before Install runs, since the rows below
  // are written straight into it.
  auto* mediators = container.Resolve<ui::ViewMediatorMap>();
  mediators->Add<IHeroesUIMediator>(model::ViewType::HeroesView);
  // The interface must match the one registered above; through it the InfinityGemView type leads
  // to InfinityGemMediator.
  mediators->Add<IInfinityGemMediator>(model::ViewType::InfinityGemView);
  mediators->Add<IHeroExpandedUIMediator>(model::ViewType::HeroExpandedView);
  mediators->Add<IGildedHeroesUIMediator>(model::ViewType::GildedHeroesView);
  mediators->Add<IEliteHeroesMediator>(model::ViewType::EliteHeroes);
  mediators->Add<IDiscordHeroMediator>(model::ViewType::DiscordHeroView);
  mediators->Add<IClanHeroMediator>(model::ViewType::ClanHeroView);
}

}  // namespace orvik::features::heroes
