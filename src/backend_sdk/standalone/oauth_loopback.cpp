/*
 * Carries a desktop sign-in through the system browser and back to a one-request HTTP server on
 * 127.0.0.1. The routine picks a port, opens the server on its own thread, sends the browser out
 * with the redirect address and state, then polls once a frame until an answer, a stop or the
 * deadline. The server thread and the routine share the answered flag, which is atomic, and the
 * returned address, which is kept under a lock. The current listener and the stop flag have no
 * lock and belong to the routine's thread.
 */
#include "backend_sdk/standalone/oauth_loopback.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>

#include "backend_sdk/standalone/http_request_helper.h"
#include "generic/routines/instructions.h"

extern char** environ;

namespace ostrel {

namespace {

// The system's browser, started with the address as its one argument: no shell reads it.
void OpenInSystemBrowser(const std::string& uri) {
  std::string program = "xdg-open";
  std::string argument = uri;
  // The argument list needs writable characters and a null at its end, hence the local string
  // copies, which outlive the spawn call.
  std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0) {
    // The opener hands the address over and returns; the browser lives on by itself.
    int status = 0;
    ::waitpid(child, &status, 0);
  }
}

// The running sign-in's listener, touched only from the routine's thread.
std::shared_ptr<OauthLoopback>& Http() {
  static std::shared_ptr<OauthLoopback> http;
  return http;
}
bool gStopped = false;

}  // namespace

OpenBrowser& BrowserOpener() {
  static OpenBrowser opener = OpenInSystemBrowser;
  return opener;
}

