#include "backend_sdk/standalone/oauth_loopback.h"

#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <random>

#include "backend_sdk/standalone/http_request_helper.h"

extern char** environ;

namespace ostrel {

namespace {

std::string RandomState() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string state;
  for (int i = 0; i < 32; ++i) state += kHex[device() & 15U];
  return state;
}

const char* kAnsweredPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Gloomdelver</title></head>"
    "<body><p>Signed in. You may close this window and go back to the game.</p></body></html>";

// The system's browser, started with the address as its one argument: no shell reads it.
void OpenInSystemBrowser(const std::string& uri) {
  std::string program = "xdg-open";
  std::string argument = uri;
  std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
    // The opener hands the address over and returns; the browser lives on by itself.
    int status = 0;
    ::waitpid(child, &status, 0);
  }
}

}  // namespace

OpenBrowser& BrowserOpener() {
  static OpenBrowser opener = OpenInSystemBrowser;
  return opener;
}

std::unique_ptr<OauthLoopback> OauthLoopback::Open(const std::string& path) {
  std::unique_ptr<OauthLoopback> loopback(new OauthLoopback());
  loopback->_state = RandomState();
  loopback->_server = std::make_unique<httplib::Server>();
  const std::string route = path.empty() || path.front() != '/' ? "/" + path : path;
  OauthLoopback* self = loopback.get();
  loopback->_server->Get(route, [self](const httplib::Request& request, httplib::Response& response) {
    // One request is served: whatever comes after the first finds the listener closing.
    if (self->_answered.exchange(true)) {
      response.status = 410;
      return;
    }
    const bool stateKept = request.has_param("state") && request.get_param_value("state") == self->_state;
    if (stateKept && request.has_param("access_token") && !request.get_param_value("access_token").empty()) {
      std::lock_guard lock(self->_lock);
      self->_token = request.get_param_value("access_token");
    }
    response.set_content(kAnsweredPage, "text/html; charset=utf-8");
    response.set_header("Cache-Control", "no-store");
    self->_server->stop();
  });
  const int port = loopback->_server->bind_to_any_port("127.0.0.1");
  if (port <= 0) return nullptr;
  loopback->_redirect = "http://127.0.0.1:" + std::to_string(port) + route;
  loopback->_thread = std::thread([self] { self->_server->listen_after_bind(); });
  // A stop asked for before the listener runs would be lost, and closing would then wait for ever.
  for (int wait = 0; wait < 2000 && !loopback->_server->is_running(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return loopback;
}

OauthLoopback::~OauthLoopback() { Close(); }

void OauthLoopback::Close() {
  if (_server) _server->stop();
  if (_thread.joinable()) _thread.join();
  _answered = true;
}

std::string OauthLoopback::AuthorizationUri(const std::string& authUri) const {
  const char joiner = authUri.find('?') == std::string::npos ? '?' : '&';
  return authUri + joiner + "redirect_uri=" + UrlEscape(_redirect) + "&state=" + UrlEscape(_state);
}

std::optional<std::string> OauthLoopback::Token() const {
  std::lock_guard lock(_lock);
  return _token;
}

}  // namespace ostrel
