// One clan arena fight against fakes of the fight's moving parts and of the server, over the shipped
// tables: the start with the round's strength, the report of each outcome, the rounds, the popups and
// the way back to the clicker.
#include "features/arena/clan_arena_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "../../core/support/shipped_game_data.h"
#include "../../ui/support/ritual_fakes.h"
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "../tutorial/tutorial_fakes.h"
#include "config/arena/clan_arena_config.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/clan_arena_services.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_controller.h"
#include "model/events/global_events.h"
#include "model/events/pvp_events.h"
#include "model/events/request_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/scene_controller.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_controller_interface.h"
#include "model/networking/networking_exception.h"
#include "model/obstacles/obstacle_models.h"
#include "model/pvp/pvp_services.h"
#include "model/records/server_records.h"
#include "ui/clans/arena_ui_popup.h"

namespace orvik::features::arena {
namespace {

using model::VersusOutcome;

// The fight clock, as the test sets it, and what the controller asked of it.
class Mechanics final : public model::IPVPMechanicsController {
 public:
  // Read afresh on each call, so a test ends a fight's time by setting the field to 0 before the
  // controller's next Update.
  double Timer() const override { return timer; }
  double MaxTimer() const override { return 30; }
  generic::Steps Activate(std::shared_ptr<model::PVPObstacle> opponent, double abilitiesChance) override {
    obstacle = std::move(opponent);
    chance = abilitiesChance;
    // The return type makes this a coroutine. It ends without a pause, so activation adds no frame
    // to the start routine.
    co_return;
  }
  void Update() override { ++updates; }
  void Deactivate() override { ++deactivations; }
  void AddTime(float) override {}

