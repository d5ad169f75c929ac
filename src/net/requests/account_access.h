#pragma once

#include <memory>

#include "net/requests/request_builder.h"

namespace ostrel {
class ITask;
}  // namespace ostrel

namespace orvik::net {

// What requests need of the player's account in the backend SDK: the tokens, whether the player is
// logged in, and a refresh of the main account when the server asks for a fresh token.
class IAccountAccess {
 public:
  virtual ~IAccountAccess() = default;
  // The main account's token and the device id; empty texts while the SDK is not ready.
  virtual Credentials CurrentCredentials() const = 0;
  virtual bool Authenticated() const = 0;
  virtual std::shared_ptr<ostrel::ITask> RefreshMainAccount() = 0;
};

}  // namespace orvik::net
