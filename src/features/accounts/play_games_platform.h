// Google's game service on the phone as this edition has it: none, so a sign-in reports at once that
// the player is still signed out and no server code ever comes.
#pragma once

#include <functional>
#include <string>

namespace orvik::features::accounts {

class PlayGamesPlatform final {
 public:
  // Readies the service's library; once a process is enough.
  void Activate() {}
  bool IsSignedIn() const { return false; }
  // Starts the sign-in; `status` is called once with whether the player is signed in afterwards.
  void Authenticate(const std::function<void(bool signedIn)>& status) {
    if (status) status(false);
  }
  // Asks for a code the game server can trade for the player's identity, refreshing the service's
  // token first when `forceRefresh`; `code` is called once a code has come.
  void RequestServerSideAccess(bool /*forceRefresh*/, const std::function<void(std::string)>& /*code*/) {}
};

}  // namespace orvik::features::accounts
