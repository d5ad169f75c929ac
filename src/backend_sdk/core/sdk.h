#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"

namespace ostrel {

class IContentManager;
class IDeviceInfo;
class IEventListener;
class IEventTracker;
class IReachabilityManager;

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

  virtual IEventTracker& GetEventTracker() = 0;
  virtual IContentManager& GetContentManager() = 0;
  virtual IReachabilityManager& GetReachabilityManager() = 0;
  virtual IDeviceInfo& GetDeviceInfo() = 0;
  virtual std::string GetVersionInfo() const = 0;
  virtual std::string GetPlatform() const = 0;
  virtual int GetBuildNumber() const = 0;
};

}  // namespace ostrel
