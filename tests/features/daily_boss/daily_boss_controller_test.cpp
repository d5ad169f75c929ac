/*
 * Checks how the daily boss controller keeps its record and when it may talk to the server. A test
 * sets the record through a session notification, calls an operation, steps the routine runner
 * until the request is out, then answers or fails it and steps on to the callback. The fakes
 * record the side effects: locks and spinners, heroes taken out, bottles spent, game stops. The
 * checks compare the callback's data, the stored record and the events sent, which do not always
 * carry the same state.
 */
#include "features/daily_boss/daily_boss_controller.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/service_fakes.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "daily_boss_fakes.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "model/events/daily_boss_events.h"
#include "model/events/event_args.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "model/profiles/progress_profile.h"

namespace orvik::features::daily_boss {
namespace {

using model::DailyBossData;
using State = model::DailyBossData::Satte;

// One fake often plays several collaborators: heroes answers for three of them, and locks takes
// both the interaction locks and the spinners. A test can then look in one place for what the
// controller left behind.
class DailyBossControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables constants;
    // The boss opens at level 25. The profile is restored at level 30 below, so the level is no
    // obstacle unless a test lowers it.
    constants.Add(config::tables::ConstantsConfigTable, "key;value\nmin_daily_boss_level;25\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(global, constants);
    progress.Restore(1, 30, 0, 30);
    controller.DailyBossNotifier = &events;
    controller.GlobalNotifier = &globalEvents;
    controller.NetworkingNotifier = &networking;
    controller.ProgressProfile = &progress;
    controller.GlobalConfig = &global;
    controller.DailyBossesConfig = &bosses;
    controller.MobsConfig = &mobs;
    controller.RoutineExecutor = &runner;
    controller.HeroesHelper = &heroes;
    controller.HeroesReviveController = &heroes;
    controller.HeroesController = &heroes;
    controller.LootHelper = &bottles;
    controller.GameplayController = &locks;
    controller.RequestController = &requests;
    controller.Spinner = &locks;
    // The collaborators are set before this call and OnDispose in TearDown is its counterpart.
    controller.OnInjected();
    events.Subscribe<model::DailyBossEvents::DailyBossWon>(this, &DailyBossControllerTest::OnWon);
    events.Subscribe<model::DailyBossEvents::DailyBossLost>(this, &DailyBossControllerTest::OnLost);
  }
  void TearDown() override { controller.OnDispose(); }

  void OnWon(std::int32_t id) { won.push_back(id); }
  void OnLost(std::int32_t id, std::vector<std::int32_t> heroes) { lost.push_back({id, heroes}); }

  // Puts the controller into a given state the way session data would, with no request sent. The
  // default cost of 0 makes the boss free, which Skip does not accept.
  void Session(std::int32_t configId, State state, std::int32_t cost = 0) {
    DailyBossData data;
    data.ConfigId = configId;
    data.State = state;
    data.Cost = cost;
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<DailyBossData>>(data);
  }
  // Lets the sent request go out, then answers it (or fails it) and runs the routine to its end.
  void Answer(const std::string& reply, bool fail = false) {
    // The operation runs as a routine, so its request exists only after a step. If none was sent,
    // the assertion ends this helper but not the calling test.
    runner.Step();
    ASSERT_FALSE(requests.sent.empty());
    if (fail) {
      requests.FailTask(requests.sent.back());
    } else {
      requests.Answer(requests.sent.back(), reply);
    }
    for (int i = 0; i < 3; ++i) runner.Step();
  }
  // A callback that keeps what it was given; `called` tells whether it ran.
  model::IDailyBossController::DataCallback Keep() {
    // Neither called nor got is cleared here, so a test that uses the callback repeatedly has to
    // reset them before each call.
    return [this](std::optional<DailyBossData> data) {
      called = true;
      got = data;
    };
  }

