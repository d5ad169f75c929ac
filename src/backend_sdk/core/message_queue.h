#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "generic/routines/steps.h"

namespace orvik::generic {
class Routine;
}

namespace ostrel {

// Hands work from any thread to the main thread, where the host's frame calls Step once a frame; it
// also steps the SDK's routines and carries the application's pause, resume and destroy events.
class MessageQueue {
 public:
  using Action = std::function<void()>;
  using ErrorHandler = std::function<void(const std::string&)>;

  MessageQueue() = default;
  MessageQueue(const MessageQueue&) = delete;
  MessageQueue& operator=(const MessageQueue&) = delete;
  ~MessageQueue();

  // The process's queue: made on first use.
  static MessageQueue& Instance();

  // Runs on the main thread in the coming step (or later in the step that is running).
  void PostAction(Action action);
  // Runs in the step after the coming one.
  void ScheduleNextFrame(Action action);
  // Steps the body once a frame from the next Step on. An exception from the body ends it and is
  // handed to `onError`, so that whoever waits on it hears of it.
  void StartRoutine(orvik::generic::Steps body, ErrorHandler onError = {});

  // One frame: posted actions, routines, the move of next-frame actions, then the update event.
  // `realDelta` is the frame's real duration in seconds.
  void Step(float realDelta = 0);
  float LastFrameSeconds() const { return _lastFrame; }
  // Breaks every routine and drops every waiting action, as at shutdown.
  void Clear();
  bool Idle() const;

  // Application events; the returned number removes the handler.
  std::uint64_t OnPause(Action handler) { return Add(_pause, std::move(handler)); }
  std::uint64_t OnResume(Action handler) { return Add(_resume, std::move(handler)); }
  std::uint64_t OnDestroy(Action handler) { return Add(_destroy, std::move(handler)); }
  std::uint64_t OnUpdate(Action handler) { return Add(_update, std::move(handler)); }
  void Remove(std::uint64_t handler);

  void ReportPause(bool paused);
  void ReportDestroy();
  static bool ApplicationPaused();

 private:
  struct Handler {
    std::uint64_t id;
    Action action;
  };
  struct Running {
    std::shared_ptr<orvik::generic::Routine> routine;
    ErrorHandler onError;
  };
  std::uint64_t Add(std::vector<Handler>& list, Action action);
  static void Invoke(const std::vector<Handler>& list);
  void StepRoutines();

  std::mutex _actionsLock;
  std::deque<Action> _actions;
  std::atomic<std::size_t> _actionCount{0};
  std::mutex _nextLock;
  std::deque<Action> _nextFrame;
  std::atomic<std::size_t> _nextCount{0};
  std::vector<Running> _routines;
  std::vector<Running> _startedRoutines;
  std::vector<Handler> _pause, _resume, _destroy, _update;
  std::uint64_t _nextHandler = 1;
  float _lastFrame = 0;
};

}  // namespace ostrel
