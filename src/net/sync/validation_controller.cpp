/*
 * Queues numbered progress events while connected and sends them to the server in packages. The
 * plain Flush takes the whole queue and hands it to Send, which cuts it into tasks; the routine
 * Flush wraps that call, waits for the last task and reports the result. Sync flags start the
 * routine through the executor, while FlushImmediately pushes the requests out without waiting for
 * frames. _lastFlushTask marks a flush in progress for all of them.
 */
#include "net/sync/validation_controller.h"

#include <algorithm>

#include "model/events/validation_events.h"
#include "net/requests/headers.h"
#include "net/requests/request_controller.h"

namespace orvik::net {

std::int64_t ClockMilliseconds(float seconds) {
  float milliseconds = seconds * 1000.0f;
  // Written as a negated range test so that NaN, which fails every comparison, also gives 0.
  // Casting a float outside the 64-bit range would be undefined; 1.5 seconds passes and gives
  // 1500.
  if (!(milliseconds > -9.2e18f && milliseconds < 9.2e18f)) return 0;
  return static_cast<std::int64_t>(milliseconds);
}

ValidationController::ValidationController(IRequestController& requests, generic::IRoutineExecutor& executor,
                                           IValidationHost& host)
    : _requests(requests), _executor(executor), _host(host) {
  _requests.RegisterSync(
      RequestSync::ForceValidation | RequestSync::MaybeValidation | RequestSync::SaveValidation,
      [this](RequestSync flags) { OnSync(flags); });
}

bool ValidationController::TooManyEvents() const {
  return static_cast<int>(_events.size()) >= _host.ValidationPackage();
}

void ValidationController::ClearEvents(const std::string&) { _events.clear(); }

void ValidationController::SetConnected(bool connected) {
  _connected = connected;
  // Both clocks restart on every change of connection, so intervals measured from them do not
  // reach back to an earlier session.
  _lastFlushTime = _lastStateTime = _host.OnlineSyncTime();
  if (!connected) _currentEventIndex = 0;
}

const ValidationEvent* ValidationController::AddEvent(const std::string& type, generic::Json data) {
  if (!_connected || type.empty()) return nullptr;
  if (!data.IsObject()) data = generic::Json::MakeObject();
  data.Set("kind", type);
  data.Set("seq_num", _currentEventIndex);
  ValidationEvent event;
  event.Type = type;
  event.EventData = std::move(data);
  event.Seq = _currentEventIndex++;
  event.Time = _host.OnlineSyncTime();
  _events.push_back(std::move(event));
  // Points into the vector: the next added event, flush or clear can leave it dangling, so callers
  // must not keep it.
  return &_events.back();
}

const ValidationEvent* ValidationController::AddSaveEvent(bool immediately) {
  if (_validationNotifier) _validationNotifier->Notify<model::ValidationEvents::SaveEventRequested>();
  // Offline nothing is queued, and back() below would then be another event or undefined on an
  // empty queue.
  if (!AddEvent(validation_event_type::StateUpdated, generic::Json::MakeObject())) return nullptr;
  ValidationEvent& event = _events.back();
  event.Storage = _host.PrepareSave().value_or(generic::Json::MakeObject());
  // Written now, "state" makes ValidationTask::Prepare skip this event; otherwise the snapshot
  // stays in Storage and Prepare moves it in later, giving up a frame for it.
  if (immediately) {
    event.EventData.Set("state", std::move(*event.Storage));
    event.Storage.reset();
  }
  return &event;
}

std::shared_ptr<ValidationTask> ValidationController::Flush(bool addSaveEvent, bool force) {
  if (_validationNotifier) _validationNotifier->Notify<model::ValidationEvents::ValidationPrepared>();
  if (!addSaveEvent && _events.empty() && !force) return nullptr;
  bool hasState = std::any_of(_events.begin(), _events.end(), [](const ValidationEvent& event) {
    return event.Type == validation_event_type::StateUpdated;
  });
  // A state event already queued serves as the requested save, so no second snapshot is added.
  if (addSaveEvent && !hasState) (void)AddSaveEvent(false);
  if (addSaveEvent || hasState) _lastStateTime = _host.OnlineSyncTime();
  std::vector<ValidationEvent> events = std::exchange(_events, {});
  if (!_connected) return nullptr;
  return Send(std::move(events), force);
}

std::shared_ptr<ValidationTask> ValidationController::MakePackage(std::vector<ValidationEvent> events) {
  if (_packageFactory) return _packageFactory(std::move(events));
  std::vector<CustomHeader> packageHeaders = {
      {headers::Reference, std::to_string(ClockMilliseconds(_host.TimeSinceSessionStart()))},
      {headers::Counter, std::to_string(ClockMilliseconds(_host.TimeSinceLoadComplete()))}};
  return std::make_shared<ValidationTask>(std::move(events), std::move(packageHeaders));
}

std::shared_ptr<ValidationTask> ValidationController::Send(std::vector<ValidationEvent> events, bool force) {
  if (events.empty() && !force) return nullptr;
  // At least 1, or the loop would never advance.
  auto size = static_cast<std::size_t>(std::max(1, _host.ValidationPackage()));
  std::shared_ptr<ValidationTask> last;
  std::size_t at = 0;
  // 25 events with a package size of 10 go out as 10, 10 and 5, and the task of the last 5 is
  // returned. The test comes at the end so that a forced flush of an empty queue still sends one
  // empty package.
  do {
    std::size_t end = std::min(events.size(), at + size);
    std::vector<ValidationEvent> slice(
        std::make_move_iterator(events.begin() + static_cast<std::ptrdiff_t>(at)),
        std::make_move_iterator(events.begin() + static_cast<std::ptrdiff_t>(end)));
    at = end;
    last = MakePackage(std::move(slice));
    if (_replyHandler) last->Process = _replyHandler;
    // Qualified because the member Send hides the free function of that name.
    net::Send(last, _requests);
  } while (at < events.size());
  return last;
}

generic::Steps ValidationController::Flush(bool addSaveEvent, ResultHandler result, bool force) {
  if (!_connected) {
    if (result) result(false);
    co_return;
  }
  std::shared_ptr<ValidationTask> task = Flush(addSaveEvent, force);
  if (task) _lastFlushTask = task;
  _lastFlushTime = _host.OnlineSyncTime();
  if (task) {
    while (!task->IsDone) co_yield generic::NextFrame();
    // Only the newest flush clears the marker. If another has replaced the task meanwhile, this
    // routine leaves it alone and waits below for that one too.
    if (_lastFlushTask == task) {
      _lastFlushTask = nullptr;
      co_yield generic::NextFrame();
    }
  }
  while (_lastFlushTask) co_yield generic::NextFrame();
  // Having nothing to send counts as success, but a connection lost during the wait turns the
  // result into false.
  if (result) result((!task || task->Success()) && _connected);
}

// Starts at most one flush, the strongest asked for: SaveValidation together with ForceValidation
// gives an unforced flush with a save.
void ValidationController::OnSync(RequestSync flags) {
  if (SharesBit(flags, RequestSync::SaveValidation))
    _executor.StartRoutine(Flush(true, ResultHandler(), false));
  else if (SharesBit(flags, RequestSync::ForceValidation))
    _executor.StartRoutine(Flush(false, ResultHandler(), true));
  else if (SharesBit(flags, RequestSync::MaybeValidation))
    _executor.StartRoutine(Flush(false, ResultHandler(), false));
}

void ValidationController::FlushImmediately(bool addSaveEvent) {
  if (!_connected) return;
  // Gold, levels and batched upgrades wait in the other sync handlers: send them too before pausing.
  _requests.Sync(RequestSync::AllWithoutValidation);
  if (!addSaveEvent && _events.empty() && !_requests.Any()) return;
  // Timed waits end at once while the application goes away.
  generic::Wait::DropTime = true;
  _requests.FlushImmediate();
  _lastFlushTask = nullptr;
  // Checked again, since the connection may have changed while the earlier requests were pushed
  // out.
  if (_connected && (!_events.empty() || addSaveEvent)) {
    _lastFlushTime = _host.OnlineSyncTime();
    _lastFlushTask = Flush(addSaveEvent, false);
    _requests.FlushImmediate();
    // No routine waits on this task to clear it; left set, it would keep InFlushing true and hold
    // up later flushes.
    _lastFlushTask = nullptr;
  }
  generic::Wait::DropTime = false;
}

}  // namespace orvik::net
