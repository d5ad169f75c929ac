// A flag that stays set while at least one owner holds it. Owners are held weakly: one that has
// been destroyed stops holding the lock when the lock next tidies itself. It guards no memory and
// never blocks.
#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "generic/debug/errors.h"
#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"

namespace orvik::generic {

class MultiLock {
 public:
  explicit MultiLock(std::string lockId = {}, bool debugLog = false)
      : LockID(std::move(lockId)), DebugLog(debugLog) {}

  // Told true on becoming locked and false on becoming unlocked, after the owners are updated.
  Enevt<bool> Changed;
  const std::string LockID;
  const bool DebugLog;

  // True while any owner entry remains, live or not yet tidied away.
  bool IsLocked() const { return !_keys.empty(); }
  explicit operator bool() const { return IsLocked(); }

  template <typename T>
  bool IsLockedBy(const T* key) const {
    if (key == nullptr) return false;
    return std::any_of(_keys.begin(), _keys.end(),
                       [&](const Key& entry) { return entry.Is(key) && entry.life.IsAlive(); });
  }
  // True when this call locked an unlocked lock. Throws ArgumentError for a missing key.
  template <typename T>
  bool Lock(const T* key) {
    if (key == nullptr) throw ArgumentError("key");
    const bool was = IsLocked();
    Cleanup();
    if (std::none_of(_keys.begin(), _keys.end(), [&](const Key& entry) { return entry.Is(key); })) {
      _keys.push_back(Key{key, LifeOf(const_cast<T*>(key))});
    }
    return Notify(was);
  }
  // True when this call unlocked a locked lock. Throws ArgumentError for a missing key.
  template <typename T>
  bool Unlock(const T* key) {
    if (key == nullptr) throw ArgumentError("key");
    const bool was = IsLocked();
    Cleanup();
    std::erase_if(_keys, [&](const Key& entry) { return entry.Is(key); });
    return Notify(was);
  }
  template <typename T>
  bool Toggle(bool unlock, const T* owner) {
    return unlock ? Unlock(owner) : Lock(owner);
  }
  // Drops the entries of owners that no longer exist.
  void Cleanup() {
    std::erase_if(_keys, [](const Key& entry) { return !entry.life.IsAlive(); });
  }

 private:
  struct Key {
    const void* object;
    LifeId life;
    template <typename T>
    bool Is(const T* other) const {
      return object == static_cast<const void*>(other) && life == LifeOf(const_cast<T*>(other));
    }
  };

  bool Notify(bool was) {
    if (was == IsLocked()) return false;
    Changed.Dispatch(IsLocked());
    return true;
  }

  std::vector<Key> _keys;
};

}  // namespace orvik::generic
