// The match server's web-socket listener: one thread that serves the connections on the loopback
// address and steps the rooms' loop from the injected clock about twenty times a second.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "local_server/match/match_hub.h"

namespace orvik::local_server::match {

// What one connection, and all of them together, may hold.
struct MatchServerLimits {
  // The frames still to be sent to one connection: a reader so slow that they pass either bound is
  // dropped, and comes back, as the game does after any close, for a fresh snapshot. A snapshot of a
  // room is a few kilobytes; a battle's log some tens.
  std::size_t maxQueuedBytes = 2 * 1024 * 1024;
  std::size_t maxQueuedFrames = 4096;
  // Connections at once, and never more than a half of the process's file descriptors, which the
  // HTTP server needs as well; one past them is closed at once as the server being full.
  std::size_t maxConnections = 2048;
  // Connections at once from one client address (every loopback address counted as one,
  // `ClientAddressOf`, as the HTTP door counts them), handshakes under way among them, so that one
  // client cannot take every place: the game holds one a seat, and a player sits in three matches at
  // most. Twice the thousand players a server holds, as the HTTP door's share, since on this machine's
  // loopback the game and every client share one address; the connection cap bounds it first.
  std::size_t maxConnectionsPerAddress = 2048;
  // The messages one connection is read in a second of the machine's time, in a burst as large: past
  // them its socket is not read until its share comes back, and what it sends meanwhile waits in its
  // own buffers, so that a flood costs the loop no more than its share. The game pings every three or
  // four seconds and commands at a player's pace, a few a second at the most.
  double framesPerSecond = 64;
  // The pings and refusals one connection is answered in a second, in a burst as large: what costs
  // the loop an answer and plays nothing. The game pings every three or four seconds and is all but
  // never refused. Past them its socket is not read until one comes back.
  double answeredPerSecond = 8;
  // The same for all the connections of one client address together. Past it a connection of the
  // address that was answered more than twice of late is not read until the address's share comes
  // back, while one answered less (a game's, which pings every few seconds) is read as ever.
  double answeredPerAddress = 128;
  // The connects one connection is taken in a second, in a burst as large: each is answered with the
  // room's whole snapshot. The game connects once on each socket it opens, and opens one at most
  // every three seconds; two, so that a socket that connected once is read on at once. Past them its
  // socket is not read until one comes back.
  double connectsPerSecond = 2;
};

class MatchServer {
 public:
  // `port` 0 takes a free one.
  MatchServer(MatchHub& hub, int port, MatchServerLimits limits = {});
  ~MatchServer();
  MatchServer(const MatchServer&) = delete;
  MatchServer& operator=(const MatchServer&) = delete;

  // The names besides the loopback ones that a handshake's `Host` may give (`NamesThisServer`);
  // before Start. A handshake naming any other is refused 421.
  void ServeHosts(std::vector<std::string> names) { _moreHosts = std::move(names); }
  // Listens and starts the thread; gives the port, and throws std::runtime_error when it cannot listen.
  int Start();
  void Stop();

  int Port() const { return _port; }
  std::string Address() const { return "ws://127.0.0.1:" + std::to_string(_port); }
  MatchHub& Hub() { return _hub; }
  // The connections open and the bytes waiting to be sent to all of them, for tests and tools.
  std::size_t Connections() const { return _connectionCount; }
  std::size_t QueuedBytes() const { return _queuedBytes; }
  // The connections taken at once: the limit, within a half of the process's file descriptors.
  std::size_t ConnectionCap() const;
  // For a test that runs the clock itself: a pass of the rooms' loop at once rather than at the next
  // tick; then the messages read from the clients (each pong and each fragment of a message counted
  // as one) and written to them, and whether the loop has
  // caught up with the clock and written everything it had to send.
  void PassNow();
  std::uint64_t MessagesRead() const { return _read; }
  std::uint64_t MessagesWritten() const { return _written; }
  bool Settled() const { return _hub.CaughtUp() && _queuedBytes == 0 && !_passWanted; }
  // For a test that plays the game frame by frame and serves the match between frames: while held, the
  // thread reads, writes and passes nothing, so that what the game sends in a frame is never answered
  // within that frame by a machine quick enough, and always between it and the next. Returns once the
  // thread has stopped serving (or serves again).
  void Hold(bool held);

 private:
  struct Sockets;
  void Run();

  MatchHub& _hub;
  int _port;
  std::vector<std::string> _moreHosts;
  MatchServerLimits _limits;
  std::atomic<std::size_t> _connectionCount{0};
  std::atomic<std::size_t> _queuedBytes{0};
  std::unique_ptr<Sockets> _sockets;
  std::thread _thread;
  std::atomic<bool> _stop{false};
  std::atomic<bool> _passWanted{false};
  std::mutex _holdLock;
  std::condition_variable _holdChanged;
  bool _held = false;
  bool _parked = false;
  std::atomic<std::uint64_t> _read{0};
  std::atomic<std::uint64_t> _written{0};
};

}  // namespace orvik::local_server::match