std::unique_ptr<OauthLoopback> OauthLoopback::Open(int port, const std::string& path,
                                                   const std::string& addState, std::string page,
                                                   int* error) {
  std::unique_ptr<OauthLoopback> loopback(new OauthLoopback());
  // Port 5000 with `addState` "abc" gives the state "5000abc".
  loopback->_state = std::to_string(port) + addState;
  loopback->_page = std::move(page);
  loopback->_server = std::make_unique<httplib::Server>();
  // The server matches routes with a leading slash: "cb" becomes "/cb" and an empty path becomes
  // "/".
  const std::string route = path.empty() || path.front() != '/' ? "/" + path : path;
  loopback->_redirect = "http://127.0.0.1:" + std::to_string(port) + route;
  // The raw pointer stays good when ownership passes to the caller, since the object itself never
  // moves; the destructor joins the thread before the members go.
  OauthLoopback* self = loopback.get();
  loopback->_server->Get(route, [self, port](const httplib::Request& request, httplib::Response& response) {
    // One request is served: whatever comes after the first finds the listener closing.
    if (self->_answered.exchange(true)) {
      response.status = 410;
      return;
    }
    // A first request with a missing or wrong state still uses up the single answer: the page is
    // served, but no address is stored.
    if (request.has_param("state") && request.get_param_value("state") == self->_state) {
      std::lock_guard lock(self->_lock);
      self->_address = "http://127.0.0.1:" + std::to_string(port) + request.target;
    }
    response.set_content(self->_page, "text/html; charset=utf-8");
    response.set_header("Cache-Control", "no-store");
    self->_server->stop();
  });
  // Cleared so that a refused port, which makes no system call, reports 0 instead of a stale code.
  errno = 0;
  if (port <= 0 || !loopback->_server->bind_to_port("127.0.0.1", port)) {
    if (error) *error = errno;
    return nullptr;
  }
  loopback->_thread = std::thread([self] { self->_server->listen_after_bind(); });
  // A stop asked for before the listener runs would be lost, and closing would then wait for ever.
  for (int wait = 0; wait < 2000 && !loopback->_server->is_running(); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return loopback;
}

OauthLoopback::~OauthLoopback() { Close(); }

void OauthLoopback::Close() {
  // The stop must come before the join, because the thread leaves its listening loop only once the
  // server stops. A second call finds nothing to join.
  if (_server) _server->stop();
  if (_thread.joinable()) _thread.join();
  // Also set without a request, so that a routine still polling this listener ends.
  _answered = true;
}

std::string OauthLoopback::AuthorizationUri(const std::string& authUri) const {
  // An address that already holds a "?" gets its further parameters after "&".
  const char joiner = authUri.find('?') == std::string::npos ? '?' : '&';
  return authUri + joiner + "redirect_uri=" + UrlEscape(_redirect) + "&state=" + UrlEscape(_state);
}

std::optional<std::string> OauthLoopback::Address() const {
  std::lock_guard lock(_lock);
  return _address;
}

orvik::generic::Steps OauthLinker::OauthRoutine(std::string authUri, std::string responseString,
                                                std::string addState, Completion onComplete,
                                                std::string path) {
  StopOauth("A new sign-in");
  // Must follow StopOauth, which raises the flag; left raised, it would end the wait below at
  // once. An older routine still ends, as its listener was closed and so counts as answered.
  gStopped = false;
  int error = 0;
  std::shared_ptr<OauthLoopback> loopback =
      OauthLoopback::Open(GetRandomUnusedPort(), path, addState, std::move(responseString), &error);
  if (!loopback) {
    onComplete(false, "Error: " + std::to_string(error));
    co_return;
  }
  Http() = loopback;
  if (auto& open = BrowserOpener()) open(loopback->AuthorizationUri(authUri));
  const auto until = std::chrono::steady_clock::now() + OauthLoopback::kLifetime;
  // A newer sign-in takes the listener's place: this one is then over too.
  while (!loopback->Answered() && !gStopped && Http() == loopback && std::chrono::steady_clock::now() < until)
    co_yield orvik::generic::NextFrame();
  const std::optional<std::string> address = loopback->Answered() ? loopback->Address() : std::nullopt;
  // Checked so that a routine that was replaced does not close its successor's listener.
  if (Http() == loopback) StopOauth(address ? "Answered" : "No context");
  loopback->Close();
  if (address)
    onComplete(true, *address);
  else
    onComplete(false, "No context");
}

void OauthLinker::StopOauth(const std::string&) {
  gStopped = true;
  if (std::shared_ptr<OauthLoopback> http = std::move(Http())) http->Close();
  Http().reset();
}

bool OauthLinker::Waiting() { return Http() != nullptr; }

int OauthLinker::GetRandomUnusedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  if (socket < 0) return 0;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system choose; getsockname then reads the choice back. The socket is closed
  // before returning, so that Open can bind the port itself.
  address.sin_port = 0;
  int port = 0;
  socklen_t size = sizeof(address);
  if (::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
      ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(address.sin_port);
  ::close(socket);
  return port;
}

std::optional<std::string> OauthLinker::ParseResponse(const std::string& address, const std::string& key) {
  if (address.empty()) return std::nullopt;
  std::string lower = address;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower.find("error") != std::string::npos) return std::nullopt;
  const std::size_t at = lower.find(key);
  if (key.empty() || at == std::string::npos) return std::nullopt;
  // Positions in the lowered copy fit the original, as both have the same length. In
  // "/?code=aB&state=5", key "code" is found at 2, so the value starts at 2 + 4 + 1 = 7 and ends
  // before the "&": "aB".
  const std::size_t start = at + key.size() + 1;
  // A key that ends the address with no "=" puts the start one past the end, where substr would
  // throw.
  if (start > address.size()) return std::string();
  const std::size_t end = address.find('&', start);
  return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string OauthLinker::DecodeQueryValue(std::string_view value) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < value.size() && hex(value[i + 1]) >= 0 && hex(value[i + 2]) >= 0) {
      // "%2F" gives 2 * 16 + 15 = 47, which is "/". Decoded text is not read again, so "%2541"
      // becomes "%41".
      out += static_cast<char>(hex(value[i + 1]) * 16 + hex(value[i + 2]));
      i += 2;
    } else {
      // A "%" without two hex digits after it stands for itself.
      out += c;
    }
  }
  return out;
}

}  // namespace ostrel
