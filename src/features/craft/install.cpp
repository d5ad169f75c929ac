/*
 * Adds the craft feature to the two registries the game builds on: the view components by name for
 * the templates, and the mediator, helper and actions as singletons in the container. The two
 * functions share no state, and each works only on the registry it is given.
 */
#include "features/craft/install.h"

#include "features/craft/craft_actions.h"
#include "features/craft/craft_ui_mediator.h"
#include "features/loot/install.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::craft {

void InstallComponents(platform::ComponentRegistry& registry) {
  loot::InstallComponents(registry);
  // CraftUIView is the first craft component registered, so its presence stands for the whole
  // list: a second call stops here before registering anything twice. The loot components above
  // are installed on every call, ahead of this test.
  if (registry.Find(typeid(CraftUIView)) != nullptr) return;
  registry.Register<CraftUIView, ui::BaseView>("CraftUIView");
  registry.Register<CraftingWidget>("CraftingWidget");
  registry.Register<CraftCounterView>("CraftCounterView");
  registry.Register<CraftRecipeView>("CraftRecipeView");
  registry.Register<CraftCatalystView>("CraftCatalystView");
  registry.Register<CraftSingleResultPopupView>("CraftSingleResultPopupView");
  registry.Register<CraftMultipleResultPopup>("CraftMultipleResultPopup");
  registry.Register<RecipeUIItem, platform::RecyclingCell>("RecipeUIItem");
  registry.Register<RecipeIngredientUIItem>("RecipeIngredientUIItem");
  registry.Register<RecipeInfoWidget>("RecipeInfoWidget");
  registry.Register<CatalystUIItem, platform::RecyclingCell>("CatalystUIItem");
  registry.Register<CatalystUIButton>("CatalystUIButton");
  registry.Register<CraftFailUIItem>("CraftFailUIItem");
}

void Install(framework::Container& container) {
  container.RegisterSingleton<ICraftUIMediator, CraftUIMediator>()
      .RegisterSingleton<ICraftUIHelper, CraftUIHelper>()
      .RegisterSingleton<CraftActions>();
  // The view-to-mediator map must already be in the container, since it is resolved and used at
  // once.
  container.Resolve<ui::ViewMediatorMap>()->Add<ICraftUIMediator>(model::ViewType::CraftView);
}

}  // namespace orvik::features::craft
