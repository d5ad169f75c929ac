#include "backend_sdk/android/android_reachability.h"

#include "backend_sdk/android/android_helper.h"

namespace ostrel::android {

PingResponse PingListenerProxy::FromAndroidJavaObject(const JavaRef& result) {
  PingResponse response;
  if (!result) return response;
  response.ok = BoolOf(Bridge().Call(result, "isOk", {}));
  JavaRef date = ObjectOf(Bridge().Call(result, "getTime", {}));
  response.time = AndroidHelper::ConvertDateTime(date);
  if (date) Bridge().Release(date);
  return response;
}

std::optional<std::function<void()>> PingListenerProxy::GetCallback(const std::string& method,
                                                                    const JavaArgs& args) {
  if (method == "onPingSucceeded") {
    PingResponse response = FromAndroidJavaObject(args.empty() ? nullptr : ObjectOf(args[0]));
    auto onSucceeded = _onSucceeded;
    return [onSucceeded, response] { onSucceeded(response); };
  }
  if (method == "onPingFailed") {
    std::string message = FailureText(args);
    auto onFailed = _onFailed;
    return [onFailed, message] { onFailed(message); };
  }
  return std::nullopt;
}

std::shared_ptr<ITaskOf<PingResponse>> AndroidReachabilityManager::XelPing() { return Start(std::nullopt); }

std::shared_ptr<ITaskOf<PingResponse>> AndroidReachabilityManager::Ping(const std::string& url) {
  return Start(url);
}

std::shared_ptr<ITaskOf<PingResponse>> AndroidReachabilityManager::Start(std::optional<std::string> url) {
  JavaRef manager = _manager;
  using PingTask = AndroidTask<PingResponse>;
  return PingTask::Create([manager, url](PingTask& task) {
    std::weak_ptr<PingTask> weak = std::dynamic_pointer_cast<PingTask>(task.shared_from_this());
    auto proxy = std::make_shared<PingListenerProxy>(
        [weak](PingResponse response) {
          if (auto held = weak.lock()) held->FinishSuccessfully(response);
        },
        [weak](std::string error) {
          if (auto held = weak.lock()) held->FinishUnsuccessfully(std::move(error));
        });
    task.Keep(proxy);
    if (url) {
      Bridge().Call(manager, "ping", {Bridge().MakeProxy(proxy), *url});
    } else {
      Bridge().Call(manager, "xelPing", {Bridge().MakeProxy(proxy)});
    }
  });
}

}  // namespace ostrel::android
