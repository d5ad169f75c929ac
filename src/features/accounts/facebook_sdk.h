// The social network's login library as the game's controller calls it: initialisation, the login
// dialog, the current access token and requests to its graph of users.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "generic/routines/steps.h"
#include "generic/time/date_time.h"

namespace orvik::features::accounts {

struct FacebookAccessToken {
  std::string TokenString;
  generic::DateTime ExpirationTime;
};

// What a login or a graph request answered: an error text, or a cancel, or neither.
struct FacebookAnswer {
  std::optional<std::string> Error;
  bool Cancelled = false;
};

class IFacebookSdk {
 public:
  virtual ~IFacebookSdk() = default;
  virtual bool IsInitialized() const = 0;
  // Starts the library; `done` is called once it has tried.
  virtual void Init(std::function<void()> done) = 0;
  virtual void ActivateApp() = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
  // Opens the login dialog asking for `permission`; `done` is called once with its answer.
  virtual void LogInWithReadPermissions(const std::string& permission,
                                        std::function<void(FacebookAnswer)> done) = 0;
  virtual void LogOut() = 0;
  // A GET of `query` on the graph; `done` is called once with its answer.
  virtual void GraphGet(const std::string& query, std::function<void(FacebookAnswer)> done) = 0;
};

}  // namespace orvik::features::accounts
