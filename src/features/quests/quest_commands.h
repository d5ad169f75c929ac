// The commands that open the quest screens, each on fresh quests from the server: an expired daily
// cycle is renewed first, pending progress is sent, or else the list is fetched.
#pragma once

#include <memory>

#include "features/quests/quests_ui_mediator_interface.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::generic {
class IRoutineExecutor;
}

namespace orvik::model {
class IDateTimeProvider;
class IQuestsController;
}  // namespace orvik::model

namespace orvik::net {
class IRequestController;
class RequestTask;
using TaskPtr = std::shared_ptr<RequestTask>;
}  // namespace orvik::net

namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::quests {

// The request that brings the quests up to date before a quest screen opens.
net::TaskPtr FreshQuestsRequest(model::IQuestsController& quests, const model::IDateTimeProvider& time);

class ShowDailyQuestsCommand : public framework::Command<> {
 public:
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IQuestsController, QuestsController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute() override;

 protected:
  virtual void OpenView();

 private:
  generic::Steps Open();
};

class ShowNewbieQuestsCommand final : public ShowDailyQuestsCommand {
 public:
  DEPENDENCY(IQuestsUIMediator, QuestsMediator);

 protected:
  void OpenView() override;
};

}  // namespace orvik::features::quests
