// Small stand-ins for the player services' tests: a server clock moved by hand together with the
// routines' clock, and a request controller that records what is sent and answers on demand.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/date_time.h"
#include "model/realm/realms_controller.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"

namespace orvik::features::testing {

class FakeServerClock final : public model::IDateTimeProvider {
 public:
  bool Initialized() const override { return true; }
  generic::DateTime OnlineSyncTime() const override { return now; }
  float GetTimeSinceSessionStart() const override { return 0; }
  float GetTimeSinceLoadComplete() const override { return 0; }
  generic::DateTime FirstSessionTime() const override { return now; }
  generic::DateTime StartSessionTime() const override { return now; }
  generic::DateTime now = generic::DateTime(2026, 4, 1, 12, 0);
};

class FakeRequests final : public net::IRequestController {
 public:
  void RegisterCallback(const std::string& key, Callback action, net::RequestCallbackPriority) override {
    callbacks.emplace_back(key, std::move(action));
  }
  void RegisterSync(net::RequestSync flag, SyncHandler handler) override {
    syncs.emplace_back(flag, handler);
  }
  bool Any() const override { return !sent.empty(); }
  void Send(net::TaskPtr task, bool, net::RequestSpinner) override {
    Sync(task->Sync);
    sent.push_back(std::move(task));
  }
  void FlushImmediate() override {}
  void Abort(const net::NetworkingException& exception, bool stopGame) override {
    stops += stopGame ? 1 : 0;
    aborted.push_back(exception);
  }
  void Abort(const std::string&) override {}
  void Sync(net::RequestSync flags) override {
    for (auto& [flag, handler] : syncs)
      if (net::SharesBit(flag, flags)) handler(flags);
  }
  // Runs every callback whose key the answer carries, as the real controller does.
  void ProcessCallbacks(const generic::Json& json) override {
    for (auto& [key, action] : callbacks)
      if (json.Contains(key)) action(net::RequestCallbackData{key, json});
  }
  void ProcessCallbacks(const generic::Json& json, net::RequestCallbackPriority) override {
    ProcessCallbacks(json);
  }

  // Answers a task as the server would; a reply the task refuses fails it.
  void Answer(const net::TaskPtr& task, const std::string& text) {
    net::RequestResult result;
    result.MessageHandler(text, 200);
    if (!task->Complete(result)) task->Fail(task->Exception.value_or(task->MakeException("refused")));
  }
  void FailTask(const net::TaskPtr& task) { task->Fail(task->MakeException("offline")); }

  std::vector<std::pair<std::string, Callback>> callbacks;
  std::vector<std::pair<net::RequestSync, SyncHandler>> syncs;
  std::vector<net::TaskPtr> sent;
  int stops = 0;  // aborts that stopped the game
  std::vector<net::NetworkingException> aborted;
};

// A realm whose day begins `offset` hours after midnight UTC, on the fake server clock; nothing else.
class FakeRealms final : public model::IRealmsController {
 public:
  explicit FakeRealms(const FakeServerClock& clock) : _clock(clock) {}
  std::int32_t SiegeOffset() const override { return 0; }
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return _period; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return _period; }
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return siegeCurrent; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return _period; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return _period; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return _period; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return _period; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return _period; }
  bool SiegesEnabled(std::int32_t) const override { return siegesEnabled; }
  bool LeaguesEnabled(std::int32_t) const override { return leaguesEnabled; }
  bool ClanMinesEnabled(std::int32_t) const override { return clanMinesEnabled; }
  bool LabyrinthEnabled(std::int32_t) const override { return labyrinthEnabled; }
  bool RoyalHuntEnabled(std::int32_t) const override { return false; }
  const model::RealmInfo* CurrentRealm() const override { return nullptr; }
  std::int32_t CurrentRealmId() const override { return 1; }
  bool MarketEnabled() const override { return false; }
  void RequestRealms(std::function<void(bool)> callback) override { callback(false); }
  bool RestoreRealm(const std::optional<model::RealmInfo>&, bool) override { return false; }
  bool RatingsEnabled(std::int32_t) const override { return false; }
  bool AreRatingsUnlocked(std::int32_t) const override { return false; }
  model::ServerTime GetServerTime() const override { return model::ServerTime(_clock.now, offset); }

  std::int32_t offset = 0;
  bool leaguesEnabled = false;
  bool siegesEnabled = false;
  bool labyrinthEnabled = false;
  bool clanMinesEnabled = false;
  // The week's boss siege: none unless a test names one.
  model::RatingPeriod siegeCurrent{0, 0, generic::DateTime(), generic::DateTime()};

 private:
  const FakeServerClock& _clock;
  model::RatingPeriod _period{0, 0, generic::DateTime(), generic::DateTime()};
};

// Moves the server clock and the routines' clock on together, a frame at a time.
struct Frames {
  FakeServerClock& server;
  generic::ManualRoutineClock& routines;
  generic::RoutineRunner& executor;

  void Run(double seconds, double frame = 0.5) {
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      server.now = server.now.AddSeconds(frame);
      routines.Advance(frame);
      executor.Step();
    }
  }
};

}  // namespace orvik::features::testing
