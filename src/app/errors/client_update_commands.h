#pragma once

#include <memory>

#include "framework/commands/base_command.h"
#include "model/networking/ban_data.h"

namespace orvik::framework {
class ICommandRunner;
class IFactoryContainer;
class IGlobalContainer;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class NetworkingException;
}
namespace orvik::net {
class IOnlineController;
}
namespace orvik::ui {
class IAccountDeletedPopup;
class IGameUpdateWaiter;
class ILoader;
}  // namespace orvik::ui

namespace orvik::app {

// An outdated client (status 490) or a server being updated (status 521): the update-wait screen over
// the loader, and once it has gone, the game reconnects and comes back from under the loader.
class ShowUpdateClientCommand final
    : public framework::Command<std::shared_ptr<const model::NetworkingException>> {
 public:
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::IGameUpdateWaiter, GameUpdateWaiter);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(framework::IGlobalContainer, GlobalContainer);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(ui::ILoader, Loader);

  void Execute(std::shared_ptr<const model::NetworkingException> exception) override;

 private:
  generic::Steps Routine(std::shared_ptr<const model::NetworkingException> exception);
};

// A deleted account, or one about to be: the notice over the loader, which stays.
class ShowAccountDeletedCommand final : public framework::Command<model::BanData> {
 public:
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::IAccountDeletedPopup, AccountDeletedPopup);
  DEPENDENCY(ui::ILoader, Loader);
  DEPENDENCY(framework::IFactoryContainer, Services);

  void Execute(model::BanData ban) override;

 private:
  generic::Steps Routine(model::BanData ban);
};

}  // namespace orvik::app
