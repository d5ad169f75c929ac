/*
 * Fills a component registry with the types that the user interface is built from, each under a
 * text name. The installers of the layers below run first, then a check ends the call if this
 * registry already has the entries of this function. After that come the function's own entries,
 * mixed with calls to the installers of popups, clans, scene and HUD. The registry passed in holds
 * all the state that the check relies on, so separate registries are filled independently.
 */
#include "ui/ui_components.h"

#include "engine/fx/prefab_fx.h"
#include "gui/widgets/gui_components.h"
#include "localization/ui_localize.h"
#include "platform/templates/component_registry.h"
#include "ui/battler/battler_ability_ui_item.h"
#include "ui/battler/battler_rating_ui_item.h"
#include "ui/battler/bonus_items.h"
#include "ui/battler/bonus_menus.h"
#include "ui/battler/chess_cards_tier.h"
#include "ui/battler/rating_panel.h"
#include "ui/chat/chat_cell_base.h"
#include "ui/clans/clan_widgets.h"
#include "ui/clicker/effects_overlay.h"
#include "ui/client/animation_player.h"
#include "ui/client/loader_components.h"
#include "ui/client/sprite_color_cache.h"
#include "ui/hud/hud_components.h"
#include "ui/loaded_list/loaded_ui_empty_item.h"
#include "ui/loaded_list/loaded_ui_item.h"
#include "ui/loaded_list/loaded_ui_list.h"
#include "ui/loaded_list/loaded_ui_spinner_item.h"
#include "ui/loader/account_deleted_popup.h"
#include "ui/loader/game_update_waiter.h"
#include "ui/loader/loader.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_components.h"
#include "ui/popups/popup_ref.h"
#include "ui/pvp/pvp_icon_popup.h"
#include "ui/ratings/weekly_ratings_reward_ui_item.h"
#include "ui/scene/scene_components.h"
#include "ui/screens/base_view.h"
#include "ui/screens/left_panel.h"
#include "ui/screens/screen_fade.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/spinner.h"
#include "ui/screens/view_ref.h"
#include "ui/screens/widgets/boiler_spinner.h"
#include "ui/screens/widgets/custom_dropdown.h"
#include "ui/screens/widgets/effect_components.h"
#include "ui/screens/widgets/elite_heroes_item.h"
#include "ui/screens/widgets/empty_list_fit.h"
#include "ui/screens/widgets/frame_fits_content.h"
#include "ui/screens/widgets/height_to_content.h"
#include "ui/screens/widgets/hero_animated_avatar.h"
#include "ui/screens/widgets/hero_avatar_setter.h"
#include "ui/screens/widgets/hero_frame_registry.h"
#include "ui/screens/widgets/layer_veil.h"
#include "ui/screens/widgets/list_widgets.h"
#include "ui/screens/widgets/open_view.h"
#include "ui/screens/widgets/panel_place_cover.h"
#include "ui/screens/widgets/picture_under_list.h"
#include "ui/screens/widgets/player_portrait.h"
#include "ui/screens/widgets/recolor_layouts.h"
#include "ui/screens/widgets/screen_place.h"
#include "ui/screens/widgets/scroller_render.h"
#include "ui/screens/widgets/sprite_animation.h"
#include "ui/screens/widgets/tall_layout.h"
#include "ui/screens/widgets/wide_layout.h"
#include "ui/sound/control_sounds.h"
#include "ui/sound/sound_components.h"
#include "ui/sound/sound_debug_control.h"

