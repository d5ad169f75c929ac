#include "local_server/server/write_turns.h"

namespace orvik::local_server {

WriteTurns::Turn WriteTurns::Take(const std::string& client) {
  std::unique_lock hold(_lock);
  if (!_held) {
    _held = true;
    return Turn(*this);
  }
  Waiter waiter;
  auto [queue, fresh] = _queues.try_emplace(client);
  queue->second.push_back(&waiter);
  if (fresh) _order.push_back(client);
  ++_waiting;
  waiter.woken.wait(hold, [&] { return waiter.granted; });
  return Turn(*this);
}

std::size_t WriteTurns::Waiting() {
  std::lock_guard hold(_lock);
  return _waiting;
}

void WriteTurns::Pass() {
  std::lock_guard hold(_lock);
  if (_order.empty()) {
    _held = false;
    return;
  }
  // The next client's oldest request; the client goes to the back of the order while it has more.
  std::string client = std::move(_order.front());
  _order.pop_front();
  auto queue = _queues.find(client);
  Waiter* next = queue->second.front();
  queue->second.pop_front();
  if (queue->second.empty())
    _queues.erase(queue);
  else
    _order.push_back(std::move(client));
  --_waiting;
  next->granted = true;
  next->woken.notify_one();
}

}  // namespace orvik::local_server