  framework::Notifier<model::IDailyBossEvent> events;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::INetworkingEvent> networking;
  config::GlobalConfig global;
  model::ProgressProfile progress;
  testing::Bosses bosses;
  testing::Mobs mobs;
  testing::Heroes heroes;
  testing::Bottles bottles;
  testing::Locks locks;
  features::testing::FakeRequests requests;
  generic::RoutineRunner runner;
  // Declared after the notifiers and fakes it points to, so it is destroyed before them.
  DailyBossController controller;

  bool called = false;
  std::optional<DailyBossData> got;
  std::vector<std::int32_t> won;
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> lost;
};

// A refused operation still has to run its callback, with no record, so that a caller waiting for
// it is not left hanging. It must neither send a request nor hold a lock.
TEST_F(DailyBossControllerTest, OperationsTheRecordDoesNotAllowSendNothingAndAnswerNone) {
  struct Case {
    const char* what;
    std::optional<State> state;  // none: no record
    std::int32_t cost;
    void (DailyBossController::*op)(model::IDailyBossController::DataCallback);
  };
  // The case without a record has to come first: the later ones set a record, and nothing in the
  // loop takes it away again.
  for (const Case& c : {Case{"start without a record", std::nullopt, 0, &DailyBossController::Start},
                        Case{"win before the start", State::Created, 0, &DailyBossController::Win},
                        Case{"win of a bought boss", State::Purchased, 0, &DailyBossController::Win},
                        Case{"skip of a free boss", State::Created, 0, &DailyBossController::Skip},
                        Case{"skip during the fight", State::Started, 30, &DailyBossController::Skip},
                        Case{"skip of a bought boss", State::Purchased, 30, &DailyBossController::Skip}}) {
    if (c.state) Session(10, *c.state, c.cost);
    called = false;
    // A record is put in beforehand, so an empty got afterwards proves that the callback really
    // delivered none.
    got = DailyBossData{};
    (controller.*c.op)(Keep());
    // The step gives a wrongly started routine the chance to send its request, which the checks
    // below would then see.
    runner.Step();
    EXPECT_TRUE(called) << c.what;
    EXPECT_FALSE(got.has_value()) << c.what;
    EXPECT_TRUE(requests.sent.empty()) << c.what;
    EXPECT_TRUE(locks.locks.empty()) << c.what;
  }
  Session(10, State::Created);
  bool loseCalled = false;
  // Lose has a callback with two values, so it does not fit the table above. Here it answers
  // within the call, and no step is needed.
  controller.Lose(
      [&](std::optional<DailyBossData> data, std::optional<std::vector<std::int32_t>> heroesLost) {
        loseCalled = true;
        EXPECT_FALSE(data || heroesLost);
      });
  EXPECT_TRUE(loseCalled);
  EXPECT_TRUE(heroes.disabled.empty()) << "no fight runs, so nobody is lost";
  EXPECT_TRUE(requests.sent.empty());
}

// The callback gets the record as it was during the fight, while the controller already stores the
// one from the reply. A caller can thus still tell which boss was beaten.
TEST_F(DailyBossControllerTest, AWinHandsOnTheRecordItWasAgainstWhileTheReplyIsKept) {
  Session(10, State::Started);
  controller.Win(Keep());
  // The request is now out but unanswered, the only moment at which the lock and the spinner can
  // be seen.
  runner.Step();
  EXPECT_EQ(locks.locks.size(), 1u) << "interaction is held while the report is out";
  EXPECT_EQ(locks.spinners.size(), 1u);
  Answer(R"({"daily_boss": {"config_id": 10, "state": 0, "cost": 30, "killed_today": 1}})");
  EXPECT_EQ(requests.sent[0]->ShortUrl, "daily_boss/win");
  EXPECT_EQ(generic::WriteJson(requests.sent[0]->Params), R"({"config_id":10})");
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->State, State::Started) << "the record held before the request";
  EXPECT_EQ(controller.Data()->State, State::Created);
  EXPECT_EQ(controller.Data()->Cost, 30);
  EXPECT_EQ(won, (std::vector<std::int32_t>{10}));
  EXPECT_TRUE(locks.locks.empty());
  EXPECT_TRUE(locks.spinners.empty());
}

