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
class IContentManager;
class IDeviceInfo;
class IEventListener;
class IEventTracker;
class IInAppPurchaseManager;
class IPushManager;
class IReachabilityManager;
class IUsersManager;

// The root of the backend-services SDK as both platforms serve it: its state, its start and login,
// and the services whose shape the platforms share.
class ISdk {
 public:
  virtual ~ISdk() = default;

  virtual float Timeout() const = 0;
  virtual void SetTimeout(float seconds) = 0;
  virtual bool Initialized() const = 0;
  virtual bool Authenticated() const = 0;
  // Empty before the first login.
  virtual std::string ApiToken() const = 0;
  virtual std::optional<Guid> DeviceId() const = 0;
  virtual bool AccountJustCreated() const = 0;

  virtual void Init(IEventListener* listener, int buildNumber, const std::string& accountStorageKey) = 0;
  virtual std::shared_ptr<ITask> Authenticate(const std::string& apiToken, const std::string& url,
                                              bool forceNewAccount) = 0;
  virtual void ProcessLink(const std::string& link) = 0;

  // Each manager is made on first request; all but the device information need `Init` first and
  // throw XelException "SDK not initialized!" before it.
  virtual IEventTracker& GetEventTracker() = 0;
  virtual IContentManager& GetContentManager() = 0;
  virtual IInAppPurchaseManager& GetInAppPurchaseManager() = 0;
  virtual IAccountManager& GetAccountManager() = 0;
  virtual IUsersManager& GetUsersManager() = 0;
  virtual IChatsManager& GetChatsManager() = 0;
  virtual IPushManager& GetPushManager() = 0;
  virtual ICloudSaveManager& GetCloudSaveManager() = 0;
  virtual IReachabilityManager& GetReachabilityManager() = 0;
  virtual IDeviceInfo& GetDeviceInfo() = 0;
  virtual std::string GetVersionInfo() const = 0;
  virtual std::string GetPlatform() const = 0;
  virtual int GetBuildNumber() const = 0;
};

}  // namespace ostrel
