// Joining a siege from the chat: each status of the join reply and what it comes to, the sieges learnt
// to be over answered with no request, and a lost connection.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/chat/screen/chat_siege_helper.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "features/support/service_fakes.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "model/battler/siege_data.h"
#include "model/events/request_events.h"
#include "model/formulas/siege_config_mask.h"
#include "net/session/online_controller.h"

namespace orvik::features::chat {
namespace {

using JoinResult = ChatSiegeHelper::JoinResult;
using sieges::SiegeFull;

// Builds the join task as the game does, keeping it for the test to answer.
class Joins final : public sieges::INetworkingSiegeRequests, public sieges::INetworkingLairSiegeRequests {
 public:
  model::SiegeRefillData RefillData() const override { return {}; }
  const model::SiegeBaseDatas& ActiveSieges() const override { return _none; }
  std::shared_ptr<net::HashTask<sieges::SiegeAttack>> GetSiegeAttack(const std::string&) override {
    return nullptr;
  }
  std::shared_ptr<net::RequestTask> RequestRatings(std::int32_t) override { return nullptr; }
  const std::vector<model::RatingItem>& GetRatings(std::int32_t, bool, std::int32_t&) const override {
    return _ratings;
  }
  std::shared_ptr<net::HashTask<SiegeFull>> GetSiege(const std::string&) override { return nullptr; }
  std::shared_ptr<net::HashTask<sieges::SiegeList>> GetActiveSieges() override { return nullptr; }
  std::shared_ptr<net::HashTask<sieges::SiegeList>> TrackBoss() override { return nullptr; }
  std::shared_ptr<net::HashTask<sieges::SiegeAttack>> AttackBoss(const std::string&, bool, bool) override {
    return nullptr;
  }
  std::shared_ptr<net::HashTask<sieges::SiegeAttack>> AttackBoss(const std::string&, bool) override {
    return nullptr;
  }
  std::shared_ptr<net::HashTask<sieges::RefillPtr>> RefillAttacks(bool) override { return nullptr; }
  std::shared_ptr<net::HashTask<sieges::RefillPtr>> UpdateSiegeDeck(
      bool, const model::SiegeDeckSerializationData&) override {
    return nullptr;
  }
  std::shared_ptr<net::HashTask<sieges::SiegeList>> SummonBoss(std::int32_t, std::int64_t,
                                                               sieges::StatusCallback) override {
    return nullptr;
  }
  // This is the one request with a working answer. Its parser runs when the test answers the task:
  // it hands the reply's status to the helper's callback, then returns the siege parsed from the
  // same reply. The other requests give null or empty values, so a test that came to depend on
  // them would have nothing to answer.
  std::shared_ptr<net::HashTask<SiegeFull>> JoinBoss(const std::string& id,
                                                     sieges::StatusCallback result) override {
    auto task = std::make_shared<net::HashTask<SiegeFull>>(
        net::HttpMethod::POST, "boss_sieges/sieges/" + id + "/join", generic::Json::MakeObject(),
        std::vector<net::CustomHeader>{},
        [result](net::RequestTask&, const generic::Json& json) -> std::optional<SiegeFull> {
          // The status goes out before the siege is parsed, so the helper already knows the status
          // when the task yields its siege. A reply may lack the siege, as {"status":403} does in
          // the last test, and its status is still passed on.
          result(static_cast<std::int32_t>(json["status"].AsInt()));
          return SiegeFull(model::SiegeFullData::Parse(json.Find("siege")));
        });
    // The count rises when a task is built, not when it is sent or answered. An unchanged count
    // therefore shows that the helper did not even ask for a task.
    ++asked;
    return task;
  }
  int asked = 0;