  // Starts equal to MaxTimer, so a fight begins with its whole time left. No call here counts it
  // down; the float passed to the controller's Update has no effect on it.
  double timer = 30;
  // Stays null until a fight has reached Activate. Shared ownership keeps the obstacle readable
  // for the test after the controller has let go of it.
  std::shared_ptr<model::PVPObstacle> obstacle;
  // -1 lies outside the range of a chance, so a comparison with the round's value cannot pass
  // unless Activate really ran.
  double chance = -1;
  int updates = 0;
  int deactivations = 0;
};

// One object plays both parts: the fixture hands it to the controller as the opponents' factory
// and as the opponents' controller, and its single count of deactivations serves both.
class Opponents final : public model::IPVPOpponentsController, public model::IPVPOpponentsFactory {
 public:
  model::PVPAbilityProcType ActiveProcType() const override { return model::PVPAbilityProcType::Undefined; }
  void Deactivate() override { ++deactivations; }
  void StopCurrentAbility() override {}
  double DodgeChance() const override { return 0; }
  double RegenValue() const override { return 0; }
  float DamageReductionMultiplier() const override { return 1; }
  void Activate(model::PVPObstacle*, double) override {}
  void Update(double, float) override {}
  // The same opponent on each call, so the tests can name him in the start request's JSON and in
  // the popup's arguments.
  model::PVPOpponentData GetRandomOpponentEntry() override { return {"Grimble", "FIN", 12}; }
  std::optional<model::PVPOpponentData> GetEntryByName(const std::string&,
                                                       const std::optional<std::string>&) override {
    // A lookup by name finds nobody, so the opponent of a fight has to come from the random entry
    // above.
    return std::nullopt;
  }
  int deactivations = 0;
};

// Makes the opponent with the multiplier asked for as its hit points.
class Helper final : public model::IPVPHelper {
 public:
  std::shared_ptr<model::PVPObstacle> GetPVPObstacle(const model::PVPOpponentData& entry, bool isInArena,
                                                     double hpMultiplier) override {
    inArena = isInArena;
    model::ObstacleHpData hp;
    // The multiplier can be read back from the health: a difficulty of 1.5 gives 1500 hit points,
    // and the first test compares MaxHealth with 1000 times the round's difficulty.
    hp.Hp = generic::Quad(1000 * hpMultiplier);
    return std::make_shared<model::PVPObstacle>(entry.Name, entry.Flag, hp, model::HPSource::Level, 0, 0.0,
                                                0.0, std::nullopt);
  }
  generic::Quad GetPVPObstacleHP(int, model::HPSource&, float&, bool) override { return generic::Quad(0); }
  std::multimap<double, model::PVPAbilityProcType> GetAbilityProcs(double) override { return {}; }
  std::pair<std::int32_t, double> GetPVPObstacleArmorDodgeValues() override { return {0, 0}; }
  model::PVPTipType GetPVPTipType(bool) override { return model::PVPTipType::Undefined; }
  double GetDisabledHeroTimer(std::int32_t) const override { return 0; }
  std::int32_t SelectKilledHero() override { return 0; }
  bool inArena = false;
};

// The influence the server's last answer left the player with.
class Influence final : public model::IInfluenceController {
 public:
  // The tests change this between the end of a fight and the server's answer. The popup's
  // influence is the difference of the two readings, so it matters when each value is set.
  std::int64_t Points() const override { return points; }
  bool CanFight() const override { return true; }
  std::int32_t BattlesFought() const override { return 0; }
  std::int32_t BattlesWon() const override { return 0; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCooldownPrice() const override { return 0; }
  void ResetCooldown(std::int32_t) override {}
  std::int64_t points = 0;
};

// Knows one thing, the chest issued last. It is null unless a test sets it, which is how a win
// without a chest is played.
class Chests final : public model::IPendingChestsController {
 public:
  std::vector<model::PendingChest> PlacedChests() const override { return {}; }
  std::shared_ptr<const model::PendingChest> SpecialChest() const override { return nullptr; }
  std::shared_ptr<const model::PendingChest> LastIssuedChest() const override { return last; }
  std::int32_t CalculateCrackPrice(double) const override { return 0; }
  std::shared_ptr<const model::PendingChest> last;
};

// Keeps the location of each request for the rating popup, so comparing the whole vector checks
// both the place and that it was asked once.
class Rating final : public model::IRateGameController {
 public:
  void TryToShowRateGamePopup(const char* location) override { asked.emplace_back(location); }
  void ShowRateGamePopup(const std::string&) override {}
  std::string GetShowDate() const override { return {}; }
  std::vector<std::string> asked;
};

// Records what the controller issues and hands back an empty collection that carries the source.
// The overload for pack formats records nothing, so `issued` holds loot given item by item.
class Loot final : public model::ILootController {
 public:
  model::IssuedLootCollection Issue(std::span<const config::LootData> loot, model::LootIssueSource source,
                                    std::optional<config::PackFormats>) override {
    issued.insert(issued.end(), loot.begin(), loot.end());
    return model::IssuedLootCollection({}, source);
  }
  model::IssuedLootCollection Issue(const config::PackFormats&, model::LootIssueSource source) override {
    return model::IssuedLootCollection({}, source);
  }
  std::vector<config::LootData> issued;
};

// The popup queue with the action each popup runs once the queue is empty.
class Popups final : public ui::IPopupManager {
 public:
  // `args` is the result of a dynamic cast, so it is null for a popup whose arguments are not
  // ArenaPopupArgs. `then` may be empty, and the tests assert it before calling, since an empty
  // std::function throws.
  struct Shown {
    std::type_index type;
    std::shared_ptr<ui::ArenaPopupArgs> args;
    std::function<void()> then;
  };
  bool AnyPopupVisible() const override { return false; }
  ui::Popup* OpenedPopup() const override { return nullptr; }
  void ClosePopup(std::type_index, bool, bool) override {}
  void CloseAllPopups() override {}
  void EnqueueBlocker(ui::PopupBlocker&) override {}
  void Enqueue(std::type_index type, std::shared_ptr<ui::PopupArgs> args, std::function<void()> then,
               bool) override {
    // The continuation is stored and not run. A test calls it by hand to play the closing of the
    // popups, and can look at the state before and after.
    shown.push_back({type, std::dynamic_pointer_cast<ui::ArenaPopupArgs>(args), std::move(then)});
  }
  void Update(std::type_index, std::shared_ptr<ui::PopupArgs>) override {}
  std::vector<Shown> shown;
};

// Keeps the events in the order they came. Comparing a whole vector with its expected contents
// also proves that no event came twice.
struct Journal : generic::Tracked {
  std::vector<VersusOutcome> finished;
  std::vector<int> backToLevel;
  void OnFinished(VersusOutcome outcome) { finished.push_back(outcome); }
  void OnMainCave(int level) { backToLevel.push_back(level); }
};

// Wires the controller to the fakes below by hand. A test sets the state, calls Start, ends the
// fight through the controller, then passes the server's answer through Report and reads the
// fakes.
class ClanArenaControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected difficulties, league limits and icons are read from the same config objects the
    // controller uses, so the tests hold no copies of table values.
    auto& data = core::testing::ShippedGameData::Get();
    arenaConfig = &data.Config<config::IClanArenaConfig>();
    heroesConfig = &data.Config<config::IHeroesConfig>();
    controller.GlobalNotifier = &global;
    controller.UINotifier = &ui;
    controller.PVPNotifier = &pvp;
    controller.AdsNotifier = &ads;
    controller.LootConfig = &data.Config<config::ILootConfig>();
    controller.LootController = &loot;
    controller.ProgressProfile = &progress;
    controller.ClanProfile = &clan;
    controller.RequestController = &requests;
    controller.NetworkingNotifier = &networking;
    controller.PendingChestsController = &chests;
    controller.InfluenceController = &influence;
    controller.ValidationController = &validation;
    controller.RoutineExecutor = &routines;
    controller.RateGameController = &rating;
    controller.PVPHelper = &helper;
    controller.PvpMechanicsController = &mechanics;
    controller.OpponentsFactory = &opponents;
    controller.PVPOpponentsController = &opponents;
    controller.GameplayController = &gameplay;
    controller.HeroesConfig = heroesConfig;
    controller.ClanArenaConfig = arenaConfig;
    controller.PopupManager = &popups;
    // Called after the last dependency is assigned and before a test touches the controller, in
    // the place of the injection that would do both.
    controller.OnInjected();
    pvp.Subscribe<model::PVPEvents::ArenaPVPFinished>(&journal, &Journal::OnFinished);
    ui.Subscribe<model::UIEvents::SwitchToMainCave>(&journal, &Journal::OnMainCave);
    // This level comes back as the argument of SwitchToMainCave, which is why the tests expect 40
    // in `backToLevel`.
    progress.level = 40;
  }
  // The controller is disposed while the notifiers and fakes it points to are still alive, since
  // members are destroyed after TearDown.
  void TearDown() override { controller.OnDispose(); }

