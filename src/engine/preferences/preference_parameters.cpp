/*
 * Builds typed parameters whose four closures each carry the key and a plain pointer to the store,
 * so the store must outlive each parameter and its copies. Numbers and strings use the store's own
 * types, while dates and spans pass through text. Reads go past `PlayerPrefsWithCache`, so a value
 * pending there shows up only after its flush.
 */
#include "engine/preferences/preference_parameters.h"

#include "platform/storage/preferences.h"

namespace orvik::engine {
namespace {

// Binds the key into the two conversions and adds the test and the delete, which are the same for
// every type. Callers name `T` explicitly, because it cannot be deduced from a lambda passed as a
// `std::function`.
template <class T>
PlayerPrefsParameter<T> Make(platform::Preferences& store, std::string key,
                             std::function<T(const std::string&)> get,
                             std::function<void(const std::string&, const T&)> set) {
  platform::Preferences* s = &store;
  return PlayerPrefsParameter<T>([key, get] { return get(key); }, [key, set](const T& v) { set(key, v); },
                                 [s, key] { return s->HasKey(key); }, [s, key] { s->DeleteKey(key); });
}

}  // namespace

PlayerPrefsParameter<std::string> PlayerPrefsParameters::CreateString(platform::Preferences& store,
                                                                      std::string key) {
  platform::Preferences* s = &store;
  // The lambdas take the key as an argument instead of capturing it, so moving it in the same call
  // is harmless in whatever order the arguments are evaluated.
  return Make<std::string>(
      store, std::move(key), [s](const std::string& k) { return s->GetString(k, ""); },
      [s](const std::string& k, const std::string& v) { s->SetString(k, v); });
}

// A missing key reads as 0, just like a stored 0; `HasAnyData` tells the two apart.
PlayerPrefsParameter<std::int32_t> PlayerPrefsParameters::CreateInt(platform::Preferences& store,
                                                                    std::string key) {
  platform::Preferences* s = &store;
  return Make<std::int32_t>(
      store, std::move(key), [s](const std::string& k) { return s->GetInt(k, 0); },
      [s](const std::string& k, const std::int32_t& v) { s->SetInt(k, v); });
}

PlayerPrefsParameter<float> PlayerPrefsParameters::CreateFloat(platform::Preferences& store,
                                                               std::string key) {
  platform::Preferences* s = &store;
  return Make<float>(
      store, std::move(key), [s](const std::string& k) { return s->GetFloat(k, 0); },
      [s](const std::string& k, const float& v) { s->SetFloat(k, v); });
}

PlayerPrefsParameter<generic::DateTime> PlayerPrefsParameters::CreateDateTime(platform::Preferences& store,
                                                                              std::string key) {
  platform::Preferences* s = &store;
  return Make<generic::DateTime>(
      store, std::move(key),
      [s](const std::string& k) {
        // Missing or unparsable text gives `DateTime(0)` and no error, so callers that care must
        // ask `HasAnyData` first.
        return generic::DateTime::TryParse(s->GetString(k, "")).value_or(generic::DateTime(0));
      },
      [s](const std::string& k, const generic::DateTime& v) {
        // The pattern stops at whole seconds, so any fraction is lost on writing.
        s->SetString(k, v.Format("MM/dd/yyyy HH:mm:ss"));
      });
}

PlayerPrefsParameter<generic::TimeSpan> PlayerPrefsParameters::CreateTimeSpan(platform::Preferences& store,
                                                                              std::string key) {
  platform::Preferences* s = &store;
  return Make<generic::TimeSpan>(
      store, std::move(key),
      [s](const std::string& k) {
        // Text that does not parse counts as a zero span. A span of ninety minutes is stored as
        // "01:30:00".
        return generic::TimeSpan::TryParse(s->GetString(k, "")).value_or(generic::TimeSpan::Zero());
      },
      [s](const std::string& k, const generic::TimeSpan& v) { s->SetString(k, v.ToString()); });
}

}  // namespace orvik::engine
