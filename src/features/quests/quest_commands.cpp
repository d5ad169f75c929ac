#include "features/quests/quest_commands.h"

#include "config/enumerations/enumerations.h"
#include "features/quests/quests_ui_mediator_interface.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/quests/quests_controller.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::quests {

net::TaskPtr FreshQuestsRequest(model::IQuestsController& quests, const model::IDateTimeProvider& time) {
  const model::IEverydayQuestData* everyday = quests.Everyday();
  if (everyday && everyday->ExpiresAt() < time.OnlineSyncTime())
    return net::quest_requests::RegenerateDailies();
  if (quests.LocalChanges().empty()) return net::quest_requests::GetQuests();
  // Sent as they stand, and cleared at once: the flush then finds nothing to send.
  auto changes = std::move(quests.LocalChanges());
  quests.LocalChanges().Clear();
  return net::quest_requests::UpdateQuests(changes);
}

void ShowDailyQuestsCommand::Execute() { RoutineExecutor->StartRoutine(Retained(Open())); }

generic::Steps ShowDailyQuestsCommand::Open() {
  // A refusal is told and the screen stays shut: it would show quests the server did not confirm.
  auto task = FreshQuestsRequest(*QuestsController, *DateTimeProvider);
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Queued);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The reply's list has reached the controller by the next frame.
  co_yield generic::NextFrame();
  if (task->Success()) OpenView();
}

void ShowDailyQuestsCommand::OpenView() { ScreenManager->ShowPopup(model::ViewType::DailyTasksView); }

void ShowNewbieQuestsCommand::OpenView() {
  QuestsMediator->SetMode(static_cast<std::int32_t>(config::QuestGroup::Newbie));
  ScreenManager->ShowPopup(model::ViewType::Quests);
}

}  // namespace orvik::features::quests
