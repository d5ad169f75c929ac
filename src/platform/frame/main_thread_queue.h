#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace orvik::platform {

// Work handed to the main thread from any thread; it runs at the start of the next frame, in the
// order it was posted.
class MainThreadQueue final {
 public:
  void Post(std::function<void()> work) {
    std::lock_guard lock(_mutex);
    _pending.push_back(std::move(work));
  }
  // Runs what was posted before the call; work posted while it runs waits for the next drain.
  void Drain() {
    {
      std::lock_guard lock(_mutex);
      _running.swap(_pending);
    }
    for (auto& work : _running) work();
    _running.clear();
  }
  std::size_t PendingCount() const {
    std::lock_guard lock(_mutex);
    return _pending.size();
  }

 private:
  mutable std::mutex _mutex;
  std::vector<std::function<void()>> _pending;
  std::vector<std::function<void()>> _running;
};

}  // namespace orvik::platform
