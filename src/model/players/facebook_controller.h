// The social network's login as the rest of the game reaches it: whether it is ready, the player's access
// token, and the login dialog and token check that the account link runs.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "generic/enums/enums.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"

namespace orvik::model {

ORVIK_ENUM(FacebookLoginResult, std::int32_t, Undefined = 0, LoginSucceeded = 1, LoginCancelled = 2,
           LoginFailed = 3);

// The texts that the login's callers show when it fails.
struct FacebookLocalization {
  static constexpr const char* FacebookConnectionErrorKey = "POPUP_FACEBOOK_CONNECTION_ERROR";
  static constexpr const char* LinkFacebookFailedKey = "POPUP_INTERNAL_ERROR_LINK_FACEBOOK";
};

class IFacebookController {
 public:
  using LoginFinished = std::function<void(FacebookLoginResult, std::optional<std::string> error)>;
  using TokenChecked = std::function<void(bool valid, std::optional<std::string> error)>;

  virtual ~IFacebookController() = default;
  // A token is there and the login reports a logged-in user.
  virtual bool IsAuthorizedAndHasToken() const = 0;
  // The access token once the login is ready; none when it is blank or a placeholder.
  virtual std::optional<std::string> AuthToken() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void InitializeAsync(bool autofinish) = 0;
  // Ends once the initialisation, the stored token's check included, has come to an end.
  virtual generic::Steps WaitForInit() = 0;
  // Runs the login dialog; a login that cannot start now ends without calling `finished`.
  virtual generic::Steps LoginToFacebook(LoginFinished finished, std::function<void()> onLoginWindow) = 0;
  virtual void LogOut() = 0;
  // Asks the network whether the token is still good.
  virtual generic::Steps CheckAccessToken(TokenChecked finished) = 0;
  // The token's expiry, or the minimum date-time without a token.
  virtual generic::DateTime TokenExpirationTime() const = 0;
};

}  // namespace orvik::model
