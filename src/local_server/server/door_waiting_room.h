// The door's connections between requests, watched together over epoll by one thread until a
// request's line and headers have come whole: a connection that has not sent its headers holds a
// descriptor and its few bytes, never a thread of its own.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace orvik::local_server {

class DoorWaitingRoom final {
 public:
  using Clock = std::chrono::steady_clock;

  // A connection in the room, or handed on: its socket, its client's address, what it has sent of its
  // next request and how many requests it may still make.
  struct Connection {
    int sock = -1;
    std::string address;
    std::string bytes;
    std::size_t requestsLeft = 0;
  };
  // What a request's head is, from the bytes that have come of it: its line and headers within the
  // door's bounds of count and bytes, whole or not yet, or past them.
  enum class Head { Partial, Whole, TooLarge };
  // Reads a head as its bytes come, each byte once.
  struct HeadScan {
    std::size_t at = 0;
    std::size_t lines = 0;
    Head Next(std::string_view bytes);
  };
  static Head Look(std::string_view bytes) { return HeadScan{}.Next(bytes); }

  // `serve` takes a connection whose head is whole, moving it away (false when it cannot now: the
  // connection is then answered 503 and closed); `closed` is told of every connection the room closes.
  DoorWaitingRoom(std::function<bool(Connection&)> serve, std::function<void(const Connection&)> closed);
  ~DoorWaitingRoom();
  DoorWaitingRoom(const DoorWaitingRoom&) = delete;
  DoorWaitingRoom& operator=(const DoorWaitingRoom&) = delete;

  // Watches the connection until its next request's head is whole, for at most `idle` before its
  // first byte and the header deadline after it; a head already whole is handed on at once. False,
  // with nothing taken, once the room has stopped.
  bool Wait(Connection& connection, std::chrono::milliseconds idle);
  // Closes the connection that has waited longest in the room, of `address` or, when it is null, of any
  // address, to make way for a new one once the door holds as many as it may: a connection that is
  // still waiting is one that has sent no whole head, and one client's slow or idle connections by the
  // thousand then turn away no newcomer, least of all one on the same loopback address. False when the
  // room holds none.
  bool CloseLongestWaiting(const std::string* address);
  // Closes every connection in the room; those handed on later are refused.
  void Stop();
  std::size_t Waiting();

 private:
  struct Watched {
    Connection connection;
    Clock::time_point deadline;
    // When it came into the room.
    Clock::time_point since;
    HeadScan scan;
    bool begun = false;
    // Answered and closing: what the client still sends is read and dropped until it closes.
    bool draining = false;
  };
  void Run();
  enum class Read { Closed, Watching, Whole };
  // Reads what came without waiting.
  Read ReadFrom(Watched& watched);
  // Answers a head past its bounds with 431 and drains the connection.
  void TooLarge(Watched& watched);
  // Hands a whole head on, or answers 503 and closes when nothing can take it now.
  void HandOn(Connection& connection);
  void Close(const Connection& connection);

  std::function<bool(Connection&)> _serve;
  std::function<void(const Connection&)> _closed;
  int _epoll = -1;
  int _wake = -1;
  std::mutex _lock;
  std::map<int, Watched> _watched;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace orvik::local_server