  void SetRound(std::int32_t round, std::int32_t record) {
    // Works on a copy of the snapshot and sets it back whole, so the arena's other values stay as
    // they were. Round and record are set apart, which lets a test put the record above the
    // current round.
    model::ClanArenaSnapshot arena = clan.Arena();
    arena.SetRound(round);
    arena.SetRoundRecord(record);
    clan.SetArena(arena);
  }
  // Starts a fight as the arena's mode does: the start routine, then the mode enables the controller.
  void Start() {
    // Runs the start to its end at once, without a step of the runner. The start request is then
    // sent but not answered, so a test can still refuse it while the fight is running.
    generic::Routine routine(controller.StartBattle());
    generic::RoutineExecute::RunToEnd(routine);
    controller.SetEnabled(true);
  }
  // The server refuses a request with `status` (0: no answer at all).
  static void Refuse(const net::TaskPtr& task, int status) {
    // The status is set before the exception is given to the task, and DispatchFailed comes last,
    // so the listeners find the failure with its status in place.
    auto failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
  }
  // Runs the report's routine: it sends, the server answers (or fails), and the rest reads the answer.
  void Report(const std::string& answer, bool fail = false) {
    // The report goes out in this step and not when the fight ends. The asserts below return from
    // this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop their own test.
    routines.Step();
    ASSERT_FALSE(requests.sent.empty());
    // Start leaves its own request last in the list. Without this check an unsent report would
    // have the start request answered in its place.
    ASSERT_EQ(requests.sent.back()->ShortUrl, "pvp/arena/finish");
    if (fail) {
      Refuse(requests.sent.back(), 0);
    } else {
      requests.Answer(requests.sent.back(), answer);
    }
    // The routine goes on only when stepped, so these frames let it read the answer and finish
    // before the test looks at the results.
    for (int frame = 0; frame < 5; ++frame) routines.Step();
  }

