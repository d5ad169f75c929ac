/*
 * Carries a task from its work to its callbacks. The work calls Finish from any thread, which
 * records the outcome under the lock and posts a NotificationStep to the message queue; that step
 * logs a failure and then calls the registered callbacks. Callbacks stay registered after a call,
 * so a retry that finishes notifies them again, and AutoRetryTask relies on this to see each
 * failure.
 */
#include "backend_sdk/core/task.h"

#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"

namespace ostrel {

bool TaskBase::Finished() const {
  std::lock_guard lock(_lock);
  return _finished;
}

bool TaskBase::Success() const {
  std::lock_guard lock(_lock);
  return _success;
}

std::string TaskBase::ErrorMessage() const {
  std::lock_guard lock(_lock);
  return _error;
}

void TaskBase::SetLogErrorMessage(std::string text) {
  std::lock_guard lock(_lock);
  _logErrorMessage = std::move(text);
}

std::optional<std::string> TaskBase::LogErrorMessage() const {
  std::lock_guard lock(_lock);
  return _logErrorMessage;
}

void TaskBase::Start() {
  if (_started) return;
  _started = true;
  StartTask();
}

void TaskBase::Finish(bool success, std::optional<std::string> errorMessage) {
  std::lock_guard lock(_lock);
  _error = errorMessage.value_or(std::string());
  _success = success;
  _started = false;
  _finished = true;
  std::weak_ptr<TaskBase> weak = weak_from_this();
  // An owned task is held by the posted action until its callbacks have run; a task without a
  // shared owner posts nothing, though a waiter is still woken.
  std::shared_ptr<TaskBase> self = weak.lock();
  if (self) {
    MessageQueue::Instance().PostAction([self] { self->NotificationStep(); });
  }
  _eventSet = true;
  _event.notify_one();
}

void TaskBase::NotificationStep() {
  std::optional<std::string> logMessage;
  std::string error;
  bool success;
  {
    std::lock_guard lock(_lock);
    success = _success;
    logMessage = _logErrorMessage;
    error = _error;
  }
  if (!success && logMessage) Log::Error(*logMessage + ": " + error);
  FireEventFinished();
}

void TaskBase::FireEventFinished() {
  std::vector<Callback> callbacks;
  {
    std::lock_guard lock(_lock);
    // Copying the list and setting _fired under one lock means that a callback registered
    // meanwhile is either in the copy or sees _fired and runs at once.
    callbacks = _callbacks;
    _fired = true;
  }
  for (auto& callback : callbacks) callback(*this);
}

void TaskBase::NotifyWhenFinished(Callback callback) {
  std::lock_guard lock(_lock);
  _callbacks.push_back(callback);
  if (_fired) callback(*this);
}

void TaskBase::WaitUntilFinished() {
  std::unique_lock lock(_lock);
  _event.wait(lock, [this] { return _eventSet; });
  // The wait consumes the signal, so another wait blocks until the next one.
  _eventSet = false;
}

void TaskBase::Retry(float waitSeconds) {
  if (waitSeconds > 0) {
    std::weak_ptr<TaskBase> weak = weak_from_this();
    // The wait counts down by frame: 1.0 s with frames of 0.4 s leaves 0.6, 0.2 and then -0.2,
    // when the restart runs. The weak pointer lets the countdown end if the task is dropped.
    MessageQueue::Instance().ScheduleNextFrame([weak, waitSeconds] {
      if (auto self = weak.lock()) self->Retry(waitSeconds - MessageQueue::Instance().LastFrameSeconds());
    });
    return;
  }
  std::unique_lock lock(_lock);
  if (_success) {
    std::shared_ptr<TaskBase> self = shared_from_this();
    MessageQueue::Instance().PostAction([self] { self->FireEventFinished(); });
    _eventSet = true;
    _event.notify_one();
    return;
  }
  _error.clear();
  _finished = false;
  _success = false;
  _fired = false;
  _eventSet = false;
  _started = false;
  // Unlocked first, so that work which waits for another thread to call Finish does not keep that
  // thread out.
  lock.unlock();
  Log::Debug("Restart failed task: " + Describe());
  StartTask();
}

namespace {

orvik::generic::Steps RunTaskBody(std::shared_ptr<TaskBase> task, orvik::generic::Steps body) {
  co_yield std::move(body);
  if (!task->Finished()) task->Finish(false, std::string("The operation ended without a result"));
}

}  // namespace

void StartTaskRoutine(const std::shared_ptr<TaskBase>& task, orvik::generic::Steps body) {
  std::weak_ptr<TaskBase> weak = task;
  MessageQueue::Instance().StartRoutine(RunTaskBody(task, std::move(body)), [weak](const std::string& error) {
    if (auto self = weak.lock()) self->Finish(false, error);
  });
}

std::shared_ptr<AutoRetryTask> AutoRetryTask::Wrap(std::shared_ptr<ITask> task, int retries, float delay) {
  std::shared_ptr<AutoRetryTask> wrapper(new AutoRetryTask(std::move(task), retries, delay));
  std::weak_ptr<AutoRetryTask> weak = wrapper;
  // Weak, so that the task and its wrapper make no cycle: the caller keeps the wrapper.
  wrapper->_task->NotifyWhenFinished([weak](ITask&) {
    if (auto self = weak.lock()) self->OnFinished();
  });
  return wrapper;
}

bool AutoRetryTask::Finished() const {
  if (!_task->Finished()) return false;
  // A failure with retries left reads as unfinished, as does the last one until OnFinished sets
  // _fired.
  return _task->Success() || _fired;
}

void AutoRetryTask::OnFinished() {
  if (!_task->Success() && (_retries == Infinity || _retries > 0)) {
    // With two retries the count goes from 2 to 1 to 0, and the third failure notifies; Infinity
    // is negative and is never decremented.
    if (_retries > 0) --_retries;
    // Retry from the queue: a task that fails inside its own Retry must not recurse.
    std::weak_ptr<ITask> task = _task;
    float delay = _delay;
    MessageQueue::Instance().ScheduleNextFrame([task, delay] {
      if (auto held = task.lock()) held->Retry(delay);
    });
    return;
  }
  _fired = true;
  auto callbacks = _callbacks;
  for (auto& callback : callbacks) callback(*this);
}

void AutoRetryTask::NotifyWhenFinished(Callback callback) {
  _callbacks.push_back(callback);
  if (_fired) callback(*this);
}

}  // namespace ostrel
