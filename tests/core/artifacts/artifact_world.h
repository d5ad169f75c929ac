// A small world for the artifact rules: a loot catalogue with souls and hearts, the real stores, loot
// helper and controller, an artifact catalogue in memory, and recorded requests and events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/fixture_loot.h"
#include "artifact_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/eviction_config.h"
#include "config/loot/loot_config.h"
#include "core/artifacts/artifacts_controller.h"
#include "core/loot/loot_controller.h"
#include "core/loot/loot_helper.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/events/artifacts_events.h"
#include "model/events/request_events.h"
#include "model/loot/gold_profile.h"
#include "model/loot/loot_profile.h"
#include "net/requests/request_controller.h"
#include "net/session/online_controller.h"

namespace orvik::core::fakes {

// The loot ids of the two currencies. They must match the first column of the loot rows in SetUp,
// because artifact rows name their currency by the same number.
inline constexpr std::int32_t Souls = 2;
inline constexpr std::int32_t Hearts = 5;

// Keeps sent tasks in a list instead of passing them on. A test answers or fails a task when it
// chooses, so the time between the tap and the reply can be examined.
class FakeRequests final : public net::IRequestController {
 public:
  void RegisterCallback(const std::string&, Callback, net::RequestCallbackPriority) override {}
  void RegisterSync(net::RequestSync flag, SyncHandler handler) override {
    syncs.emplace_back(flag, handler);
  }
  bool Any() const override { return !sent.empty(); }
  void Send(net::TaskPtr task, bool, net::RequestSpinner) override {
    // Runs before the task is stored, so whatever a handler sends from inside this call lands
    // ahead of the task in the list.
    Sync(task->Sync);
    sent.push_back(std::move(task));
  }
  void FlushImmediate() override {}
  void Abort(const net::NetworkingException& failure, bool stopGame) override {
    // A failure that leaves the game running is not recorded here.
    if (stopGame) stopped.push_back(failure.StatusCode);
  }
  void Abort(const std::string&) override {}
  // Every handler whose flag the request shares, as the real controller does before sending.
  void Sync(net::RequestSync flags) override {
    for (auto& [flag, handler] : syncs) {
      // The handler receives all of the request's flags, not just the one it registered for.
      if (net::SharesBit(flag, flags)) handler(flags);
    }
  }
  void ProcessCallbacks(const generic::Json&) override {}
  void ProcessCallbacks(const generic::Json&, net::RequestCallbackPriority) override {}

  // Answers a task as the server would; a reply the task refuses fails it.
  static void Answer(const net::TaskPtr& task, std::string text) {
    net::RequestResult result;
    result.MessageHandler(std::move(text), 200);
    // Complete turns down a reply it cannot accept, such as one for another artifact. The task
    // then fails with its own exception, or with a made-up one if it has none.
    if (!task->Complete(result)) task->Fail(task->Exception.value_or(task->MakeException("refused")));
  }

  std::vector<std::pair<net::RequestSync, SyncHandler>> syncs;
  std::vector<net::TaskPtr> sent;
  // The statuses of the failures that stopped the game.
  std::vector<std::int32_t> stopped;
};

class FakeOnline final : public net::IOnlineController {
 public:
  bool Connected() const override { return connected; }
  void Connect() override { connected = true; }
  void Disconnect() override { connected = false; }
  std::int32_t SessionsCounter() const override { return 1; }
  // Tests flip this directly to go offline and back without a connection step.
  bool connected = true;
};

// Turns events from the two notifiers into one list of strings, so a test can compare the order
// across both, such as the spinner going down before an artifact is announced.
struct EventLog : generic::Tracked {
  std::vector<std::string> events;
  void OnSpinnerFast(bool on, const void*) { events.push_back(on ? "spinner fast on" : "spinner fast off"); }
  void OnSpinner(bool on, const void*) { events.push_back(on ? "spinner on" : "spinner off"); }
  void OnCreated(std::int32_t id) { events.push_back("created " + std::to_string(id)); }
  void OnChanged(std::int32_t id, config::ArtifactEffectType type) {
    events.push_back("changed " + std::to_string(id) + " " + std::string(generic::EnumName(type)));
  }
  void OnSequence(bool requested) { events.push_back(requested ? "sequence requested" : "sequence"); }
};

class ArtifactWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ConfigureFixtureEviction(gates, loot);
    testing::ConfigureFixtureLoot(
        loot, "2;2;3;LOOT_SOUL;;;soul_icon;;0;0;1;0\n5;5;4;LOOT_HEART;;;heart_icon;;0;0;1;0\n");
    // Starts from zero gold, so a test's balances come from what it grants itself.
    gold.Restore(generic::Quad(0), 0);

