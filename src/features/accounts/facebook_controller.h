// The social network's login for the game, over its login library: initialisation with the stored
// token's check, the login dialog, the token check and log-out.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "features/accounts/facebook_sdk.h"
#include "model/players/facebook_controller.h"

namespace orvik::features::accounts {

class FacebookController final : public model::IFacebookController {
 public:
  explicit FacebookController(IFacebookSdk& sdk) : _sdk(sdk) {}

  bool IsAuthorizedAndHasToken() const override;
  std::optional<std::string> AuthToken() const override;
  bool IsInitialized() const override { return InitFinished() && _sdk.IsInitialized(); }
  void InitializeAsync(bool autofinish) override;
  generic::Steps WaitForInit() override;
  generic::Steps LoginToFacebook(LoginFinished finished, std::function<void()> onLoginWindow) override;
  void LogOut() override;
  generic::Steps CheckAccessToken(TokenChecked finished) override;
  generic::DateTime TokenExpirationTime() const override;

  // The initialisation and the login dialog are the process's, whichever controller asked.
  static bool& InitFinished();
  static bool& LoginInProgress();
  // Forgets both for the next game: a game quit while its login dialog was open must not leave the
  // next one waiting on a dialog that no longer exists.
  static void Reset();

 private:
  void FinishFacebookInit();
  std::optional<std::string> TokenText() const;

  IFacebookSdk& _sdk;
};

}  // namespace orvik::features::accounts
