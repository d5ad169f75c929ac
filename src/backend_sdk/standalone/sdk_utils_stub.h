#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend_sdk/core/sdk_utils.h"

namespace orvik::platform {
class Preferences;
}  // namespace orvik::platform

namespace ostrel {

// The desktop's utilities: the social page opens in the browser, no platform API is offered, and the
// only stored value is a fresh device uuid at every call.
class SdkUtilsStub final : public ISdkUtils {
 public:
  static constexpr const char* DefaultSocialPageUrl = "https://www.facebook.com/";
  using Opener = std::function<bool(const std::string& url)>;

  static SdkUtilsStub& Instance();

  // The social network's public page address, to which the page id is appended; a setting.
  void SetSocialPageUrl(std::string url) { _socialPageUrl = std::move(url); }
  // Opens addresses in the user's browser unless replaced.
  void SetOpener(Opener opener) { _opener = std::move(opener); }

  void OpenFacebookPage(const std::string& pageId) override;
  bool CheckApiAvailability(const std::string&) override { return false; }
  std::optional<std::string> GetKeyValue(const std::string& key,
                                         const std::optional<std::string>& par) override;
  // Deletes every key of the SDK's preferences store and saves it.
  void Clear() override;

 private:
  std::string _socialPageUrl = DefaultSocialPageUrl;
  Opener _opener;
};

}  // namespace ostrel
