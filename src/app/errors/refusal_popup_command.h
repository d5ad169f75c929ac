#pragma once

#include <memory>

#include "framework/commands/base_command.h"

namespace orvik::model {
class NetworkingException;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::app {

// Tells the player that the server turned a request down while the game goes on: a message whose OK
// only closes it, the game's own words for a refusal or for the server's own trouble; the server's
// reason goes to the game's log for support.
class ShowRefusalPopupCommand final
    : public framework::Command<std::shared_ptr<const model::NetworkingException>> {
 public:
  DEPENDENCY(ui::IPopupManager, PopupManager);

  // The text of a refusal of that status: a 5xx is the server's trouble, anything else a refusal.
  static const char* TextKey(int status);

  void Execute(std::shared_ptr<const model::NetworkingException> exception) override;
};

}  // namespace orvik::app
