// The reminder to link the account to a login provider, as the HUD's link button uses it.
#pragma once

#include <optional>

namespace orvik::model {

// Whether the backend account is linked, and the reminder's popup.
class IAccountLinkHint {
 public:
  virtual ~IAccountLinkHint() = default;
  // None while the backend account is not ready or names no login provider; true once a provider
  // other than the device itself is linked.
  virtual std::optional<bool> AccountLinked() const = 0;
  // Shows the reminder; its close leads to the account settings.
  virtual void ShowHint() = 0;
};

}  // namespace orvik::model
