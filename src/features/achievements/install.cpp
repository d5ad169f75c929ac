/*
 * Registers the achievements feature in three separate steps: template components in the component
 * registry, the controller in the container, and the screen's mediator with its entry in the view
 * table.
 */
#include "features/achievements/install.h"

#include "features/achievements/achievements_controller.h"
#include "features/achievements/achievements_ui_mediator.h"
#include "features/achievements/achievements_ui_view.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::achievements {

void InstallComponents(platform::ComponentRegistry& registry) {
  // The view stands for all three components: once it is found, a repeated call registers nothing.
  if (registry.Find(typeid(AchievementsUIView)) != nullptr) return;
  registry.Register<AchievementsUIView, ui::BaseView>("AchievementsUIView");
  registry.Register<AchievementUIItem>("AchievementUIItem");
  registry.Register<AchievementTooltip>("AchievementTooltip");
}

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IAchievementsController, AchievementsController>();
}

void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<IAchievementsUIMediator, AchievementsUIMediator>();
  // The row names the mediator by its interface, the same one it is registered under just above.
  container.Resolve<ui::ViewMediatorMap>()->Add<IAchievementsUIMediator>(model::ViewType::AchievementsView);
}

}  // namespace orvik::features::achievements
