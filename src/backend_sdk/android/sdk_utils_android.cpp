#include "backend_sdk/android/sdk_utils_android.h"

#include "backend_sdk/core/log.h"
#include "platform/storage/preferences.h"

namespace ostrel::android {

namespace {

// Releases a class handle when it goes out of scope.
class ClassHandle {
 public:
  explicit ClassHandle(const std::string& name) : _handle(Bridge().FindClass(name)) {}
  ~ClassHandle() { Bridge().Release(_handle); }
  ClassHandle(const ClassHandle&) = delete;
  ClassHandle& operator=(const ClassHandle&) = delete;
  const JavaRef& Get() const { return _handle; }

 private:
  JavaRef _handle;
};

JavaValue TextOrNull(const std::optional<std::string>& text) { return text ? JavaValue(*text) : JavaValue(); }

}  // namespace

JavaValue SdkUtilsAndroid::CallUtils(const std::string& method, JavaArgs args) {
  ClassHandle utils("common.SdkUtils");
  return Bridge().CallStatic(utils.Get(), method, std::move(args));
}

void SdkUtilsAndroid::OpenFacebookPage(const std::string& pageId) { CallUtils("openFacebookPage", {pageId}); }

bool SdkUtilsAndroid::CheckApiAvailability(const std::string& api) {
  return BoolOf(CallUtils("checkApiAvailability", {api, _activity()}));
}

std::optional<std::string> SdkUtilsAndroid::GetKeyValue(const std::string& key,
                                                        const std::optional<std::string>& par) {
  JavaValue value = CallUtils("getKeyValue", {key, TextOrNull(par), _activity()});
  if (!std::holds_alternative<std::string>(value)) return std::nullopt;
  return std::get<std::string>(value);
}

void SdkUtilsAndroid::Clear() {
  _preferences.DeleteAll();
  if (auto saved = _preferences.Save(); !saved) Log::Error("Can't save preferences: " + saved.ErrorText());
  CallUtils("clear", {_activity()});
}

}  // namespace ostrel::android
