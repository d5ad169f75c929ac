/*
 * Keeps one map of pending values per type in front of the store, all guarded by one mutex. A
 * setter queues a value only if it differs from the pending one, or from the store's when nothing
 * is pending. Getters look in the map of their own type and then fall through to the store. A
 * flush moves the maps into the store, and `Save` follows the flush with the store's own write to
 * disk.
 */
#include "engine/preferences/cached_preferences.h"

#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "platform/storage/preferences.h"
#include "platform/system/log.h"

namespace orvik::engine {

PlayerPrefsWithCache::PlayerPrefsWithCache(platform::Preferences& store) : _store(store) {}

PlayerPrefsWithCache& PlayerPrefsWithCache::Shared() {
  static PlayerPrefsWithCache cache(platform::Preferences::Shared());
  // A process may play in more than one data folder, one after another (as tests do): asking for the
  // store reopens it on the current folder's file.
  std::filesystem::path file = platform::Preferences::Shared().File();
  std::lock_guard lock(cache._locker);
  // The store has already moved to the new folder's file here, so flushing would put the old
  // folder's values into it. On the first call the maps are still empty and the clears do nothing.
  if (file != cache._file) {
    cache._intCache.clear();
    cache._floatCache.clear();
    cache._stringCache.clear();
    cache._file = std::move(file);
  }
  return cache;
}

// A key the store does not hold always takes the value, whatever it is: comparing with a "missing"
// marker would drop a value that happens to equal the marker.
void PlayerPrefsWithCache::SetInt(std::string_view key, std::int32_t value) {
  std::lock_guard lock(_locker);
  // A pending value is newer than the store's, so it alone decides when there is one. Otherwise
  // the store is asked with a default that differs from `value`: setting 0 asks with 1, so a
  // returned default cannot pass for a match.
  if (auto found = _intCache.find(key); found != _intCache.end()) {
    if (found->second == value) return;
  } else if (_store.HasKey(key) && _store.GetInt(key, value == 0 ? 1 : 0) == value) {
    return;
  }
  _intCache[std::string(key)] = value;
}

// Works as `SetInt` does. NaN compares unequal even to itself, so setting it is queued on each
// call.
void PlayerPrefsWithCache::SetFloat(std::string_view key, float value) {
  std::lock_guard lock(_locker);
  if (auto found = _floatCache.find(key); found != _floatCache.end()) {
    if (found->second == value) return;
  } else if (_store.HasKey(key) && _store.GetFloat(key, value == 0 ? 1.0f : 0.0f) == value) {
    return;
  }
  _floatCache[std::string(key)] = value;
}

void PlayerPrefsWithCache::SetString(std::string_view key, std::string_view value) {
  std::lock_guard lock(_locker);
  if (auto found = _stringCache.find(key); found != _stringCache.end()) {
    if (found->second == value) return;
  } else if (_store.HasKey(key) && _store.GetString(key, value.empty() ? "\x01" : "") == value) {
    return;
  }
  _stringCache[std::string(key)] = std::string(value);
}

std::int32_t PlayerPrefsWithCache::GetInt(std::string_view key, std::int32_t defaultValue) const {
  {
    std::lock_guard lock(_locker);
    if (auto found = _intCache.find(key); found != _intCache.end()) return found->second;
  }
  return _store.GetInt(key, defaultValue);
}

float PlayerPrefsWithCache::GetFloat(std::string_view key, float defaultValue) const {
  {
    std::lock_guard lock(_locker);
    if (auto found = _floatCache.find(key); found != _floatCache.end()) return found->second;
  }
  return _store.GetFloat(key, defaultValue);
}

std::string PlayerPrefsWithCache::GetString(std::string_view key, std::string_view defaultValue) const {
  {
    std::lock_guard lock(_locker);
    if (auto found = _stringCache.find(key); found != _stringCache.end()) return found->second;
  }
  return _store.GetString(key, defaultValue);
}

bool PlayerPrefsWithCache::HasKey(std::string_view key) const {
  {
    std::lock_guard lock(_locker);
    if (_intCache.contains(key) || _floatCache.contains(key) || _stringCache.contains(key)) return true;
  }
  return _store.HasKey(key);
}

void PlayerPrefsWithCache::DeleteKey(std::string_view key) {
  {
    std::lock_guard lock(_locker);
    // The maps compare transparently, so `find` takes the view without building a string, and the
    // iterator is then erased. A pending value left behind would bring the key back at the next
    // flush.
    if (auto it = _intCache.find(key); it != _intCache.end()) _intCache.erase(it);
    if (auto it = _floatCache.find(key); it != _floatCache.end()) _floatCache.erase(it);
    if (auto it = _stringCache.find(key); it != _stringCache.end()) _stringCache.erase(it);
  }
  _store.DeleteKey(key);
}

void PlayerPrefsWithCache::DeleteAll() {
  {
    std::lock_guard lock(_locker);
    _intCache.clear();
    _floatCache.clear();
    _stringCache.clear();
  }
  _store.DeleteAll();
}

bool PlayerPrefsWithCache::SetToPrefs() {
  // The lock is held until the maps are empty, so a reader that misses a value in its map finds it
  // already in the store.
  std::lock_guard lock(_locker);
  bool pending = !_intCache.empty() || !_floatCache.empty() || !_stringCache.empty();
  for (const auto& [key, value] : _intCache) _store.SetInt(key, value);
  _intCache.clear();
  for (const auto& [key, value] : _floatCache) _store.SetFloat(key, value);
  _floatCache.clear();
  for (const auto& [key, value] : _stringCache) _store.SetString(key, value);
  _stringCache.clear();
  return pending;
}

bool PlayerPrefsWithCache::Save() {
  // `SetToPrefs` locks the mutex itself. As `std::mutex` is not recursive, `Save` must not hold it
  // during this call.
  SetToPrefs();
  platform::Status saved = _store.Save();
  if (!saved) platform::LogError("[PlayerPrefsWithCache] " + saved.ErrorText());
  return saved.Ok();
}

void PlayerPrefsWithCache::StartSavingRoutine(generic::IRoutineExecutor& executor) {
  // The kept handle marks the routine as started, so later calls do nothing, even with another
  // executor.
  if (_savingRoutine) return;
  _savingRoutine = executor.StartRoutine(SavingRoutine());
}

generic::Steps PlayerPrefsWithCache::SavingRoutine() {
  for (;;) {
    // The wait comes first, so the first flush is 10 seconds after the start. The loop has no end
    // and uses the cache's members, so the cache must outlive the routine.
    co_yield generic::Wait::Seconds(10.0f);
    SetToPrefs();
  }
}

}  // namespace orvik::engine
