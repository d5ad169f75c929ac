#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "generic/routines/steps.h"

namespace ostrel {

// Seconds between the attempts of a task retried without a delay of its own.
constexpr float DefaultTaskRetryDelay = 30.0f;

// An SDK operation that finishes with success or failure; its callbacks run on the main thread.
class ITask {
 public:
  using Callback = std::function<void(ITask&)>;
  virtual ~ITask() = default;
  virtual bool Finished() const = 0;
  virtual bool Success() const = 0;
  virtual std::string ErrorMessage() const = 0;
  // Called once for each notification; at once when the task has already been notified.
  virtual void NotifyWhenFinished(Callback callback) = 0;
  // Restarts a failed task after `waitSeconds` of real frame time; notifies a successful one again.
  virtual void Retry(float waitSeconds) = 0;
  bool IsFailed() const { return Finished() && !Success(); }
};

// A task that carries a result.
template <class T>
class ITaskOf : public virtual ITask {
 public:
  using TypedCallback = std::function<void(ITaskOf<T>&)>;
  virtual const T& Result() const = 0;
  void NotifyWhenFinishedTyped(TypedCallback callback) {
    NotifyWhenFinished(
        [callback = std::move(callback)](ITask& task) { callback(dynamic_cast<ITaskOf<T>&>(task)); });
  }
};

// A task that reports how far it has come, from 0 to 1.
template <class T>
class IProgressTask : public virtual ITaskOf<T> {
 public:
  using ProgressCallback = std::function<void(IProgressTask<T>&)>;
  virtual float Progress() const = 0;
  // Called on the main thread whenever the progress changes.
  virtual void NotifyProgressChanged(ProgressCallback callback) = 0;
};

// The state machine of every task that runs work: finishing from any thread, callbacks delivered
// through the main-thread queue.
class TaskBase : public virtual ITask, public std::enable_shared_from_this<TaskBase> {
 public:
  bool Finished() const override;
  bool Success() const override;
  std::string ErrorMessage() const override;
  void NotifyWhenFinished(Callback callback) override;
  void Retry(float waitSeconds) override;

  // Runs the work the first time; later calls do nothing until the task finishes or restarts.
  void Start();
  void Finish(bool success, std::optional<std::string> errorMessage = std::nullopt);
  void FinishSuccessfully() { Finish(true); }
  // Blocks until a finish; never call it on the main thread for a task the main thread finishes.
  void WaitUntilFinished();

  // When set, a failure is logged as this text, ": " and the error.
  void SetLogErrorMessage(std::string text);
  std::optional<std::string> LogErrorMessage() const;
  virtual std::string Describe() const { return "Task"; }

 protected:
  virtual void StartTask() = 0;
  void FireEventFinished();
  std::recursive_mutex& Locker() const { return _lock; }

 private:
  void NotificationStep();

  mutable std::recursive_mutex _lock;
  std::condition_variable_any _event;
  bool _eventSet = false;
  std::vector<Callback> _callbacks;
  bool _fired = false;
  bool _started = false;
  bool _finished = false;
  bool _success = false;
  std::string _error;
  std::optional<std::string> _logErrorMessage;
};

template <class T>
class TaskBaseOf : public TaskBase, public virtual ITaskOf<T> {
 public:
  const T& Result() const override { return _result; }
  void Finish(bool success, T result, std::optional<std::string> error) {
    std::lock_guard lock(Locker());
    _result = std::move(result);
    TaskBase::Finish(success, std::move(error));
  }
  void FinishSuccessfully(T result) { Finish(true, std::move(result), std::nullopt); }
  void FinishUnsuccessfully(std::string error) { Finish(false, T{}, std::move(error)); }

 private:
  T _result{};
};

// Starts a body on the queue that finishes the task; a body that throws, or ends without finishing
// its task, fails the task, so that every task ends.
void StartTaskRoutine(const std::shared_ptr<TaskBase>& task, orvik::generic::Steps body);

// A task whose work is a routine made by its action.
template <class T>
class AsyncTask final : public TaskBaseOf<T> {
 public:
  using Action = std::function<std::optional<orvik::generic::Steps>(AsyncTask<T>&)>;
  AsyncTask() = default;
  explicit AsyncTask(Action action) : _action(std::move(action)) {}

