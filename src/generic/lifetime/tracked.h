#pragma once

#include <atomic>
#include <cstdint>

namespace orvik::generic {

// The identity of a tracked object: a slot and the generation that the slot had while the object lived.
// Checking it is one load, and it needs no allocation.
class LifeId {
 public:
  // An identity that never dies: the one of objects that are not tracked.
  constexpr LifeId() noexcept = default;

  bool IsAlive() const noexcept { return _slot->load(std::memory_order_acquire) == _generation; }

  friend bool operator==(const LifeId& a, const LifeId& b) noexcept {
    return a._slot == b._slot && a._generation == b._generation;
  }
  std::size_t Hash() const noexcept;

 private:
  friend class Tracked;
  LifeId(const std::atomic<std::uint32_t>* slot, std::uint32_t generation) noexcept
      : _slot(slot), _generation(generation) {}

  static const std::atomic<std::uint32_t> kForever;
  const std::atomic<std::uint32_t>* _slot = &kForever;
  std::uint32_t _generation = 0;
};

// Base class of every object whose handlers, routines and references must know when it has died.
// A copy is a new object with a new identity; assignment keeps the identity of the assigned-to object.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&) : Tracked() {}
  Tracked& operator=(const Tracked&) noexcept { return *this; }
  ~Tracked() { EndLife(); }

  LifeId Life() const noexcept { return _life; }
  bool IsAlive() const noexcept { return _life.IsAlive(); }

 protected:
  // From here on the object counts as destroyed, although its memory lives on (destruction that
  // waits for the frame's end). Calling it again does nothing.
  void EndLife() noexcept;

 private:
  LifeId _life;
  bool _ended = false;
};

}  // namespace orvik::generic
