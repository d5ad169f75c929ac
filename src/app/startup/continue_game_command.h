#pragma once

#include <string_view>

#include "app/startup/initialize_command.h"

namespace orvik::model {
class IUserProfile;
}
namespace orvik::net {
class IOnlineController;
}
namespace orvik::ui {
class IScreenFade;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::app {

// Reconnects: a new session, the content check, the save restored again and the user profile; also the
// realm switch to a profile that exists already.
class ContinueGameCommand : public InitializeCommand {
 public:
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(ui::IScreenFade, ScreenFade);

  using AbstractCommand::Execute;
  void Execute(framework::IGlobalContainer* payload) override;

 protected:
  TaskList CreateTasks() override;
  generic::Steps InitializeRoutine() override;
  std::string_view ClassName() const override { return "ContinueGameCommand"; }
};

// The realm switch to a new profile: a new session, then the profile before the save is restored.
class CreateGameCommand final : public InitializeCommand {
 public:
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(model::IUserProfile, UserProfile);

  using AbstractCommand::Execute;
  void Execute(framework::IGlobalContainer* payload) override;

 protected:
  TaskList CreateTasks() override;
  generic::Steps InitializeRoutine() override;
  std::string_view ClassName() const override { return "CreateGameCommand"; }
};

}  // namespace orvik::app
