#include "backend_sdk/android/listener_proxies.h"

#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"

namespace ostrel::android {

JavaValue OstrelJavaProxy::Invoke(const std::string& method, const JavaArgs& args) {
  Log::Verbose(Name() + ".Invoke(" + method + ")");
  std::optional<std::function<void()>> callback = GetCallback(method, args);
  if (callback) {
    MessageQueue::Instance().PostAction(std::move(*callback));
  } else {
    Log::Error(Name() + ": Unknown method called:" + method);
  }
  if (_disposeArgs && HasBridge()) {
    for (const auto& arg : args) {
      if (auto object = ObjectOf(arg)) Bridge().Release(object);
    }
  }
  return std::monostate{};
}

std::string OstrelJavaProxy::FailureText(const JavaArgs& args) {
  if (args.empty()) return {};
  if (const auto* text = std::get_if<std::string>(&args[0])) return *text;
  if (auto object = ObjectOf(args[0])) return TextOf(Bridge().Call(object, "toString", {}));
  return {};
}

std::optional<std::function<void()>> AsyncTaskListenerProxy::GetCallback(const std::string& method,
                                                                         const JavaArgs& args) {
  if (method == "onTaskSucceeded") {
    if (!_onSuccess) return [] {};
    return _onSuccess;
  }
  if (method == "onTaskFailed") {
    if (!_onFail) return [] {};
    std::string message = FailureText(args);
    auto onFail = _onFail;
    return [onFail, message] { onFail(message); };
  }
  return std::nullopt;
}

}  // namespace ostrel::android
