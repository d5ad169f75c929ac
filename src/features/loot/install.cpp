#include "features/loot/install.h"

#include "features/loot/craft_loot_ui_item.h"
#include "features/loot/loot_ui_mediator.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::loot {

void InstallComponents(platform::ComponentRegistry& registry) {
  if (registry.Find(typeid(LootUIView)) != nullptr) return;
  registry.Register<LootUIView, ui::BaseView>("LootUIView");
  registry.Register<CraftLootUIItem, platform::RecyclingCell>("CraftLootUIItem");
}

void Install(framework::Container& container) {
  container.RegisterSingleton<ILootUIMediator, LootUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<ILootUIMediator>(model::ViewType::LootView);
}

}  // namespace orvik::features::loot
