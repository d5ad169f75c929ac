#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "generic/handlers/handler.h"

namespace orvik::generic {

// An immutable array of handlers, shared by the lists and the dispatches that hold it.
class HandlerArray {
 public:
  explicit HandlerArray(std::vector<HandlerCore> items) noexcept : _items(std::move(items)) {}
  std::span<const HandlerCore> Items() const noexcept { return _items; }

 private:
  friend class HandlerListCore;
  friend class HandlerSnapshot;
  std::atomic<std::int32_t> _references{1};
  std::vector<HandlerCore> _items;
};

// A counted hold on one state of a handler list: what a dispatch walks. Taking one allocates nothing.
class HandlerSnapshot {
 public:
  HandlerSnapshot() noexcept = default;
  HandlerSnapshot(const HandlerSnapshot& other) noexcept;
  HandlerSnapshot(HandlerSnapshot&& other) noexcept : _array(std::exchange(other._array, nullptr)) {}
  HandlerSnapshot& operator=(HandlerSnapshot other) noexcept {
    std::swap(_array, other._array);
    return *this;
  }
  ~HandlerSnapshot() { Release(_array); }

  std::span<const HandlerCore> Items() const noexcept {
    return _array != nullptr ? _array->Items() : std::span<const HandlerCore>();
  }
  bool Empty() const noexcept { return _array == nullptr; }

 private:
  friend class HandlerListCore;
  explicit HandlerSnapshot(const HandlerArray* array) noexcept : _array(array) {}
  static void Release(const HandlerArray* array) noexcept;
  const HandlerArray* _array = nullptr;
};

// The one core under every handler list: a reference to an immutable array that each change replaces.
// Changes are safe from any thread; a dispatch walks the array it took, so changes made meanwhile
// show from the next dispatch on. Changes drop handlers whose targets have died. A copy of a list
// shares its array until either of them changes.
class HandlerListCore {
 public:
  HandlerListCore() noexcept = default;
  HandlerListCore(const HandlerListCore& other) noexcept;
  HandlerListCore& operator=(const HandlerListCore& other) noexcept;
  ~HandlerListCore();

  HandlerSnapshot Snapshot() const noexcept;
  // Takes the handlers and leaves the list empty.
  HandlerSnapshot TakeAll() noexcept;
  // Replaces the handlers by those of a snapshot.
  void Assign(const HandlerSnapshot& snapshot) noexcept;

  bool Empty() const noexcept { return _array.load(std::memory_order_acquire) == nullptr; }
  // True when some handler's target is still alive.
  bool AnyAlive() const noexcept;
  std::size_t Count() const noexcept { return Snapshot().Items().size(); }

  void Append(const HandlerCore& handler);
  // Appends every handler of a snapshot, as one change.
  void AppendAll(const HandlerSnapshot& handlers);
  // Removes the oldest or the newest handler that is the same as `handler`; false when none is.
  bool RemoveOldest(const HandlerCore& handler);
  bool RemoveNewest(const HandlerCore& handler);
  // Removes the last place where the handlers of `run` stand together, in order.
  bool RemoveLastRun(const HandlerSnapshot& run);
  void Clear() noexcept;

 private:
  template <class Change>
  bool Update(Change change);

  std::atomic<const HandlerArray*> _array{nullptr};
};

}  // namespace orvik::generic
