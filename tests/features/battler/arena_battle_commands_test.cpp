/*
 * Runs the command that switches to an arena battle against a container full of fakes, then plays
 * the exit the battle was given and checks what happened on the way in and back. The battle view,
 * the camera and the battle-shown event write to one shared log, so the order between them can be
 * compared as a list of words. The second half follows the reward chest: leaving may send a claim,
 * which the test answers or fails by hand before looking at the issued loot and the log's chest.
 * Steps of the routine executor move everything forward, so each entry and exit is followed by a
 * few of them.
 */
#include "features/battler/commands/arena_battle_commands.h"

#include <gtest/gtest.h>

#include "../../ui/support/ritual_fakes.h"
#include "../support/service_fakes.h"
#include "config/battler/battler_entries.h"
#include "config/realms/realms_config.h"
#include "engine/rendering/game_camera.h"
#include "features/battler/controller/battler_controller_interface.h"
#include "features/battler/requests/battler_requests.h"
#include "framework/container/container.h"
#include "framework/core/facade.h"
#include "generic/routines/routine_executor.h"
#include "model/battler/battle_logs.h"
#include "model/events/settings_events.h"
#include "model/events/sound_events.h"
#include "model/loot/loot_controller_interface.h"
#include "model/players/user_profile.h"
#include "net/session/online_controller.h"
#include "support/battler_world.h"

namespace orvik::features::battler {
namespace {

// Keeps what it is asked to show and hands the exit back to the test.
class ShownBattles final : public IBattlerController {
 public:
  model::BattlerBattleType Mode() const override { return model::BattlerBattleType::Undefined; }
  void ShowArenaBattle(std::shared_ptr<const model::BattlerBattleData> data, bool showSkip,
                       const std::string& self, bool showLocation, ExitCallback onExit) override {
    // The flags become words in the entry, so comparing one string checks the player and both
    // flags together.
    log->push_back("show " + self + (showSkip ? " skip" : "") + (showLocation ? " location" : ""));
    shown = std::move(data);
    // Kept rather than called, so the battle stays open until the test decides to leave.
    exit = std::move(onExit);
  }
  void ShowBossSiege(std::shared_ptr<const model::BattleResult>, std::int32_t, BossSiegeHitResult,
                     std::int32_t, bool, BattlerPartySelector::Mode, ExitCallback) override {}
  void ShowLabyrinth(std::shared_ptr<const model::BattleResult>, std::int32_t, BossSiegeHitResult,
                     std::int32_t, bool, ExitCallback) override {}
  void ShowRealmBattle(StepPtr, bool, const model::MissionId&, std::int32_t,
                       std::optional<BattlerReinforcementSettings>, std::function<void()>, ExitCallback,
                       bool) override {}
  generic::Steps ShowRealmBattleFinished(std::optional<bool>, model::BattleProgress,
                                         model::MissionId) override {
    co_return;
  }
  void SetRewindFuncs(std::function<StepPtr(std::int64_t)>, std::function<void(std::int64_t)>) override {}
  void TrySetWaitingSnapshot(StepPtr) override {}
  float RoundProgress() const override { return 1; }
  void HideBattle() override { log->push_back("hide"); }
  // Ends at once whatever duration is asked for, so fades cost the tests no waiting; only the
  // direction is logged.
  generic::Steps Fade(bool fadeOut, float) override {
    log->push_back(fadeOut ? "clear" : "darken");
    co_return;
  }
  // Not owned, and used without a check: the fixture must set it before the first call.
  std::vector<std::string>* log = nullptr;
  std::shared_ptr<const model::BattlerBattleData> shown;
  ExitCallback exit;
};

class FakeCamera final : public engine::IGameCamera {
 public:
  platform::Camera* Camera() const override { return nullptr; }
  // A reference cannot be empty, so a caller that reaches for the root gets an exception instead
  // of a made-up node.
  platform::Node& Root() const override { throw std::logic_error("no root"); }
  void Toggle(bool value) override { log->push_back(value ? "camera on" : "camera off"); }
  // Does not follow Toggle; the tests read the switching from the log instead.
  bool Toggled() const override { return true; }
  bool Controlled() const override { return false; }
  void SetControlled(bool) override {}
  void Shake() override {}
  void UpdateViewport() override {}
  bool SetCamera(platform::Node*) override { return false; }
  std::vector<std::string>* log = nullptr;
};

class Online final : public net::IOnlineController {
 public:
  bool Connected() const override { return connected; }
  void Connect() override {}
  void Disconnect() override {}
  std::int32_t SessionsCounter() const override { return 1; }
  bool connected = true;
};

// Records the loot handed over for issuing and returns an empty collection, so tests count claims
// through the recorded list. Only the overload taking loot entries records; the one taking pack
// formats leaves the list alone.
class IssuedLoot final : public model::ILootController {
 public:
  model::IssuedLootCollection Issue(std::span<const config::LootData> loot, model::LootIssueSource source,
                                    std::optional<config::PackFormats>) override {
    issued.insert(issued.end(), loot.begin(), loot.end());
    EXPECT_EQ(source, model::LootIssueSource::Battler);
    return model::IssuedLootCollection({}, source);
  }
  model::IssuedLootCollection Issue(const config::PackFormats&, model::LootIssueSource source) override {
    return model::IssuedLootCollection({}, source);
  }
  std::vector<config::LootData> issued;
};

// Gives executed commands the fixture's container, which is where the fakes are registered. It
// holds a reference, so the container has to be declared before it and outlive it.
class Runner final : public framework::ICommandRunner {
 public:
  explicit Runner(framework::Container& container) : _container(container) {}

