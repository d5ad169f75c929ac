#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "generic/routines/instructions.h"
#include "platform/system/outcome.h"

namespace orvik::platform {

// Work done on the background loader thread, watched from the main thread: a routine yields it, or
// polls IsDone and Progress once a frame, and then takes Result.
template <class T>
class AsyncLoad final : public generic::IAsyncOperation {
 public:
  bool IsDone() const override { return _done.load(std::memory_order_acquire); }
  // 0 to 1; 1 once done.
  float Progress() const { return IsDone() ? 1.0f : _progress.load(std::memory_order_relaxed); }
  // The outcome; only once IsDone is true.
  const Outcome<T>& Result() const { return *_result; }

  // For the loader.
  void SetProgress(float progress) { _progress.store(progress, std::memory_order_relaxed); }
  void Finish(Outcome<T> result) {
    _result.emplace(std::move(result));
    _done.store(true, std::memory_order_release);
  }

 private:
  std::atomic<float> _progress{0};
  std::atomic<bool> _done{false};
  std::optional<Outcome<T>> _result;
};

// Runs jobs one after another on the one background loader thread of the process.
void RunInBackground(std::function<void()> job);

}  // namespace orvik::platform
