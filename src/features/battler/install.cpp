/*
 * Connects the battler feature to the rest of the program in three separate steps.
 * InstallComponents tells a component registry which classes exist, under which names and with
 * which bases, and finishes by filling the table of card action finders. Install registers the
 * feature's services with the container, and InstallScreens adds the league screen's mediator and
 * ties it to its view type. A new card action normally touches two places here: its component
 * registration and, if it is to be looked up by class name, its finder.
 */
#include "features/battler/install.h"

#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"

#include "engine/orientation/orientation.h"
#include "features/battler/actions/attack_action.h"
#include "features/battler/actions/attack_bonus_action.h"
#include "features/battler/actions/attack_variants.h"
#include "features/battler/actions/base_action.h"
#include "features/battler/actions/break_guildpoints_action.h"
#include "features/battler/actions/buff_actions.h"
#include "features/battler/actions/defence_action.h"
#include "features/battler/actions/effect_action.h"
#include "features/battler/actions/heal_actions.h"
#include "features/battler/actions/lasting_damage_actions.h"
#include "features/battler/actions/morph_rise_actions.h"
#include "features/battler/actions/passive_action.h"
#include "features/battler/actions/sacrifice_actions.h"
#include "features/battler/actions/separate_effect.h"
#include "features/battler/actions/silence_action.h"
#include "features/battler/actions/test_action.h"
#include "features/battler/actions/uniq_actions.h"
#include "features/battler/bonuses/battler_bonuses_controller.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/battler_portrait.h"
#include "features/battler/card/bonus_action.h"
#include "features/battler/card/card_hit_points.h"
#include "features/battler/card/card_statuses.h"
#include "features/battler/card/card_text.h"
#include "features/battler/controller/battler_controller.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/effects/action_effect.h"
#include "features/battler/effects/animated_sequence.h"
#include "features/battler/effects/card_state_effects.h"
#include "features/battler/effects/movement_effects.h"
#include "features/battler/effects/projectile_effects.h"
#include "features/battler/effects/separate_parts.h"
#include "features/battler/history/battler_history_controller.h"
#include "features/battler/history/battler_history_items.h"
#include "features/battler/infos/battler_clicker_ui_former.h"
#include "features/battler/league/battler_attack_panel.h"
#include "features/battler/league/battler_parties_panel.h"
#include "features/battler/league/battler_rewards.h"
#include "features/battler/league/battler_rules.h"
#include "features/battler/league/battler_ui_mediator.h"
#include "features/battler/league/battler_ui_view.h"
#include "features/battler/locations/battler_location.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/parties/battler_party_selector.h"
#include "features/battler/parties/battler_party_ui_item.h"
#include "features/battler/queue/battle_queue_component.h"
#include "features/battler/realm/battle_waiting_widget.h"
#include "features/battler/replay/battle_rewinder_widget.h"
#include "features/battler/requests/battler_requests.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "framework/container/container.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"
#include "ui/ui_components.h"

