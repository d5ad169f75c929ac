// The royal hunt's and the labyrinth's battle commands: an attack goes to its kind's route, keeps the
// squad the server sent under the kind's chosen deck and shows the battle the way of its kind; a
// replay shows any stored battle, even one stored without its config; what brings no battle frees
// the spinner.
#include "features/sieges/commands/lair_labyrinth_battle_commands.h"

#include <gtest/gtest.h>

#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"

#include "../../config/fixtures/fixture_tables.h"
#include "../../ui/support/ritual_fakes.h"
#include "../battler/support/battler_world.h"
#include "../loot/loot_fakes.h"
#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/lair_siege_config.h"
#include "engine/rendering/game_camera.h"
#include "features/battler/controller/battler_controller_interface.h"
#include "features/sieges/requests/labyrinth_requests.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/battler/decks_profile.h"
#include "model/events/settings_events.h"
#include "model/events/siege_events.h"
#include "model/events/sound_events.h"
#include "model/formulas/siege_config_mask.h"
#include "model/players/user_profile.h"
#include "ui/popups/message_popup.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::sieges {
namespace {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

// The id of the single boss row in both the lair's and the labyrinth's table, which the fixture's
// constructor writes out as a literal 5.
constexpr std::int32_t kBoss = 5;

// What the battle scene was asked to show.
class ShownSieges final : public battler::IBattlerController {
 public:
  // One record for both kinds of battle; `kind` tells which method was called. ShowLabyrinth takes
  // no mode, so its record gets the Labyrinth mode from this fake and not from the command.
  struct Shown {
    std::string kind;
    std::int32_t siegeId;
    battler::BossSiegeHitResult result;
    std::int32_t rounds;
    battler::BattlerPartySelector::Mode mode;
  };
  model::BattlerBattleType Mode() const override { return model::BattlerBattleType::Undefined; }
  void ShowArenaBattle(std::shared_ptr<const model::BattlerBattleData>, bool, const std::string&, bool,
                       ExitCallback) override {}
  void ShowBossSiege(std::shared_ptr<const model::BattleResult>, std::int32_t siegeId,
                     battler::BossSiegeHitResult result, std::int32_t rounds, bool showSkip,
                     battler::BattlerPartySelector::Mode mode, ExitCallback onExit) override {
    EXPECT_TRUE(showSkip);
    shown.push_back({"siege", siegeId, result, rounds, mode});
    // The callback is stored and not called, so the battle stays open until a test runs `exit`
    // itself and can look at the scene before and after.
    exit = std::move(onExit);
  }
  void ShowLabyrinth(std::shared_ptr<const model::BattleResult>, std::int32_t siegeId,
                     battler::BossSiegeHitResult result, std::int32_t rounds, bool showSkip,
                     ExitCallback onExit) override {
    EXPECT_TRUE(showSkip);
    shown.push_back({"labyrinth", siegeId, result, rounds, battler::BattlerPartySelector::Mode::Labyrinth});
    exit = std::move(onExit);
  }
  void ShowRealmBattle(StepPtr, bool, const model::MissionId&, std::int32_t,
                       std::optional<battler::BattlerReinforcementSettings>, std::function<void()>,
                       ExitCallback, bool) override {}
  generic::Steps ShowRealmBattleFinished(std::optional<bool>, model::BattleProgress,
                                         model::MissionId) override {
    co_return;
  }
  void SetRewindFuncs(std::function<StepPtr(std::int64_t)>, std::function<void(std::int64_t)>) override {}
  void TrySetWaitingSnapshot(StepPtr) override {}
  float RoundProgress() const override { return 1; }
  void HideBattle() override { ++hidden; }
  generic::Steps Fade(bool, float) override { co_return; }

