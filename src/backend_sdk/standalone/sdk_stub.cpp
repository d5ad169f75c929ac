/*
 * Holds the process-wide root of the client and builds its managers on demand. Init makes the
 * credentials, the users cache and the account manager and hooks the root to the message queue;
 * before that, SdkGuard makes most of the manager getters throw. Authenticate stores the token,
 * sets the backend address and hands over to the account manager. Pause, resume and destroy events
 * come back from the queue through Instance().
 */
#include "backend_sdk/standalone/sdk_stub.h"

#include <mutex>

#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/core/users_avatars_manager.h"
#include "backend_sdk/standalone/account_manager.h"
#include "backend_sdk/standalone/chats.h"
#include "backend_sdk/standalone/cloud_saves.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/content_manager.h"
#include "backend_sdk/standalone/credentials.h"
#include "backend_sdk/standalone/event_tracker.h"
#include "backend_sdk/standalone/in_app_purchase_manager.h"
#include "backend_sdk/standalone/push_manager.h"
#include "backend_sdk/standalone/reachability_manager.h"
#include "backend_sdk/standalone/users.h"
#include "platform/http/http_client.h"
#include "platform/storage/preferences.h"

namespace ostrel {

namespace {

std::mutex gInstanceLock;
std::unique_ptr<SdkStub> gInstance;

std::string Trim(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n");
  // Empty or all-blank text has no first character to keep, and substr from npos would throw.
  // Otherwise " ab\n" gives begin 1 and end 2, so two characters are kept.
  if (begin == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

}  // namespace

SdkStub& SdkStub::Instance() {
  std::lock_guard lock(gInstanceLock);
  // Made under the lock, so two first callers can't create two roots. The constructor must not
  // call Instance() itself, as this mutex is not recursive.
  if (!gInstance) gInstance = std::make_unique<SdkStub>();
  return *gInstance;
}

bool SdkStub::HasInstance() {
  std::lock_guard lock(gInstanceLock);
  return gInstance != nullptr;
}

void SdkStub::ResetInstance() {
  // The root is moved out under the lock but torn down after it is released: a call to Instance()
  // or HasInstance() during teardown would otherwise block on the lock this thread already holds.
  std::unique_ptr<SdkStub> old;
  {
    std::lock_guard lock(gInstanceLock);
    old = std::move(gInstance);
  }
  // The order matters: the handlers are removed while the root still exists, and pending actions
  // are dropped before the objects they may refer to are freed.
  if (old) old->OnDestroy();
  MessageQueue::Instance().Clear();
  old.reset();
  Config::Reset();
}

SdkStub::SdkStub() = default;
SdkStub::~SdkStub() = default;

orvik::platform::HttpClient& SdkStub::Client() {
  // A client set from outside wins and is not owned; only without one is an own client made, then
  // kept for later calls.
  if (_client) return *_client;
  if (!_ownClient) _ownClient = std::make_unique<orvik::platform::HttpClient>();
  return *_ownClient;
}

orvik::platform::Preferences& SdkStub::Prefs() {
  return _preferences ? *_preferences : orvik::platform::Preferences::Shared();
}

std::optional<Guid> SdkStub::DeviceId() const {
  if (_deviceCredentials && _deviceCredentials->IsValid()) return _deviceCredentials->Uid();
  return std::nullopt;
}

std::optional<std::string> SdkStub::DeviceTokenText() const {
  if (auto id = DeviceId()) return id->ToString();
  return std::nullopt;
}

bool SdkStub::AccountJustCreated() const { return _deviceCredentials && _deviceCredentials->JustCreated(); }

void SdkStub::SdkGuard() const {
  if (!_initialized) throw XelException("SDK not initialized!");
}

std::string SdkStub::GetVersionInfo() const { return "2.4.0"; }

void SdkStub::Init(IEventListener* listener, int buildNumber, const std::string&) {
  // A second call changes nothing: its listener and build number are ignored.
  if (_initialized) {
    Log::Warning("SDK already initialized!");
    return;
  }
  _buildNumber = buildNumber;
  _deviceCredentials = std::make_shared<DeviceCredentials>();
  _usersCache = std::make_unique<UsersCache>();
  // The cache goes in as a raw pointer, so it is made first and stays owned by the root.
  // GetAvatarsManager has no guard and can therefore be called here, while _initialized is still
  // false.
  _accountManager =
      std::make_unique<AccountManager>(_deviceCredentials, listener, _usersCache.get(), &GetAvatarsManager());
  _initialized = true;
  MessageQueue& queue = MessageQueue::Instance();
  // The ids are kept so that OnDestroy can take the handlers off the queue again. The handlers
  // look the root up when they run and hold no pointer to it.
  _pauseHandler = queue.OnPause([] { SdkStub::Instance().OnAppPause(); });
  _resumeHandler = queue.OnResume([] { SdkStub::Instance().OnAppResume(); });
  _destroyHandler = queue.OnDestroy([] { SdkStub::Instance().OnDestroy(); });
}

std::shared_ptr<ITask> SdkStub::Authenticate(const std::string& apiToken, const std::string& url,
                                             bool forceNewAccount) {
  // Blanks around the token are dropped, so " key\n" is stored as "key". An empty token only logs
  // a warning and the call goes on.
  _apiToken = Trim(apiToken);
  if (_apiToken.empty()) Log::Warning("API Token not defined!");
  Config::SetMainUrl(url);
  Log::Info("Standalone SDK initialized, version " + GetVersionInfo() +
            (url.empty() ? std::string() : ", backend " + Config::MainUrl()));
  // The stored credentials and main account are discarded, and the store saved, before the account
  // manager starts to authenticate. A failed save is logged but does not stop the call.
  if (forceNewAccount) {
    DeviceCredentials::DiscardCredentials();
    AccountManager::DiscardMainAccount();
    orvik::platform::Status saved = Prefs().Save();
    if (!saved) Log::Error("Can't save preferences: " + saved.ErrorText());
  }
  _authenticated = true;
  SdkGuard();
  return _accountManager->Authenticate();
}

AccountManager& SdkStub::GetAccountManager() {
  SdkGuard();
  return *_accountManager;
}

ChatsManager& SdkStub::GetChatsManager() {
  SdkGuard();
  if (!_chatsManager) _chatsManager = std::make_unique<ChatsManager>();
  return *_chatsManager;
}

InAppPurchaseManager& SdkStub::GetInAppPurchaseManager() {
  SdkGuard();
  if (!_inAppManager) _inAppManager = std::make_unique<InAppPurchaseManager>();
  return *_inAppManager;
}

IContentManager& SdkStub::GetContentManager() {
  SdkGuard();
  if (!_contentManager) _contentManager = std::make_unique<ContentManager>();
  return *_contentManager;
}

ReachabilityManager& SdkStub::GetReachabilityManager() {
  SdkGuard();
  if (!_reachabilityManager) _reachabilityManager = std::make_unique<ReachabilityManager>();
  return *_reachabilityManager;
}

PushManager& SdkStub::GetPushManager() {
  SdkGuard();
  if (!_pushManager) _pushManager = std::make_unique<PushManager>();
  return *_pushManager;
}

UsersManager& SdkStub::GetUsersManager() {
  SdkGuard();
  // Shares the cache given to the account manager, so users added by either are found by both.
  if (!_usersManager) _usersManager = std::make_unique<UsersManager>(*_usersCache, &GetAvatarsManager());
  return *_usersManager;
}

IUsersAvatarsManager& SdkStub::GetAvatarsManager() {
  if (!_avatarsManager)
    _avatarsManager = std::make_unique<UsersAvatarsManager>(std::make_shared<UsersAvatarsManagerBackend>());
  return *_avatarsManager;
}

CloudSaveManager& SdkStub::GetCloudSaveManager() {
  SdkGuard();
  if (!_cloudSaveManager) _cloudSaveManager = std::make_unique<CloudSaveManager>();
  return *_cloudSaveManager;
}

EventTracker& SdkStub::GetEventTracker() {
  SdkGuard();
  if (!_eventTracker) _eventTracker = std::make_unique<EventTracker>();
  return *_eventTracker;
}

DeviceInfo& SdkStub::GetDeviceInfo() {
  if (!_deviceInfo) _deviceInfo = std::make_unique<DeviceInfo>();
  return *_deviceInfo;
}

std::shared_ptr<Account> SdkStub::GetAccount(std::optional<Guid> accountId) {
  SdkStub& sdk = Instance();
  sdk.SdkGuard();
  // No id means the device's main account.
  if (!accountId) return sdk._accountManager->MainDeviceAccount();
  return sdk._accountManager->FindAccount(*accountId);
}

std::shared_ptr<Account> SdkStub::GetMainAccount() {
  SdkStub& sdk = Instance();
  sdk.SdkGuard();
  return sdk._accountManager->MainDeviceAccount();
}

void SdkStub::OnAppPause() {
  // Checks the field and not GetChatsManager(), so that a pause does not create a chats manager
  // nobody asked for.
  if (_chatsManager) _chatsManager->OnAppPause();
}

void SdkStub::OnAppResume() {
  if (_chatsManager) _chatsManager->OnAppResume();
}

void SdkStub::OnDestroy() {
  MessageQueue& queue = MessageQueue::Instance();
  for (std::uint64_t handler : {_pauseHandler, _resumeHandler, _destroyHandler}) {
    // Zero marks a handler that was never registered or is already removed. Since the ids are
    // cleared below, a second call, as when ResetInstance follows the queue's destroy event, has
    // nothing left to remove.
    if (handler) queue.Remove(handler);
  }
  _pauseHandler = _resumeHandler = _destroyHandler = 0;
  if (_chatsManager) _chatsManager->Dispose();
}

}  // namespace ostrel
