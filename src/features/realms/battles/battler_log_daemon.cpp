/*
 * Feeds a battle's steps to a viewer through two routines that share one log of steps. The main
 * routine gets one step at a time into _step and waits until Take empties it.
 * GetNearestStepSnapshot pauses that routine and starts a second one that fills the log around the
 * wanted step; ResetToStep lifts the pause. Stop clears BattleId, which both routines test when
 * they wake, so no answer is used after a stop.
 */
#include "features/realms/battles/battler_log_daemon.h"

#include <algorithm>
#include <limits>

#include "features/realms/requests/realm_requests.h"
#include "generic/debug/debug.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/time/calendar.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"

namespace orvik::features::realms {

namespace {

constexpr float kRetrySeconds = 2.0f;
constexpr std::size_t kMostCached = 1000;
constexpr std::size_t kTrimmed = 300;
constexpr std::int64_t kWindow = 40;
// This has to stay half of kWindow, since a centred window reaches this far to each side.
constexpr std::int64_t kHalfWindow = 20;

}  // namespace

BattlerLogDaemon::BattlerLogDaemon(INetworkingRealmRequests& requests, net::IRequestController& controller,
                                   generic::IRoutineExecutor& executor, const model::IDateTimeProvider& clock)
    : _requests(requests), _controller(controller), _executor(executor), _clock(clock) {}

BattlerLogDaemon::~BattlerLogDaemon() { Stop(); }

void BattlerLogDaemon::Start(const std::string& battleId, std::optional<generic::DateTime> firstStepAt) {
  // A running feed is not replaced: Stop has to come first, even to start the same battle again.
  if (BattleId) {
    generic::debug::Log("Already started for battle " + *BattleId + ", can not start for " + battleId);
    return;
  }
  BattleId = battleId;
  FirstStepAt = firstStepAt;
  LastStep.reset();
  LastState.reset();
  _step.reset();
  _mainRoutine = _executor.StartRoutine(MainRoutine());
}

void BattlerLogDaemon::Stop() {
  BattleId.reset();
  if (_mainRoutine) _executor.StopRoutine(_mainRoutine);
  if (_snapshotReq) _executor.StopRoutine(_snapshotReq);
  _mainRoutine.reset();
  _snapshotReq.reset();
  _queryingSnapshots = false;
}

bool BattlerLogDaemon::ReadyToFinish() const {
  // The state alone is not enough, as the battle may end on the server while steps are still to be
  // shown. With 12 steps in all, this turns true once LastStep is 12.
  return LastStep && LastState && LastState->Finished() && LastStep->Step >= LastState->Steps;
}

std::pair<BattlerLogDaemon::StepPtr, std::optional<model::BattleState>> BattlerLogDaemon::Take() {
  // Stop leaves _step and LastState in place, so the last step is still handed out by the call
  // that ends the feed.
  if (ReadyToFinish()) Stop();
  StepPtr step = std::move(_step);
  _step.reset();
  return {step, LastState};
}

void BattlerLogDaemon::ResetToStep(std::int64_t stepNo) {
  StartStep = stepNo;
  // With no LastStep, the main routine takes its next number from StartStep instead of counting
  // on.
  LastStep.reset();
  _step.reset();
  _paused = false;
  ++_resets;
}

void BattlerLogDaemon::OnError(const model::NetworkingException& exception) {
  if (exception.StatusCode == 404 && ShowNotFoundPopup) ShowNotFoundPopup();
}

generic::Steps BattlerLogDaemon::MainRoutine() {
  while (BattleId) {
    // Nothing is fetched while a step waits to be taken, a snapshot query runs or the rewinder
    // holds the feed. Yielding a frame keeps the loop from spinning.
    if (_step || _queryingSnapshots || _paused) {
      co_yield generic::NextFrame();
      continue;
    }
    std::int64_t wanted = -1;
    if (LastStep) {
      if (ReadyToFinish()) {
        co_yield generic::NextFrame();
        continue;
      }
      wanted = LastStep->Step + 1;
    } else {
      // After step 4 the next wanted is 5. With no step yet, a StartStep of 1 or more is used,
      // else 1 or -1 by AlwaysRequestFromStart.
      wanted = StartStep >= 1 ? StartStep : (AlwaysRequestFromStart ? 1 : -1);
    }
    StepPtr found;
    auto cached = _stepsLog.find(wanted);
    bool received = false;
    // A logged step is used only if it has its Round. Without one it is asked for again and only
    // the Round is filled in, so those who already hold the shared step see it too.
    if (cached != _stepsLog.end() && cached->second->Round) {
      found = cached->second;
    } else {
      const bool known = cached != _stepsLog.end();
      const std::uint64_t resets = _resets;
      auto task = _requests.RequestRealmBattle(*BattleId, !known, wanted, true, -1);
      task->AddErrorHandler(net::RequestTask::ErrorHandler(this, &BattlerLogDaemon::OnError));
      net::Send(task, _controller, net::RequestSpinner::None, net::RequestQueue::Default);
      while (!task->IsDone) co_yield generic::NextFrame();
      if (!BattleId) co_return;
      // A step asked for before the feed was sent to another step is not the one to show now.
      if (resets != _resets) continue;
      if (!task->Success() || !task->Result) {
        const int status = task->Exception ? task->Exception->StatusCode : 0;
        // A failure without an exception has status 0 and is retried. A 404 ends the feed in
        // either mode.
        if (status == 404 || StopOnServerError) {
          Stop();
          co_return;
        }
        co_yield generic::Wait::Timeout(kRetrySeconds, [this] { return SkipTimeout(); });
        continue;
      }
      received = true;
      LastState = task->Result->State;
      if (!task->Result->Steps.empty()) {
        const model::BattleStep& first = task->Result->Steps.front();
        if (known) {
          cached->second->Round = first.Round;
          found = cached->second;
        } else {
          // The key is the number the step carries, which need not be the wanted one, as when -1
          // was asked.
          found = std::make_shared<model::BattleStep>(first);
          _stepsLog[found->Step] = found;
        }
      }
    }
    if (found) {
      _step = found;
      LastStep = found;
    } else if (!LastStep && FirstStepAt) {
      // Before the first step a placeholder is shown. It becomes LastStep, so it is made once, but
      // it stays out of the log.
      LastState = model::BattleState::GetNotStartedBattleState(*BattleId, *FirstStepAt);
      _step = std::make_shared<model::BattleStep>(model::BattleStep::GetNotStartedBattleStep());
      LastStep = _step;
    }
    // A next step due in 4 seconds gives a wait of 4.3, and one already due gives 0.3. A state
    // with no next time gives 0, and no state at all gives half a second.
    double wait = 0.5;
    if (LastState) {
      wait = LastState->NextStepAt ? std::max(0.0, generic::calendar::SecondsUntilExpired(
                                                       _clock.OnlineSyncTime(), *LastState->NextStepAt)) +
                                         0.3
                                   : 0.0;
    }
    // An answer that brought no new step is asked again after the retry pause, not at every frame.
    if (received && !found) wait = std::max<double>(wait, kRetrySeconds);
    if (wait > 0) co_yield generic::Wait::Timeout(static_cast<float>(wait), [this] { return SkipTimeout(); });
  }
}

BattlerLogDaemon::StepPtr BattlerLogDaemon::GetNearestStepSnapshot(std::int64_t stepNo) {
  if (!BattleId) return nullptr;
  _step.reset();
  _paused = true;
  // Polling stays paused even when the exact step is found, until ResetToStep.
  if (auto exact = _stepsLog.find(stepNo); exact != _stepsLog.end()) return exact->second;
  _waitingForSnapshotNo = stepNo;
  StepPtr nearest;
  // With steps 3 and 8 logged, a wanted 6 gives 3. A wanted 2 has nothing below it and gives the
  // lowest, 3; an empty log gives null.
  auto below = _stepsLog.lower_bound(stepNo);
  if (below != _stepsLog.begin())
    nearest = std::prev(below)->second;
  else if (!_stepsLog.empty())
    nearest = _stepsLog.begin()->second;
  // A query already running is not doubled. It reads _waitingForSnapshotNo again after its answer
  // and turns to the new step.
  if (!_snapshotReq) _snapshotReq = _executor.StartRoutine(QueryStepSnapshots());
  return nearest;
}

void BattlerLogDaemon::FinishQuery(bool deliver) {
  // The look-up throws if the step is absent, so `deliver` may be true only once the log is known
  // to hold it.
  if (deliver && AskedSnapshotReceived) AskedSnapshotReceived(_stepsLog.at(_waitingForSnapshotNo));
  _snapshotReq.reset();
  _queryingSnapshots = false;
}

generic::Steps BattlerLogDaemon::QueryStepSnapshots() {
  while (BattleId) {
    const std::int64_t wanted = _waitingForSnapshotNo;
    if (_stepsLog.contains(wanted)) {
      FinishQuery(true);
      co_return;
    }
    // The window starts as the gap between the logged neighbours, both excluded. With 10 and 200
    // logged the gap is 11 to 199, so a wanted 100 asks for 80 to 120, a wanted 15 for 11 to 51
    // and a wanted 195 for 159 to 199.
    auto above = _stepsLog.upper_bound(wanted);
    std::int64_t from = above == _stepsLog.begin() ? 0 : std::prev(above)->first;
    std::int64_t to = above == _stepsLog.end() ? std::numeric_limits<std::int64_t>::max() : above->first;
    ++from;
    --to;
    if (to - from > kWindow) {
      if (wanted - from >= kHalfWindow && to - wanted >= kHalfWindow) {
        from = wanted - kHalfWindow;
        to = wanted + kHalfWindow;
      } else if (wanted - from <= kHalfWindow) {
        to = std::min(to, from + kWindow);
      } else {
        from = std::max<std::int64_t>({from, to - kWindow, 1});
      }
    }
    // This stays set until the query finishes or the feed stops, so the main routine waits even if
    // ResetToStep has lifted the pause.
    _queryingSnapshots = true;
    const std::size_t before = _stepsLog.size();
    bool answered = false;
    while (!answered) {
      auto task = _requests.RequestRealmBattle(*BattleId, true, from, false, to);
      task->AddErrorHandler(net::RequestTask::ErrorHandler(this, &BattlerLogDaemon::OnError));
      net::Send(task, _controller, net::RequestSpinner::None, net::RequestQueue::Default);
      while (!task->IsDone) co_yield generic::NextFrame();
      if (!BattleId) co_return;
      if (task->Success() && task->Result) {
        answered = true;
        LastState = task->Result->State;
        if (!task->Result->Steps.empty()) {
          // Trimming drops the lowest step numbers and runs before the insertion, so that it
          // cannot remove steps that have just arrived. A log of 1001 shrinks to 701.
          if (_stepsLog.size() > kMostCached)
            for (std::size_t i = 0; i < kTrimmed && !_stepsLog.empty(); ++i)
              _stepsLog.erase(_stepsLog.begin());
          // Steps already logged are kept, since they may have a Round filled in and are shared
          // with their holders.
          for (const model::BattleStep& step : task->Result->Steps)
            if (!_stepsLog.contains(step.Step))
              _stepsLog[step.Step] = std::make_shared<model::BattleStep>(step);
        }
        continue;
      }
      // This ends the query without calling AskedSnapshotReceived; the feed itself is not stopped.
      if (StopOnServerError) {
        FinishQuery(false);
        co_return;
      }
      // The same window again, after the retry pause rather than at once every frame.
      co_yield generic::Wait::Timeout(kRetrySeconds, [this] { return !BattleId; });
    }
    // The member is read again rather than `wanted`, because the rewinder may have moved on during
    // the fetch.
    if (_stepsLog.contains(_waitingForSnapshotNo)) {
      FinishQuery(true);
      co_return;
    }
    // A window that brought nothing new (the battle has not come that far) is asked again after the
    // retry pause, not at every frame.
    if (_stepsLog.size() == before)
      co_yield generic::Wait::Timeout(kRetrySeconds, [this] { return !BattleId; });
  }
}

}  // namespace orvik::features::realms