  std::vector<Shown> shown;
  ExitCallback exit;
  int hidden = 0;
};

// Camera stub that remembers its last toggle. It starts switched on, so a test can see the command
// turn it off for the battle and on again afterwards.
class SceneCamera final : public engine::IGameCamera {
 public:
  platform::Camera* Camera() const override { return nullptr; }
  // A reference cannot be null, so an unexpected call throws instead of answering.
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

// The labyrinth's attacks and replays built as the lair's are, under the labyrinth's routes; the
// run's own requests are not asked for here.
class LabyrinthAttacks final : public INetworkingLabyrinthRequests {
 public:
  // Keeps a reference, so the lair's requests must outlive this object; the fixture declares
  // `lair` before `labyrinth` for that reason.
  explicit LabyrinthAttacks(NetworkingLairSiegeRequests& inner) : _inner(inner) {}
  LabyrinthPtr Labyrinth() const override { return nullptr; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> RequestLabyrinth() override { return nullptr; }
  std::shared_ptr<net::HashTask<model::ServerLootResult>> Consume() override { return nullptr; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Select(std::int32_t) override { return nullptr; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Start() override { return nullptr; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Summon(std::int32_t) override { return nullptr; }
  model::SiegeRefillData RefillData() const override { return {}; }
  const model::SiegeBaseDatas& ActiveSieges() const override { return _inner.ActiveSieges(); }
  std::shared_ptr<net::HashTask<SiegeAttack>> GetSiegeAttack(const std::string& id) override {
    return Relabelled(_inner.GetSiegeAttack(id));
  }
  std::shared_ptr<net::HashTask<SiegeFull>> GetSiege(const std::string&) override { return nullptr; }
  std::shared_ptr<net::HashTask<SiegeList>> GetActiveSieges() override { return nullptr; }
  std::shared_ptr<net::HashTask<RefillPtr>> UpdateSiegeDeck(
      bool, const model::SiegeDeckSerializationData&) override {
    return nullptr;
  }
  std::shared_ptr<net::HashTask<SiegeAttack>> AttackBoss(const std::string& id, bool powAttack) override {
    return Relabelled(_inner.AttackBoss(id, powAttack));
  }
  bool CanShowLabyrinth() const override { return true; }
  std::shared_ptr<net::HashTask<LabyrinthPtr>> Save(std::int32_t, std::int64_t) override { return nullptr; }
  std::shared_ptr<net::HashTask<RefillPtr>> RefillAttacks(bool) override { return nullptr; }

 private:
  // Changes the prefix of the route and keeps the rest from the first slash on:
  // "royal_hunt/attacks/a2" becomes "labyrinth/attacks/a2". The same task is returned, changed
  // before it is sent. The route must contain a slash, as substr throws when find gives npos.
  static std::shared_ptr<net::HashTask<SiegeAttack>> Relabelled(
      std::shared_ptr<net::HashTask<SiegeAttack>> task) {
    task->ShortUrl = "labyrinth" + task->ShortUrl.substr(task->ShortUrl.find('/'));
    return task;
  }
  NetworkingLairSiegeRequests& _inner;
};

// The siege inside an attack's reply. The two score rows are there to be told apart: "me" has 400
// points and "other" 900, so a total of 900 would mean the wrong row was read.
Json SiegeJson(std::int64_t hp, const DateTime& now) {
  const DateTime created = now - TimeSpan::FromHours(1);
  Json siege = Json::MakeObject();
  siege.Set("id", "s1");
  // The boss id is masked with the same two moments that are written as created_at and updated_at
  // below, so the three fields belong together and should change together.
  siege.Set("boss_config_id", model::siege_mask::Mask(kBoss, created, now));
  siege.Set("created_at", created.ToString());
  siege.Set("updated_at", now.ToString());
  siege.Set("expires_at", (now + TimeSpan::FromHours(8)).ToString());
  siege.Set("current_hp", hp);
  siege.Set("scores",
            generic::ParseJson(R"([{"user_id":"other","points":900},{"user_id":"me","points":400}])"));
  return siege;
}

// The smallest battle text the tests use: no rounds, two empty decks and a config id. Battle(9)
// ends in "battle_config_id":9, and Battle(0) plays the battle stored without a config.
std::string Battle(std::int32_t configId) {
  return R"({"winner":"defender","rounds":[],"decks":{"first_deck":[],"second_deck":[]},"battle_config_id":)" +
         std::to_string(configId) + "}";
}

// Runs the real commands and the real lair requests against fakes of the scene, popups, spinner
// and request controller. A test executes a command, steps the executor until the request is out,
// answers it, and reads what the fakes recorded.
class LairLabyrinthCommandsTest : public ::testing::Test {
 protected:
  // Battler 900 is the hero of boss 5 in both tables, and the 1000 in its row is the full health
  // behind the percentages tested below. Both boss tables have this one row; the other tables are
  // given with a header only.
  LairLabyrinthCommandsTest() : world("900;;;;hero;0;0;10;50;;;;1000;10;10;10;10;10;0;1;BOSS;0;\n", "") {
    config::testing::FixtureTables lairTables;
    lairTables.Add(config::tables::LairSiegeScoreRewardsConfigTable, "id;score;loot;ishidden;isenabled\n")
        .Add(config::tables::LairSiegeBossesConfigTable,
             "id;bossname;sortid;lairlevel;players;heroid;points;ishidden;isenabled\n5;BOSS;1;1;5;900;10;0;"
             "1\n");
    config::testing::ConfigurePass(lairConfig, lairTables);
    config::testing::FixtureTables labyrinthTables;
    labyrinthTables.Add(config::tables::LabyrinthSavesConfigTable, "level;price\n")
        .Add(config::tables::LabyrinthConfigTable, "id;nameid;scorerewards;elites;unlockheroes;isenabled\n")
        .Add(config::tables::LabyrinthBossesConfigTable,
             "id;bossname;players;heroid;points;ishidden;isenabled\n5;BOSS;3;900;10;0;1\n")
        .Add(config::tables::LabyrinthScoreRewardsConfigTable, "id;score;loot;ishidden;isenabled\n")
        .Add(config::tables::LabyrinthWeeksConfigTable, "id;week;isenabled\n");
    config::testing::ConfigurePass(labyrinthConfig, labyrinthTables);

    profile.NetworkingNotifier = &networking;
    profile.OnInjected();
    lair.SiegeNotifier = &siegeEvents;
    lair.OnlineController = &online;
    lair.UserProfile = &profile;
    // The same id as the player's row in SiegeJson; the attack commands get this profile, and the
    // total shown is looked up by it.
    me.id = "me";
  }

  template <class Command>
  std::shared_ptr<Command> Make() {
    // Wires a command by its base classes, so that one helper serves all four commands.
    // NetworkingNotifier is left unset here; the test of refused attacks sets it itself.
    auto command = std::make_shared<Command>();
    command->SettingsNotifier = &settings;
    command->Sounds = &sounds;
    command->RoutineExecutor = &executor;
    command->BattlerController = &battles;
    command->RequestController = &controller;
    command->GameCamera = &camera;
    command->BattlerConfig = &world.battlerConfig;
    command->ScreenFade = &fade;
    command->PopupManager = &popups;
    // True for the lair's replay command and whatever derives from it, the lair's attack included.
    // The choice has to be made at compile time, because the two kinds have differently named
    // config members and the branch not taken would not compile.
    if constexpr (std::is_base_of_v<SwitchToLairSiegeReplayCommand, Command>) {
      command->Requests = &lair;
      command->LairSiegeConfig = &lairConfig;
    } else {
      command->Requests = &labyrinth;
      command->LabyrinthConfig = &labyrinthConfig;
    }
    // Attacks take an id and a flag, replays an id alone, so the command interface tells them
    // apart. Only attacks are given the player, the decks and the spinner.
    if constexpr (std::is_base_of_v<framework::ICommand<std::string, bool>, Command>) {
      command->UserProfile = &me;
      command->DecksProfile = &decks;
      command->Spinner = &spinner;
    }
    return command;
  }
  // A command's routine moves on only when the executor is stepped, so tests call this after
  // Execute and again after an answer. The default of six is meant to carry it past several waits
  // in a row.
  void Steps(int count = 6) {
    for (int i = 0; i < count; ++i) executor.Step();
  }
  // Answers the one request sent and runs on.
  net::TaskPtr Answer(const std::string& reply, std::int32_t code = 200) {
    // Expects exactly one request, so a test that sends several has to clear `controller.sent` in
    // between. The early return keeps back() from being called on an empty list.
    EXPECT_EQ(controller.sent.size(), 1u);
    if (controller.sent.empty()) return nullptr;
    net::TaskPtr task = controller.sent.back();
    // Any code but 200 fails the task; neither the code nor the reply text is passed on in that
    // case.
    if (code == 200)
      controller.Answer(task, reply);
    else
      controller.FailTask(task);
    Steps();
    return task;
  }
  // An attack that dealt 250 and left the boss at 600, with a squad of two of battler 900. With
  // nullopt the "battle" key is missing, while the siege and the squad are still there.
  std::string AttackReply(std::optional<std::int32_t> battleConfig = 9) {
    Json result = Json::MakeObject();
    result.Set("status", 200);
    result.Set("id", "a1");
    result.Set("damage_dealt", 250);
    result.Set("siege", SiegeJson(600, DateTime(2026, 6, 3, 12, 0, 0)));
    result.Set("squad", generic::ParseJson(R"([{"battler_id":900,"count":2}])"));
    if (battleConfig) result.Set("battle", generic::ParseJson(Battle(*battleConfig)));
    Json reply = Json::MakeObject();
    reply.Set("result", result);
    return generic::WriteJson(reply);
  }

  battler::testing::BattlerWorld world;
  config::LairSiegeConfig lairConfig;
  config::LabyrinthConfig labyrinthConfig;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::ISiegeEvent> siegeEvents;
  framework::Notifier<model::ISettingsEvent> settings;
  framework::Notifier<model::ISoundEvent> sounds;
  features::testing::FakeRequests controller;
  features::testing::FakeOnline online;
  model::UserProfile profile;
  battler::testing::Me me;
  NetworkingLairSiegeRequests lair;
  // Wraps `lair`, so it must be declared after it.
  LabyrinthAttacks labyrinth{lair};
  generic::RoutineRunner executor;
  ShownSieges battles;
  SceneCamera camera;
  ui::testing::RecordingFade fade;
  loot::testing::RecordingPopups popups;
  ui::testing::FakeSpinner spinner;
  model::DecksProfile decks;
};

TEST_F(LairLabyrinthCommandsTest, ALairAttackAsksOnlyForThePowerAttackAndShowsTheBattleOnTheLairsLocation) {
  // The third deck, counted from zero. Using an index other than 0 shows that the squad goes to
  // the chosen deck and not simply to the first.
  decks.SetLairIndex(2);
  // The test keeps no pointer to the command: its own reference is gone at the end of this
  // statement, before the first step is made.
  Make<SwitchToLairSiegeAttackCommand>()->Execute("s1", true);
  Steps();
  EXPECT_EQ(spinner.owners.size(), 1u) << "the spinner waits with the request";
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(controller.sent[0]->ShortUrl, "royal_hunt/sieges/s1/attack");
  EXPECT_EQ(generic::WriteJson(controller.sent[0]->Params), R"({"power_attack":1})");
  // The reply's battle has config 0, yet the lair's fixed location is expected below, so the
  // location cannot come from the reply.
  Answer(AttackReply(0));

  ASSERT_EQ(battles.shown.size(), 1u);
  const ShownSieges::Shown& shown = battles.shown[0];
  EXPECT_EQ(shown.kind, "siege");
  EXPECT_EQ(shown.siegeId, SwitchToLairSiegeReplayCommand::LocationId);
  EXPECT_EQ(shown.mode, battler::BattlerPartySelector::Mode::Default);
  EXPECT_EQ(shown.rounds, 10);
  // Worked on the boss's 1000 health: the 250 dealt now is 25 percent, and the player's 400 points
  // on this siege are 40 percent.
  EXPECT_EQ(shown.result.Hp, 250);
  EXPECT_FLOAT_EQ(shown.result.HpPercent, 25.0f);
  EXPECT_EQ(shown.result.HpTotal, 400) << "the player's own row of the siege";
  EXPECT_FLOAT_EQ(shown.result.HpTotalPercent, 40.0f);
  // The game's camera is off while the battle is shown, and the spinner has been released even
  // though the battle is still open.
  EXPECT_FALSE(camera.on);
  EXPECT_TRUE(spinner.owners.empty());

  ASSERT_EQ(decks.LairDecks().Parties.size(), 3u);
  ASSERT_EQ(decks.LairDecks().Parties[2].Cards.size(), 1u) << "the squad kept under the chosen lair deck";
  EXPECT_EQ(decks.LairDecks().Parties[2].Cards[0]->Count, 2);
  // The squad must land in one place only: the first lair deck and the ordinary siege decks stay
  // empty.
  EXPECT_TRUE(decks.LairDecks().Parties[0].Cards.empty());
  EXPECT_TRUE(decks.SiegeDecks().Parties[0].Cards.empty());

  ASSERT_TRUE(battles.exit);
  // Plays the part of the player leaving the battle. Closing takes further steps of the executor,
  // after which the battle is hidden once and the camera is back on.
  battles.exit();
  Steps();
  EXPECT_EQ(battles.hidden, 1);
  EXPECT_TRUE(camera.on);
}

// The counterpart of the lair's attack, with the same reply apart from the battle's config. What
// differs is the route, the deck that keeps the squad, and the id handed to the scene.
TEST_F(LairLabyrinthCommandsTest, ALabyrinthAttackKeepsTheLabyrinthDeckAndShowsTheLabyrinthBattle) {
  decks.SetLabyrinthIndex(1);
  Make<SwitchToLabyrinthSiegeAttackCommand>()->Execute("s1", false);
  Steps();
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(controller.sent[0]->ShortUrl, "labyrinth/sieges/s1/attack");
  Answer(AttackReply(9));

  ASSERT_EQ(battles.shown.size(), 1u);
  EXPECT_EQ(battles.shown[0].kind, "labyrinth");
  // Here the id is the battle's own config, 9, where the lair puts its LocationId.
  EXPECT_EQ(battles.shown[0].siegeId, 9) << "the labyrinth's battle keeps its config";
  EXPECT_EQ(battles.shown[0].rounds, 10);
  EXPECT_EQ(battles.shown[0].result.HpTotal, 400);
  ASSERT_EQ(decks.LabyrinthDecks().Parties[1].Cards.size(), 1u);
  // Same index in the lair's decks, so a squad filed under the wrong kind would show up here.
  EXPECT_TRUE(decks.LairDecks().Parties[1].Cards.empty());
  EXPECT_TRUE(spinner.owners.empty());
}

TEST_F(LairLabyrinthCommandsTest, AnAttackThatBringsNoBattleShowsNoneAndFreesTheSpinner) {
  // `popups` is the number of messages expected. Only a reply that parses but has no battle tells
  // the player something from the command; the two failures show no popup.
  const struct {
    std::string reply;
    std::int32_t code;
    std::size_t popups;
  } cases[] = {
      {AttackReply(std::nullopt), 200, 1},  // a siege without its battle: the boss is not found
      {"{}", 200, 0},                       // no result at all: the request fails
      {"{}", 500, 0},
  };
  for (const auto& c : cases) {
    for (bool labyrinthKind : {false, true}) {
      // Answer expects a single request and the popup count is taken per round, so both lists
      // start empty in each of the six rounds. `battles.shown` is not cleared, since it has to
      // stay empty throughout.
      controller.sent.clear();
      popups.shown.clear();
      if (labyrinthKind)
        Make<SwitchToLabyrinthSiegeAttackCommand>()->Execute("s1", false);
      else
        Make<SwitchToLairSiegeAttackCommand>()->Execute("s1", false);
      Steps();
      Answer(c.reply, c.code);
      EXPECT_TRUE(battles.shown.empty()) << c.reply;
      EXPECT_TRUE(spinner.owners.empty()) << c.reply;
      // An assertion that ends the test, because the next check reads popup 0 and needs it to
      // exist.
      ASSERT_EQ(popups.shown.size(), c.popups) << c.reply;
      if (c.popups)
        EXPECT_EQ(popups.Args<ui::MessagePopupArgs>(0)->Text,
                  SwitchToLairSiegeAttackCommand::NotFoundPopupKey);
    }
  }
}

TEST_F(LairLabyrinthCommandsTest, ARefusedAttackIsToldAndFreesTheSpinnerWithTheGameGoingOn) {
  std::vector<std::int32_t> told;
  // Kept in a variable because the same handler has to be given to Unsubscribe at the end.
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  for (const std::int32_t status : {409, 404, 500}) {
    for (bool labyrinthKind : {false, true}) {
      controller.sent.clear();
      if (labyrinthKind) {
        auto command = Make<SwitchToLabyrinthSiegeAttackCommand>();
        // Set by the test, as Make leaves it out; this is the notifier on which the refusal is
        // expected.
        command->NetworkingNotifier = &networking;
        command->Execute("s1", false);
      } else {
        auto command = Make<SwitchToLairSiegeAttackCommand>();
        command->NetworkingNotifier = &networking;
        command->Execute("s1", false);
      }
      Steps();
      ASSERT_EQ(controller.sent.size(), 1u);
      // The task builds the exception, and only its status is replaced by the one under test. Fail
      // is called first to hand the exception to the task, then DispatchFailed to let the failure
      // be heard.
      net::NetworkingException failure = controller.sent.back()->MakeException("refused");
      failure.StatusCode = status;
      controller.sent.back()->Fail(failure);
      controller.sent.back()->DispatchFailed();
      Steps();
      EXPECT_TRUE(battles.shown.empty()) << status;
      EXPECT_TRUE(spinner.owners.empty()) << status;
    }
  }
  // The outer loop is the status and the inner one the kind, so each status appears twice in a
  // row: once from the lair's attack and once from the labyrinth's.
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 409, 404, 404, 500, 500}));
  EXPECT_TRUE(controller.aborted.empty()) << "the game stays connected";
  // The notifier belongs to the fixture and outlives `told`, which the handler captured by
  // reference. Left subscribed, it could write to a vector that is gone.
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_F(LairLabyrinthCommandsTest, AReplayShowsAnyStoredBattleAndRefusesAnAttackWithoutOne) {
  // A stored attack in its plain form: no siege, no scores, and the boss id 5 unmasked. Its 100
  // damage on 1000 health gives the 10 percent checked below.
  const std::string stored =
      R"({"id":"a1","boss_config_id":5,"damage_dealt":100,"battle":)" + Battle(0) + "}";
  Make<SwitchToLairSiegeReplayCommand>()->Execute("a1");
  Steps();
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(controller.sent[0]->ShortUrl, "royal_hunt/attacks/a1");
  Answer(stored);
  ASSERT_EQ(battles.shown.size(), 1u) << "a lair battle stored without its config is still shown";
  EXPECT_EQ(battles.shown[0].siegeId, SwitchToLairSiegeReplayCommand::LocationId);
  EXPECT_FLOAT_EQ(battles.shown[0].result.HpPercent, 10.0f);
  // The stored attack has no score rows from which a total could be taken.
  EXPECT_EQ(battles.shown[0].result.HpTotal, 0) << "a replay has no total";

  controller.sent.clear();
  // The reply is the same stored text with id "a1", although "a2" was asked for; the battle is
  // shown all the same.
  Make<SwitchToLabyrinthSiegeReplayCommand>()->Execute("a2");
  Steps();
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(controller.sent[0]->ShortUrl, "labyrinth/attacks/a2");
  Answer(stored);
  ASSERT_EQ(battles.shown.size(), 2u);
  EXPECT_EQ(battles.shown[1].kind, "labyrinth");
  // The labyrinth passes on the battle's config even when it is 0, while the lair's replay of the
  // same text showed LocationId.
  EXPECT_EQ(battles.shown[1].siegeId, 0);

  controller.sent.clear();
  Make<SwitchToLairSiegeReplayCommand>()->Execute("a3");
  Steps();
  // The attack is found but has no "battle" key. The count below stays at the two battles already
  // shown, and the player gets one message instead.
  Answer(R"({"id":"a3","boss_config_id":5})");
  EXPECT_EQ(battles.shown.size(), 2u);
  ASSERT_EQ(popups.shown.size(), 1u);
  EXPECT_EQ(popups.Args<ui::MessagePopupArgs>(0)->Text, "BATTLER_BATTLE_UNAVAILABLE");

  controller.sent.clear();
  // Checked for a replay and for an attack, one of each kind. No request goes out, so there is
  // nothing to answer.
  Make<SwitchToLairSiegeReplayCommand>()->Execute("");
  Make<SwitchToLabyrinthSiegeAttackCommand>()->Execute("", true);
  Steps();
  EXPECT_TRUE(controller.sent.empty()) << "an empty id is ignored";
}

}  // namespace
}  // namespace orvik::features::sieges