namespace orvik::features::battler {

namespace {

// The first action of the class among the card's children, as the dispatch table finds it.
template <class T>
void RegisterFirstActionOf(const char* className) {
  // The lambda captures nothing, so a finder holds no state and searches the card again on each
  // call. T has to derive from IBattlerCardAction for the return to compile, and the result is
  // null when the card has no such action, which callers must expect. The class name is passed
  // apart from T, so nothing checks that the two agree; keep them in step by hand.
  RegisterCardActionFinder(className, [](const platform::Node& card) -> IBattlerCardAction* {
    return card.GetComponentInChildren<T>();
  });
}

}  // namespace

// Covers the plain actions only. BattlerCardTestAction and the Uniq classes are registered as
// components below but get no finder under their own names. The function takes no registry: the
// finders go into a table of their own.
void InstallCardActionFinders() {
  // Written out instead of using the helper because this finder also does work: each successful
  // lookup asks the action to preload its effects before handing it back. The action is held by
  // its concrete type until then, as PreloadEffects is called on that type.
  RegisterCardActionFinder("BattlerCardAttackAction", [](const platform::Node& card) -> IBattlerCardAction* {
    auto* action = card.GetComponentInChildren<BattlerCardAttackAction>();
    // A card without an attack action gives null, which is returned as it is.
    if (action != nullptr) action->PreloadEffects();
    return action;
  });
  // From here on a lookup only finds the action and preloads nothing.
  RegisterFirstActionOf<BattlerCardAttackBonusAction>("BattlerCardAttackBonusAction");
  RegisterFirstActionOf<BattlerCardAttackAllAction>("BattlerCardAttackAllAction");
  RegisterFirstActionOf<BattlerCardAtkvampAction>("BattlerCardAtkvampAction");
  RegisterFirstActionOf<BattlerCardAtkBonusBombAction>("BattlerCardAtkBonusBombAction");
  RegisterFirstActionOf<BattlerCardAtkBonusBombAllyAction>("BattlerCardAtkBonusBombAllyAction");
  RegisterFirstActionOf<BattlerCardBuffStatsAction>("BattlerCardBuffStatsAction");
  RegisterFirstActionOf<BattlerCardDebuffAction>("BattlerCardDebuffAction");
  RegisterFirstActionOf<BattlerCardEffectAction>("BattlerCardEffectAction");
  RegisterFirstActionOf<BattlerCardHealAction>("BattlerCardHealAction");
  RegisterFirstActionOf<BattlerCardReviveAction>("BattlerCardReviveAction");
  RegisterFirstActionOf<BattlerCardSilenceAction>("BattlerCardSilenceAction");
  RegisterFirstActionOf<BattlerCardBurnAction>("BattlerCardBurnAction");
  RegisterFirstActionOf<BattlerCardCorruptionAction>("BattlerCardCorruptionAction");
  RegisterFirstActionOf<BattlerCardDecayAction>("BattlerCardDecayAction");
  RegisterFirstActionOf<BattlerCardDevourAction>("BattlerCardDevourAction");
  RegisterFirstActionOf<BattlerCardSacrificeAction>("BattlerCardSacrificeAction");
  RegisterFirstActionOf<BattlerCardSacrificeAllyStatusAction>("BattlerCardSacrificeAllyStatusAction");
  RegisterFirstActionOf<BattlerCardSelfPackedAction>("BattlerCardSelfPackedAction");
  RegisterFirstActionOf<BattlerCardMorphAction>("BattlerCardMorphAction");
  RegisterFirstActionOf<BattlerCardRiseAction>("BattlerCardRiseAction");
  // The last three finders match the three actions that are registered after the Uniq group in
  // InstallComponents, so the two lists do not run in the same order.
  RegisterFirstActionOf<BattlerCardAddPassiveAction>("BattlerCardAddPassiveAction");
  RegisterFirstActionOf<BattlerCardBreakGuildpointsAction>("BattlerCardBreakGuildpointsAction");
  RegisterFirstActionOf<BattlerCardDefenceAction>("BattlerCardDefenceAction");
}

// May be called more than once for the same registry: the second call finds BattlerCard and leaves
// before doing anything, including the animators and the finders at the end. The test is per
// registry, so a different registry goes through the whole list.
void InstallComponents(platform::ComponentRegistry& registry) {
  if (registry.Find(typeid(BattlerCard)) != nullptr) return;
  // The card's status icons are sized by the hero screens' sprite adapter, and the party rows and the
  // queues show the hero screens' portraits. The game installs the hero screens first; a battle on
  // its own brings them, after the screens' kind that the league screen and the hero screens share.
  ui::InstallUiComponents(registry);
  // HeroPortrait serves as the mark that the hero components are in, just as BattlerCard does for
  // this function.
  if (registry.Find(typeid(heroes::HeroPortrait)) == nullptr) heroes::InstallHeroesComponents(registry);
  // This registration is what the test at the top looks for. If it were dropped or moved to
  // another function, a repeated call would register everything again.
  registry.Register<BattlerCard>("BattlerCard");
  // The string is the name the registry holds for the class and is independent of the C++ name, so
  // renaming a class leaves the registered name as it was.
  registry.Register<AnimatedSequence>("AnimatedSequence");
  registry.Register<BattlerCardHitPoints>("BattlerCardHitPoints");
  registry.Register<BattlerCardStatuses>("BattlerCardStatuses");
  registry.Register<BattlerCardStatusItem>("BattlerCardStatusItem");
  registry.Register<BattlerHeroPortrait>("BattlerHeroPortrait");
  registry.Register<BattlerCardText>("BattlerCardText");
  registry.Register<BattlerBonusAction>("BattlerBonusAction");
  registry.Register<BattlerCardAppearEffect>("BattlerCardAppearEffect");
  registry.Register<BattlerCardBonusEffect>("BattlerCardBonusEffect");
  registry.Register<BattlerCardCrashEffect>("BattlerCardCrashEffect");
  registry.Register<BattlerCardStrongEffect>("BattlerCardStrongEffect");
  registry.Register<SideEffectOffset>("SideEffectOffset");
  // The second template argument on the following lines names the registered base. In this
  // function a base of the battler's own comes before the classes that name it; keep that order
  // when adding one.
  registry.Register<SeparateEffectPartBase>("SeparateEffectPartBase");
  registry.Register<SepScaleNormalizer, SeparateEffectPartBase>("SepScaleNormalizer");
  registry.Register<SeparateParticlesSetter, SeparateEffectPartBase>("SeparateParticlesSetter");
  registry.Register<SeparateProjectile, SeparateEffectPartBase>("SeparateProjectile");
  registry.Register<SeparateRotateToTop, SeparateEffectPartBase>("SeparateRotateToTop");
  registry.Register<SeparateScaling, SeparateEffectPartBase>("SeparateScaling");
  registry.Register<SeparateStretching, SeparateEffectPartBase>("SeparateStretching");
  registry.Register<SeparateSetPosToMaterial, SeparateEffectPartBase>("SeparateSetPosToMaterial");
  // Base of the single, movement and projectile effects that follow. For attacks, the movement and
  // projectile kinds each come in a source and a target form.
  registry.Register<BattlerActionEffect>("BattlerActionEffect");
  registry.Register<BattlerActionSingleEffect, BattlerActionEffect>("BattlerActionSingleEffect");
  registry.Register<BattlerAttackActionSingleEffect, BattlerActionEffect>("BattlerAttackActionSingleEffect");
  registry.Register<BattlerAttackActionSourceMovementEffect, BattlerActionEffect>(
      "BattlerAttackActionSourceMovementEffect");
  registry.Register<BattlerAttackActionTargetMovementEffect, BattlerActionEffect>(
      "BattlerAttackActionTargetMovementEffect");
  registry.Register<BattlerAttackActionSourceProjectileEffect, BattlerActionEffect>(
      "BattlerAttackActionSourceProjectileEffect");
  registry.Register<BattlerAttackActionTargetProjectileEffect, BattlerActionEffect>(
      "BattlerAttackActionTargetProjectileEffect");
  // The hit effect and the trail are registered without a base, so the registry is not told of any
  // link to BattlerActionEffect.
  registry.Register<BattlerCardAttackHitEffect>("BattlerCardAttackHitEffect");
  registry.Register<BattlerEffectTrail>("BattlerEffectTrail");
  // Root of the card actions. An action registered without naming it, directly or through another
  // action, would not be known to the registry as one of them.
  registry.Register<BattlerCardActionCore>("BattlerCardActionCore");
  // Registered as a component only; InstallCardActionFinders has no finder for it.
  registry.Register<BattlerCardTestAction, BattlerCardActionCore>("BattlerCardTestAction");
  registry.Register<BattlerCardAttackAction, BattlerCardActionCore>("BattlerCardAttackAction");
  registry.Register<BattlerCardAttackBonusAction, BattlerCardActionCore>("BattlerCardAttackBonusAction");
  registry.Register<BattlerCardAttackAllAction, BattlerCardActionCore>("BattlerCardAttackAllAction");
  registry.Register<BattlerCardAtkvampAction, BattlerCardActionCore>("BattlerCardAtkvampAction");
  registry.Register<BattlerCardAtkBonusBombAction, BattlerCardActionCore>("BattlerCardAtkBonusBombAction");
  registry.Register<BattlerCardAtkBonusBombAllyAction, BattlerCardActionCore>(
      "BattlerCardAtkBonusBombAllyAction");
  registry.Register<BattlerCardBuffStatsAction, BattlerCardActionCore>("BattlerCardBuffStatsAction");
  registry.Register<BattlerCardDebuffAction, BattlerCardActionCore>("BattlerCardDebuffAction");
  registry.Register<BattlerCardEffectAction, BattlerCardActionCore>("BattlerCardEffectAction");
  registry.Register<BattlerCardHealAction, BattlerCardActionCore>("BattlerCardHealAction");
  registry.Register<BattlerCardReviveAction, BattlerCardActionCore>("BattlerCardReviveAction");
  registry.Register<BattlerCardSilenceAction, BattlerCardActionCore>("BattlerCardSilenceAction");
  registry.Register<BattlerCardBurnAction, BattlerCardActionCore>("BattlerCardBurnAction");
  registry.Register<BattlerCardCorruptionAction, BattlerCardActionCore>("BattlerCardCorruptionAction");
  registry.Register<BattlerCardDecayAction, BattlerCardActionCore>("BattlerCardDecayAction");
  registry.Register<BattlerCardDevourAction, BattlerCardActionCore>("BattlerCardDevourAction");
  registry.Register<BattlerCardSacrificeAction, BattlerCardActionCore>("BattlerCardSacrificeAction");
  registry.Register<BattlerCardSacrificeAllyStatusAction, BattlerCardActionCore>(
      "BattlerCardSacrificeAllyStatusAction");
  registry.Register<BattlerCardSelfPackedAction, BattlerCardActionCore>("BattlerCardSelfPackedAction");
  registry.Register<BattlerCardMorphAction, BattlerCardActionCore>("BattlerCardMorphAction");
  registry.Register<BattlerCardRiseAction, BattlerCardActionCore>("BattlerCardRiseAction");
  // The Uniq classes name the plain action they specialise, not the core, which makes a chain of
  // two steps: BattlerCardUniqAtkBonusAction, then BattlerCardAttackBonusAction, then
  // BattlerCardActionCore. Naming the core here would lose the middle link. The plain actions are
  // registered above, so each base is already present.
  registry.Register<BattlerCardUniqAtkBonusAction, BattlerCardAttackBonusAction>(
      "BattlerCardUniqAtkBonusAction");
  registry.Register<BattlerCardUniqAtkvampAction, BattlerCardAtkvampAction>("BattlerCardUniqAtkvampAction");
  registry.Register<BattlerCardUniqBuffStatsAction, BattlerCardBuffStatsAction>(
      "BattlerCardUniqBuffStatsAction");
  registry.Register<BattlerCardUniqDebuffAction, BattlerCardDebuffAction>("BattlerCardUniqDebuffAction");
  registry.Register<BattlerCardUniqDecayAction, BattlerCardDecayAction>("BattlerCardUniqDecayAction");
  registry.Register<BattlerCardUniqDevourAction, BattlerCardDevourAction>("BattlerCardUniqDevourAction");
  registry.Register<BattlerCardUniqMorphAction, BattlerCardMorphAction>("BattlerCardUniqMorphAction");
  registry.Register<BattlerCardUniqRiseAction, BattlerCardRiseAction>("BattlerCardUniqRiseAction");
  // Back to plain actions that sit directly under the core.
  registry.Register<BattlerCardAddPassiveAction, BattlerCardActionCore>("BattlerCardAddPassiveAction");
  registry.Register<BattlerCardBreakGuildpointsAction, BattlerCardActionCore>(
      "BattlerCardBreakGuildpointsAction");
  registry.Register<BattlerCardDefenceAction, BattlerCardActionCore>("BattlerCardDefenceAction");
  registry.Register<SeparateBattlerEffectDescriptor>("SeparateBattlerEffectDescriptor");
  registry.Register<SeparateBetweenTargetsDelay>("SeparateBetweenTargetsDelay");
  registry.Register<BattlerLocationSide>("BattlerLocationSide");
  registry.Register<BattlerLocationSides>("BattlerLocationSides");
  registry.Register<BattlerLocation>("BattlerLocation");
  // Registered under BattlerLocation, so the constructor variant counts as a location for the
  // registry.
  registry.Register<BattlerLocationConstructor, BattlerLocation>("BattlerLocationConstructor");
  registry.Register<BattlerLocationFactory>("BattlerLocationFactory");
  // The card item and the party row that follows are separate components, neither a base of the
  // other.
  registry.Register<BattlerPartyUICardItem>("BattlerPartyUICardItem");
  registry.Register<BattlerPartyUIItem>("BattlerPartyUIItem");
  registry.Register<BattleQueueComponent>("BattleQueueComponent");
  registry.Register<PointerHandler>("PointerHandler");
  registry.Register<BattleRewinderWidget>("BattleRewinderWidget");
  registry.Register<BattleWaitingWidget>("BattleWaitingWidget");
  // Install refers to a scene object of this same name when it registers the scene controller with
  // the container.
  registry.Register<BattlerSceneController>("BattlerSceneController");
  registry.Register<BattlerUI>("BattlerUI");
  registry.Register<BattleEmblemComponent>("BattleEmblemComponent");
  // Takes no registry, like InstallCardActionFinders, so what it records is kept elsewhere. It
  // relies on the test at the top not to run twice for one registry; a second registry would run
  // it again.
  RegisterBattlerUIAnimators();
  // Its base belongs to the shared UI code and is not registered in this function, which is one
  // reason the UI components are installed before this list.
  registry.Register<BattlerUIView, ui::BaseView>("BattlerUIView");
  registry.Register<BattlerPanelTabItem>("BattlerPanelTabItem");
  registry.Register<BattlerUIMessage>("BattlerUIMessage");
  registry.Register<BattlerCardsPanel>("BattlerCardsPanel");
  registry.Register<BattlerAddCardPanel>("BattlerAddCardPanel");
  registry.Register<BattlerPartiesPanel>("BattlerPartiesPanel");
  registry.Register<BattlerDefenseItem>("BattlerDefenseItem");
  registry.Register<BattlerAttackPanel>("BattlerAttackPanel");
  registry.Register<BattlerRatingRulesPanel>("BattlerRatingRulesPanel");
  registry.Register<BattlerRatingRewardsPanel>("BattlerRatingRewardsPanel");
  // Shared base of the date group rows and the battle rows of the log. It has a base of its own in
  // the UI code, so each row reaches ui::LoadedUIItem in two steps.
  registry.Register<BattlerBattlesLogItemBase, ui::LoadedUIItem>("BattlerBattlesLogItemBase");
  registry.Register<BattlerBattleLogDateGroupItem, BattlerBattlesLogItemBase>(
      "BattlerBattleLogDateGroupItem");
  registry.Register<BattlerBattlesLogItem, BattlerBattlesLogItemBase>("BattlerBattlesLogItem");
  registry.Register<BattlerHistoryPanel>("BattlerHistoryPanel");
  // Runs under the same test as the registrations, so a call that returns early does not touch the
  // finder table.
  InstallCardActionFinders();
}

// Only registers and resolves nothing, so the services may depend on types that are added to the
// container later.
void Install(framework::Container& container) {
  // The battle scene of the layout the game started in.
  const std::string scene = engine::OR::Landscape() ? "/Battler_Ref" : "/BattlerPortrait_Ref";
  // The path is put together now, for example /Battler_Ref/BattlerSceneController in landscape,
  // and is fixed from then on: a later change of orientation does not alter it. Both layouts
  // therefore need a node of this name under their root.
  container.RegisterCachedSceneObject<IBattlerSceneController, BattlerSceneController>(
      scene + "/BattlerSceneController");
  // Five services are registered under their interfaces, so users do not depend on the concrete
  // classes; BattlerPartySelector has no separate interface and is registered under its own type.
  // None of the configs and models that BattlerClickerUIFormer depends on are registered here, so
  // the container has to get them from elsewhere.
  container.RegisterSingleton<IBattlerController, BattlerController>()
      .RegisterSingleton<IBattlerBonusesController, BattlerBonusesController>()
      .RegisterSingleton<model::IBattlerClickerUIFormer, BattlerClickerUIFormer>()
      .RegisterSingleton<INetworkingBattlerRequests, NetworkingBattlerRequests>()
      .RegisterSingleton<IBattlerHistoryController, BattlerHistoryController>()
      .RegisterSingleton<BattlerPartySelector, BattlerPartySelector>();
}

// Kept apart from Install because it resolves the mediator map at once: the container must already
// be able to provide ui::ViewMediatorMap when this is called.
void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<IBattlerUIMediator, BattlerUIMediator>();
  // The map is given the interface, not the class, so the view type leads to whatever
  // implementation the line above registers. Replacing the mediator means changing only that
  // registration.
  container.Resolve<ui::ViewMediatorMap>()->Add<IBattlerUIMediator>(model::ViewType::Battler);
}

}  // namespace orvik::features::battler
