/*
 * Connects the quest feature to the game in four separate steps: component types for the
 * templates, services, screen mediators, and the commands behind the UI events. An event started
 * by the interface runs its command, the command asks for a view type, and the view table leads
 * from that type to the mediator registered here.
 */
#include "features/quests/install.h"

#include "features/quests/daily_tasks_ui_mediator.h"
#include "features/quests/daily_tasks_ui_view.h"
#include "features/quests/quest_commands.h"
#include "features/quests/quests_controller.h"
#include "features/quests/quests_subscriber.h"
#include "features/quests/quests_ui_mediator.h"
#include "features/quests/quests_ui_view.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"
#include "model/events/ui_events.h"
#include "platform/templates/component_registry.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::quests {

void InstallComponents(platform::ComponentRegistry& registry) {
  // One type stands for the whole set, so a second call adds nothing. Keep every registration
  // below this line.
  if (registry.Find(typeid(DailyTasksUIView)) != nullptr) return;
  // Screens also name ui::BaseView as their base; the plain parts do not.
  registry.Register<DailyTasksUIView, ui::BaseView>("DailyTasksUIView");
  registry.Register<CountdownLabel>("CountdownLabel");
  registry.Register<DailyTaskUIItem>("DailyTaskUIItem");
  registry.Register<DailyTaskProgressUIItem>("DailyTaskProgressUIItem");
  registry.Register<DailyTasksInfoPopup>("DailyTasksInfoPopup");
  registry.Register<DailyTasksGotRewardPopup>("DailyTasksGotRewardPopup");
  registry.Register<DailyTasksRewardUIItem>("DailyTasksRewardUIItem");
  registry.Register<DailyTasksRewardsPopup>("DailyTasksRewardsPopup");
  registry.Register<DailyTasksCompletedPopup>("DailyTasksCompletedPopup");
  registry.Register<QuestsUIView, ui::BaseView>("QuestsUIView");
  registry.Register<QuestListUIItem>("QuestListUIItem");
  registry.Register<QuestLootPopup>("QuestLootPopup");
}

void Install(framework::Container& container) {
  container.RegisterStandalone<model::IQuestsController, QuestsController>()
      .RegisterStandalone<QuestsSubscriber>();
}

void InstallScreens(framework::Container& container) {
  container.RegisterSingleton<IDailyTasksUIMediator, DailyTasksUIMediator>()
      .RegisterSingleton<IQuestsUIMediator, QuestsUIMediator>();
  // The view type has to be the one ShowDailyQuestsCommand passes to ShowPopup, or the screen
  // would open without this mediator.
  container.Resolve<ui::ViewMediatorMap>()->Add<IDailyTasksUIMediator>(model::ViewType::DailyTasksView);
  container.Resolve<ui::ViewMediatorMap>()->Add<IQuestsUIMediator>(model::ViewType::Quests);
}

void BindCommands(framework::INotifier<model::IUIEvent>& ui) {
  // This command refreshes the quests from the server and opens the screen only when that
  // succeeds.
  ui.Bind<model::UIEvents::ShowDailyQuests, ShowDailyQuestsCommand>();
  ui.Bind<model::UIEvents::ShowNewbieQuests, ShowNewbieQuestsCommand>();
}

}  // namespace orvik::features::quests
