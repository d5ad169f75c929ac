#pragma once

#include <filesystem>
#include <string>

namespace ostrel {

// The backend's base address, its endpoint addresses and the SDK's two folders on this device.
class Config {
 public:
  static constexpr const char* ApiVersion = "v2";

  // The configured base address without surrounding white space, or the build's default.
  static std::string MainUrl();
  static void SetMainUrl(const std::string& url);
  // The address used when none is configured; a setting of the build.
  static void SetDefaultUrl(const std::string& url);

  // "<main>/api/v2/<path>".
  static std::string Endpoint(const std::string& path);
  static std::string InAppListUrl() { return Endpoint("in_app_purchases"); }
  static std::string InAppStartUrl() { return Endpoint("in_app_purchases/begin"); }
  static std::string InAppValidateUrl() { return Endpoint("in_app_purchases/validate"); }
  static std::string InAppConsumeUrl() { return Endpoint("in_app_purchases/consume"); }
  static std::string InAppCheckoutUrl() { return Endpoint("in_app_purchases/checkout"); }
  static std::string InAppUnfinishedUrl() { return Endpoint("in_app_purchases/unfinished"); }
  static std::string InAppOrderUrl(const std::string& orderId) {
    return Endpoint("in_app_purchases/orders/" + orderId);
  }
  static std::string RemoteContentUrl() { return Endpoint("remote_resources"); }
  static std::string CredentialsUrl() { return Endpoint("profile/register"); }
  static std::string AuthTokenUrl() { return Endpoint("profile"); }
  static std::string AccountUrl() { return Endpoint("profile"); }
  static std::string AccountLinkUrl() { return Endpoint("profile/link"); }
  static std::string AccountLinkTokenUrl() { return Endpoint("profile/link_token"); }
  static std::string SocialIdentityUrl() { return Endpoint("social/identity"); }
  static std::string PingUrl() { return Endpoint("ping"); }
  static std::string UserInfoUrl() { return Endpoint("players"); }
  static std::string ChatsUrl() { return Endpoint("chats"); }
  static std::string StatisticUrl() { return Endpoint("statistics"); }

  // The SDK's data and cache folders: the platform's folders joined with "Ostrel" and a name taken
  // from a digest of the API token when it is first read ("default" without one).
  static std::filesystem::path DataDir();
  static std::filesystem::path CacheDir();
  // Forgets the folder name and the address, as a new process would.
  static void Reset();
};

// Whether a text may name one file inside a folder: not empty, no separator, not "." or "..", no
// control character. Names that come from outside go through it before they touch a path.
bool IsPlainFileName(const std::string& name);

}  // namespace ostrel
