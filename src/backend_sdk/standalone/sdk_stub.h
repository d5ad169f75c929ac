#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/sdk.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/standalone/account_manager.h"
#include "backend_sdk/standalone/chats.h"
#include "backend_sdk/standalone/cloud_saves.h"
#include "backend_sdk/standalone/device_info.h"
#include "backend_sdk/standalone/event_tracker.h"
#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "backend_sdk/standalone/push_manager.h"
#include "backend_sdk/standalone/reachability_manager.h"
#include "backend_sdk/standalone/users.h"

namespace orvik::platform {
class HttpClient;
class Preferences;
}  // namespace orvik::platform

namespace ostrel {

class ContentManager;
class DeviceCredentials;
class IEventListener;

// The standalone client's root: initialisation, authentication, API token, time-out, the device's
// identity and the managers, each made on first request.
class SdkStub final : public ISdk {
 public:
  // The process's root, made on first use.
  static SdkStub& Instance();
  static bool HasInstance();
  // Drops the root and everything it made, and the queue's pending work, as if the process ended.
  static void ResetInstance();

  SdkStub();
  ~SdkStub() override;
  SdkStub(const SdkStub&) = delete;
  SdkStub& operator=(const SdkStub&) = delete;

  // Where requests go and where records are kept; by default the game's client and store. The
  // host polls the client once a frame.
  void SetHttpClient(orvik::platform::HttpClient* client) { _client = client; }
  orvik::platform::HttpClient& Client();
  void SetPreferences(orvik::platform::Preferences* preferences) { _preferences = preferences; }
  orvik::platform::Preferences& Prefs();

  float Timeout() const override { return _timeout; }
  void SetTimeout(float seconds) override { _timeout = seconds; }
  bool Initialized() const override { return _initialized; }
  bool Authenticated() const override { return _authenticated; }
  std::string ApiToken() const override { return _apiToken; }
  std::optional<Guid> DeviceId() const override;
  // The device id as text while the device credentials hold.
  std::optional<std::string> DeviceTokenText() const;
  bool AccountJustCreated() const override;

  void Init(IEventListener* listener, int buildNumber, const std::string& accountStorageKey = {}) override;
  std::shared_ptr<ITask> Authenticate(const std::string& apiToken, const std::string& url,
                                      bool forceNewAccount) override;
  void ProcessLink(const std::string&) override {}

  AccountManager& GetAccountManager() override;
  ChatsManager& GetChatsManager() override;
  InAppPurchaseManager& GetInAppPurchaseManager() override;
  IContentManager& GetContentManager() override;
  ReachabilityManager& GetReachabilityManager() override;
  PushManager& GetPushManager() override;
  UsersManager& GetUsersManager() override;
  // The avatars of backend users, over this client's download back-end; made with the root.
  IUsersAvatarsManager& GetAvatarsManager();
  CloudSaveManager& GetCloudSaveManager() override;
  EventTracker& GetEventTracker() override;
  DeviceInfo& GetDeviceInfo() override;
  std::string GetPlatform() const override { return "standalone"; }
  int GetBuildNumber() const override { return _buildNumber; }
  std::string GetVersionInfo() const override;

  static std::shared_ptr<Account> GetAccount(std::optional<Guid> accountId);
  static std::shared_ptr<Account> GetMainAccount();

  void OnAppPause();
  void OnAppResume();
  void OnDestroy();

  // Throws "SDK not initialized!" before Init.
  void SdkGuard() const;

 private:
  orvik::platform::HttpClient* _client = nullptr;
  std::unique_ptr<orvik::platform::HttpClient> _ownClient;
  orvik::platform::Preferences* _preferences = nullptr;
  std::unique_ptr<DeviceInfo> _deviceInfo;
  std::shared_ptr<DeviceCredentials> _deviceCredentials;
  std::unique_ptr<AccountManager> _accountManager;
  std::unique_ptr<ChatsManager> _chatsManager;
  std::unique_ptr<InAppPurchaseManager> _inAppManager;
  std::unique_ptr<ContentManager> _contentManager;
  std::unique_ptr<ReachabilityManager> _reachabilityManager;
  std::unique_ptr<EventTracker> _eventTracker;
  std::unique_ptr<PushManager> _pushManager;
  std::unique_ptr<UsersCache> _usersCache;
  std::unique_ptr<IUsersAvatarsManager> _avatarsManager;
  std::unique_ptr<UsersManager> _usersManager;
  std::unique_ptr<CloudSaveManager> _cloudSaveManager;
  float _timeout = 60;
  int _buildNumber = 0;
  bool _initialized = false;
  bool _authenticated = false;
  std::string _apiToken;
  std::uint64_t _pauseHandler = 0, _resumeHandler = 0, _destroyHandler = 0;
};

}  // namespace ostrel
