/*
 * Enters the HUD's views and widgets in a component registry, each type under its own class name,
 * in a single pass that a later call on the same registry skips.
 */
#include "ui/hud/hud_components.h"

#include "platform/templates/component_registry.h"
#include "platform/widgets/button.h"
#include "ui/hud/abilities/abilities_ui_view.h"
#include "ui/hud/abilities/ability_button.h"
#include "ui/hud/abilities/ascension_popup.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/hud_ability_timers.h"
#include "ui/hud/hud_animated_button.h"
#include "ui/hud/hud_offers_subview.h"
#include "ui/hud/hud_timer_hp_bar.h"
#include "ui/hud/hud_widgets.h"
#include "ui/hud/info_panel_view.h"
#include "ui/hud/left_buttons.h"
#include "ui/hud/markers/markers_ui_view.h"
#include "ui/hud/side_panel_member.h"

namespace orvik::ui {

void InstallHudComponents(platform::ComponentRegistry& registry) {
  // GameHUDView stands for the whole set: once it is found, nothing below runs. Registering it
  // elsewhere beforehand would therefore leave the other components out.
  if (registry.Find(typeid(GameHUDView)) != nullptr) return;
  registry.Register<InvisibleButton>("InvisibleButton");
  registry.Register<HudTimerHPBar>("HudTimerHPBar");
  registry.Register<HudAbilityTimer>("HudAbilityTimer");
  registry.Register<HudAbilityTimers>("HudAbilityTimers");
  registry.Register<GameHUDView, BaseView>("GameHUDView");
  registry.Register<InfoPanelView, BaseView>("InfoPanelView");
  registry.Register<MarkersUIView, BaseView>("MarkersUIView");
  // A type built on something richer than a plain component names that base as the second
  // argument, as here with platform::Button; ChatConfirmPopup derives straight from
  // platform::Component and names none.
  registry.Register<HudAnimatedButton, platform::Button>("HudAnimatedButton");
  registry.Register<ChatConfirmPopup>("ChatConfirmPopup");
  registry.Register<ArmorWidget>("ArmorWidget");
  registry.Register<DodgeWidget>("DodgeWidget");
  registry.Register<GameHUDExpendableButton>("GameHUDExpendableButton");
  registry.Register<GameHUDExpendables>("GameHUDExpendables");
  registry.Register<GameHUDPvpAbilitiesEffects>("GameHUDPvpAbilitiesEffects");
  registry.Register<ChessIndicator>("ChessIndicator");
  // The subview's OfferButtonPair slots need no entry of their own: they are plain structs,
  // described as part of its _offers field.
  registry.Register<HudOffersUISubview>("HudOffersUISubview");
  registry.Register<LeftButton>("LeftButton");
  registry.Register<GameHUDLeftButtons>("GameHUDLeftButtons");
  registry.Register<AbilityButton>("AbilityButton");
  registry.Register<AbilityInfoItem>("AbilityInfoItem");
  registry.Register<AbilitiesInfoPopup>("AbilitiesInfoPopup");
  registry.Register<AscensionPopup>("AscensionPopup");
  registry.Register<AbilitiesUIView, BaseView>("AbilitiesUIView");
  registry.Register<SidePanelMember>("SidePanelMember");
}

}  // namespace orvik::ui
