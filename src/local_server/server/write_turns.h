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
//
// The clients go round in two rounds: those of standing (an account made a day ago or more, and a
// request of no account), then the fresh (an account made since). Accounts cost a stranger nothing but
// a registration, so each of his fresh ones may not take a turn of every round of the honest: after each
// round of the standing, one turn goes to the next of the fresh, and while no client of standing waits
// the fresh have every turn. A write of standing so waits behind at most one request of each other client
// of standing and one of the fresh however many fresh accounts wait, and the fresh are never starved.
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

  // Waits for the turn of `client`'s next request, in the order the clients' requests came, in the
  // round of the fresh when `fresh`. A client is one name in one round.
  Turn Take(const std::string& client, bool fresh = false);
  // The requests waiting for a turn now.
  std::size_t Waiting();

 private:
  struct Waiter {
    std::condition_variable woken;
    bool granted = false;
  };
  // The clients of one round whose requests wait.
  struct Round {
    std::map<std::string, std::deque<Waiter*>> queues;  // each client's waiting requests, oldest first
    std::deque<std::string> order;                      // the clients whose requests wait, next first
  };
  void Pass();
  // Gives the turn to the next client of `round`, which has one waiting.
  static void Grant(Round& round);

  std::mutex _lock;
  bool _held = false;
  std::size_t _waiting = 0;
  Round _standing;
  Round _fresh;
  std::size_t _roundLeft = 0;  // the turns left to the standing's present round
  bool _freshOwed = false;     // whether the fresh have a turn when the standing's round ends
};

}  // namespace orvik::local_server
