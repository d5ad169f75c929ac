#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/task.h"

namespace ostrel::android {

// The base of our Java listeners: every call is turned into an action for the main thread, posted
// through the SDK's queue, and the Java arguments are released on the calling thread.
class OstrelJavaProxy : public IJavaProxy {
 public:
  OstrelJavaProxy(std::string javaInterface, bool disposeArgs)
      : _interface(std::move(javaInterface)), _disposeArgs(disposeArgs) {}
  const std::string& JavaInterface() const override { return _interface; }
  JavaValue Invoke(const std::string& method, const JavaArgs& args) override;

 protected:
  virtual std::optional<std::function<void()>> GetCallback(const std::string& method,
                                                           const JavaArgs& args) = 0;
  virtual std::string Name() const = 0;
  // The message of a failure: the text form of its first argument.
  static std::string FailureText(const JavaArgs& args);

 private:
  std::string _interface;
  bool _disposeArgs;
};

// common.AsyncTaskListener: success without a result, or a failure.
class AsyncTaskListenerProxy final : public OstrelJavaProxy {
 public:
  AsyncTaskListenerProxy(std::function<void()> onSuccess, std::function<void(std::string)> onFail)
      : OstrelJavaProxy("common.AsyncTaskListener", true),
        _onSuccess(std::move(onSuccess)),
        _onFail(std::move(onFail)) {}

 protected:
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override;
  std::string Name() const override { return "AsyncTaskListenerProxy"; }

 private:
  std::function<void()> _onSuccess;
  std::function<void(std::string)> _onFail;
};

// common.AsyncTaskWithResultListener: the result is converted on the calling thread, before the Java
// object is released.
template <class T>
class AsyncTaskListenerProxyOf final : public OstrelJavaProxy {
 public:
  using Converter = std::function<T(const JavaRef&)>;
  AsyncTaskListenerProxyOf(std::function<void(T)> onSuccess, std::function<void(std::string)> onFail,
                           Converter converter, bool disposeArgs = true,
                           std::string javaInterface = "common.AsyncTaskWithResultListener")
      : OstrelJavaProxy(std::move(javaInterface), disposeArgs),
        _onSuccess(std::move(onSuccess)),
        _onFail(std::move(onFail)),
        _converter(std::move(converter)) {}

 protected:
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override {
    if (method == "onTaskSucceeded") {
      if (!_onSuccess) return [] {};
      try {
        T value = _converter(args.empty() ? nullptr : ObjectOf(args[0]));
        auto onSuccess = _onSuccess;
        return [onSuccess, value] { onSuccess(value); };
      } catch (const std::exception& e) {
        // A result that cannot be read fails the task, so that it still ends.
        auto onFail = _onFail;
        std::string message = e.what();
        return [onFail, message] {
          if (onFail) onFail(message);
        };
      }
    }
    if (method == "onTaskFailed") {
      if (!_onFail) return [] {};
      std::string message = FailureText(args);
      auto onFail = _onFail;
      return [onFail, message] { onFail(message); };
    }
    return std::nullopt;
  }
  std::string Name() const override { return "AsyncTaskListenerProxy<T>"; }

 private:
  std::function<void(T)> _onSuccess;
  std::function<void(std::string)> _onFail;
  Converter _converter;
};

// A task whose action makes its Java call on the Android UI thread and hands it a listener. An
// exception from the action fails the task, so that it always ends.
template <class T>
class AndroidTask final : public TaskBaseOf<T> {
 public:
  using Action = std::function<void(AndroidTask<T>&)>;
  explicit AndroidTask(Action action) : _action(std::move(action)) {}

  static std::shared_ptr<AndroidTask<T>> Create(Action action, std::string failureMessage = {}) {
    auto task = std::make_shared<AndroidTask<T>>(std::move(action));
    if (!failureMessage.empty()) task->SetLogErrorMessage(std::move(failureMessage));
    task->Start();
    return task;
  }

  // A listener that finishes this task on the main thread.
  JavaRef Listener(typename AsyncTaskListenerProxyOf<T>::Converter converter) {
    std::weak_ptr<AndroidTask<T>> weak = Self();
    auto proxy = std::make_shared<AsyncTaskListenerProxyOf<T>>(
        [weak](T value) {
          if (auto task = weak.lock()) task->FinishSuccessfully(std::move(value));
        },
        [weak](std::string error) {
          if (auto task = weak.lock()) task->FinishUnsuccessfully(std::move(error));
        },
        std::move(converter));
    _listeners.push_back(proxy);
    return Bridge().MakeProxy(proxy);
  }
  JavaRef VoidListener() {
    std::weak_ptr<AndroidTask<T>> weak = Self();
    auto proxy = std::make_shared<AsyncTaskListenerProxy>(
        [weak] {
          if (auto task = weak.lock()) task->FinishSuccessfully(T{});
        },
        [weak](std::string error) {
          if (auto task = weak.lock()) task->FinishUnsuccessfully(std::move(error));
        });
    _listeners.push_back(proxy);
    return Bridge().MakeProxy(proxy);
  }
  // Keeps a listener of the caller's own making alive with the task.
  void Keep(std::shared_ptr<IJavaProxy> proxy) { _listeners.push_back(std::move(proxy)); }
  std::string Describe() const override { return "AndroidTask"; }

 protected:
  void StartTask() override {
    std::weak_ptr<AndroidTask<T>> weak = Self();
    Bridge().RunOnUiThread([weak] {
      auto task = weak.lock();
      if (!task) return;
      try {
        task->_action(*task);
      } catch (const std::exception& e) {
        task->FinishUnsuccessfully(e.what());
      }
    });
  }

 private:
  std::shared_ptr<AndroidTask<T>> Self() {
    return std::dynamic_pointer_cast<AndroidTask<T>>(this->shared_from_this());
  }
  Action _action;
  std::vector<std::shared_ptr<IJavaProxy>> _listeners;
};

}  // namespace ostrel::android