  framework::Notifier<model::IGlobalEvent> global;
  framework::Notifier<model::IUIEvent> ui;
  framework::Notifier<model::IPVPEvent> pvp;
  framework::Notifier<model::IAdsEvent> ads;
  framework::Notifier<model::INetworkingEvent> networking;
  config::IClanArenaConfig* arenaConfig = nullptr;
  config::IHeroesConfig* heroesConfig = nullptr;
  Loot loot;
  tutorial::testing::MaxLevel progress;
  model::ClanProfile clan;
  testing::FakeRequests requests;
  Chests chests;
  Influence influence;
  ui::testing::FakeValidation validation;
  // Moves only when Step is called, so the test decides how many frames pass between the end of a
  // fight, its report and the answer.
  generic::RoutineRunner routines;
  Rating rating;
  Helper helper;
  Mechanics mechanics;
  Opponents opponents;
  tutorial::testing::Interaction gameplay;
  Popups popups;
  Journal journal;
  // Declared last and so destroyed first, before the fakes its pointers lead to.
  ClanArenaController controller;
};

TEST_F(ClanArenaControllerTest, AFightStartsWithItsRoundsStrengthAndAWinMovesToTheNextRound) {
  // Round and record are equal, so a win must raise both, from 3 to 4. With a higher record the
  // test could not tell whether the win had moved it.
  SetRound(3, 3);
  Start();
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "pvp/arena/start");
  // Compared as text, so the order of the keys counts along with their values.
  EXPECT_EQ(generic::WriteJson(requests.sent[0]->Params), R"({"name":"Grimble","flag":"FIN"})");
  // The start request has had no answer here, so the fight does not wait for the server.
  ASSERT_TRUE(controller.BattleInProgress());
  ASSERT_NE(mechanics.obstacle, nullptr);
  EXPECT_TRUE(helper.inArena);
  const auto round = arenaConfig->GetRoundEntry(3);
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(mechanics.obstacle->MaxHealth(), generic::Quad(1000 * round->Difficulty))
      << "the round's difficulty";
  EXPECT_DOUBLE_EQ(mechanics.chance, round->AbilitiesChance);

  // The opponent falls; a second end of the same fight is ignored.
  influence.points = 10;
  // Influence stands at 10 when the fight ends. That is the value the gain is later counted from.
  controller.OnObstacleDestroyed(nullptr);
  controller.OnObstacleDestroyed(nullptr);
  EXPECT_FALSE(controller.BattleInProgress());
  EXPECT_EQ(mechanics.deactivations, 1);
  EXPECT_EQ(opponents.deactivations, 1);
  EXPECT_FALSE(controller.Enabled());
  // Set after the end of the fight and before the report is answered, as the server's answer would
  // leave it: 30 - 10 gives the 20 points the popup shows.
  influence.points = 30;
  chests.last = std::make_shared<model::PendingChest>(model::PendingChest{"c1", 1});
  ASSERT_NO_FATAL_FAILURE(Report(R"({"hearts": 3, "pending_heroes": []})"));
  // The start and one report. Had the second OnObstacleDestroyed counted, a third request would be
  // here.
  EXPECT_EQ(requests.sent.size(), 2u) << "one report";
  // The report's result is 0 for a win; the lost fight below sends 1.
  EXPECT_EQ(requests.sent[1]->Params["result"], generic::Json(0));
  EXPECT_FALSE(gameplay.Enabled()) << "the popup holds the play until it is closed";

  ASSERT_EQ(loot.issued.size(), 1u);
  EXPECT_EQ(loot.issued[0].Id(), (*controller.LootConfig)[config::LootType::Heart]);
  EXPECT_EQ(loot.issued[0].Count(), generic::Quad(3));
  EXPECT_EQ(clan.Arena().Round(), 4);
  EXPECT_EQ(clan.Arena().RoundRecord(), 4);
  EXPECT_EQ(journal.finished, std::vector<VersusOutcome>{VersusOutcome::Victory});
  EXPECT_EQ(rating.asked, std::vector<std::string>{"pvp"});

  ASSERT_EQ(popups.shown.size(), 1u) << "no league was crossed";
  const auto& won = *popups.shown[0].args;
  EXPECT_EQ(won.Type, ui::ArenaPopupType::WonBattle);
  EXPECT_EQ(won.OpponentName, "Grimble");
  EXPECT_EQ(won.InfluencePoints, 20);
  EXPECT_EQ(won.AddHearts, 3);
  EXPECT_EQ(won.ChestIcon, arenaConfig->GetChestEntry(1)->IconID);
  ASSERT_TRUE(popups.shown[0].then);
  // Stands for the player closing the popup. Until then the play was held, as checked above, and
  // now it is enabled and the switch back to the clicker is sent.
  popups.shown[0].then();
  EXPECT_TRUE(gameplay.Enabled());
  EXPECT_EQ(journal.backToLevel, std::vector<int>{40}) << "back to the clicker's level";
}

