#pragma once

#include <memory>

#include "framework/commands/base_command.h"

#include "model/events/event_groups.h"

namespace orvik::framework {
class IGlobalContainer;
template <class G>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
class IDateTimeProvider;
class NetworkingException;
}  // namespace orvik::model
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::app {

// Answers a game-server request that failed while the game runs: the game stops, and the player gets
// the way back that the failure calls for, mostly the no-connection popup whose button reconnects.
class ShowNetworkingErrorPopupCommand final
    : public framework::Command<std::shared_ptr<const model::NetworkingException>> {
 public:
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(framework::IGlobalContainer, GlobalContainer);

  void Execute(std::shared_ptr<const model::NetworkingException> exception) override;
};

}  // namespace orvik::app
