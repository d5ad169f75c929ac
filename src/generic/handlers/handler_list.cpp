#include "generic/handlers/handler_list.h"

#include <algorithm>
#include <mutex>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace orvik::generic {

namespace handler_detail {

constinit thread_local WalkerState* tlsWalker = nullptr;
constinit std::atomic<bool> walksFence{false};
constinit std::atomic<bool> retiredWaiting{false};

}  // namespace handler_detail

namespace {

using handler_detail::WalkerState;

// An array that a list let go of, and the walks it waits for: each thread that may be walking it, with
// the state that the thread reaches when that walk has ended. Once every such thread has reached its
// state, no walk can still read the array.
struct Retired {
  const HandlerArray* array;
  std::vector<std::pair<const WalkerState*, std::uint64_t>> waitsFor;
};

// Every thread that has walked a list, and the arrays that wait. States are never freed: a thread
// that ends leaves its state for the next thread to take.
struct Walkers {
  std::mutex mutex;
  std::vector<std::unique_ptr<WalkerState>> states;
  std::size_t inUse = 0;
  bool barrierReady = false;
  std::vector<Retired> retired;
};

// Never destroyed: lists with static storage let go of their arrays after every other static ends.
Walkers& TheWalkers() noexcept {
  static auto* walkers = new Walkers;
  return *walkers;
}

// Asks once for the barrier below; where there is none, walks fence themselves as they begin.
bool RegisterBarrier() noexcept {
#if defined(__linux__)
  return syscall(SYS_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
  return false;
#endif
}

// Makes every thread of the process pass a full barrier, so that a walk that began before it shows
// its state to the caller and one that begins after it reads the array already installed. False when
// the barrier failed: a walk may then have read the old array although its state does not show it.
bool Barrier() noexcept {
  if (handler_detail::walksFence.load(std::memory_order_relaxed)) {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return true;
  }
#if defined(__linux__)
  return syscall(SYS_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
  return false;
#endif
}

// Gives the thread's state back when the thread ends.
struct WalkerRelease {
  ~WalkerRelease() {
    auto* walker = handler_detail::tlsWalker;
    if (walker == nullptr) return;
    auto& walkers = TheWalkers();
    std::lock_guard lock(walkers.mutex);
    walker->inUse = false;
    --walkers.inUse;
    handler_detail::tlsWalker = nullptr;
  }
};

}  // namespace

namespace handler_detail {

WalkerState* RegisterWalker() {
  auto& walkers = TheWalkers();
  WalkerState* walker = nullptr;
  {
    std::lock_guard lock(walkers.mutex);
    if (!walkers.barrierReady) {
      walkers.barrierReady = true;
      if (!RegisterBarrier()) walksFence.store(true, std::memory_order_relaxed);
    }
    for (auto& state : walkers.states) {
      if (!state->inUse) {
        walker = state.get();
        break;
      }
    }
    if (walker == nullptr) walker = walkers.states.emplace_back(std::make_unique<WalkerState>()).get();
    walker->inUse = true;
    walker->depth = 0;
    ++walkers.inUse;
  }
  tlsWalker = walker;
  static thread_local WalkerRelease release;
  (void)release;
  return walker;
}

}  // namespace handler_detail

void HandlerListCore::FreeRetired() noexcept {
  auto& walkers = TheWalkers();
  // One at a time, each let go of outside the lock: freeing handlers may run a closure's destructor,
  // which may change lists. Nothing is allocated, so a dispatch that ends here allocates nothing.
  for (;;) {
    const HandlerArray* array = nullptr;
    {
      std::lock_guard lock(walkers.mutex);
      auto found = std::find_if(walkers.retired.begin(), walkers.retired.end(), [](const Retired& retired) {
        return std::all_of(retired.waitsFor.begin(), retired.waitsFor.end(), [](const auto& wait) {
          // A thread that has ended walks nothing.
          return !wait.first->inUse || wait.first->state.load(std::memory_order_acquire) >= wait.second;
        });
      });
      if (found != walkers.retired.end()) {
        array = found->array;
        walkers.retired.erase(found);
      }
      handler_detail::retiredWaiting.store(!walkers.retired.empty(), std::memory_order_relaxed);
    }
    if (array == nullptr) return;
    HandlerSnapshot::Release(array);
  }
}

void HandlerListCore::Retire(const HandlerArray* array) noexcept {
  if (array == nullptr) return;
  auto& walkers = TheWalkers();
  bool now = false;
  {
    std::lock_guard lock(walkers.mutex);
    auto* self = handler_detail::tlsWalker;
    // This thread's own walks are seen without a barrier; others' need one.
    bool barrier = walkers.inUse <= (self != nullptr ? 1u : 0u) || Barrier();
    Retired retired{array, {}};
    for (const auto& state : walkers.states) {
      if (!state->inUse) continue;
      std::uint64_t seen = state->state.load(std::memory_order_acquire);
      // Walking now: wait for this walk's end. Idle with no barrier: the next walk may already have
      // read the old array, so wait for its end too.
      if (seen % 2 == 1) {
        retired.waitsFor.emplace_back(state.get(), seen + 1);
      } else if (!barrier && state.get() != self) {
        retired.waitsFor.emplace_back(state.get(), seen + 2);
      }
    }
    if (retired.waitsFor.empty()) {
      now = true;
    } else {
      walkers.retired.push_back(std::move(retired));
      handler_detail::retiredWaiting.store(true, std::memory_order_relaxed);
    }
  }
  if (now) HandlerSnapshot::Release(array);
  if (handler_detail::retiredWaiting.load(std::memory_order_relaxed)) FreeRetired();
}

HandlerSnapshot::HandlerSnapshot(const HandlerSnapshot& other) noexcept : _array(other._array) {
  if (_array != nullptr)
    const_cast<HandlerArray*>(_array)->_references.fetch_add(1, std::memory_order_relaxed);
}

void HandlerSnapshot::Release(const HandlerArray* array) noexcept {
  if (array == nullptr) return;
  auto* mutableArray = const_cast<HandlerArray*>(array);
  if (mutableArray->_references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    std::default_delete<HandlerArray>()(mutableArray);
  }
}

HandlerListCore::HandlerListCore(const HandlerListCore& other) noexcept {
  auto snapshot = other.Snapshot();
  _array.store(std::exchange(snapshot._array, nullptr), std::memory_order_release);
}

HandlerListCore& HandlerListCore::operator=(const HandlerListCore& other) noexcept {
  if (this != &other) Assign(other.Snapshot());
  return *this;
}

HandlerListCore::~HandlerListCore() { Retire(_array.load(std::memory_order_acquire)); }

HandlerSnapshot HandlerListCore::Snapshot() const noexcept {
  HandlerWalk walk(*this);
  if (walk._array != nullptr)
    const_cast<HandlerArray*>(walk._array)->_references.fetch_add(1, std::memory_order_relaxed);
  return HandlerSnapshot(walk._array);
}

HandlerSnapshot HandlerListCore::TakeAll() noexcept {
  const HandlerArray* old = _array.exchange(nullptr, std::memory_order_acq_rel);
  if (old == nullptr) return HandlerSnapshot();
  // The taker gets a count of its own: walks begun before the exchange may still read the array.
  const_cast<HandlerArray*>(old)->_references.fetch_add(1, std::memory_order_relaxed);
  Retire(old);
  return HandlerSnapshot(old);
}

void HandlerListCore::Assign(const HandlerSnapshot& snapshot) noexcept {
  HandlerSnapshot copy = snapshot;
  Retire(_array.exchange(std::exchange(copy._array, nullptr), std::memory_order_acq_rel));
}

bool HandlerListCore::AnyAlive() const noexcept {
  auto snapshot = Snapshot();
  auto items = snapshot.Items();
  return std::any_of(items.begin(), items.end(), [](const HandlerCore& h) { return h.IsAlive(); });
}

void HandlerListCore::Clear() noexcept { TakeAll(); }

template <class Change>
bool HandlerListCore::Update(Change change) {
  // Read, build the new array, and install it only if the list has not changed meanwhile; otherwise
  // build again from what is there now. The walk keeps the array read from being freed meanwhile.
  for (;;) {
    const HandlerArray* current;
    std::unique_ptr<HandlerArray> replacement;
    bool changed;
    {
      HandlerWalk walk(*this);
      current = walk._array;
      std::vector<HandlerCore> items;
      items.reserve(walk.Items().size() + 1);
      for (const auto& item : walk.Items()) {
        if (item.IsAlive()) items.push_back(item);
      }
      changed = change(items);
      bool pruned = items.size() != walk.Items().size() || changed;
      if (!pruned) return false;
      if (!items.empty()) replacement = std::make_unique<HandlerArray>(std::move(items));
      if (!_array.compare_exchange_strong(current, replacement.get(), std::memory_order_acq_rel)) continue;
      replacement.release();
    }
    // The list's own count on the old array, let go of once no walk reads it: freeing handlers may
    // run a closure's destructor.
    Retire(current);
    return changed;
  }
}

void HandlerListCore::Append(const HandlerCore& handler) {
  if (!handler) return;
  Update([&](std::vector<HandlerCore>& items) {
    items.push_back(handler);
    return true;
  });
}

void HandlerListCore::AppendAll(const HandlerSnapshot& handlers) {
  if (handlers.Empty()) return;
  Update([&](std::vector<HandlerCore>& items) {
    items.insert(items.end(), handlers.Items().begin(), handlers.Items().end());
    return true;
  });
}

bool HandlerListCore::RemoveOldest(const HandlerCore& handler) {
  if (!handler) return false;
  return Update([&](std::vector<HandlerCore>& items) {
    auto found =
        std::find_if(items.begin(), items.end(), [&](const HandlerCore& h) { return h.SameAs(handler); });
    if (found == items.end()) return false;
    items.erase(found);
    return true;
  });
}

bool HandlerListCore::RemoveNewest(const HandlerCore& handler) {
  if (!handler) return false;
  return Update([&](std::vector<HandlerCore>& items) {
    auto found =
        std::find_if(items.rbegin(), items.rend(), [&](const HandlerCore& h) { return h.SameAs(handler); });
    if (found == items.rend()) return false;
    items.erase(std::next(found).base());
    return true;
  });
}

bool HandlerListCore::RemoveLastRun(const HandlerSnapshot& run) {
  auto wanted = run.Items();
  if (wanted.empty()) return false;
  return Update([&](std::vector<HandlerCore>& items) {
    if (items.size() < wanted.size()) return false;
    for (std::size_t start = items.size() - wanted.size() + 1; start-- > 0;) {
      bool match =
          std::equal(wanted.begin(), wanted.end(), items.begin() + static_cast<std::ptrdiff_t>(start),
                     [](const HandlerCore& a, const HandlerCore& b) { return a.SameAs(b); });
      if (match) {
        auto first = items.begin() + static_cast<std::ptrdiff_t>(start);
        items.erase(first, first + static_cast<std::ptrdiff_t>(wanted.size()));
        return true;
      }
    }
    return false;
  });
}

}  // namespace orvik::generic
