/*
 * Registers what the weekly ratings need in the registry, the container and the notifier, one
 * function for each stage of the setup. InstallScreens resolves the view table, so the table has
 * to be in the container by then.
 */
#include "features/ratings/install.h"

#include "features/ratings/ratings_helper.h"
#include "features/ratings/ratings_reward_panel.h"
#include "features/ratings/ratings_ui_mediator.h"
#include "features/ratings/weekly_ratings_controller.h"
#include "features/ratings/weekly_ratings_ui_item.h"
#include "features/ratings/weekly_ratings_ui_view.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::ratings {

void InstallComponents(platform::ComponentRegistry& registry) {
  // The three components are registered together, so finding the view means the others are there
  // too, and a repeated call adds nothing twice.
  if (registry.Find(typeid(WeeklyRatingsUIView)) != nullptr) return;
  registry.Register<WeeklyRatingsUIView, ui::BaseView>("WeeklyRatingsUIView");
  registry.Register<WeeklyRatingsUIItem, platform::RecyclingCell>("WeeklyRatingsUIItem");
  registry.Register<RatingsRewardPanel>("RatingsRewardPanel");
}

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IWeeklyRatingsController, WeeklyRatingsController>();
  container.RegisterSingleton<model::IRatingsHelper, RatingsHelper>();
}

void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<IRatingsUIMediator, RatingsUIMediator>();
  // The table gets the mediator's interface, the same one registered just above, not the concrete
  // class.
  container.Resolve<ui::ViewMediatorMap>()->Add<IRatingsUIMediator>(model::ViewType::WeeklyRatingsView);
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowWeeklyRatings, ShowRatingsCommand>();
}

}  // namespace orvik::features::ratings
