#pragma once

#include <optional>
#include <string>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/networking/error_handler.h"

namespace orvik::ui {
class IAccountDeletedPopup;
class IGameUpdateWaiter;
class ILoader;
}  // namespace orvik::ui

namespace orvik::app {

// Shows a failure of a start-up request on the loading screen by its status: maintenance and
// required updates wait on their screen, a ban shows the ban screen (an account deleted stops the
// start there), a client or storage problem its own message, anything else the general error.
class EnterGameErrorHandler final : public model::IErrorHandler,
                                    public framework::IDependent,
                                    public generic::Tracked {
 public:
  DEPENDENCY(ui::IGameUpdateWaiter, GameUpdateWaiter);
  DEPENDENCY(ui::IAccountDeletedPopup, AccountDeletedPopup);
  DEPENDENCY(ui::ILoader, Loader);

  generic::Steps HandleError(model::NetworkingException exc) override;
  generic::Steps ShowError(std::optional<model::NetworkingException> exc,
                           std::optional<std::string> text) override;
  generic::Steps ShowBanned(model::NetworkingException exc) override;
};

}  // namespace orvik::app
