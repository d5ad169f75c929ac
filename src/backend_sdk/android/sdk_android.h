#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"

namespace ostrel {
class IEventListener;
}

namespace ostrel::android {

class AndroidAccountManager;
class AndroidPurchaseManager;
class AndroidChatsManager;
class AndroidReachabilityManager;
class AndroidEventTracker;
class AndroidPushManager;
class AndroidContentManager;
class AndroidCloudSaveManager;

// The SDK's root on Android: a thin layer over the library's SdkMain, reached through the bridge.
class SdkAndroid {
 public:
  SdkAndroid();
  ~SdkAndroid();

  float Timeout() const;
  void SetTimeout(float seconds);
  bool Initialized() const { return _initialized; }
  bool Authenticated() const;
  const std::optional<std::string>& ApiToken() const { return _apiToken; }
  std::optional<Guid> DeviceId() const;
  bool AccountJustCreated() const;

  void Init(IEventListener* listener, int buildNumber);
  // The same task on every call, unless the kept one failed: then a fresh attempt.
  std::shared_ptr<ITask> Authenticate(const std::string& apiToken, const std::string& url,
                                      bool forceNewAccount);
  void ProcessLink(const std::string&) {}

  AndroidAccountManager& GetAccountManager();
  AndroidPurchaseManager& GetInAppPurchaseManager();
  AndroidChatsManager& GetChatsManager();
  AndroidReachabilityManager& GetReachabilityManager();
  AndroidEventTracker& GetEventTracker();
  AndroidPushManager& GetPushManager();
  AndroidContentManager& GetContentManager();
  AndroidCloudSaveManager& GetCloudSaveManager();
  std::string GetPlatform() const { return "android"; }
  int GetBuildNumber() const { return _buildNumber; }
  static std::string GetVersionInfo();

  const JavaRef& Activity();

 private:
  void Guard() const;

  JavaRef _sdkMain;
  JavaRef _activity;
  int _timeout = -1;
  int _buildNumber = 0;
  IEventListener* _listener = nullptr;
  std::shared_ptr<ITask> _authTask;
  std::optional<std::string> _apiToken;
  bool _initialized = false;
  std::unique_ptr<AndroidAccountManager> _accountManager;
  std::unique_ptr<AndroidPurchaseManager> _inAppManager;
  std::unique_ptr<AndroidChatsManager> _chatsManager;
  std::unique_ptr<AndroidReachabilityManager> _reachabilityManager;
  std::unique_ptr<AndroidEventTracker> _eventTracker;
  std::unique_ptr<AndroidPushManager> _pushManager;
  std::unique_ptr<AndroidContentManager> _contentManager;
  std::unique_ptr<AndroidCloudSaveManager> _cloudSaveManager;
  std::uint64_t _handlers[3] = {};
  std::mutex _lock;
};

}  // namespace ostrel::android
