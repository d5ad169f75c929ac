// Watching a realm battle: the steps handed over one at a time, the result for the player's side, the
// way back, and a later watch never blocked by one that was cut short.
#include "features/realms/battles/switch_to_realm_battle_command.h"

#include <gtest/gtest.h>

#include "../../../ui/support/ritual_fakes.h"
#include "../../support/battle_scene_fakes.h"
#include "../../support/service_fakes.h"
#include "engine/rendering/game_camera.h"
#include "features/battler/controller/battler_controller_interface.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "features/realms/requests/realm_requests.h"
#include "framework/container/container.h"
#include "framework/core/facade.h"
#include "framework/core/keep_alive.h"
#include "framework/events/notifier.h"
#include "generic/enums/enums.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/battler/battle_step.h"
#include "model/events/networking_events.h"
#include "model/events/settings_events.h"
#include "model/events/sound_events.h"
#include "model/players/user_profile.h"
#include "model/realm/realm_entities_controller.h"
#include "net/session/online_controller.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::realms {
namespace {

using battler::RealmBattleData;
using generic::Json;

// Battle() hands this id to the watch and Reply() puts it in every answer, so an answer names the
// battle being watched.
constexpr const char* kBattle = "d055c118-91ab-415e-89d3-7a96adfffe50";

// The battle's state and steps [from, to], the first inline.
std::string Reply(std::int64_t from, std::int64_t to, const std::string& state, std::int64_t steps) {
  // Reply(1, 3, ...) puts step 1 and its actions at the top level of the reply, and steps 2 and 3
  // as objects in "alogs". With from equal to to, as Serve calls it, "alogs" is an empty array.
  Json reply = Json::MakeObject();
  // The state is pasted between quotes without escaping, so it must be a plain word such as
  // "finished".
  reply.Set("battle", generic::ParseJson(std::string(R"({"id":")") + kBattle + R"(","steps":)" +
                                         std::to_string(steps) + R"(,"state":")" + state + "\"}"));
  Json more = Json::MakeArray();
  for (std::int64_t step = from; step <= to; ++step) {
    Json dict = Json::MakeObject();
    dict.Set("step", step);
    dict.Set("actions", Json::MakeObject());
    if (step == from)
      for (const auto& [key, value] : dict.AsObject()) reply.Set(key, value);
    else
      more.Push(dict);
  }
  reply.Set("alogs", more);
  return generic::WriteJson(reply);
}

// Plays each step at once when asked, keeps what it was given and hands the exits back to the test.
class Watched final : public battler::IBattlerController {
 public:
  // The overrides for other kinds of battle do nothing, so a call to one of them leaves no entry
  // in the log.
  model::BattlerBattleType Mode() const override { return model::BattlerBattleType::Undefined; }
  void ShowArenaBattle(std::shared_ptr<const model::BattlerBattleData>, bool, const std::string&, bool,
                       ExitCallback) override {}
  void ShowBossSiege(std::shared_ptr<const model::BattleResult>, std::int32_t, battler::BossSiegeHitResult,
                     std::int32_t, bool, battler::BattlerPartySelector::Mode, ExitCallback) override {}
  void ShowLabyrinth(std::shared_ptr<const model::BattleResult>, std::int32_t, battler::BossSiegeHitResult,
                     std::int32_t, bool, ExitCallback) override {}
  // Each call becomes one log line, with a suffix for every flag that is set, for example "step 1
  // first replay". The tests compare whole lines, so an unexpected replay flag or reinforcement
  // setting fails them as surely as a wrong step number.
  void ShowRealmBattle(StepPtr step, bool initialStep, const model::MissionId&, std::int32_t,
                       std::optional<battler::BattlerReinforcementSettings> reins,
                       std::function<void()> onContinue, ExitCallback onExit, bool isReplay) override {
    log.push_back("step " + std::to_string(step->Step) + (initialStep ? " first" : "") +
                  (isReplay ? " replay" : "") + (reins ? " reins" : ""));
    // The exit is kept before onContinue runs, because onContinue is called from inside this
    // method and may run the caller's code at once.
    exit = std::move(onExit);
    if (onContinue) onContinue();
  }
  generic::Steps ShowRealmBattleFinished(std::optional<bool> selfSide, model::BattleProgress state,
                                         model::MissionId) override {
    // An empty selfSide is logged as "none", true as "attackers" and false as "defenders". The
    // optional has to be tested before it is dereferenced.
    log.push_back(std::string("result ") + (selfSide ? (*selfSide ? "attackers" : "defenders") : "none") +
                  " " + generic::EnumToString(state));
    // The result screen stays open until the test sets leaveResult, which gives the test a stretch
    // of frames in which the battle is over but the watch is not. The lambda reads this object on
    // later frames, so the fake must outlive the routine.
    co_yield generic::Wait::Until([this] { return leaveResult; });
  }
  void SetRewindFuncs(std::function<StepPtr(std::int64_t)> get, std::function<void(std::int64_t)>) override {
    // Only whether a getter was given is remembered. An empty function turns rewinder back to
    // false, which is how the tests see that the watch took its rewind functions away again.
    rewinder = static_cast<bool>(get);
  }
  void TrySetWaitingSnapshot(StepPtr) override {}
  float RoundProgress() const override { return 0; }
  void HideBattle() override { log.push_back("hide"); }
  // The co_return makes this a coroutine that finishes without waiting, so fades take up none of
  // the frames the tests count on.
  generic::Steps Fade(bool, float) override { co_return; }

