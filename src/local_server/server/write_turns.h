#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace orvik::local_server {

// The turns of the store's one writer, fair across the clients that wait for it: each client (an
// account, or an address for a request of none) has a queue of its own, and the writer takes the
// clients in turn, one request of each, so that a request waits behind at most one request of every
// client ahead of it, never behind the whole queue of one client's flood.
class WriteTurns {
 public:
  // The caller's turn, held until it is destroyed.
  class Turn {
   public:
    explicit Turn(WriteTurns& turns) : _turns(&turns) {}
    Turn(Turn&& other) noexcept : _turns(other._turns) { other._turns = nullptr; }
    Turn& operator=(Turn&&) = delete;
    ~Turn() { Release(); }
    // Gives the turn to the next client before the holder's end.
    void Release() {
      if (_turns != nullptr) _turns->Pass();
      _turns = nullptr;
    }

   private:
    WriteTurns* _turns;
  };

  // Waits for the turn of `client`'s next request, in the order the clients' requests came.
  Turn Take(const std::string& client);
  // The requests waiting for a turn now.
  std::size_t Waiting();

 private:
  struct Waiter {
    std::condition_variable woken;
    bool granted = false;
  };
  void Pass();

  std::mutex _lock;
  bool _held = false;
  std::size_t _waiting = 0;
  std::map<std::string, std::deque<Waiter*>> _queues;  // each client's waiting requests, oldest first
  std::deque<std::string> _order;                      // the clients whose requests wait, next first
};

}  // namespace orvik::local_server
