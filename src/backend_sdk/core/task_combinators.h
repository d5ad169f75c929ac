#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend_sdk/core/task.h"

namespace ostrel {

// Wraps a task that must end well: after each failure it is run again `DefaultTaskRetryDelay` seconds
// later, without limit, and its callbacks are called once it has succeeded.
class NoFailTask final : public ITask, public std::enable_shared_from_this<NoFailTask> {
 public:
  static std::shared_ptr<NoFailTask> Wrap(std::shared_ptr<ITask> task);

  bool Finished() const override { return _task->Finished(); }
  bool Success() const override { return _task->Success(); }
  std::string ErrorMessage() const override { return _task->ErrorMessage(); }
  void NotifyWhenFinished(Callback callback) override;
  // The wrapper retries by itself; a retry from outside changes nothing.
  void Retry(float) override {}

 private:
  explicit NoFailTask(std::shared_ptr<ITask> task) : _task(std::move(task)) {}
  void OnFinished();

  std::shared_ptr<ITask> _task;
  bool _fired = false;
  std::vector<Callback> _callbacks;
};

// Waits for a group of tasks: finished when every member is, successful when every member is, and
// notified each time a member ends while all of them have ended.
class TaskCombinator final : public ITask, public std::enable_shared_from_this<TaskCombinator> {
 public:
  static std::shared_ptr<TaskCombinator> Create() {
    return std::shared_ptr<TaskCombinator>(new TaskCombinator);
  }

  void AddTask(std::shared_ptr<ITask> task);
  bool Finished() const override;
  bool Success() const override;
  // The error of the first member, in order of addition, that has not succeeded.
  std::string ErrorMessage() const override;
  void NotifyWhenFinished(Callback callback) override;
  // Retries every member that has failed.
  void Retry(float delay) override;

 private:
  TaskCombinator() = default;
  void OnTaskFinished();

  std::vector<std::shared_ptr<ITask>> _tasks;
  std::vector<Callback> _callbacks;
};

// Calls `callback` when the task ends well; returns the same task, so that calls chain.
template <class Task>
std::shared_ptr<Task> NotifyWhenSuccess(std::shared_ptr<Task> task, std::function<void(Task&)> callback) {
  Task* raw = task.get();
  task->NotifyWhenFinished([raw, callback = std::move(callback)](ITask& finished) {
    if (finished.Success()) callback(*raw);
  });
  return task;
}

// Calls `callback` when the task ends in failure; returns the same task.
template <class Task>
std::shared_ptr<Task> NotifyWhenFail(std::shared_ptr<Task> task, std::function<void(Task&)> callback) {
  Task* raw = task.get();
  task->NotifyWhenFinished([raw, callback = std::move(callback)](ITask& finished) {
    if (!finished.Success()) callback(*raw);
  });
  return task;
}

// Runs the task again after each failure: without end, or `times` more times, `delay` seconds apart.
std::shared_ptr<AutoRetryTask> RetryIfFailed(std::shared_ptr<ITask> task, int times = AutoRetryTask::Infinity,
                                             float delay = DefaultTaskRetryDelay);

}  // namespace ostrel
