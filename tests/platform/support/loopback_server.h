#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvik::platform::testing {

// An HTTP server on a free loopback port, answering on a thread of its own for the life of the object.
template <class Server = httplib::Server>
class LoopbackServer {
 public:
  template <class... Args>
  explicit LoopbackServer(Args&&... args) : _server(std::forward<Args>(args)...) {
    // A connection kept alive by a client holds up Stop until it times out.
    _server.set_keep_alive_timeout(1);
  }
  ~LoopbackServer() { Stop(); }

  Server& Routes() { return _server; }
  // Begins answering; the routes must be set before.
  void Start() {
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void Stop() {
    if (!_thread.joinable()) return;
    _server.stop();
    _thread.join();
  }
  int Port() const { return _port; }
  std::string Url(const std::string& path, const std::string& scheme = "http") const {
    return scheme + "://127.0.0.1:" + std::to_string(_port) + path;
  }

 private:
  Server _server;
  std::thread _thread;
  int _port = 0;
};

// Answers every connection with fixed bytes, read after the request's headers, and then closes it: for
// answers that no well-behaved server gives.
class RawServer {
 public:
  explicit RawServer(std::string answer) : _answer(std::move(answer)) {
    _socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_socket, 8);
    socklen_t length = sizeof address;
    ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    _thread = std::thread([this] { Serve(); });
  }
  ~RawServer() {
    _stopping = true;
    ::shutdown(_socket, SHUT_RDWR);
    ::close(_socket);
    _thread.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

 private:
  void Serve() {
    while (!_stopping) {
      int client = ::accept(_socket, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[4096];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      std::size_t sent = 0;
      while (sent < _answer.size()) {
        ssize_t put = ::send(client, _answer.data() + sent, _answer.size() - sent, MSG_NOSIGNAL);
        if (put <= 0) break;
        sent += static_cast<std::size_t>(put);
      }
      ::close(client);
    }
  }

  std::string _answer;
  int _socket = -1;
  int _port = 0;
  std::atomic<bool> _stopping{false};
  std::thread _thread;
};

}  // namespace orvik::platform::testing
