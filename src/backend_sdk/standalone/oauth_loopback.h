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
#include <string_view>
#include <thread>

#include "generic/routines/steps.h"

namespace httplib {
class Server;
}

namespace ostrel {

class OauthLoopback final {
 public:
  // How long the listener waits for the browser before the sign-in counts as given up.
  static constexpr std::chrono::minutes kLifetime{5};

  // Listens on 127.0.0.1 at `port` for one request on `path`, answering it with `page`; the state the
  // answer must bring back is the port's text followed by `addState`. None when the port could not
  // be bound, with the system's error code in `*error`.
  static std::unique_ptr<OauthLoopback> Open(int port, const std::string& path, const std::string& addState,
                                             std::string page, int* error = nullptr);
  ~OauthLoopback();
  OauthLoopback(const OauthLoopback&) = delete;
  OauthLoopback& operator=(const OauthLoopback&) = delete;

  // The address the provider sends the browser back to.
  const std::string& RedirectUri() const { return _redirect; }
  // The value the sign-in carries there and back; an answer without it is no answer.
  const std::string& State() const { return _state; }
  // The provider's page for this sign-in: `authUri` with the redirect address and the state added.
  std::string AuthorizationUri(const std::string& authUri) const;

  // The one request has come (or the listener has closed).
  bool Answered() const { return _answered; }
  // The full address the browser came back to, when it brought the right state.
  std::optional<std::string> Address() const;
  // Stops listening and frees the port; waits for a request being answered to end.
  void Close();

 private:
  OauthLoopback() = default;

  std::unique_ptr<httplib::Server> _server;
  std::thread _thread;
  std::string _redirect;
  std::string _state;
  std::string _page;
  std::atomic<bool> _answered{false};
  mutable std::mutex _lock;
  std::optional<std::string> _address;
};

// The one sign-in listener of the game. A routine stepped each frame opens it, sends the browser to
// the provider and hands back the address the browser returns to; stopping it (the player giving up,
// a newer sign-in, the game quitting) closes the listener at once and ends the routine.
class OauthLinker final {
 public:
  // `success` with the redirect address, or false with an error text.
  using Completion = std::function<void(bool success, const std::string& text)>;

  // Runs one sign-in: `authUri` is the provider's authorize address with its query begun,
  // `responseString` the page the browser is answered with, `addState` what follows the port in the
  // state, `path` the one the listener serves. Ends with "No context" when stopped, given up after the
  // listener's lifetime, or answered without the state it sent.
  static orvik::generic::Steps OauthRoutine(std::string authUri, std::string responseString,
                                            std::string addState, Completion onComplete,
                                            std::string path = "/");
  // Ends any sign-in waiting and closes its listener. The text is the reason, kept for nobody.
  static void StopOauth(const std::string& error);
  // A sign-in's listener is open.
  static bool Waiting();
  // A port of the IPv4 loopback that is free now; 0 when none could be had.
  static int GetRandomUnusedPort();
  // The value of query parameter `key` (given in lower case) of `address`, its letter case kept; none
  // for an empty address, one that holds "error" in any case, or one without the key.
  static std::optional<std::string> ParseResponse(const std::string& address, const std::string& key);
  // A query value as it was before the browser encoded it: "%XX" is the byte XX and "+" a space.
  static std::string DecodeQueryValue(std::string_view value);
};

// How the sign-in's page is shown to the player; the desktop hands it to the system's browser. Tests
// put a browser of their own in its place.
using OpenBrowser = std::function<void(const std::string& uri)>;
OpenBrowser& BrowserOpener();

}  // namespace ostrel