 private:
  model::SiegeBaseDatas _none;
  std::vector<model::RatingItem> _ratings;
};

class Online final : public net::IOnlineController {
 public:
  bool Connected() const override { return connected; }
  void Connect() override {}
  void Disconnect() override {}
  std::int32_t SessionsCounter() const override { return 0; }
  bool connected = true;
};

// Keeps the id of the last siege handed to the screen, with an empty string meaning none. One
// object plays both the boss and the lair screen, so the id tells that a siege was opened but not
// through which of the two.
class SiegeScreen final : public sieges::IBossSiegeUIMediator, public sieges::ILairSiegeUIMediator {
 public:
  bool ShowListMode() const override { return false; }
  void SetShowListMode(bool) override {}
  void SetRequestedSiege(std::shared_ptr<const model::SiegeFullData> data) override { requested = data->Id; }
  void ShowSiegeList() override {}
  const model::MissionId& Lair() const override { return model::MissionId::Default(); }
  void SetLair(model::MissionId) override {}
  std::string requested;
};

// The helper works through plain pointers to the fakes. It is declared last and so destroyed
// first, while the objects it points to still exist; keep it below them when adding members.
class ChatSiegeHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    generic::SetRoutineClock(&routineClock);
    helper.RoutineExecutor = &runner;
    helper.OnlineController = &online;
    helper.DateTimeProvider = &clock;
    // Both kinds of siege share one fake, so its count covers the boss and the lair requests
    // together.
    helper.SiegeRequests = &joins;
    helper.LairRequests = &joins;
    helper.RequestController = &requests;
    helper.BossSiegeUIMediator = &screen;
    helper.LairSiegeUIMediator = &screen;
  }
  // The routine clock is set globally, and the one in use belongs to this fixture. It has to be
  // withdrawn before the fixture is destroyed, or the global pointer would outlive it.
  void TearDown() override { generic::SetRoutineClock(nullptr); }

  // Tries to join and answers the request with the status and the siege's hit points and minutes left.
  std::vector<JoinResult> Join(const std::string& id, int status, int hp, int minutesLeft) {
    // The results are collected in a list rather than a single value, so a callback that runs
    // twice or not at all fails the comparison as well as one with the wrong result.
    std::vector<JoinResult> results;
    helper.TryJoinBossSiege(id, [&](JoinResult result) { results.push_back(result); });
    Run();
    // When the helper answers without asking the server, nothing was sent and the status and siege
    // passed in go unused. Otherwise the task is copied out before the list is cleared, so the
    // next call sees only its own request.
    if (!requests.sent.empty()) {
      auto task = requests.sent.back();
      requests.sent.clear();
      // The server masks the boss's id with the siege's times, as the game unmasks it.
      const std::int32_t boss = model::siege_mask::Mask(3, clock.now, clock.now);
      // Both times in the reply must be the ones the boss's id was masked with, here clock.now
      // twice, or the id would unmask to something else. The expiry is counted from the same
      // moment: -5 minutes gives a siege that ended 300 seconds ago.
      const std::string siege = R"({"id":")" + id + R"(","boss_config_id":)" + std::to_string(boss) +
                                R"(,"created_at":")" + clock.now.ToString() + R"(","updated_at":")" +
                                clock.now.ToString() + R"(","current_hp":)" + std::to_string(hp) +
                                R"(,"expires_at":")" + clock.now.AddSeconds(60.0 * minutesLeft).ToString() +
                                R"("})";
      requests.Answer(task, R"({"status":)" + std::to_string(status) + R"(,"siege":)" + siege + "}");
      // The helper gets one more frame after the answer, because the results are returned right
      // below.
      Run();
    }
    return results;
  }
  void Run() { features::testing::Frames{clock, routineClock, runner}.Run(1); }

  features::testing::FakeServerClock clock;
  features::testing::FakeRequests requests;
  generic::ManualRoutineClock routineClock;
  generic::RoutineRunner runner;
  Joins joins;
  Online online;
  SiegeScreen screen;
  ChatSiegeHelper helper;
};

// Status 409 is split by the siege itself: with 500 hit points left it counts as joined, with 0 it
// is finished. Being marked over does not follow from the result's name either: 500 yields
// SIEGE_OVERFLOW and still marks the siege, while 403 yields USER_OVERFLOW and leaves it open.
TEST_F(ChatSiegeHelperTest, EachStatusOfTheJoinComesToItsResult) {
  struct Case {
    int status, hp, minutesLeft;
    JoinResult result;
    bool markedOver;
  };
  for (const Case& each :
       {Case{200, 500, 30, JoinResult::SUCCESS, false}, Case{409, 500, 30, JoinResult::SUCCESS, false},
        Case{409, 0, 30, JoinResult::SIEGE_FINISHED, true},
        Case{410, 500, -5, JoinResult::SIEGE_FINISHED, true},
        Case{403, 500, 30, JoinResult::USER_OVERFLOW, false},
        Case{500, 500, 30, JoinResult::SIEGE_OVERFLOW, true}}) {
    // Each row needs its own id, since the helper remembers the sieges that are over. Adding the
    // hit points keeps the two 409 rows apart, as "s409-500" and "s409-0".
    const std::string id = "s" + std::to_string(each.status) + "-" + std::to_string(each.hp);
    // The screen is shared by the rows, so the id left by a successful join would spoil a later
    // row that expects none.
    screen.requested.clear();
    EXPECT_EQ(Join(id, each.status, each.hp, each.minutesLeft), std::vector<JoinResult>{each.result})
        << each.status;
    EXPECT_EQ(screen.requested, each.result == JoinResult::SUCCESS ? id : "") << each.status;
    EXPECT_EQ(helper.KnownOver(id, true), each.markedOver) << each.status;
  }
}

