// The choice between the player's account and another one that already carries a login identity.
#pragma once

#include <functional>
#include <memory>

#include "backend_sdk/core/accounts.h"
#include "generic/routines/steps.h"

namespace orvik::model {

class NetworkingException;

class ISelectAccountController {
 public:
  virtual ~ISelectAccountController() = default;
  // True from the start of Show until it ends.
  virtual bool IsShown() const = 0;
  // Shows both accounts side by side and waits for the player's confirmed choice: `result(true)` keeps
  // the current account, `result(false)` takes `other`. A failed request of an account's summary ends
  // the routine without a choice and hands its failure to `error`; `onShown` runs once the choice is
  // on screen.
  virtual generic::Steps Show(ostrel::AccountPtr other, std::function<void(bool keepCurrent)> result,
                              std::function<void(const NetworkingException&)> error,
                              std::function<void()> onShown) = 0;
};

}  // namespace orvik::model