 protected:
  framework::IFactoryContainer& CommandContainer() override { return _container; }

 private:
  framework::Container& _container;
};

// Only realm 1 can be found, while GetConfig makes up a row for any id. The difference lets a test
// put the player in a realm that has no row.
class Realms final : public config::IRealmsConfig {
 public:
  config::RealmConfig GetConfig(std::int32_t id) const override {
    config::RealmConfig realm;
    realm.Id = id;
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
  std::optional<config::RealmConfig> FindConfig(std::int32_t id) const override {
    if (id != 1) return std::nullopt;
    return GetConfig(id);
  }
};

class ArenaCommandsTest : public ::testing::Test {
 protected:
  ArenaCommandsTest() : world("", "") {
    // One log for both fakes makes their relative order visible; the screen fade keeps a log of
    // its own.
    battles.log = camera.log = &log;
    requests.BattlerConfig = &world.battlerConfig;
    requests.UserProfile = &me;
    container.RegisterInstance<engine::IGameCamera>(camera)
        .RegisterInstance<IBattlerController>(battles)
        .RegisterInstance<ui::IScreenFade>(fade)
        .RegisterInstance<generic::IRoutineExecutor>(executor)
        .RegisterInstance<framework::INotifier<model::ISettingsEvent>>(settings)
        .RegisterInstance<framework::INotifier<model::IBattlerEvent>>(battler)
        .RegisterInstance<framework::INotifier<model::ISoundEvent>>(sounds)
        .RegisterInstance<model::IUserProfile>(me)
        .RegisterInstance<framework::ICommandRunner>(runner)
        .RegisterInstance<config::IRealmsConfig>(realms)
        .RegisterInstance<net::IOnlineController>(online)
        .RegisterInstance<model::ILootController>(loot)
        .RegisterInstance<INetworkingBattlerRequests>(requests)
        .RegisterInstance<net::IRequestController>(controller);
    // The event lands in the same log, which shows that it comes after the camera is back on.
    battler.Subscribe<model::BattlerEvents::BattleShown>(
        generic::Handler<>::Closure([this] { log.push_back("shown"); }));
  }