    helper.LootConfig = &loot;
    helper.GoldProfile = &gold;
    helper.LootProfile = &items;
    helper.CurrencyNotifier = &currency;
    lootController.LootConfig = &loot;
    lootController.GoldProfile = &gold;
    lootController.LootProfile = &items;
    lootController.CurrencyNotifier = &currency;
    lootController.ArtifactsNotifier = &artifactEvents;
    // The pointers above have to be set by now, because this call puts the loot controller to
    // work.
    lootController.OnInjected();
    profile.ArtifactsNotifier = &artifactEvents;

    // The clock is installed globally and belongs to this fixture, so TearDown has to clear it
    // before the fixture is destroyed.
    generic::SetRoutineClock(&clock);
    artifactEvents.Subscribe<model::ArtifactsEvents::ArtifactCreated>(&log, &EventLog::OnCreated);
    artifactEvents.Subscribe<model::ArtifactsEvents::ArtifactChanged>(&log, &EventLog::OnChanged);
    artifactEvents.Subscribe<model::ArtifactsEvents::SequenceUpdated>(&log, &EventLog::OnSequence);
    networking.Subscribe<model::RequestEvents::SpinnerToggledFast>(&log, &EventLog::OnSpinnerFast);
    networking.Subscribe<model::RequestEvents::SpinnerToggled>(&log, &EventLog::OnSpinner);
  }
  void TearDown() override {
    // Routines are stopped while their clock is still installed.
    executor.StopAll();
    generic::SetRoutineClock(nullptr);
  }

  // Hands the world to an artifacts controller and starts it.
  void StartController(ArtifactsController& controller) {
    controller.NetworkingNotifier = &networking;
    controller.ArtifactsNotifier = &artifactEvents;
    controller.GlobalNotifier = &global;
    controller.ArtifactsConfig = &catalogue;
    controller.LootConfig = &loot;
    controller.ArtifactsProfile = &profile;
    controller.LootHelper = &helper;
    controller.LootController = &lootController;
    controller.RequestController = &requests;
    controller.OnlineController = &online;
    controller.RoutineExecutor = &executor;
    // Stays the last step, after the dependencies are in place.
    controller.OnInjected();
  }

  void Hold(std::int32_t id, std::int64_t amount) {
    // Sets the balance and does not add to it: holding 2 and then 3 leaves 3.
    items.Set(id, generic::Quad(amount), model::LootStorageType::Default);
  }
  generic::Quad Held(std::int32_t id) { return items.Count(id, model::LootStorageType::Default); }
  // Moves time on frame by frame.
  void Run(double seconds, double frame = 0.1) {
    // The small margin absorbs rounding in the sum. Ten additions of 0.1 give 0.9999999999999999,
    // so without it Run(1) would step an eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += frame) {
      // Time moves first, so the routines stepped next see the new moment.
      clock.Advance(frame);
      executor.Step();
    }
  }

  config::EvictionConfig gates;
  config::LootConfig loot;
  model::GoldProfile gold;
  model::LootProfile items;
  framework::Notifier<model::ICurrencyEvent> currency;
  framework::Notifier<model::IArtifactEvent> artifactEvents;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<framework::IGlobalEvent> global;
  // These three take addresses of members declared above them, and members are destroyed in
  // reverse order, so what they point to outlives them.
  LootHelper helper;
  LootController lootController;
  FakeArtifactsConfig catalogue;
  model::ArtifactsProfile profile;
  FakeRequests requests;
  FakeOnline online;
  // Moves only when Run advances it, so waits of several seconds pass at once and the same way in
  // each run.
  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  EventLog log;
};

}  // namespace orvik::core::fakes