  std::vector<std::string> log;
  ExitCallback exit;
  bool rewinder = false;
  // Starts false so that a result is held open by default; a test that wants the watch to end by
  // itself sets it and then runs more frames.
  bool leaveResult = false;
};

// Remembers only whether it is switched on. It starts on, so a test that finds it off knows the
// watch did that, and one that finds it on again knows the watch restored it.
class FakeCamera final : public engine::IGameCamera {
 public:
  platform::Camera* Camera() const override { return nullptr; }
  // Root returns a reference and there is no node to refer to, so a call fails loudly instead of
  // returning something unusable.
  platform::Node& Root() const override { throw std::logic_error("no root"); }
  void Toggle(bool value) override { on = value; }
  bool Toggled() const override { return on; }
  bool Controlled() const override { return false; }
  void SetControlled(bool) override {}
  void Shake() override {}
  void UpdateViewport() override {}
  bool SetCamera(platform::Node*) override { return false; }
  bool on = true;
};

// The connection is a plain flag that a test flips in mid-watch. Flipping it raises no event and
// leaves the session counter at 1, so the loss can be noticed only by asking Connected().
class Online final : public net::IOnlineController {
 public:
  bool Connected() const override { return connected; }
  void Connect() override {}
  void Disconnect() override {}
  std::int32_t SessionsCounter() const override { return 1; }
  bool connected = true;
};

// Gives each key back as its own text, so nothing here depends on a language table. Join keeps
// just the first key, and returns an empty string for an empty list.
class Texts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override { return std::string(key); }
  bool HasKey(std::string_view) const override { return true; }
  std::string Language() const override { return "en"; }
  std::string Format(std::string_view key, const std::vector<std::string>&) const override {
    return std::string(key);
  }
  std::string Join(const std::vector<std::string>& keys, std::string_view) const override {
    return keys.empty() ? std::string() : keys.front();
  }
};

// Reports that nothing is visible and only counts what is enqueued. The callback passed to Enqueue
// is dropped without being called, so code that waits for it would wait forever.
class Popups final : public ui::IPopupManager {
 public:
  bool AnyPopupVisible() const override { return false; }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override {}
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  void Enqueue(std::type_index, std::shared_ptr<ui::PopupArgs>, std::function<void()>, bool) override {
    ++shown;
  }
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}
  int shown = 0;
};

// A realm with nothing in it: searches return null, lists are empty and RequestLogs finishes
// without calling its callback.
class Entities final : public model::IRealmEntitiesController {
 public:
  Entity Search(const model::MissionId&) const override { return nullptr; }
  std::vector<Entity> SelfEntities(config::RealmEntityType) const override { return {}; }
  void Request(config::RealmEntityType) override {}
  void RequestForce(config::RealmEntityType) override {}
  void Request(const model::MissionId&) override {}
  bool SelfClanMinesRequested() const override { return false; }
  const model::LairPrivateData* Private(const model::MissionId&) const override { return nullptr; }
  generic::Steps RequestLogs(model::MissionId, bool,
                             std::function<void(const model::EntityBattleLog*)>) override {
    co_return;
  }
  bool HasUnwatchedLogs(const model::MissionId&) const override { return false; }
  void RestoreLairTimeline(std::optional<model::CastleShieldData>) override {}
  const std::optional<model::CastleShieldData>& LairTimelineData() const override { return none; }
  void Action(const model::MissionId&, std::int32_t) override {}
  generic::DateTime LairsLastRequest() const override { return generic::DateTime(); }
  // LairTimelineData returns a reference, so the empty value has to be a member and not a
  // temporary.
  std::optional<model::CastleShieldData> none;
};