// Heroes are taken out when the defeat is reported, not when the server confirms it. A failed
// report leaves them out, keeps the record and sends no event.
TEST_F(DailyBossControllerTest, ADefeatTakesTheBossesTollAtOnceAndKeepsItWhenTheReportFails) {
  Session(10, State::Started);
  std::optional<std::vector<std::int32_t>> heroesLost;
  bool answered = false;
  auto keep = [&](std::optional<DailyBossData> data, std::optional<std::vector<std::int32_t>> ids) {
    answered = true;
    got = data;
    heroesLost = ids;
  };
  controller.Lose(keep);
  runner.Step();
  // These are the arguments with which the controller asked the heroes helper for the boss's toll.
  EXPECT_EQ(heroes.asked, (std::vector<std::int32_t>{1, 2, 0}))
      << "top hero spared, the boss's power, living";
  ASSERT_EQ(heroes.disabled.size(), 2u) << "taken out before the request is answered";
  // Four hours, given in seconds.
  EXPECT_DOUBLE_EQ(heroes.disabled[4], 4 * 3600.0);
  Answer("", true);
  EXPECT_TRUE(answered);
  EXPECT_FALSE(got || heroesLost);
  EXPECT_EQ(heroes.disabled.size(), 2u) << "a failed report brings nobody back";
  EXPECT_EQ(controller.Data()->State, State::Started) << "the record stays as it was";
  EXPECT_TRUE(lost.empty());
  EXPECT_TRUE(locks.locks.empty());

  // The record is still Started after the failure, so the same defeat can be reported again. The
  // second request names heroes 4 and 5, and this time the event is sent.
  controller.Lose(keep);
  Answer(R"({"daily_boss": {"config_id": 10, "state": 0, "cost": 30}})");
  EXPECT_EQ(generic::WriteJson(requests.sent.back()->Params), R"({"config_id":10,"heroes_loss":[4,5]})");
  ASSERT_TRUE(got.has_value());
  // As with a win, the callback carries the record from before the reply, whose state is already
  // Created.
  EXPECT_EQ(got->State, State::Started);
  EXPECT_EQ(*heroesLost, (std::vector<std::int32_t>{4, 5}));
  ASSERT_EQ(lost.size(), 1u);
  EXPECT_EQ(lost[0].second, (std::vector<std::int32_t>{4, 5}));
}

// The record, a start, a win and a purchase refused by the server are told, the game goes on with the
// record as it stood and nothing spent, and a lost connection still stops the game.
TEST_F(DailyBossControllerTest, ARefusedRequestIsToldAndTheGameGoesOnWithTheRecordAsItStood) {
  // Collects the status of each refusal that is announced, in order, so that the final comparison
  // also shows whether one was announced twice or not at all.
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      generic::Handler<std::shared_ptr<const net::NetworkingException>>::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  // Takes the request through its failure with a chosen status: Fail stores the exception,
  // DispatchFailed announces it, and the further steps let the waiting routine run its callback.
  auto refuse = [this](std::int32_t status) {
    runner.Step();
    ASSERT_FALSE(requests.sent.empty());
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
    for (int i = 0; i < 3; ++i) runner.Step();
  };
  struct Case {
    const char* what;
    State state;
    std::int32_t cost;
    void (DailyBossController::*op)(model::IDailyBossController::DataCallback);
  };
  // Each operation is refused once with 409 and once with 500, and both must be treated alike.
  for (std::int32_t status : {409, 500}) {
    for (const Case& c : {Case{"the record", State::Created, 0, &DailyBossController::Request},
                          Case{"a start", State::Created, 0, &DailyBossController::Start},
                          Case{"a win", State::Started, 0, &DailyBossController::Win},
                          Case{"a purchase", State::Created, 30, &DailyBossController::Skip}}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(status));
      // The record is set anew for each case, since every operation needs its own starting state:
      // a win needs a running fight, and a purchase needs a cost.
      Session(10, c.state, c.cost);
      called = false;
      got = DailyBossData{};
      (controller.*c.op)(Keep());
      refuse(status);
      EXPECT_TRUE(called);
      EXPECT_FALSE(got.has_value());
      EXPECT_EQ(controller.Data()->State, c.state);
      // The fake starts with 100 bottles, so this shows that the refused purchase cost nothing.
      EXPECT_EQ(bottles.held, 100);
      EXPECT_TRUE(locks.locks.empty());
    }
  }
  // Four refusals with 409, then four with 500: one announcement for each request.
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 409, 409, 409, 500, 500, 500, 500}));
  EXPECT_TRUE(won.empty());
  EXPECT_TRUE(requests.aborted.empty());

  Session(10, State::Created);
  controller.Start(Keep());
  // Status 0 stands for a request that got no answer from a server. Unlike the refusals above, it
  // has to stop the game.
  refuse(0);
  EXPECT_EQ(requests.stops, 1) << "a lost connection stops the game";
}

