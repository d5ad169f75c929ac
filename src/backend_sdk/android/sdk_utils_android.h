#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/sdk_utils.h"

namespace orvik::platform {
class Preferences;
}  // namespace orvik::platform

namespace ostrel::android {

// The utilities of the Android library: each is one static call on its utilities class.
class SdkUtilsAndroid final : public ISdkUtils {
 public:
  using ActivityProvider = std::function<const JavaRef&()>;
  // `preferences` is the engine's store that `Clear` empties before the library clears its own.
  SdkUtilsAndroid(ActivityProvider activity, orvik::platform::Preferences& preferences)
      : _activity(std::move(activity)), _preferences(preferences) {}

  void OpenFacebookPage(const std::string& pageId) override;
  bool CheckApiAvailability(const std::string& api) override;
  std::optional<std::string> GetKeyValue(const std::string& key,
                                         const std::optional<std::string>& par) override;
  void Clear() override;

 private:
  // Makes the class handle, makes the call and releases the handle, also when the call throws.
  JavaValue CallUtils(const std::string& method, JavaArgs args);

  ActivityProvider _activity;
  orvik::platform::Preferences& _preferences;
};

}  // namespace ostrel::android
