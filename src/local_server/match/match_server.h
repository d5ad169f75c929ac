// The match server's web-socket listener: one thread that serves the connections on the loopback
// address and steps the rooms' loop from the injected clock about twenty times a second.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "local_server/match/match_hub.h"

namespace orvik::local_server::match {

class MatchServer {
 public:
  // `port` 0 takes a free one.
  MatchServer(MatchHub& hub, int port);
  ~MatchServer();
  MatchServer(const MatchServer&) = delete;
  MatchServer& operator=(const MatchServer&) = delete;

  // Listens and starts the thread; gives the port, and throws std::runtime_error when it cannot listen.
  int Start();
  void Stop();

  int Port() const { return _port; }
  std::string Address() const { return "ws://127.0.0.1:" + std::to_string(_port); }
  MatchHub& Hub() { return _hub; }

 private:
  struct Sockets;
  void Run();

  MatchHub& _hub;
  int _port;
  std::unique_ptr<Sockets> _sockets;
  std::thread _thread;
  std::atomic<bool> _stop{false};
};

}  // namespace orvik::local_server::match