TEST_F(ClanArenaControllerTest, AWinThatCrossesALeagueShowsTheNewLeagueLast) {
  const auto knight = arenaConfig->FindLeague(100);
  ASSERT_NE(knight, nullptr);
  // Makes sure that one point below the limit is the league just before, so the win below crosses
  // exactly one border. With a limit of 100 it would go from 99 to 105.
  ASSERT_EQ(arenaConfig->FindLeague(knight->PointsRequired - 1)->ID + 1, knight->ID);
  influence.points = knight->PointsRequired - 1;
  Start();
  controller.OnObstacleDestroyed(nullptr);
  influence.points = knight->PointsRequired + 5;
  ASSERT_NO_FATAL_FAILURE(Report(R"({"hearts": 0})"));
  EXPECT_TRUE(loot.issued.empty()) << "no hearts, nothing issued";
  // The order matters: the win is told first and the league second. The test then calls the second
  // popup's continuation and expects a single return.
  ASSERT_EQ(popups.shown.size(), 2u);
  EXPECT_EQ(popups.shown[0].args->Type, ui::ArenaPopupType::WonBattle);
  EXPECT_FALSE(popups.shown[0].args->ChestIcon.has_value()) << "no chest was placed";
  EXPECT_EQ(popups.shown[1].args->Type, ui::ArenaPopupType::NewLeague);
  ASSERT_NE(popups.shown[1].args->League, nullptr);
  EXPECT_EQ(popups.shown[1].args->League->ID, knight->ID);
  ASSERT_TRUE(popups.shown[1].then) << "the league's popup leads back";
  popups.shown[1].then();
  EXPECT_EQ(journal.backToLevel.size(), 1u);
}

TEST_F(ClanArenaControllerTest, AFightLostOnTheClockShowsTheLostHeroesAndStartsTheRoundsAgain) {
  // The record of 6 is above the round, so the test can see the defeat set the round to 1 and
  // leave the record alone.
  SetRound(4, 6);
  influence.points = 50;
  Start();
  controller.Update(0.1F);
  EXPECT_TRUE(controller.BattleInProgress()) << "time is left";
  // Time is up at 0. The controller reads the mechanics' clock in its Update, so the fight ends in
  // the next call and not at this assignment.
  mechanics.timer = 0;
  controller.Update(0.1F);
  // Both calls reached the mechanics, also the one that ended the fight.
  EXPECT_EQ(mechanics.updates, 2);
  EXPECT_FALSE(controller.BattleInProgress());
  influence.points = 42;
  ASSERT_NO_FATAL_FAILURE(Report(
      R"({"hearts": 0, "pending_heroes": [{"config_id": 2}, {"config_id": 0}, {"config_id": 999999}]})"));
  EXPECT_EQ(requests.sent.back()->Params["result"], generic::Json(1));
  EXPECT_EQ(clan.Arena().Round(), 1);
  EXPECT_EQ(clan.Arena().RoundRecord(), 6) << "the best round stays";
  EXPECT_EQ(journal.finished, std::vector<VersusOutcome>{VersusOutcome::Defeat});
  ASSERT_EQ(popups.shown.size(), 1u);
  const auto& lost = *popups.shown[0].args;
  EXPECT_EQ(lost.Type, ui::ArenaPopupType::LostBattle);
  // From 50 down to 42: the loss is given as a positive 8, and the popup's type tells that it is a
  // loss.
  EXPECT_EQ(lost.InfluencePoints, 8);
  ASSERT_EQ(lost.LostHeroes.size(), 1u) << "ids the game does not know are left out";
  EXPECT_EQ(lost.LostHeroes[0]->ID, 2);
  popups.shown[0].then();
  EXPECT_TRUE(gameplay.Enabled());
  EXPECT_EQ(journal.backToLevel, std::vector<int>{40});
}

TEST_F(ClanArenaControllerTest, AFailedReportOrAStopGivesThePlayBackWithoutAResult) {
  SetRound(2, 2);
  Start();
  controller.Surrender();
  // The answer's text is unused when `fail` is true; the request fails with status 0.
  ASSERT_NO_FATAL_FAILURE(Report("", true));
  EXPECT_TRUE(popups.shown.empty());
  EXPECT_TRUE(journal.finished.empty());
  EXPECT_EQ(clan.Arena().Round(), 2) << "nothing the server did not confirm";
  EXPECT_TRUE(gameplay.Enabled()) << "the play is not left locked";
  EXPECT_EQ(journal.backToLevel, std::vector<int>{40});

  // A stopped game drops the fight with no report.
  Start();
  // Taken before the stop, so the comparison below holds however many requests the first half of
  // the test has sent.
  const std::size_t sent = requests.sent.size();
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_FALSE(controller.BattleInProgress());
  EXPECT_FALSE(controller.Enabled());
  // One step is enough to send a report, as the Report helper shows, so three without a new
  // request prove that none was waiting.
  for (int frame = 0; frame < 3; ++frame) routines.Step();
  EXPECT_EQ(requests.sent.size(), sent);
}

