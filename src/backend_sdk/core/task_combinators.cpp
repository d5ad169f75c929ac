#include "backend_sdk/core/task_combinators.h"

#include <algorithm>

#include "backend_sdk/core/message_queue.h"

namespace ostrel {

std::shared_ptr<NoFailTask> NoFailTask::Wrap(std::shared_ptr<ITask> task) {
  std::shared_ptr<NoFailTask> wrapper(new NoFailTask(std::move(task)));
  std::weak_ptr<NoFailTask> weak = wrapper;
  // Weak, as for the other wrappers: the caller keeps the wrapper, the wrapper its task.
  wrapper->_task->NotifyWhenFinished([weak](ITask&) {
    if (auto self = weak.lock()) self->OnFinished();
  });
  return wrapper;
}

void NoFailTask::OnFinished() {
  if (!_task->Success()) {
    // From the queue, never inside the failing notification: a task that fails again at once inside
    // its own Retry is then run at most once a frame instead of recursing.
    std::weak_ptr<ITask> task = _task;
    MessageQueue::Instance().ScheduleNextFrame([task] {
      if (auto held = task.lock()) held->Retry(DefaultTaskRetryDelay);
    });
    return;
  }
  _fired = true;
  auto callbacks = _callbacks;
  for (auto& callback : callbacks) callback(*this);
}

void NoFailTask::NotifyWhenFinished(Callback callback) {
  _callbacks.push_back(callback);
  if (_fired) callback(*this);
}

void TaskCombinator::AddTask(std::shared_ptr<ITask> task) {
  _tasks.push_back(task);
  std::weak_ptr<TaskCombinator> weak = weak_from_this();
  task->NotifyWhenFinished([weak](ITask&) {
    if (auto self = weak.lock()) self->OnTaskFinished();
  });
}

bool TaskCombinator::Finished() const {
  return std::all_of(_tasks.begin(), _tasks.end(), [](const auto& task) { return task->Finished(); });
}

bool TaskCombinator::Success() const {
  return std::all_of(_tasks.begin(), _tasks.end(), [](const auto& task) { return task->Success(); });
}

std::string TaskCombinator::ErrorMessage() const {
  for (const auto& task : _tasks) {
    if (!task->Success()) return task->ErrorMessage();
  }
  return {};
}

void TaskCombinator::OnTaskFinished() {
  if (!Finished()) return;
  auto callbacks = _callbacks;
  for (auto& callback : callbacks) callback(*this);
}

void TaskCombinator::NotifyWhenFinished(Callback callback) {
  if (Finished()) callback(*this);
  _callbacks.push_back(std::move(callback));
}

void TaskCombinator::Retry(float delay) {
  auto tasks = _tasks;
  for (const auto& task : tasks) {
    if (task->IsFailed()) task->Retry(delay);
  }
}

std::shared_ptr<AutoRetryTask> RetryIfFailed(std::shared_ptr<ITask> task, int times, float delay) {
  return AutoRetryTask::Wrap(std::move(task), times, delay);
}

}  // namespace ostrel
