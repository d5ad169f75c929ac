#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/reachability.h"

namespace ostrel::android {

// reachability.PingListener: the library's answer to one ping, read on its thread.
class PingListenerProxy final : public OstrelJavaProxy {
 public:
  PingListenerProxy(std::function<void(PingResponse)> onSucceeded, std::function<void(std::string)> onFailed)
      : OstrelJavaProxy("reachability.PingListener", true),
        _onSucceeded(std::move(onSucceeded)),
        _onFailed(std::move(onFailed)) {}

  // The library's ping result: "isOk" and "getTime"; the default answer for no object.
  static PingResponse FromAndroidJavaObject(const JavaRef& result);

 protected:
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override;
  std::string Name() const override { return "PingListenerProxy"; }

 private:
  std::function<void(PingResponse)> _onSucceeded;
  std::function<void(std::string)> _onFailed;
};

// The Android library's reachability manager: each ping is a task of its own that ends when the
// library answers.
class AndroidReachabilityManager final : public IReachabilityManager {
 public:
  explicit AndroidReachabilityManager(JavaRef manager) : _manager(std::move(manager)) {}
  std::shared_ptr<ITaskOf<PingResponse>> XelPing() override;
  std::shared_ptr<ITaskOf<PingResponse>> Ping(const std::string& url) override;

 private:
  std::shared_ptr<ITaskOf<PingResponse>> Start(std::optional<std::string> url);
  JavaRef _manager;
};

}  // namespace ostrel::android
