#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"

namespace ostrel {

class IAccountManager;
class IChatsManager;
class ICloudSaveManager;
class IEventListener;
class IEventTracker;
class IInAppPurchaseManager;
class IReachabilityManager;
class ISdk;
class ISdkUtils;
class IUsersManager;

// The game's one front of the backend-services SDK: it binds the platform's SDK root and forwards to
// it, so that every caller asks one place for the SDK's managers and state. Main thread only.
class SdkMain {
 public:
  SdkMain() = delete;

  static void Init(IEventListener* listener, int buildNumber, const std::string& storageKey = {});
  // Starts the login against the backend at `url`; the task is kept until the next call.
  static std::shared_ptr<ITask> Authenticate(const std::string& apiToken, const std::string& url,
                                             bool forceNewAccount);
  static const std::shared_ptr<ITask>& AuthenticationTask();

  static bool Initialized();
  static bool Authenticated();
  // True until the SDK is initialised, logged in and its main account holds an auth token.
  static bool IsNotReady();
  static float Timeout();
  static void SetTimeout(float seconds);
  static std::optional<Guid> DeviceId();
  static bool AccountJustCreated();
  // Taken only while the SDK is initialised.
  static void ProcessLink(const std::string& link);

  // The platform's root, as both platforms serve it.
  static ISdk& Root();
  static IAccountManager& Accounts();
  static IEventTracker& Events();
  static IInAppPurchaseManager& IAP();
  static IUsersManager& Users();
  static IChatsManager& Chats();
  static ICloudSaveManager& CloudSaves();
  static IReachabilityManager& Reachability();
  // The platform's utilities; they need no initialisation.
  static ISdkUtils& Utils();

  // Forgets the kept login task, as a new process would.
  static void Reset();
};

}  // namespace ostrel
