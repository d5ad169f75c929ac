// The social network's login library as the desktop has it: the sign-in page of the game's own
// backend stands in for the network, opened in the browser through the backend SDK's OAuth sign-in, and
// the same backend answers the graph's question of whose a token is.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "features/accounts/facebook_sdk.h"

namespace orvik::generic {
class IClock;
}

namespace orvik::features::accounts {

class StandInFacebookSdk final : public IFacebookSdk {
 public:
  // How long a token of the stand-in page lasts, as the page hands them out.
  static constexpr std::int64_t kTokenHours = 1;

  explicit StandInFacebookSdk(const generic::IClock& clock) : _clock(clock) {}

  // There is no library to start on the desktop: the stand-in is ready from the first.
  bool IsInitialized() const override { return _initialized; }
  void Init(std::function<void()> done) override;
  void ActivateApp() override {}
  bool IsLoggedIn() const override { return _token.has_value(); }
  // Kept for the process alone: a token is a secret, and is never written to a file.
  std::optional<FacebookAccessToken> CurrentAccessToken() const override { return _token; }
  void LogInWithReadPermissions(const std::string& permission,
                                std::function<void(FacebookAnswer)> done) override;
  void LogOut() override { _token.reset(); }
  void GraphGet(const std::string& query, std::function<void(FacebookAnswer)> done) override;

 private:
  const generic::IClock& _clock;
  bool _initialized = true;
  std::optional<FacebookAccessToken> _token;
};

}  // namespace orvik::features::accounts
