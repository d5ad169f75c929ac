#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "backend_sdk/android/android_accounts.h"
#include "backend_sdk/android/android_chats.h"
#include "backend_sdk/android/android_cloud_saves.h"
#include "backend_sdk/android/android_device_info.h"
#include "backend_sdk/android/android_event_tracker.h"
#include "backend_sdk/android/android_purchases.h"
#include "backend_sdk/android/android_push.h"
#include "backend_sdk/android/android_reachability.h"
#include "backend_sdk/android/android_users.h"
#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/sdk.h"
#include "backend_sdk/core/task.h"

namespace ostrel {
class IEventListener;
class IUsersAvatarsManager;
}  // namespace ostrel

namespace ostrel::android {

class AndroidContentManager;
class SdkUtilsAndroid;

// The SDK's root on Android: a thin layer over the library's SdkMain, reached through the bridge.
class SdkAndroid final : public ISdk {
 public:
  SdkAndroid();
  ~SdkAndroid() override;

  float Timeout() const override;
  void SetTimeout(float seconds) override;
  bool Initialized() const override { return _initialized; }
  bool Authenticated() const override;
  std::string ApiToken() const override { return _apiToken.value_or(""); }
  std::optional<Guid> DeviceId() const override;
  bool AccountJustCreated() const override;

  // The storage key is the desktop's; the library keeps its own records.
  void Init(IEventListener* listener, int buildNumber, const std::string& accountStorageKey = {}) override;
  // The same task on every call, unless the kept one failed: then a fresh attempt.
  std::shared_ptr<ITask> Authenticate(const std::string& apiToken, const std::string& url,
                                      bool forceNewAccount) override;
  void ProcessLink(const std::string&) override {}

  AndroidAccountManager& GetAccountManager() override;
  AndroidUsersManager& GetUsersManager() override;
  AndroidPurchaseManager& GetInAppPurchaseManager() override;
  AndroidChatsManager& GetChatsManager() override;
  AndroidReachabilityManager& GetReachabilityManager() override;
  AndroidEventTracker& GetEventTracker() override;
  DeviceInfo& GetDeviceInfo() override;
  AndroidPushManager& GetPushManager() override;
  IContentManager& GetContentManager() override;
  AndroidCloudSaveManager& GetCloudSaveManager() override;
  // The avatars of backend users over the library's downloads; made by Init.
  IUsersAvatarsManager* GetAvatarsManager() const { return _avatarsManager.get(); }
  // The library's utilities; they need no initialisation.
  SdkUtilsAndroid& GetUtils();
  std::string GetPlatform() const override { return "android"; }
  int GetBuildNumber() const override { return _buildNumber; }
  std::string GetVersionInfo() const override;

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
  std::unique_ptr<IUsersAvatarsManager> _avatarsManager;
  std::shared_ptr<AndroidUsersManager> _usersManager;
  std::unique_ptr<AndroidAccountManager> _accountManager;
  std::unique_ptr<AndroidPurchaseManager> _inAppManager;
  std::unique_ptr<AndroidChatsManager> _chatsManager;
  std::unique_ptr<AndroidReachabilityManager> _reachabilityManager;
  std::unique_ptr<AndroidEventTracker> _eventTracker;
  std::unique_ptr<AndroidPushManager> _pushManager;
  std::unique_ptr<AndroidContentManager> _contentManager;
  std::unique_ptr<AndroidCloudSaveManager> _cloudSaveManager;
  std::unique_ptr<DeviceInfo> _deviceInfo;
  std::unique_ptr<SdkUtilsAndroid> _utils;
  std::uint64_t _handlers[3] = {};
  std::mutex _lock;
};

}  // namespace ostrel::android