// The arena is its clan's: a member sent away while he plays is refused its start and its report.
// That refusal is the news of the kick, which the clan's profile confirms, and not a failure that stops
// the game; any other refusal is told, and only a lost connection stops the requests.
TEST_F(ClanArenaControllerTest, AKickedMembersRefusedFightIsTheNewsOfTheKickAndNoStop) {
  std::vector<int> refused;
  // Kept in a named variable because the same handler is needed to unsubscribe at the end of the
  // test.
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&refused](std::shared_ptr<const model::NetworkingException> error) {
        // A null error is recorded as -1, so it shows as a wrong status in the comparison and does
        // not crash the handler.
        refused.push_back(error ? error->StatusCode : -1);
      });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  SetRound(2, 2);
  // The start is refused: the server began no fight, so none runs and none is reported.
  Start();
  ASSERT_EQ(requests.sent.back()->ShortUrl, "pvp/arena/start");
  Refuse(requests.sent.back(), 403);
  EXPECT_FALSE(controller.BattleInProgress());
  EXPECT_FALSE(controller.Enabled());
  EXPECT_EQ(mechanics.deactivations, 1);
  EXPECT_EQ(journal.backToLevel, std::vector<int>{40}) << "back to the clicker";
  // Giving up with no fight running must do nothing. The frames below would send a report if this
  // call had queued one.
  controller.Surrender();
  for (int frame = 0; frame < 3; ++frame) routines.Step();
  EXPECT_EQ(requests.sent.size(), 1u) << "no report of a fight the server never began";

  // A fight begun before the kick reports after it, refused (the server's answer to a member no more).
  Start();
  controller.Surrender();
  routines.Step();
  ASSERT_EQ(requests.sent.back()->ShortUrl, "pvp/arena/finish");
  Refuse(requests.sent.back(), 403);
  for (int frame = 0; frame < 5; ++frame) routines.Step();
  // One 403 for the refused start and one for the refused report; the event is sent for both.
  EXPECT_EQ(refused, (std::vector<int>{403, 403}));
  EXPECT_EQ(requests.stops, 0) << "nothing stopped the game";
  EXPECT_TRUE(popups.shown.empty());
  EXPECT_EQ(clan.Arena().Round(), 2) << "nothing the server did not confirm";
  EXPECT_TRUE(gameplay.Enabled()) << "the play is given back";
  EXPECT_EQ(journal.backToLevel, (std::vector<int>{40, 40}));

  // A locked arena (409) or a server fault is no kick: it is told as a refusal and stops nothing; the
  // fight the server never began ends, and a refused report gives the play back without a result.
  std::vector<int> told;
  const auto onTold = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> error) {
        told.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onTold);
  // Each turn starts a new fight on the same controller, so the test also shows that a refused
  // start leaves it ready for another.
  for (const int status : {409, 500}) {
    Start();
    Refuse(requests.sent.back(), status);
    EXPECT_FALSE(controller.BattleInProgress()) << status;
  }
  Start();
  controller.Surrender();
  routines.Step();
  ASSERT_EQ(requests.sent.back()->ShortUrl, "pvp/arena/finish");
  Refuse(requests.sent.back(), 409);
  for (int frame = 0; frame < 5; ++frame) routines.Step();
  EXPECT_EQ(told, (std::vector<int>{409, 500, 409}));
  EXPECT_EQ(requests.stops, 0) << "no refusal stopped the game";
  // Two from the refusals with 403, two from the starts refused in the loop, and one from the
  // report refused with 409.
  EXPECT_EQ(journal.backToLevel.size(), 5u) << "each refusal gave the play back";
  EXPECT_EQ(clan.Arena().Round(), 2);
  // A start that got no answer at all still stops the game.
  Start();
  Refuse(requests.sent.back(), 0);
  EXPECT_EQ(requests.stops, 1);
  // Still the two from before: a lost connection is not passed on as a clan refusal.
  EXPECT_EQ(refused.size(), 2u);
  // Both handlers hold references to vectors of this function, while the notifier belongs to the
  // fixture and outlives them. They are removed before the vectors go.
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onTold);
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
}

}  // namespace
}  // namespace orvik::features::arena
