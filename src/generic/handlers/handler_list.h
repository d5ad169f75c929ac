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

// An immutable array of handlers, shared by the lists and the snapshots that hold it.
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

namespace handler_detail {

// What a thread tells the lists' writers about its walks: `state` is odd while the thread walks some
// array, and only the thread itself writes it. `depth` counts walks inside walks on the thread.
struct WalkerState {
  std::atomic<std::uint64_t> state{0};
  std::uint32_t depth = 0;
  bool inUse = false;
};

// This thread's state, null until its first walk.
extern constinit thread_local WalkerState* tlsWalker;
// True where the writers cannot make every walking thread see a barrier (no membarrier): walks then
// take a full fence of their own when they begin.
extern constinit std::atomic<bool> walksFence;
// True while some replaced array waits for the walks that may still read it.
extern constinit std::atomic<bool> retiredWaiting;

WalkerState* RegisterWalker();

}  // namespace handler_detail

class HandlerListCore;

// One state of a handler list, held for the length of a dispatch on this thread. It takes no count
// and no lock: the array it reads is freed only once every walk that may have read it has ended, and
// the thread changing a list waits for nothing. Made and ended on one thread, innermost first.
class HandlerWalk {
 public:
  explicit HandlerWalk(const HandlerListCore& list) noexcept;
  ~HandlerWalk();
  HandlerWalk(const HandlerWalk&) = delete;
  HandlerWalk& operator=(const HandlerWalk&) = delete;

  std::span<const HandlerCore> Items() const noexcept {
    return _array != nullptr ? _array->Items() : std::span<const HandlerCore>();
  }
  bool Empty() const noexcept { return _array == nullptr; }

 private:
  friend class HandlerListCore;
  handler_detail::WalkerState* _walker;
  const HandlerArray* _array;
};

// The one core under every handler list: a reference to an immutable array that each change replaces.
// Changes are safe from any thread; a dispatch walks the array it took, so changes made meanwhile
// show from the next dispatch on. A replaced array is freed once no walk can still be reading it.
// Changes drop handlers whose targets have died. A copy of a list shares its array until either of
// them changes.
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
  friend class HandlerWalk;
  template <class Change>
  bool Update(Change change);
  // Lets go of the list's own count on an array it no longer holds, once no walk can read it.
  static void Retire(const HandlerArray* array) noexcept;
  // Lets go of the replaced arrays that no walk can read any more.
  static void FreeRetired() noexcept;

  std::atomic<const HandlerArray*> _array{nullptr};
};

inline HandlerWalk::HandlerWalk(const HandlerListCore& list) noexcept {
  auto* walker = handler_detail::tlsWalker;
  if (walker == nullptr) walker = handler_detail::RegisterWalker();
  _walker = walker;
  if (walker->depth++ == 0) {
    walker->state.store(walker->state.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    // The writers' barrier orders this store before the load below; without one, a fence does.
    if (handler_detail::walksFence.load(std::memory_order_relaxed)) {
      std::atomic_thread_fence(std::memory_order_seq_cst);
    } else {
      std::atomic_signal_fence(std::memory_order_seq_cst);
    }
  }
  _array = list._array.load(std::memory_order_acquire);
}

inline HandlerWalk::~HandlerWalk() {
  auto* walker = _walker;
  if (--walker->depth != 0) return;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  walker->state.store(walker->state.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  if (handler_detail::retiredWaiting.load(std::memory_order_relaxed)) HandlerListCore::FreeRetired();
}

}  // namespace orvik::generic
