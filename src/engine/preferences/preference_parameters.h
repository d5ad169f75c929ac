#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "generic/time/date_time.h"
#include "generic/time/time_span.h"

namespace orvik::platform {
class Preferences;
}

namespace orvik::engine {

// One typed setting over one key of the preferences store: read, write, test and delete it without
// repeating the key or the conversion. Nothing is cached: every read goes to the store.
template <class T>
class PlayerPrefsParameter {
 public:
  PlayerPrefsParameter(std::function<T()> get, std::function<void(const T&)> set, std::function<bool()> has,
                       std::function<void()> remove)
      : _get(std::move(get)), _set(std::move(set)), _has(std::move(has)), _remove(std::move(remove)) {}

  T Value() const { return _get(); }
  void SetValue(const T& value) const { _set(value); }
  bool HasAnyData() const { return _has(); }
  void DeleteData() const { _remove(); }
  operator T() const { return Value(); }

 private:
  std::function<T()> _get;
  std::function<void(const T&)> _set;
  std::function<bool()> _has;
  std::function<void()> _remove;
};

// Factories of typed parameters; dates are kept as "MM/dd/yyyy HH:mm:ss", spans as "[-][d.]hh:mm:ss[.f]".
class PlayerPrefsParameters {
 public:
  static PlayerPrefsParameter<std::string> CreateString(platform::Preferences& store, std::string key);
  static PlayerPrefsParameter<std::int32_t> CreateInt(platform::Preferences& store, std::string key);
  static PlayerPrefsParameter<float> CreateFloat(platform::Preferences& store, std::string key);
  static PlayerPrefsParameter<generic::DateTime> CreateDateTime(platform::Preferences& store,
                                                                std::string key);
  static PlayerPrefsParameter<generic::TimeSpan> CreateTimeSpan(platform::Preferences& store,
                                                                std::string key);
};

}  // namespace orvik::engine