  static std::shared_ptr<AsyncTask<T>> Create(Action action, std::string failureMessage = {}) {
    auto task = std::make_shared<AsyncTask<T>>(std::move(action));
    if (!failureMessage.empty()) task->SetLogErrorMessage(std::move(failureMessage));
    task->Start();
    return task;
  }
  static std::shared_ptr<AsyncTask<T>> CreateFailed(std::string error) {
    auto task = std::make_shared<AsyncTask<T>>();
    task->SetLogErrorMessage(error);
    task->FinishUnsuccessfully(error);
    return task;
  }
  std::string Describe() const override { return "AsyncTask"; }
  // The task's own shared pointer, for the routine its action starts to hold.
  std::shared_ptr<AsyncTask<T>> Self() {
    return std::dynamic_pointer_cast<AsyncTask<T>>(this->shared_from_this());
  }

 protected:
  void StartTask() override {
    if (!_action) return;
    std::optional<orvik::generic::Steps> body = _action(*this);
    if (body) StartTaskRoutine(this->shared_from_this(), std::move(*body));
  }

 private:
  Action _action;
};

// No result: the untyped tasks carry an empty one.
struct Nothing {};
using AsyncTaskVoid = AsyncTask<Nothing>;

// A task whose work is a plain call, made on the thread that starts it; the call finishes the task,
// at once or later from any thread.
template <class T>
class BasicTask final : public TaskBaseOf<T> {
 public:
  using Action = std::function<void(BasicTask<T>&)>;
  BasicTask() = default;
  explicit BasicTask(Action action) : _action(std::move(action)) {}

  void SetAction(Action action) { _action = std::move(action); }
  std::string Describe() const override { return "BasicTask with action"; }

 protected:
  void StartTask() override {
    if (_action) _action(*this);
  }

 private:
  Action _action;
};
using BasicTaskVoid = BasicTask<Nothing>;

// A task that has already finished: callbacks run at once, and again on every retry.
template <class T>
class FinishedTask : public ITaskOf<T> {
 public:
  bool Finished() const override { return true; }
  const T& Result() const override { return _result; }
  void NotifyWhenFinished(ITask::Callback callback) override {
    callback(*this);
    _callbacks.push_back(std::move(callback));
  }
  void Retry(float) override {
    auto callbacks = _callbacks;
    for (auto& callback : callbacks) callback(*this);
  }

 protected:
  explicit FinishedTask(T result) : _result(std::move(result)) {}

 private:
  T _result;
  std::vector<ITask::Callback> _callbacks;
};

// A task already finished unsuccessfully.
template <class T>
class FailedTask final : public FinishedTask<T> {
 public:
  explicit FailedTask(std::string error) : FinishedTask<T>(T{}), _error(std::move(error)) {}
  bool Success() const override { return false; }
  std::string ErrorMessage() const override { return _error; }

 private:
  std::string _error;
};

// A task already finished successfully with a result.
template <class T>
class SuccessfulTask final : public FinishedTask<T> {
 public:
  explicit SuccessfulTask(T result = {}) : FinishedTask<T>(std::move(result)) {}
  bool Success() const override { return true; }
  std::string ErrorMessage() const override { return {}; }
};

// Runs a task again after each failure, `retries` more times (-1: without end), `delay` seconds
// apart, and notifies once it has succeeded or no retry remains. A task that fails at once on every
// retry is retried from the queue, one attempt a frame, never from inside its own notification.
class AutoRetryTask final : public ITask, public std::enable_shared_from_this<AutoRetryTask> {
 public:
  static constexpr int Infinity = -1;
  static std::shared_ptr<AutoRetryTask> Wrap(std::shared_ptr<ITask> task, int retries,
                                             float delay = DefaultTaskRetryDelay);

  bool Finished() const override;
  bool Success() const override { return _task->Success(); }
  std::string ErrorMessage() const override { return _task->ErrorMessage(); }
  void NotifyWhenFinished(Callback callback) override;
  void Retry(float delay) override { _delay = delay; }

 private:
  AutoRetryTask(std::shared_ptr<ITask> task, int retries, float delay)
      : _task(std::move(task)), _retries(retries), _delay(delay) {}
  void OnFinished();

  std::shared_ptr<ITask> _task;
  int _retries;
  float _delay;
  bool _fired = false;
  std::vector<Callback> _callbacks;
};

}  // namespace ostrel
