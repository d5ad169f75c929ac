#pragma once

#include <optional>
#include <string>

#include "generic/routines/steps.h"
#include "model/networking/networking_exception.h"

namespace orvik::model {

// Shows the player a failure of a step that talks to the servers; each routine ends once the player
// has dealt with the message, and the caller then tries again.
class IErrorHandler {
 public:
  virtual ~IErrorHandler() = default;
  // Chooses what to show from the failure itself (maintenance, update, ban or the general error).
  virtual generic::Steps HandleError(NetworkingException exc) = 0;
  // The general error; `text` replaces the standard message when given. Either may be absent.
  virtual generic::Steps ShowError(std::optional<NetworkingException> exc,
                                   std::optional<std::string> text) = 0;
  // The ban screens.
  virtual generic::Steps ShowBanned(NetworkingException exc) = 0;
};

}  // namespace orvik::model