// Lets commands started by a test take their dependencies from the fixture's container. It holds a
// reference, so the container must be declared before it.
class Runner final : public framework::ICommandRunner {
 public:
  explicit Runner(framework::Container& container) : _container(container) {}

 protected:
  framework::IFactoryContainer& CommandContainer() override { return _container; }

 private:
  framework::Container& _container;
};

class SwitchToRealmBattleCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The routine clock is global and points at a member of this fixture, so waits advance only
    // when Frames moves it. TearDown has to clear it before the member is gone.
    generic::SetRoutineClock(&routineClock);
    profile.NetworkingNotifier = &networking;
    // The profile needs its notifier before OnInjected, so the assignment above must stay first.
    profile.OnInjected();
    requests.MissionNotifiers = &missions;
    requests.RequestController = &controller;
    requests.RealmsController = &realms;
    requests.DateTimeProvider = &clock;
    requests.UserProfile = &profile;
    // The container gets the same objects the fixture wired by hand above. The profile, for
    // instance, is shared with requests, so a clan set by JoinClan is seen by both.
    container.RegisterInstance<framework::INotifier<model::ISettingsEvent>>(settings)
        .RegisterInstance<framework::INotifier<model::ISoundEvent>>(sounds)
        .RegisterInstance<engine::IGameCamera>(camera)
        .RegisterInstance<ui::IScreenFade>(fade)
        .RegisterInstance<battler::IBattlerController>(battles)
        .RegisterInstance<generic::IRoutineExecutor>(executor)
        .RegisterInstance<INetworkingRealmRequests>(requests)
        .RegisterInstance<net::IRequestController>(controller)
        .RegisterInstance<model::IDateTimeProvider>(clock)
        .RegisterInstance<net::IOnlineController>(online)
        .RegisterInstance<model::IUserProfile>(profile)
        .RegisterInstance<ui::IPopupManager>(popups)
        .RegisterInstance<localization::ILocalization>(texts)
        .RegisterInstance<battler::IBattlerSceneController>(scene)
        .RegisterInstance<model::IRealmEntitiesController>(entities)
        .RegisterInstance<framework::IFactoryContainer>(container);
  }
  // Routines are stopped while the fakes they use are still alive, since the fixture's members are
  // destroyed only after TearDown. The clock is cleared last, so that stopping and releasing still
  // find one.
  void TearDown() override {
    executor.StopAll();
    framework::ReleaseDeferred();
    generic::SetRoutineClock(nullptr);
  }
  // The two side ids decide what the result reports: a player in clan "ours" is on the attackers'
  // side, and one in any other clan but "theirs" is on neither.
  RealmBattleData Battle() const {
    RealmBattleData data;
    data.BattleId = kBattle;
    data.AttackersId = "ours";
    data.DefendersId = "theirs";
    data.CanSendToAttackers = true;
    return data;
  }
  // Runs `seconds` of frames, answering every poll with the step it asks for, of a battle of `steps`
  // steps in `state`; the server's current step is the last.
  void Serve(double seconds, const std::string& state, std::int64_t steps) {
    // Requests are answered before the frame runs, so one sent during a frame gets its reply at
    // the start of the next pass. Serve(3, ...) is about thirty frames of a tenth of a second.
    for (double t = 0; t < seconds; t += 0.1) {
      // The size is read again on every turn because answering may make the watch send more. The
      // index is a member, so a later Serve goes on where the last one stopped and answers nothing
      // twice.
      for (; answered < controller.sent.size(); ++answered) {
        const Json& params = controller.sent[answered]->Params;
        // A poll without a step asks for the current one. With steps at 3 it gets Reply(3, 3,
        // ...), which is why a live watch opens on step 3, while a replay from 1 names its steps
        // and gets 1, then 2.
        const std::int64_t step = params.Contains("step") ? params["step"].AsInt() : steps;
        controller.Answer(controller.sent[answered], Reply(step, step, state, steps));
      }
      frames.Run(0.1, 0.1);
    }
  }
  void JoinClan(const std::string& id) {
    model::ClanBaseData clan;
    clan.ID = id;
    // The clan is written straight into the profile with no session event, so it should be set
    // before the watch starts.
    profile.ClanData().Clan = clan;
  }

  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IMissionEvent> missions;
  framework::Notifier<model::ISettingsEvent> settings;
  framework::Notifier<model::ISoundEvent> sounds;
  testing::FakeRequests controller;
  testing::FakeServerClock clock;
  testing::FakeRealms realms{clock};
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner executor;
  // Built from the clock, the routine clock and the executor, which must therefore be declared
  // above it. Run(1, 0.1) covers one second in steps of a tenth.
  testing::Frames frames{clock, routineClock, executor};
  model::UserProfile profile;
  NetworkingRealmRequests requests;
  FakeCamera camera;
  ui::testing::RecordingFade fade;
  Watched battles;
  Online online;
  Popups popups;
  Texts texts;
  testing::EmptyBattleScene scene;
  Entities entities;
  // Declared after everything registered in it, so it is destroyed before the objects it refers
  // to.
  framework::Container container;
  Runner runner{container};
  std::size_t answered = 0;
};

