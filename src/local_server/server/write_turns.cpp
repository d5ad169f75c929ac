#include "local_server/server/write_turns.h"

namespace orvik::local_server {

WriteTurns::Turn WriteTurns::Take(const std::string& client, bool fresh) {
  std::unique_lock hold(_lock);
  if (!_held) {
    _held = true;
    return Turn(*this);
  }
  Waiter waiter;
  Round& round = fresh ? _fresh : _standing;
  auto [queue, first] = round.queues.try_emplace(client);
  queue->second.push_back(&waiter);
  if (first) round.order.push_back(client);
  ++_waiting;
  waiter.woken.wait(hold, [&] { return waiter.granted; });
  return Turn(*this);
}

std::size_t WriteTurns::Waiting() {
  std::lock_guard hold(_lock);
  return _waiting;
}

void WriteTurns::Grant(Round& round) {
  // The next client's oldest request; the client goes to the back of the order while it has more.
  std::string client = std::move(round.order.front());
  round.order.pop_front();
  auto queue = round.queues.find(client);
  Waiter* next = queue->second.front();
  queue->second.pop_front();
  if (queue->second.empty())
    round.queues.erase(queue);
  else
    round.order.push_back(std::move(client));
  next->granted = true;
  next->woken.notify_one();
}

void WriteTurns::Pass() {
  std::lock_guard hold(_lock);
  if (_roundLeft == 0) {
    // The standing's round is over (or none began): the fresh have their turn, then a new round
    // begins of the clients of standing waiting now.
    if (_freshOwed && !_fresh.order.empty()) {
      _freshOwed = false;
      --_waiting;
      Grant(_fresh);
      return;
    }
    _roundLeft = _standing.order.size();
    _freshOwed = _roundLeft > 0;
  }
  if (_roundLeft > 0 && !_standing.order.empty()) {
    --_roundLeft;
    --_waiting;
    Grant(_standing);
    return;
  }
  _roundLeft = 0;
  if (!_fresh.order.empty()) {
    --_waiting;
    Grant(_fresh);
    return;
  }
  _held = false;
}

}  // namespace orvik::local_server
