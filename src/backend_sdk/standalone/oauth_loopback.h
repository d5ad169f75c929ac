// The desktop's OAuth sign-in: the provider's page opens in the player's browser and leads it back to a
// listener of the game's own on this machine's loopback, which takes the token from that one request.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace ostrel {

class OauthLoopback final {
 public:
  // How long the listener waits for the browser before the sign-in counts as given up.
  static constexpr std::chrono::minutes kLifetime{5};

  // Listens on 127.0.0.1, on a free port, for one request on `path`; none when no port could be had.
  static std::unique_ptr<OauthLoopback> Open(const std::string& path);
  ~OauthLoopback();
  OauthLoopback(const OauthLoopback&) = delete;
  OauthLoopback& operator=(const OauthLoopback&) = delete;

  // The address the provider sends the browser back to.
  const std::string& RedirectUri() const { return _redirect; }
  // The random value the sign-in carries there and back; an answer without it is no answer.
  const std::string& State() const { return _state; }
  // The provider's page for this sign-in: `authUri` with the redirect address and the state added.
  std::string AuthorizationUri(const std::string& authUri) const;

  // The one request has come (or the listener has closed).
  bool Answered() const { return _answered; }
  // The token of the answer, when it carried one and the right state.
  std::optional<std::string> Token() const;
  void Close();

 private:
  OauthLoopback() = default;

  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
  std::string _redirect;
  std::string _state;
  std::atomic<bool> _answered{false};
  mutable std::mutex _lock;
  std::optional<std::string> _token;
};

// How the sign-in's page is shown to the player; the desktop hands it to the system's browser. Tests
// put a browser of their own in its place.
using OpenBrowser = std::function<void(const std::string& uri)>;
OpenBrowser& BrowserOpener();

}  // namespace ostrel