TEST_F(SwitchToRealmBattleCommandTest, ALiveBattlePlaysItsStepsInTurnThenTheResultForThePlayersSide) {
  JoinClan("ours");
  WatchRealmBattle(runner, Battle());
  // No frame has run yet: the watch counts as running, and the rewind functions are set, by the
  // time WatchRealmBattle returns.
  EXPECT_TRUE(SwitchToRealmBattleCommand::Processing());
  EXPECT_TRUE(battles.rewinder);
  Serve(3, "finished", 3);
  // Live, the watch starts at the server's current step; without a send-party dialog no
  // reinforcement buttons are offered.
  EXPECT_EQ(battles.log, (std::vector<std::string>{"step 3 first", "result attackers Finished"}));
  // The result is still open here because leaveResult is false, so the camera has to be off until
  // the player leaves.
  EXPECT_FALSE(camera.on);
  battles.leaveResult = true;
  frames.Run(1, 0.1);
  EXPECT_EQ(battles.log.back(), "hide");
  EXPECT_TRUE(camera.on);
  // Leaving must also take back the rewind functions, which would otherwise outlive the watch they
  // belong to.
  EXPECT_FALSE(battles.rewinder);
  EXPECT_FALSE(SwitchToRealmBattleCommand::Processing());
}

TEST_F(SwitchToRealmBattleCommandTest, OnlyOneWatchRunsAndOneCutShortNeverBlocksTheNext) {
  // The step given as third argument makes this a replay from step 1. Nothing is answered in this
  // test, so the first watch is still waiting for its reply when the second is started.
  WatchRealmBattle(runner, Battle(), 1);
  frames.Run(0.3, 0.1);
  const std::size_t sent = controller.sent.size();
  WatchRealmBattle(runner, Battle());
  frames.Run(0.3, 0.1);
  EXPECT_EQ(controller.sent.size(), sent) << "a second watch is ignored";
  // Every routine stopped at once, as when the game tears the scene down mid-watch.
  executor.StopAll();
  // No frame runs after the stop, so the mark of a running watch must be cleared as the routine is
  // destroyed and not by code at its end. It is read without an object, so a mark left behind
  // would also reach the tests that follow.
  EXPECT_FALSE(SwitchToRealmBattleCommand::Processing());
}

TEST_F(SwitchToRealmBattleCommandTest, AReplayOffersNoReinforcementAndAClanOnNeitherSideSeesNoOwnSide) {
  JoinClan("bystanders");
  WatchRealmBattle(runner, Battle(), 1);
  Serve(3, "finished", 2);
  EXPECT_EQ(battles.log,
            (std::vector<std::string>{"step 1 first replay", "step 2 replay", "result none Finished"}));
  // Drops the exit callback without calling it, so the watch can end only through the result being
  // left.
  battles.exit = nullptr;
  battles.leaveResult = true;
  frames.Run(1, 0.1);
  EXPECT_FALSE(SwitchToRealmBattleCommand::Processing());
}

TEST_F(SwitchToRealmBattleCommandTest, ALostConnectionEndsTheWatchAndBringsTheScreensBack) {
  WatchRealmBattle(runner, Battle());
  // One step of a battle still in progress: the watch has played it and has no result to show, so
  // only the lost connection can end it.
  Serve(0.5, "in_progress", 1);
  // Asserted, not just expected, because front() on an empty vector is undefined.
  ASSERT_FALSE(battles.log.empty());
  ASSERT_EQ(battles.log.front(), "step 1 first");
  online.connected = false;
  frames.Run(1, 0.1);
  EXPECT_EQ(battles.log.back(), "hide");
  EXPECT_TRUE(camera.on);
  EXPECT_FALSE(SwitchToRealmBattleCommand::Processing());
}

}  // namespace
}  // namespace orvik::features::realms
