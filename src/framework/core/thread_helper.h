#pragma once

#include <functional>
#include <thread>

namespace orvik::framework {

// The main thread, and the way for other threads to hand work to it.
class IThreadHelper {
 public:
  virtual ~IThreadHelper() = default;
  virtual std::thread::id MainThread() const = 0;
  virtual bool IsMainThread() const = 0;
  // Runs the action at once on the main thread; from any other thread, at the next frame.
  virtual void OnMainThread(std::function<void()> action) = 0;
};

}  // namespace orvik::framework
