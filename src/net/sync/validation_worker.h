#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/date_time.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "net/requests/request_vocabulary.h"

namespace orvik::net {

class IRequestController;
class IValidationController;

// The periods of the progress sync, in whole seconds.
struct SyncTimings {
  int ValidationInterval = 10;  // longest time between flushes
  int ValidationState = 10;     // longest time between state snapshots
  int ConnectionPing = 15;      // ping period; below 1 counts as 1
  int PongStatsInterval = 600;  // period of the statistics hand-over
};

// What the sync worker reads of the game: whether the game mode lets it flush, the clocks, and where
// the request durations go.
class IValidationWorkerHost {
 public:
  virtual ~IValidationWorkerHost() = default;
  // True outside the clicker and custom modes.
  virtual bool BlockedByGameMode() const = 0;
  virtual generic::DateTime OnlineSyncTime() const = 0;
  virtual generic::DateTime DeviceUtcNow() const = 0;
  virtual void CollectStatistics(const std::string& path, HttpMethod method, std::int64_t ticks) = 0;
  virtual void FlushStatistics() = 0;
};

// The clock of the progress sync: wakes every 5 s or when a full package waits and flushes when one is
// due; pings the server for timing statistics; drops everything pending when the game stops.
class ValidationWorker final : public generic::Tracked {
 public:
  ValidationWorker(IRequestController& requests, IValidationController& validation,
                   generic::IRoutineExecutor& executor, IValidationWorkerHost& host, SyncTimings timings);
  ~ValidationWorker();

  void Please(bool subscribe, framework::INotifier<framework::IGlobalEvent>& global,
              framework::INotifier<model::INetworkingEvent>& networking);
  void OnAuthenticated();
  void OnGameStopped(model::StopArgs args);
  void OnPaused(bool) { _focused = false; }
  void OnResumed() { _focused = true; }
  void OnWindowFocusChanged(bool) { ++_focusCounter; }

 private:
  generic::Steps ValidationRoutine();
  generic::Steps WorkerStep();
  generic::Steps PongRoutine();
  generic::Steps PingStatistics();
  void RestartValidation();

  IRequestController& _requests;
  IValidationController& _validation;
  generic::IRoutineExecutor& _executor;
  IValidationWorkerHost& _host;
  SyncTimings _timings;
  std::shared_ptr<generic::IRoutine> _validationRoutine, _pongRoutine;
  std::uint64_t _focusCounter = 1;
  bool _focused = true;
  generic::DateTime _lastPong;
};

}  // namespace orvik::net
