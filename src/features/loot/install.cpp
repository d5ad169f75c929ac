/*
 * Connects the loot feature to the rest of the program in three separate steps: component types go
 * to the registry, mediators and presenters to the container, and UI events to the commands that
 * answer them. The chest screen needs all three, since its view, its mediator and its opening
 * command are each registered in a different one.
 */
#include "features/loot/install.h"

#include "features/loot/chest_info.h"
#include "features/loot/craft_loot_ui_item.h"
#include "features/loot/letter_strips.h"
#include "features/loot/loot_issued_popups.h"
#include "features/loot/loot_list_container.h"
#include "features/loot/loot_popup_commands.h"
#include "features/loot/loot_popups.h"
#include "features/loot/loot_ui_item.h"
#include "features/loot/loot_ui_mediator.h"
#include "features/loot/pack_popups.h"
#include "features/loot/rarity_styles.h"
#include "framework/container/container.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::loot {

void InstallComponents(platform::ComponentRegistry& registry) {
  // LootUIView stands for the whole list: once it is found, a repeated call registers nothing. It
  // is also the first one registered, so any new component belongs below this check with the
  // others.
  if (registry.Find(typeid(LootUIView)) != nullptr) return;
  registry.Register<LootUIView, ui::BaseView>("LootUIView");
  registry.Register<ChestInfoView, ui::BaseView>("ChestInfoView");
  registry.Register<CraftLootUIItem, platform::RecyclingCell>("CraftLootUIItem");
  registry.Register<LootUIItem>("LootUIItem");
  registry.Register<LootIssuedUIPopup, ui::Popup>("LootIssuedUIPopup");
  registry.Register<MultiplyLootIssuedUIPopup, ui::Popup>("MultiplyLootIssuedUIPopup");
  registry.Register<LootIssuedRow>("LootIssuedRow");
  // The second type argument names the base. Where that base is itself registered here, as
  // LootIssuedRow is, it comes before the types built on it.
  registry.Register<LootIssuedHeroItem, LootIssuedRow>("LootIssuedHeroItem");
  registry.Register<LootIssuedHeroShardItem, LootIssuedRow>("LootIssuedHeroShardItem");
  registry.Register<LootIssuedItem, LootIssuedRow>("LootIssuedItem");
  registry.Register<ChestOpenedUIPopup, ui::Popup>("ChestOpenedUIPopup");
  registry.Register<CollectedLootUIView, ui::Popup>("CollectedLootUIView");
  registry.Register<CollectedLootUIItemButton>("CollectedLootUIItemButton");
  registry.Register<LootHintPopup, ui::Popup>("LootHintPopup");
  registry.Register<PackInfoUIPopup, ui::Popup>("PackInfoUIPopup");
  registry.Register<PackInfoUIItem>("PackInfoUIItem");
  registry.Register<LootOpenPackLotItem>("LootOpenPackLotItem");
  registry.Register<LootOpenPackUIPopup, ui::Popup>("LootOpenPackUIPopup");
  registry.Register<LootRarityStyles>("LootRarityStyles");
  registry.Register<LootListContainer>("LootListContainer");
  registry.Register<LetterLootUIItem>("LetterLootUIItem");
  registry.Register<LetterLostHeroUIItem>("LetterLostHeroUIItem");
  registry.Register<LetterMedalUIItem>("LetterMedalUIItem");
  registry.Register<LetterResizableScrollWithScrollDelegate>("LetterResizableScrollWithScrollDelegate");
  registry.Register<LetterLootWidget, LetterResizableScrollWithScrollDelegate>("LetterLootWidget");
  registry.Register<LetterHeroesWidget, LetterResizableScrollWithScrollDelegate>("LetterHeroesWidget");
}

// Singletons matter here because state is kept between calls: ShowChestInfoCommand stores the
// chest on the IChestInfoMediator, and the screen must then be served by that same object.
void Install(framework::Container& container) {
  container.RegisterSingleton<ILootUIMediator, LootUIMediator>()
      .RegisterSingleton<IChestInfoMediator, ChestInfoMediator>()
      .RegisterSingleton<model::ILootPopups, LootPopupsPresenter>()
      .RegisterSingleton<model::ILevelRewardsPresenter, LevelPackRewardsPresenter>();
  // The container must already be able to supply the ViewMediatorMap when this runs. The map is
  // keyed by view type and names the mediators by the interfaces registered above.
  auto* map = container.Resolve<ui::ViewMediatorMap>();
  map->Add<ILootUIMediator>(model::ViewType::LootView);
  map->Add<IChestInfoMediator>(model::ViewType::ChestInfoView);
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  // The command works on the mediator that Install registers, so that has to be in place before
  // the event is raised.
  ui.Bind<model::UIEvents::ShowChestInfoView, ShowChestInfoCommand>();
  ui.Bind<model::UIEvents::ShowPackInfoPopup, ShowPackInfoPopupCommand>();
}

}  // namespace orvik::features::loot
