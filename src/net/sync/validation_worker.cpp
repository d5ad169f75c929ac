/*
 * Runs two endless routines: one flushes progress events when a time limit passes or the queue is
 * full, the other pings the server while connected and passes the timing to the statistics.
 * Authentication restarts the first and starts the second if it does not exist yet. A game stop
 * aborts requests, clears the queue and restarts only the first. The destructor stops whichever
 * still runs.
 */
#include "net/sync/validation_worker.h"

#include <algorithm>

#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "net/requests/misc_requests.h"
#include "net/requests/request_controller.h"
#include "net/sync/validation_controller.h"

namespace orvik::net {

using generic::NextFrame;
using generic::Steps;
using generic::Wait;

ValidationWorker::ValidationWorker(IRequestController& requests, IValidationController& validation,
                                   generic::IRoutineExecutor& executor, IValidationWorkerHost& host,
                                   SyncTimings timings)
    : _requests(requests),
      _validation(validation),
      _executor(executor),
      _host(host),
      _timings(timings),
      _lastPong(host.DeviceUtcNow()) {}

ValidationWorker::~ValidationWorker() {
  // Both routines reach their state through this object, so one left running would use destroyed
  // members.
  for (auto* routine : {&_validationRoutine, &_pongRoutine})
    if (*routine && !(*routine)->IsFinished()) _executor.StopRoutine(*routine);
}

void ValidationWorker::Please(bool subscribe, framework::INotifier<framework::IGlobalEvent>& global,
                              framework::INotifier<model::INetworkingEvent>& networking) {
  global.Please<model::GlobalEvents::GameStopped>(subscribe, this, &ValidationWorker::OnGameStopped);
  global.Please<model::GlobalEvents::GamePausedOrLostFocus>(subscribe, this, &ValidationWorker::OnPaused);
  global.Please<model::GlobalEvents::GameUnpausedOrGainedFocus>(subscribe, this,
                                                                &ValidationWorker::OnResumed);
  global.Please<model::GlobalEvents::WindowFocusChanged>(subscribe, this,
                                                         &ValidationWorker::OnWindowFocusChanged);
  networking.Please<model::NetworkingEvents::Authenticated>(subscribe, this,
                                                            &ValidationWorker::OnAuthenticated);
}

void ValidationWorker::RestartValidation() {
  // Stopping the old routine first keeps a single flush loop alive, however often authentication
  // or a stop comes.
  if (_validationRoutine && !_validationRoutine->IsFinished()) _executor.StopRoutine(_validationRoutine);
  _validationRoutine = _executor.StartRoutine(ValidationRoutine());
}

void ValidationWorker::OnAuthenticated() {
  RestartValidation();
  // PongRoutine has no end of its own, so the first one serves later authentications; starting
  // another would double the pings.
  if (!_pongRoutine) _pongRoutine = _executor.StartRoutine(PongRoutine());
}

void ValidationWorker::OnGameStopped(model::StopArgs args) {
  _requests.Abort("Aborted by stop game event '" + args.reason + "'");
  _validation.ClearEvents(args.reason);
  RestartValidation();
}

Steps ValidationWorker::ValidationRoutine() {
  for (;;) {
    // The queue condition is part of the wait so that a full package need not sit out the five
    // seconds.
    co_yield Wait::Timeout(5.0f, [this] { return _validation.TooManyEvents(); });
    co_yield WorkerStep();
  }
}

Steps ValidationWorker::WorkerStep() {
  // Gives up a frame on every step. With a full queue and no connection, the wait and this step
  // could otherwise both end at once and spin the loop.
  co_yield NextFrame();
  generic::DateTime device = _host.DeviceUtcNow();
  // Runs on the device clock and ahead of the checks below, so statistics are flushed while
  // offline or blocked as well.
  if ((device - _lastPong).TotalSeconds() > _timings.PongStatsInterval) {
    _lastPong = device;
    _host.FlushStatistics();
  }
  if (_host.BlockedByGameMode() || !_validation.Connected()) co_return;
  generic::DateTime now = _host.OnlineSyncTime();
  double sinceState = (now - _validation.LastStateTime()).TotalSeconds();
  double sinceFlush = (now - _validation.LastFlushTime()).TotalSeconds();
  // At most one flush a step, the save first because it carries the other queued events too. With
  // limits of 60 and 20 seconds, 65 since both gives only the save flush, and 25 since both gives
  // the forced one, which sends a package even from an empty queue.
  if (sinceState >= _timings.ValidationState)
    co_yield _validation.Flush(true, {}, false);
  else if (sinceFlush >= _timings.ValidationInterval)
    co_yield _validation.Flush(false, {}, true);
  else if (_validation.TooManyEvents())
    co_yield _validation.Flush(false, {}, false);
}

Steps ValidationWorker::PongRoutine() {
  for (;;) {
    // A setting of 0 or below becomes one second, so the loop always has a pause.
    co_yield Wait::Seconds(static_cast<float>(std::max(_timings.ConnectionPing, 1)));
    if (_validation.Connected()) {
      co_yield PingStatistics();
      co_yield NextFrame();
    }
  }
}

Steps ValidationWorker::PingStatistics() {
  // Taken before the ping is sent, to be compared once it is done.
  std::uint64_t focusCounter = _focusCounter;
  TaskPtr task = misc_requests::Ping();
  // A ping only measures the connection for the statistics: one that fails is a measurement dropped,
  // never a stop of the game, whose own requests meet a lost connection or a refusal themselves.
  task->AddErrorHandler(RequestTask::ErrorHandler::Closure([](const model::NetworkingException&) {}));
  Send(task, _requests);
  while (!task->IsDone) co_yield NextFrame();
  // The timing counts only if the focus counter has not moved since the start, focus is held now,
  // and the reply was 200 or 204 with a positive duration.
  if (focusCounter == _focusCounter && _focused && task->StepTicks > 0 &&
      (task->Status == 200 || task->Status == 204))
    _host.CollectStatistics(task->ShortUrl, task->Method, task->StepTicks);
}

}  // namespace orvik::net
