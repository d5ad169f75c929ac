/*
 * Connects the day-rewards feature to the game through four separate entry points: its component
 * types go into the template registry, its controller and mediator into the container, and its
 * opening command onto the UI notifier.
 */
#include "features/day_rewards/install.h"

#include "features/day_rewards/day_rewards_controller.h"
#include "features/day_rewards/day_rewards_ui_mediator.h"
#include "features/day_rewards/day_rewards_ui_view.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::day_rewards {

void InstallComponents(platform::ComponentRegistry& registry) {
  // The view's entry stands for both registrations, so a repeated call on the same registry adds
  // neither a second time.
  if (registry.Find(typeid(DailyBonusesUIView)) != nullptr) return;
  registry.Register<DailyBonusesUIView, ui::BaseView>("DailyBonusesUIView");
  registry.Register<DailyBonusUIItem>("DailyBonusUIItem");
}

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IDayRewardsController, DayRewardsController>();
}

void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<IDayRewardsUIMediator, DayRewardsUIMediator>();
  // The view table is resolved here, so it has to be registered before this call.
  container.Resolve<ui::ViewMediatorMap>()->Add<IDayRewardsUIMediator>(model::ViewType::DailyBonusesView);
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  ui.Bind<model::UIEvents::ShowDayRewards, ShowDayRewadsCommand>();
}

}  // namespace orvik::features::day_rewards
