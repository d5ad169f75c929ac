#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

namespace ostrel {

// An unbounded first-in-first-out queue whose Dequeue waits while it is empty.
template <class T>
class BlockingQueue {
 public:
  void Enqueue(T item) {
    {
      std::lock_guard lock(_lock);
      _items.push_back(std::move(item));
    }
    _ready.notify_all();
  }

  T Dequeue() {
    std::unique_lock lock(_lock);
    _ready.wait(lock, [this] { return !_items.empty(); });
    T item = std::move(_items.front());
    _items.pop_front();
    return item;
  }

  std::size_t Count() const {
    std::lock_guard lock(_lock);
    return _items.size();
  }

 private:
  mutable std::mutex _lock;
  std::condition_variable _ready;
  std::deque<T> _items;
};

}  // namespace ostrel