// The record names a cost of 30 but the reply says 25. The bottles go from 100 to 75, so the
// reply's cost is the one that counts, and only after success.
TEST_F(DailyBossControllerTest, APurchaseSpendsTheBottlesTheServerNamedOnlyOnceItAgreed) {
  Session(10, State::Created, 30);
  controller.Skip(Keep());
  Answer("", true);
  EXPECT_EQ(bottles.held, 100) << "nothing is spent for a purchase that failed";
  EXPECT_FALSE(got.has_value());
  controller.Skip(Keep());
  Answer(R"({"daily_boss": {"config_id": 20, "state": 1, "cost": 25}})");
  EXPECT_EQ(requests.sent.back()->ShortUrl, "daily_boss/purchase");
  EXPECT_EQ(requests.sent.back()->Sync, net::RequestSync::Mails);
  EXPECT_EQ(bottles.held, 75);
  ASSERT_TRUE(got.has_value());
  // The record before the purchase was for boss 10. A win or a defeat hands on the earlier record,
  // but a purchase hands on the new one.
  EXPECT_EQ(got->ConfigId, 20) << "the callback of a purchase carries the reply";
}

TEST_F(DailyBossControllerTest, TheRecordResolvesIntoItsRowAndMobAndAGameStopMakesItStale) {
  // No session data has arrived yet, so there is no record to resolve.
  EXPECT_FALSE(controller.GetInfo().has_value());
  Session(10, State::Created);
  std::optional<model::DailyBossInfo> info = controller.GetInfo();
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->Mob->ID, 7);
  // A record passed in is resolved instead of the stored one. Both the boss's row and its mob have
  // to be found, otherwise there is no info.
  DailyBossData unknown;
  unknown.ConfigId = 30;
  EXPECT_FALSE(controller.GetInfo(unknown).has_value()) << "no row";
  unknown.ConfigId = 20;
  EXPECT_FALSE(controller.GetInfo(unknown).has_value()) << "a row whose mob is unknown";

  DailyBossData today;
  today.ConfigId = 10;
  // A real creation time is needed first, or the reset to the minimum below could not be told from
  // a record that never had one.
  today.CreatedAt = generic::DateTime(2026, 4, 1, 8, 0);
  networking.Notify<model::NetworkingSessionEvents::ApplySessionData<DailyBossData>>(today);
  // Takes a lock in the controller's name, as an operation under way would, so that the stop has
  // something to release.
  locks.ToggleInteraction(false, &controller);
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_EQ(controller.Data()->CreatedAt, generic::DateTime::MinValue());
  EXPECT_TRUE(locks.locks.empty()) << "the stop lets go of the controller's lock";
}

TEST_F(DailyBossControllerTest, TheBossCanBeAttackedFromItsLevelWithADamageHero) {
  EXPECT_TRUE(controller.CanAttack());
  // The level is still 30 here, so only the missing damage hero can refuse the attack.
  heroes.anyDps = false;
  EXPECT_FALSE(controller.CanAttack());
  heroes.anyDps = true;
  // The hero is back and the level is one below the required 25, so this time only the level can
  // refuse it.
  progress.Restore(1, 24, 0, 24);
  EXPECT_FALSE(controller.CanAttack());
}

}  // namespace
}  // namespace orvik::features::daily_boss
