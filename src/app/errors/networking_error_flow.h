#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/events/event_args.h"
#include "model/networking/ban_data.h"
#include "model/networking/networking_exception.h"

namespace orvik::app {

// What a failed game-server request leads to while the game runs, by the status of the failure: an
// immediate reconnect, the ban notice or the account-deleted notice, the client update, or a popup whose
// button reconnects: the refused-request popup when the server answered with a refusal, else no connection.
// The popups and commands are the caller's.
struct NetworkingErrorActions {
  std::function<void(const model::StopArgs&)> StopGame;
  std::function<void()> ContinueGame;
  std::function<void(const model::BanData&)> ShowAccountDeleted;
  std::function<void(const model::BanData&)> ShowBan;
  std::function<void(const model::NetworkingException&)> ShowUpdateClient;
  std::function<void(const model::NetworkingException&)> UpdateInProgress;
  // The no-connection popup: title, text and button keys, and what its closing does.
  std::function<void(const std::string& titleKey, const std::string& textKey, const std::string& buttonKey,
                     std::function<void()> onClosed)>
      ShowMessage;
  // The popup of a refusal, given the server's reason for the log, and what its closing does.
  std::function<void(const std::string& words, std::function<void()> onClosed)> ShowRefusal;
  // The ban record of a ban answer's error data.
  std::function<model::BanData(const model::NetworkingException&)> ParseBan;
};

// Handles one failure; `exception` may be null.
void HandleNetworkingError(const model::NetworkingException* exception,
                           const NetworkingErrorActions& actions);

}  // namespace orvik::app
