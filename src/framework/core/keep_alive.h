#pragma once

#include <memory>
#include <utility>

namespace orvik::framework {

// Drops the object at the next safe point instead of at once: the last hold on a command often goes
// while one of the command's own methods is running (it stops its own routine).
void ReleaseLater(std::shared_ptr<void> object);
// The safe point: called by the executors after each frame step and by shutdown.
void ReleaseDeferred();

// A hold on an object that releases it through ReleaseLater.
class KeepAlive {
 public:
  KeepAlive() = default;
  explicit KeepAlive(std::shared_ptr<void> object) : _object(std::move(object)) {}
  KeepAlive(KeepAlive&&) noexcept = default;
  KeepAlive& operator=(KeepAlive&& other) noexcept {
    if (this != &other) {
      Reset();
      _object = std::move(other._object);
    }
    return *this;
  }
  ~KeepAlive() { Reset(); }

  void Reset() {
    if (_object) ReleaseLater(std::move(_object));
  }

 private:
  std::shared_ptr<void> _object;
};

}  // namespace orvik::framework
