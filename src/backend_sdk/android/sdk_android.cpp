#include "backend_sdk/android/sdk_android.h"

#include "backend_sdk/android/android_avatars.h"
#include "backend_sdk/android/android_content.h"
#include "backend_sdk/android/android_event_tracker.h"
#include "backend_sdk/android/android_helper.h"
#include "backend_sdk/android/android_reachability.h"
#include "backend_sdk/android/sdk_utils_android.h"
#include "backend_sdk/core/event_listener.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/core/users_avatars_manager.h"
#include "platform/storage/preferences.h"

namespace ostrel::android {

SdkAndroid::SdkAndroid() : _sdkMain(Bridge().FindClass("SdkMain")) {}

SdkAndroid::~SdkAndroid() {
  MessageQueue& queue = MessageQueue::Instance();
  for (std::uint64_t handler : _handlers) {
    if (handler) queue.Remove(handler);
  }
}

void SdkAndroid::Guard() const {
  if (!_sdkMain) throw XelException("SDK not initialized!");
}

const JavaRef& SdkAndroid::Activity() {
  std::lock_guard lock(_lock);
  if (!_activity) _activity = Bridge().CurrentActivity();
  return _activity;
}

float SdkAndroid::Timeout() const {
  Guard();
  return static_cast<float>(_timeout) / 1000.0f;
}

void SdkAndroid::SetTimeout(float seconds) {
  Guard();
  _timeout = static_cast<int>(seconds * 1000.0f);
  Bridge().CallStatic(_sdkMain, "setSocketTimeout", {_timeout});
  Bridge().CallStatic(_sdkMain, "setConnectionTimeout", {_timeout});
}

bool SdkAndroid::Authenticated() const { return BoolOf(Bridge().CallStatic(_sdkMain, "authenticated", {})); }

std::optional<Guid> SdkAndroid::DeviceId() const {
  Guard();
  if (!BoolOf(Bridge().CallStatic(_sdkMain, "hasDeviceId", {}))) return std::nullopt;
  JavaRef id = ObjectOf(Bridge().CallStatic(_sdkMain, "getDeviceId", {}));
  std::optional<Guid> uid = AndroidHelper::ConvertUid(id);
  if (id) Bridge().Release(id);
  return uid;
}

bool SdkAndroid::AccountJustCreated() const {
  return BoolOf(Bridge().CallStatic(_sdkMain, "accountJustCreated", {}));
}

std::string SdkAndroid::GetVersionInfo() const { return "2.4.0"; }

void SdkAndroid::Init(IEventListener* listener, int buildNumber, const std::string&) {
  _buildNumber = buildNumber;
  Bridge().AttachCurrentThread();
  MessageQueue& queue = MessageQueue::Instance();
  _handlers[0] = queue.OnPause([this] {
    Guard();
    Bridge().CallStatic(_sdkMain, "onPause", {Activity()});
  });
  _handlers[1] = queue.OnResume([this] {
    Guard();
    Bridge().CallStatic(_sdkMain, "onResume", {Activity()});
  });
  _handlers[2] = queue.OnDestroy([this] {
    Guard();
    Bridge().CallStatic(_sdkMain, "onDestroy", {Activity()});
  });
  _listener = listener;
  Bridge().CallStatic(_sdkMain, "init", {Activity()});
  if (!_avatarsManager)
    _avatarsManager = std::make_unique<UsersAvatarsManager>(std::make_shared<AndroidAvatarsBackend>());
  if (_listener) {
    SdkAndroid* self = this;
    queue.PostAction([self] {
      if (auto main = self->GetAccountManager().MainAccount())
        self->_listener->OnAccountIdChanged(main->Id());
    });
  }
  _initialized = true;
}

std::shared_ptr<ITask> SdkAndroid::Authenticate(const std::string& apiToken, const std::string& url, bool) {
  if (_authTask && !_authTask->IsFailed()) {
    Log::Warning("SDK already initialized!");
    return _authTask;
  }
  _timeout = IntOf(Bridge().CallStatic(_sdkMain, "getSocketTimeout", {}));
  Bridge().CallStatic(_sdkMain, "authenticate", {apiToken, url});
  JavaValue token = Bridge().CallStatic(_sdkMain, "getApiToken", {});
  _apiToken =
      std::holds_alternative<std::string>(token) ? std::optional<std::string>(TextOf(token)) : std::nullopt;
  JavaRef version = ObjectOf(Bridge().CallStatic(_sdkMain, "getVersionInfo", {}));
  if (version) {
    std::string library = TextOf(Bridge().Call(version, "getVersion", {}));
    if (!library.empty() && library != GetVersionInfo()) {
      Log::Error("The SDK's library is version " + library + ", its wrapper " + GetVersionInfo());
    }
    Bridge().Release(version);
  }
  _authTask = GetAccountManager().Authenticate();
  return _authTask;
}

AndroidAccountManager& SdkAndroid::GetAccountManager() {
  Guard();
  // Asked before the lock is taken, as it takes the lock itself.
  std::weak_ptr<AndroidUsersManager> users = GetUsersManager().weak_from_this();
  std::lock_guard lock(_lock);
  if (!_accountManager) {
    _accountManager = std::make_unique<AndroidAccountManager>(
        ObjectOf(Bridge().CallStatic(_sdkMain, "getAccountManager", {})), _listener,
        [users](const JavaRef& javaUser) -> UserPtr {
          auto manager = users.lock();
          return manager ? manager->UpdateUser(javaUser) : nullptr;
        });
  }
  return *_accountManager;
}

AndroidUsersManager& SdkAndroid::GetUsersManager() {
  Guard();
  std::lock_guard lock(_lock);
  if (!_usersManager) {
    _usersManager = std::make_shared<AndroidUsersManager>(
        ObjectOf(Bridge().CallStatic(_sdkMain, "getUsersManager", {})), _avatarsManager.get());
  }
  return *_usersManager;
}

AndroidPurchaseManager& SdkAndroid::GetInAppPurchaseManager() {
  Guard();
  std::lock_guard lock(_lock);
  if (!_inAppManager) {
    _inAppManager = std::make_unique<AndroidPurchaseManager>(
        ObjectOf(Bridge().CallStatic(_sdkMain, "getInAppManager", {})));
  }
  return *_inAppManager;
}

AndroidChatsManager& SdkAndroid::GetChatsManager() {
  Guard();
  std::lock_guard lock(_lock);
  if (!_chatsManager) {
    _chatsManager =
        std::make_unique<AndroidChatsManager>(ObjectOf(Bridge().CallStatic(_sdkMain, "getChatsManager", {})));
  }
  return *_chatsManager;
}

AndroidReachabilityManager& SdkAndroid::GetReachabilityManager() {
  Guard();
  std::lock_guard lock(_lock);
  if (!_reachabilityManager) {
    _reachabilityManager = std::make_unique<AndroidReachabilityManager>(
        ObjectOf(Bridge().CallStatic(_sdkMain, "getReachabilityManager", {})));
  }
  return *_reachabilityManager;
}

AndroidEventTracker& SdkAndroid::GetEventTracker() {
  Guard();
  std::lock_guard lock(_lock);
  if (!_eventTracker) {
    _eventTracker =
        std::make_unique<AndroidEventTracker>(ObjectOf(Bridge().CallStatic(_sdkMain, "getEventTracker", {})));
  }
  return *_eventTracker;
}

AndroidPushManager& SdkAndroid::GetPushManager() {
  Guard();
  std::lock_guard lock(_lock);
  if (!_pushManager) {
    _pushManager =
        std::make_unique<AndroidPushManager>(ObjectOf(Bridge().CallStatic(_sdkMain, "getPushAgent", {})));
  }
  return *_pushManager;
}

IContentManager& SdkAndroid::GetContentManager() {
  Guard();
  std::lock_guard lock(_lock);
  if (!_contentManager) {
    _contentManager = std::make_unique<AndroidContentManager>(
        ObjectOf(Bridge().CallStatic(_sdkMain, "getContentManager", {})));
  }
  return *_contentManager;
}

AndroidCloudSaveManager& SdkAndroid::GetCloudSaveManager() {
  Guard();
  std::lock_guard lock(_lock);
  if (!_cloudSaveManager) {
    _cloudSaveManager = std::make_unique<AndroidCloudSaveManager>(
        ObjectOf(Bridge().CallStatic(_sdkMain, "getStorageManager", {})));
  }
  return *_cloudSaveManager;
}

DeviceInfo& SdkAndroid::GetDeviceInfo() {
  Guard();
  std::lock_guard lock(_lock);
  if (!_deviceInfo) {
    _deviceInfo = std::make_unique<DeviceInfo>(ObjectOf(Bridge().CallStatic(_sdkMain, "getDeviceInfo", {})));
  }
  return *_deviceInfo;
}

SdkUtilsAndroid& SdkAndroid::GetUtils() {
  std::lock_guard lock(_lock);
  if (!_utils) {
    _utils = std::make_unique<SdkUtilsAndroid>([this]() -> const JavaRef& { return Activity(); },
                                               orvik::platform::Preferences::Shared());
  }
  return *_utils;
}

}  // namespace ostrel::android
