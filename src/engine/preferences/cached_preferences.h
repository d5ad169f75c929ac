#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::platform {
class Preferences;
}

namespace orvik::engine {

// A write-behind cache in front of the preferences store: set values stay in memory and reach the
// store when flushed, every 10 seconds and on each save. Reads see pending values first; setting
// the value already stored costs nothing.
class PlayerPrefsWithCache final : public generic::Tracked {
 public:
  explicit PlayerPrefsWithCache(platform::Preferences& store);
  // The game's cache, over the game's store, which follows the current data folder: values pending
  // for the folder before are dropped, never written into the next one's.
  static PlayerPrefsWithCache& Shared();

  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the pending values into the store; true when anything was pending.
  bool SetToPrefs();
  // The flush, then the store's own save to disk; false when that save failed.
  bool Save();
  // Starts the flush every 10 seconds of real time, once.
  void StartSavingRoutine(generic::IRoutineExecutor& executor);
  generic::Steps SavingRoutine();

  platform::Preferences& Store() const { return _store; }

 private:
  platform::Preferences& _store;
  // The store's file that the pending values belong to.
  std::filesystem::path _file;
  mutable std::mutex _locker;
  std::map<std::string, std::int32_t, std::less<>> _intCache;
  std::map<std::string, float, std::less<>> _floatCache;
  std::map<std::string, std::string, std::less<>> _stringCache;
  std::shared_ptr<generic::IRoutine> _savingRoutine;
};

}  // namespace orvik::engine