  // A match of the player's against a rival, with a chest unless told otherwise.
  model::BattlerLogPtr Match(const std::string& attacker, bool chest = true) {
    // The attacker's id is the only part that varies, and the attacker is the winner in each
    // match, so ownership is what separates one match from another.
    const std::string text =
        R"({"id":"b1","attacker":{"id":")" + attacker +
        R"(","user_info_ex":{}},"defender":{"id":"x","user_info_ex":{}},"winner":"attacker"})";
    // Made as the full battle data although it is returned as a log pointer. Parsing fills only
    // the log part, and Enter relies on the real type when it casts back down.
    auto data = std::make_shared<model::BattlerBattleData>();
    *static_cast<model::BattlerLogData*>(data.get()) =
        *model::BattlerLogData::Parse(generic::ParseJson(text), nullptr, "me", false);
    // An empty entry is enough, because the tests look only at whether a chest is there.
    if (chest) data->RewardChest = std::make_shared<config::BattlerChestEntry>();
    return data;
  }
  void Enter(const model::BattlerLogPtr& data, bool showSkip) {
    auto command = std::make_shared<SwitchToBattlerCommand>(
        std::static_pointer_cast<model::BattlerBattleData>(data), showSkip);
    runner.ExecuteCommand(*command);
    // A fixed allowance of steps that covers the fakes, whose routines finish at once. If the way
    // in comes to need more steps, the log will end early and this count must grow.
    for (int i = 0; i < 5; ++i) executor.Step();
  }
  void Leave() {
    // Calling an empty function would throw. The assertion ends only this helper, so the test body
    // carries on after a failure here.
    ASSERT_TRUE(battles.exit);
    battles.exit();
    for (int i = 0; i < 5; ++i) executor.Step();
  }

  testing::BattlerWorld world;
  std::vector<std::string> log;
  ShownBattles battles;
  FakeCamera camera;
  ui::testing::RecordingFade fade;
  generic::RoutineRunner executor;
  framework::Notifier<model::ISettingsEvent> settings;
  framework::Notifier<model::IBattlerEvent> battler;
  framework::Notifier<model::ISoundEvent> sounds;
  testing::Me me;
  framework::Container container;
  Runner runner{container};
  Realms realms;
  Online online;
  IssuedLoot loot;
  NetworkingBattlerRequests requests;
  features::testing::FakeRequests controller;
};

TEST_F(ArenaCommandsTest, TheWayInAndBackAreSwitchedInPairsAndTheScreensReturnBeforeTheLastFade) {
  Enter(Match("me"), true);
  // The camera must go off before the battle shows. The location word appears because the player's
  // default realm has a row.
  EXPECT_EQ(log, (std::vector<std::string>{"camera off", "show me skip location"}));
  log.clear();
  Leave();
  EXPECT_EQ(log, (std::vector<std::string>{"darken", "hide", "camera on", "shown"}));
  // This log is not cleared between the two trips, so a single in and out pair accounts for both.
  EXPECT_EQ(fade.log, (std::vector<std::string>{"in", "out"}));
}

TEST_F(ArenaCommandsTest, ARealmWithoutARowShowsNoLocation) {
  // FindConfig knows only realm 1, so 7 finds nothing and the entry loses its location word.
  me.realm = 7;
  Enter(Match("me"), false);
  EXPECT_EQ(log.back(), "show me");
}

TEST_F(ArenaCommandsTest, TheChestOfThePlayersOwnMatchIsClaimedOnce) {
  // The same log object is used for both visits, since the second one depends on what the first
  // left on it.
  const model::BattlerLogPtr match = Match("me");
  Enter(match, false);
  Leave();
  // The claim goes out on leaving, and its path carries the id b1 from the match. Checking the
  // count first keeps the index below within range.
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(controller.sent[0]->ShortUrl, "battler/attacks/b1/consume_reward");
  // One pair in the answer becomes one issued entry, and the chest is then gone from the log.
  controller.Answer(controller.sent[0], R"({"loot":[[7,3]]})");
  EXPECT_EQ(loot.issued.size(), 1u);
  EXPECT_FALSE(match->RewardChest);

  // Leaving the same log again asks for nothing.
  Enter(match, false);
  Leave();
  EXPECT_EQ(controller.sent.size(), 1u);
}

TEST_F(ArenaCommandsTest, NoChestIsClaimedForAnotherPlayersMatchOrOffline) {
  Enter(Match("someone"), false);
  Leave();
  // Each of the three visits fails just one condition: a foreign attacker, no connection, no
  // chest. The connection is restored before the third so that only the missing chest can stop
  // that claim.
  online.connected = false;
  Enter(Match("me"), false);
  Leave();
  online.connected = true;
  Enter(Match("me", false), false);
  Leave();
  EXPECT_TRUE(controller.sent.empty());
}

TEST_F(ArenaCommandsTest, AFailedClaimKeepsTheChest) {
  const model::BattlerLogPtr match = Match("me");
  Enter(match, false);
  Leave();
  ASSERT_EQ(controller.sent.size(), 1u);
  controller.FailTask(controller.sent[0]);
  // The chest leaves the log on an answer, not on sending, so a failed request does not cost the
  // player the reward.
  EXPECT_TRUE(match->RewardChest);
  EXPECT_TRUE(loot.issued.empty());
}

}  // namespace
}  // namespace orvik::features::battler
