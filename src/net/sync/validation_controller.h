#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "net/sync/validation_task.h"

namespace orvik::net {

class IRequestController;

// What the progress queue reads of the game: the server-time estimate, the session clocks, the save
// snapshot and the package size.
class IValidationHost {
 public:
  virtual ~IValidationHost() = default;
  virtual generic::DateTime OnlineSyncTime() const = 0;
  // Seconds since the last session request and since loading completed.
  virtual float TimeSinceSessionStart() const = 0;
  virtual float TimeSinceLoadComplete() const = 0;
  // The player's save snapshot, an object from save path to snapshot; none when preparing it failed.
  virtual std::optional<generic::Json> PrepareSave() = 0;
  // Events a package holds at most; positive.
  virtual int ValidationPackage() const = 0;
};

// The queue of progress events: numbers them, attaches the save to state events and flushes them to
// the server in packages.
class IValidationController {
 public:
  using ResultHandler = std::function<void(bool)>;
  virtual ~IValidationController() = default;
  virtual bool TooManyEvents() const = 0;
  virtual generic::DateTime LastFlushTime() const = 0;
  virtual generic::DateTime LastStateTime() const = 0;
  virtual bool InFlushing() const = 0;
  virtual bool Connected() const = 0;
  virtual void ClearEvents(const std::string& reason) = 0;
  virtual generic::Steps Flush(bool addSaveEvent, ResultHandler result, bool force) = 0;
  virtual void FlushImmediately(bool addSaveEvent) = 0;
  virtual const ValidationEvent* AddSaveEvent(bool immediately) = 0;
  virtual void SetConnected(bool connected) = 0;
  virtual const ValidationEvent* AddEvent(const std::string& type, generic::Json data) = 0;
};

class ValidationController final : public IValidationController, public generic::Tracked {
 public:
  // Builds the package task of some events; the session sets it to attach its reply handling.
  using PackageFactory = std::function<std::shared_ptr<ValidationTask>(std::vector<ValidationEvent>)>;

  ValidationController(IRequestController& requests, generic::IRoutineExecutor& executor,
                       IValidationHost& host);

  bool TooManyEvents() const override;
  generic::DateTime LastFlushTime() const override { return _lastFlushTime; }
  generic::DateTime LastStateTime() const override { return _lastStateTime; }
  bool InFlushing() const override { return _lastFlushTask != nullptr; }
  bool Connected() const override { return _connected; }
  void ClearEvents(const std::string& reason) override;
  generic::Steps Flush(bool addSaveEvent, ResultHandler result, bool force) override;
  void FlushImmediately(bool addSaveEvent) override;
  const ValidationEvent* AddSaveEvent(bool immediately) override;
  void SetConnected(bool connected) override;
  const ValidationEvent* AddEvent(const std::string& type, generic::Json data) override;

  // The plain flush: the last package task sent, or none.
  std::shared_ptr<ValidationTask> Flush(bool addSaveEvent, bool force);
  void SetPackageFactory(PackageFactory factory) { _packageFactory = std::move(factory); }
  // Checks a package reply; a false answer fails its task.
  void SetReplyHandler(std::function<bool(const generic::Json&)> handler) {
    _replyHandler = std::move(handler);
  }
  // Hears that a state event is about to be queued and that a flush is about to package the queue.
  void SetValidationNotifier(framework::INotifier<model::IValidationEvent>* notifier) {
    _validationNotifier = notifier;
  }
  // The session was restored: no flush is in progress any more.
  void OnAuthenticated() { _lastFlushTask = nullptr; }
  std::size_t QueuedCount() const { return _events.size(); }
  std::int32_t CurrentEventIndex() const { return _currentEventIndex; }

 private:
  std::shared_ptr<ValidationTask> Send(std::vector<ValidationEvent> events, bool force);
  std::shared_ptr<ValidationTask> MakePackage(std::vector<ValidationEvent> events);
  void OnSync(RequestSync flags);

  IRequestController& _requests;
  generic::IRoutineExecutor& _executor;
  IValidationHost& _host;
  PackageFactory _packageFactory;
  std::function<bool(const generic::Json&)> _replyHandler;
  framework::INotifier<model::IValidationEvent>* _validationNotifier = nullptr;

  std::vector<ValidationEvent> _events;
  std::int32_t _currentEventIndex = 0;
  std::shared_ptr<ValidationTask> _lastFlushTask;
  generic::DateTime _lastFlushTime, _lastStateTime;
  bool _connected = false;
};

// Milliseconds of a clock in seconds, as the protocol's headers carry them.
std::int64_t ClockMilliseconds(float seconds);

}  // namespace orvik::net