TEST_F(ChatSiegeHelperTest, ASiegeKnownOverIsAnsweredWithNoRequestAndALostConnectionIsAValidationError) {
  ASSERT_EQ(Join("s1", 409, 0, 30), std::vector<JoinResult>{JoinResult::SIEGE_FINISHED});
  const int asked = joins.asked;
  // This reply would be a success if it were ever asked for: status 200, 500 hit points and 30
  // minutes left. SIEGE_FINISHED can thus come only from what the first attempt taught the helper.
  EXPECT_EQ(Join("s1", 200, 500, 30), std::vector<JoinResult>{JoinResult::SIEGE_FINISHED});
  EXPECT_EQ(joins.asked, asked) << "no request for a siege known to be over";

  online.connected = false;
  // A fresh id is used so that the memory of "s1" cannot answer. The siege is not marked over
  // afterwards, so it can be tried again once the connection is back.
  EXPECT_EQ(Join("s2", 200, 500, 30), std::vector<JoinResult>{JoinResult::VALIDATION_ERROR});
  EXPECT_FALSE(helper.KnownOver("s2", true));
}

// A join the server refuses outright, not in its reply, is told and joins nothing; a lost connection
// stops the game.
TEST_F(ChatSiegeHelperTest, AJoinRefusedOutrightIsToldAndJoinsNothing) {
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  helper.NetworkingNotifier = &networking;
  std::vector<JoinResult> results;
  // The first two are refusals with an HTTP status and reach the subscribers; 0 means no status
  // came at all and stops the game instead. Note that 500 here ends in VALIDATION_ERROR, whereas a
  // reply that carries 500 in its body ends in SIEGE_OVERFLOW.
  for (const int status : {429, 500, 0}) {
    helper.TryJoinBossSiege("s" + std::to_string(status),
                            [&](JoinResult result) { results.push_back(result); });
    Run();
    ASSERT_FALSE(requests.sent.empty());
    net::NetworkingException failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    // The failure and the done flag are set before the callbacks are dispatched, so whatever runs
    // from them finds a finished task with its error in place.
    requests.sent.back()->Fail(failure);
    requests.sent.back()->IsDone = true;
    requests.sent.back()->DispatchFailed();
    Run();
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{429, 500}));
  EXPECT_EQ(requests.stops, 1) << "the lost connection";
  EXPECT_EQ(results, (std::vector<JoinResult>(3, JoinResult::VALIDATION_ERROR)));
  EXPECT_EQ(screen.requested, "") << "nothing is joined";
  // The notifier is local to this test, while the helper belongs to the fixture and lives longer,
  // so the pointer is cleared before the notifier goes.
  helper.NetworkingNotifier = nullptr;
}

// Both attempts start before any frame runs, and both requests go out. The second attempt takes
// over the answering but does not withdraw the first request, whose callback is then never called.
TEST_F(ChatSiegeHelperTest, OnlyTheLatestAttemptIsAnswered) {
  std::vector<std::string> answered;
  helper.TryJoinBossSiege("a", [&](JoinResult) { answered.push_back("a"); });
  helper.TryJoinBossSiege("b", [&](JoinResult) { answered.push_back("b"); });
  Run();
  ASSERT_EQ(requests.sent.size(), 2U);
  // The answers come in the order of sending, so the one for "a" arrives first and is still
  // dropped. What counts is which attempt is the latest, not which reply is the quickest.
  for (const auto& task : requests.sent) requests.Answer(task, R"({"status":403})");
  Run();
  EXPECT_EQ(answered, std::vector<std::string>{"b"});
}

}  // namespace
}  // namespace orvik::features::chat
