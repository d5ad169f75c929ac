/*
 * Hooks the statistics feature into the program in three separate steps: the controller, the
 * mediator with its StatisticsView row, and the view component. InstallScreen resolves
 * ViewMediatorMap on the spot, so the map has to be registered by then.
 */
#include "features/statistics/install.h"

#include "features/statistics/statistics_controller.h"
#include "features/statistics/statistics_ui_mediator.h"
#include "features/statistics/statistics_ui_view.h"
#include "framework/container/container.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::statistics {

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IStatisticsController, StatisticsController>();
}

void InstallScreen(framework::Container& container) {
  container.RegisterSingleton<model::IStatisticsUIMediator, StatisticsUIMediator>();
  container.Resolve<ui::ViewMediatorMap>()->Add<model::IStatisticsUIMediator>(
      model::ViewType::StatisticsView);
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // A repeated call finds the view's type already registered and changes nothing.
  if (registry.Find(typeid(StatisticsUIView)) != nullptr) return;
  registry.Register<StatisticsUIView, ui::BaseView>("StatisticsUIView");
}

}  // namespace orvik::features::statistics
