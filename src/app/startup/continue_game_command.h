#pragma once

#include <string_view>

#include "app/startup/initialize_command.h"

namespace orvik::net {
class IOnlineController;
}

namespace orvik::app {

// Reconnects: a new session, the content check, the save restored again and the user profile; also the
// realm switch to a profile that exists already.
class ContinueGameCommand : public InitializeCommand {
 public:
  DEPENDENCY(net::IOnlineController, OnlineController);

  using AbstractCommand::Execute;
  void Execute(framework::IGlobalContainer* payload) override;

 protected:
  TaskList CreateTasks() override;
  generic::Steps InitializeRoutine() override;
  std::string_view ClassName() const override { return "ContinueGameCommand"; }
};

}  // namespace orvik::app
