#include "generic/handlers/handler_list.h"

#include <algorithm>
#include <array>
#include <thread>

namespace orvik::generic {

namespace {

// The swap of a list's array and the count taken by a snapshot must not interleave with the release
// of the array swapped out, so both happen under a small lock chosen by the list's address. Lists
// stay one pointer wide that way.
class StripeLocks {
 public:
  std::atomic_flag& For(const void* address) noexcept {
    auto bits = reinterpret_cast<std::uintptr_t>(address);
    return _flags[(bits >> 4 ^ bits >> 12) % _flags.size()].flag;
  }

 private:
  struct alignas(64) Padded {
    std::atomic_flag flag;
  };
  std::array<Padded, 64> _flags{};
};

StripeLocks& Locks() noexcept {
  static StripeLocks locks;
  return locks;
}

class StripeGuard {
 public:
  explicit StripeGuard(const void* address) noexcept : _flag(Locks().For(address)) {
    while (_flag.test_and_set(std::memory_order_acquire)) {
      while (_flag.test(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  ~StripeGuard() { _flag.clear(std::memory_order_release); }
  StripeGuard(const StripeGuard&) = delete;
  StripeGuard& operator=(const StripeGuard&) = delete;

 private:
  std::atomic_flag& _flag;
};

}  // namespace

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

HandlerListCore::~HandlerListCore() { HandlerSnapshot::Release(_array.load(std::memory_order_acquire)); }

HandlerSnapshot HandlerListCore::Snapshot() const noexcept {
  StripeGuard guard(this);
  auto* array = _array.load(std::memory_order_acquire);
  if (array != nullptr) const_cast<HandlerArray*>(array)->_references.fetch_add(1, std::memory_order_relaxed);
  return HandlerSnapshot(array);
}

HandlerSnapshot HandlerListCore::TakeAll() noexcept {
  StripeGuard guard(this);
  return HandlerSnapshot(_array.exchange(nullptr, std::memory_order_acq_rel));
}

void HandlerListCore::Assign(const HandlerSnapshot& snapshot) noexcept {
  HandlerSnapshot copy = snapshot;
  const HandlerArray* old;
  {
    StripeGuard guard(this);
    old = _array.exchange(std::exchange(copy._array, nullptr), std::memory_order_acq_rel);
  }
  HandlerSnapshot::Release(old);
}

bool HandlerListCore::AnyAlive() const noexcept {
  auto snapshot = Snapshot();
  auto items = snapshot.Items();
  return std::any_of(items.begin(), items.end(), [](const HandlerCore& h) { return h.IsAlive(); });
}

void HandlerListCore::Clear() noexcept { TakeAll(); }

template <class Change>
bool HandlerListCore::Update(Change change) {
  // Read, build the new array outside the lock, and install it only if the list has not changed
  // meanwhile; otherwise build again from what is there now.
  for (;;) {
    auto current = Snapshot();
    std::vector<HandlerCore> items;
    items.reserve(current.Items().size() + 1);
    for (const auto& item : current.Items()) {
      if (item.IsAlive()) items.push_back(item);
    }
    bool changed = change(items);
    bool pruned = items.size() != current.Items().size() || changed;
    if (!pruned) return false;
    std::unique_ptr<HandlerArray> replacement;
    if (!items.empty()) replacement = std::make_unique<HandlerArray>(std::move(items));
    bool installed = false;
    {
      StripeGuard guard(this);
      if (_array.load(std::memory_order_acquire) == current._array) {
        _array.store(replacement.release(), std::memory_order_release);
        installed = true;
      }
    }
    if (installed) {
      // The list's own count on the old array; released outside the lock, since freeing handlers
      // may run a closure's destructor.
      HandlerSnapshot::Release(current._array);
      return changed;
    }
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
