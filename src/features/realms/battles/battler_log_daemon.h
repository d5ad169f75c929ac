// The feed of one live realm battle: polls the server for each next step when it falls due, keeps
// every step received, and serves the rewinder with stored steps and with snapshots of steps not
// seen yet, fetched in windows around the wanted step.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/battler/battle_state.h"
#include "model/battler/battle_step.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
class NetworkingException;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}

namespace orvik::features::realms {

class INetworkingRealmRequests;

class BattlerLogDaemon final : public generic::Tracked {
 public:
  using StepPtr = std::shared_ptr<model::BattleStep>;

  BattlerLogDaemon(INetworkingRealmRequests& requests, net::IRequestController& controller,
                   generic::IRoutineExecutor& executor, const model::IDateTimeProvider& clock);
  ~BattlerLogDaemon();

  std::optional<std::string> BattleId;
  std::optional<generic::DateTime> FirstStepAt;
  StepPtr LastStep;
  std::optional<model::BattleState> LastState;
  bool AlwaysRequestFromStart = false;
  bool StopOnServerError = false;
  std::int64_t StartStep = 0;
  std::function<void(StepPtr)> AskedSnapshotReceived;
  std::function<void()> ShowNotFoundPopup;

  void Start(const std::string& battleId, std::optional<generic::DateTime> firstStepAt);
  void Stop();
  bool IsStopped() const { return !BattleId; }
  // How many times the feed was sent to another step: a step taken before the last of them is stale.
  std::uint64_t Resets() const { return _resets; }
  // The step ready to be shown, with the newest state; stops first when the battle is over.
  std::pair<StepPtr, std::optional<model::BattleState>> Take();
  // The rewinder's look-up: pauses polling and gives the step, or the nearest one below it while a
  // window of snapshots around it is fetched.
  StepPtr GetNearestStepSnapshot(std::int64_t stepNo);
  void ResetToStep(std::int64_t stepNo);
  bool ReadyToFinish() const;
  const std::map<std::int64_t, StepPtr>& Cached() const { return _stepsLog; }

 private:
  bool SkipTimeout() const { return !BattleId || _paused; }
  void OnError(const model::NetworkingException& exception);
  generic::Steps MainRoutine();
  generic::Steps QueryStepSnapshots();
  void FinishQuery(bool deliver);

  INetworkingRealmRequests& _requests;
  net::IRequestController& _controller;
  generic::IRoutineExecutor& _executor;
  const model::IDateTimeProvider& _clock;
  std::map<std::int64_t, StepPtr> _stepsLog;
  StepPtr _step;
  std::shared_ptr<generic::IRoutine> _mainRoutine;
  std::shared_ptr<generic::IRoutine> _snapshotReq;
  std::int64_t _waitingForSnapshotNo = -1;
  bool _queryingSnapshots = false;
  bool _paused = false;
  // Counts the resets to another step, so that an answer asked for before one is dropped.
  std::uint64_t _resets = 0;
};

}  // namespace orvik::features::realms