namespace orvik::ui {

// To add a component, put its entry below the early return and after the entry of its parent type,
// if it has one here. The name is a literal of its own: renaming the class in C++ does not change
// it, so whatever refers to the component by name has to be considered separately.
void InstallUiComponents(platform::ComponentRegistry& registry) {
  // These three calls stand before the early return, so they run on every call and must themselves
  // cope with a registry that is already filled.
  gui::InstallGuiComponents(registry);
  engine::InstallEngineComponents(registry);
  localization::InstallLocalizationComponents(registry);
  // BaseView stands for the whole set: it is the first type registered below, so finding it means
  // this registry has been through here. Registering BaseView anywhere else beforehand would make
  // the call skip all that follows, the scene and HUD installers included.
  if (registry.Find(typeid(BaseView)) != nullptr) return;
  registry.Register<BaseView>("BaseView");
  // The second template argument names the parent type. Parents that are registered in this
  // function come before their children: BaseView, then DummyView, then LeftPanelView.
  registry.Register<InteractableView, BaseView>("InteractableView");
  registry.Register<DummyView, BaseView>("DummyView");
  registry.Register<LeftPanelView, DummyView>("LeftPanelView");
  registry.Register<ViewRef>("ViewRef");
  registry.Register<ScreenManager>("ScreenManager");
  registry.Register<PopupRef>("PopupRef");
  registry.Register<Popup>("Popup");
  registry.Register<PopupBlocker, Popup>("PopupBlocker");
  // RecyclingCell has no entry in this function, unlike ChatBaseUIItem, which is itself the parent
  // of the next entry.
  registry.Register<ChatBaseUIItem, platform::RecyclingCell>("ChatBaseUIItem");
  registry.Register<ChatMessageTextUIItem, ChatBaseUIItem>("ChatMessageTextUIItem");
  // Called once Popup and BaseView have their entries, so both are already known to the registry
  // while the popup components are added.
  InstallPopupComponents(registry);
  InstallClanWidgets(registry);
  registry.Register<PVPIconUIItem>("PVPIconUIItem");
  registry.Register<PVPIconUIPopup>("PVPIconUIPopup");
  registry.Register<BoilerSpinner>("BoilerSpinner");
  registry.Register<BattlerAbilityUIItem>("BattlerAbilityUIItem");
  registry.Register<BattlerRatingUIItem, platform::RecyclingCell>("BattlerRatingUIItem");
  registry.Register<BattlerRatingHeader>("BattlerRatingHeader");
  registry.Register<WeeklyRatingsRewardUIItem>("WeeklyRatingsRewardUIItem");
  registry.Register<BattleBonusProgress>("BattleBonusProgress");
  registry.Register<BattleBonusItem>("BattleBonusItem");
  registry.Register<BattleBonusList>("BattleBonusList");
  registry.Register<BattleBonusMenu>("BattleBonusMenu");
  registry.Register<BattleBonusScroller>("BattleBonusScroller");
  registry.Register<BattleBonusShortcut>("BattleBonusShortcut");
  registry.Register<BattleBonusGroupMenu>("BattleBonusGroupMenu");
  registry.Register<RatingPanel>("RatingPanel");
  registry.Register<ChessCardsTier, platform::RecyclingCell>("ChessCardsTier");
  // Parent of the spinner and empty rows that follow, so it has to stay above them.
  registry.Register<LoadedUIItem, platform::RecyclingCell>("LoadedUIItem");
  registry.Register<LoadedUISpinnerItem, LoadedUIItem>("LoadedUISpinnerItem");
  registry.Register<LoadedUIEmptyItem, LoadedUIItem>("LoadedUIEmptyItem");
  registry.Register<LoadedUIList>("LoadedUIList");
  registry.Register<BonusHintUIItem>("BonusHintUIItem");
  registry.Register<ScreenFade>("ScreenFade");
  registry.Register<Spinner>("Spinner");
  registry.Register<ScrollerRender>("ScrollerRender");
  registry.Register<OpenViewOnClick>("OpenViewOnClick");
  registry.Register<OpenViewOnPointerClick>("OpenViewOnPointerClick");
  // Placed after OpenViewOnPointerClick, its parent; moving it up among the other toggles would
  // break that order.
  registry.Register<BankToggle, OpenViewOnPointerClick>("BankToggle");
  registry.Register<SelectableListItem>("SelectableListItem");
  registry.Register<UIProgressBar>("UIProgressBar");
  registry.Register<ScrollRectWheel>("ScrollRectWheel");
  registry.Register<SpriteAnimation>("SpriteAnimation");
  registry.Register<FullScreenButton>("FullScreenButton");
  registry.Register<HeroAvatarSetter>("HeroAvatarSetter");
  registry.Register<HeroAnimatedAvatar>("HeroAnimatedAvatar");
  registry.Register<HeroFrameRegistry>("HeroFrameRegistry");
  registry.Register<PlayerPortrait>("PlayerPortrait");
  registry.Register<EliteHeroesItem>("EliteHeroesItem");
  registry.Register<LoadingScene>("LoadingScene");
  registry.Register<Loader>("Loader");
  registry.Register<GameUpdateWaiter>("GameUpdateWaiter");
  registry.Register<AccountDeletedPopup>("AccountDeletedPopup");
  registry.Register<MonsterDropUIFX>("MonsterDropUIFX");
  registry.Register<EffectsUIView, BaseView>("EffectsUIView");
  registry.Register<ButtonSound>("ButtonSound");
  registry.Register<ToggleSound>("ToggleSound");
  registry.Register<SelectorSound>("SelectorSound");
  registry.Register<SliderSound>("SliderSound");
  registry.Register<FullscreenViewNotifier>("FullscreenViewNotifier");
  // Given without a parent because it derives straight from platform::Component. Its Describe
  // function supplies the names of its four toggles and of the handler they call, so this entry
  // carries just the component's own name.
  registry.Register<SoundDebugControl>("SoundDebugControl");
  registry.Register<SmallLocalize>("SmallLocalize");
  registry.Register<ButtonStateRecolor>("ButtonStateRecolor");
  registry.Register<ChangeColorIfDisabled>("ChangeColorIfDisabled");
  registry.Register<UIHorizontalLayout>("UIHorizontalLayout");
  registry.Register<UniversalLayout>("UniversalLayout");
  registry.Register<WideLayout>("WideLayout");
  registry.Register<TallLayout>("TallLayout");
  registry.Register<PictureUnderList>("PictureUnderList");
  registry.Register<HeightToContent>("HeightToContent");
  registry.Register<ScreenPlace>("ScreenPlace");
  registry.Register<EmptyListFit>("EmptyListFit");
  registry.Register<PanelPlaceCover>("PanelPlaceCover");
  registry.Register<LayerVeil>("LayerVeil");
  registry.Register<FrameFitsContent>("FrameFitsContent");
  // Like RecyclingCell, the Dropdown parent is a platform type with no entry of its own here.
  registry.Register<CustomDropdown, platform::Dropdown>("CustomDropdown");
  registry.Register<RenderOrder>("RenderOrder");
  registry.Register<FXSorting>("FXSorting");
  registry.Register<CurveAnimation>("CurveAnimation");
  registry.Register<RectRatio>("RectRatio");
  registry.Register<SpriteColorCache>("SpriteColorCache");
  registry.Register<AnimationPlayer>("AnimationPlayer");
  // The last two installers lie behind the early return, so unlike the first three they are not
  // called again for a filled registry. They also find all the view and widget types above in
  // place.
  scene::InstallSceneComponents(registry);
  InstallHudComponents(registry);
}

// Works on the registry shared by the whole process. Calling it again adds none of the entries of
// this function twice, since the check for BaseView stops it.
void InstallUiComponents() { InstallUiComponents(platform::ComponentRegistry::Global()); }

}  // namespace orvik::ui
