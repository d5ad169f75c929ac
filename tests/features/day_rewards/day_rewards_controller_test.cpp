/*
 * Runs the day-rewards controller against a fake clock, realm, request queue and loot controller,
 * with real notifiers between them. A test sets the server's time, sends a calendar as a session
 * event through StartSession, then claims or reloads and answers or refuses the recorded request
 * by hand. What it checks is the controller's own answers, the requests sent, the loot issued and
 * the number of change notices. The clock has to be set before the claim check it is meant to
 * decide.
 */
#include "features/day_rewards/day_rewards_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/service_fakes.h"
#include "framework/events/notifier.h"
#include "model/events/daily_bonuses_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "model/loot/loot_controller_interface.h"
#include "model/session/clicker_session_data.h"

namespace orvik::features::day_rewards {
namespace {

using generic::DateTime;

// Only the overload that takes a span of loot leaves a record; the one for pack formats returns an
// empty collection and notes nothing.
class RecordedLoot final : public model::ILootController {
 public:
  model::IssuedLootCollection Issue(std::span<const config::LootData> loot, model::LootIssueSource source,
                                    std::optional<config::PackFormats>) override {
    // Loot is gathered item by item but sources call by call, so positions in the two lists match
    // only when each call issues one item.
    issued.insert(issued.end(), loot.begin(), loot.end());
    sources.push_back(source);
    return model::IssuedLootCollection(std::vector<std::optional<model::LootIssuedData>>{}, source);
  }
  model::IssuedLootCollection Issue(const config::PackFormats&, model::LootIssueSource source) override {
    return model::IssuedLootCollection(std::vector<std::optional<model::LootIssuedData>>{}, source);
  }
  std::vector<config::LootData> issued;
  std::vector<model::LootIssueSource> sources;
};

// Tests set the count to zero just before the step they measure, which drops notices raised by the
// set-up.
struct Changes : generic::Tracked {
  int count = 0;
  void On() { ++count; }
};

class DayRewardsTest : public ::testing::Test {
 protected:
  // OnInjected runs once every dependency is in place. The counter subscribes after it, so nothing
  // raised during injection is counted.
  void SetUp() override {
    controller.Notifier = &bonusEvents;
    controller.GlobalNotifier = &globalEvents;
    controller.NetworkingNotifier = &networking;
    controller.RealmsController = &realms;
    controller.DateTimeProvider = &server;
    controller.LootController = &loot;
    controller.RequestController = &requests;
    controller.OnInjected();
    bonusEvents.Subscribe<model::DailyBonusesEvents::DailyBonusStateChanged>(&changes, &Changes::On);
  }
  // Runs before the fixture's members are destroyed, so the notifiers and fakes are still alive
  // while the controller lets go of them.
  void TearDown() override { controller.OnDispose(); }

  static std::string Day(int day, bool consumed) {
    return R"({"day": )" + std::to_string(day) + R"(, "reward_id": 0, "is_consumed": )" +
           (consumed ? "true" : "false") + R"(, "items": [[1, 5]]})";
  }

  // The calendar part of a session reply, as the session controller hands it on.
  void StartSession(const std::string& lastClaim, const std::string& days) {
    // The days text goes between the brackets of list_rewards as it stands, so a caller joins
    // entries with commas and can also pass malformed ones.
    const std::string text =
        R"({"state": {"data": {"usr_data": {}}, "created_at": "2026-04-01T00:00:00Z", "heroes": [], "base_heroes": [], "items": []},
          "offers": [], "pvp_abilities": {}, "profile": {"id": "p", "realm_id": 1}, "day_reward": {"updated_at": ")" +
        lastClaim + R"("}, "list_rewards": [)" + days + "]}";
    auto session = model::ClickerSessionData::Parse(generic::ParseJson(text));
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_NE(session, nullptr);
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::DayRewardServerData>>(
        session->DayRewards);
  }

  // The order of these members matters: realms is built from server, and the controller comes
  // after everything it points to, so it is destroyed first.
  framework::Notifier<model::IDailyBonusesEvent> bonusEvents;
  framework::Notifier<framework::IGlobalEvent> globalEvents;
  framework::Notifier<model::INetworkingEvent> networking;
  testing::FakeServerClock server;
  testing::FakeRealms realms{server};
  testing::FakeRequests requests;
  RecordedLoot loot;
  DayRewardsController controller;
  Changes changes;
};

TEST_F(DayRewardsTest, ARewardBecomesDueWhenTheRealmsDayBegins) {
  // With an offset of 3 the realm's day turns at 03:00 on the server's clock, so the claim of 1
  // April 10:00 still belongs to the current day at 02:59.
  realms.offset = 3;
  server.now = DateTime(2026, 4, 2, 2, 59, 0);  // still 1 April in the realm
  StartSession("2026-04-01T10:00:00Z", Day(4, false) + "," + Day(1, true) + "," + Day(2, true) + "," +
                                           Day(3, false) + "," + Day(5, false));
  ASSERT_EQ(controller.Bonuses().size(), 5u);
  EXPECT_EQ(controller.Bonuses()[0].Day, 1) << "sorted by day";
  EXPECT_FALSE(controller.CanConsumeDayReward());
  EXPECT_EQ(controller.CurrentDay(), 2) << "the last claimed day";

  server.now = DateTime(2026, 4, 2, 3, 0, 0);
  EXPECT_TRUE(controller.CanConsumeDayReward());
  EXPECT_EQ(controller.CurrentDay(), 3) << "the first unclaimed day";

  changes.count = 0;
  auto task = controller.ConsumeReward(3);
  // Checked before the request is answered: the claim takes effect at once, without waiting for
  // the server.
  EXPECT_FALSE(controller.CanConsumeDayReward()) << "one claim a day";
  EXPECT_EQ(controller.CurrentDay(), 3);
  EXPECT_EQ(changes.count, 1);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "day_rewards/consume");
  // The day's own number is sent, not its position in the sorted list, which would be 2.
  EXPECT_EQ(requests.sent[0]->Params["index"], generic::Json(3));
  requests.Answer(task, R"({"loot": [[1, 5]]})");
  ASSERT_EQ(loot.issued.size(), 1u);
  EXPECT_EQ(loot.sources, std::vector<model::LootIssueSource>{model::LootIssueSource::DailyBonus});
}

// A claim the server turns down is told, leaves the day to claim and asks for the server's calendar; a
// lost connection still stops the game.
TEST_F(DayRewardsTest, ARefusedClaimIsToldAndTakenBack) {
  std::vector<std::int32_t> told;
  // Kept in a variable because the same handler is needed to unsubscribe. It refers to told, a
  // local, so it has to be removed before the test ends.
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  const auto refuse = [](const net::TaskPtr& task, std::int32_t status) {
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
  };
  server.now = DateTime(2026, 4, 2, 12, 0, 0);
  StartSession("2026-04-01T10:00:00Z", Day(1, true) + "," + Day(2, false));
  for (std::int32_t status : {409, 500}) {
    SCOPED_TRACE(status);
    // Cleared in each round so that the claim is request 0 and the reload request 1.
    requests.sent.clear();
    changes.count = 0;
    refuse(controller.ConsumeReward(2), status);
    EXPECT_TRUE(controller.CanConsumeDayReward());
    EXPECT_EQ(controller.CurrentDay(), 2);
    EXPECT_FALSE(controller.Bonuses()[1].Consumed);
    EXPECT_EQ(changes.count, 2) << "claimed, then taken back";
    ASSERT_EQ(requests.sent.size(), 2u);
    EXPECT_EQ(requests.sent[1]->ShortUrl, "day_rewards") << "the server's calendar is asked for";
    // The reload is refused too, which is why each status appears twice in told.
    refuse(requests.sent[1], status);
  }
  EXPECT_TRUE(loot.issued.empty());
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 409, 500, 500}));
  EXPECT_EQ(requests.stops, 0);

  // Status 0 stands for the lost connection: it raises the stop count, which both refusals left at
  // 0.
  refuse(controller.ConsumeReward(2), 0);
  EXPECT_EQ(requests.stops, 1);
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

// The clock keeps the fake's starting time, against which a claim on 1 March is expected to be an
// earlier day and one on 1 April at 11:00 the current day.
TEST_F(DayRewardsTest, CurrentDayAtTheEndsOfTheCalendar) {
  StartSession("2026-03-01T00:00:00Z", Day(1, true) + "," + Day(2, true));
  EXPECT_TRUE(controller.CanConsumeDayReward());
  EXPECT_EQ(controller.CurrentDay(), 2) << "everything claimed: the number of days";
  StartSession("2026-04-01T11:00:00Z", Day(1, false) + "," + Day(2, false));
  EXPECT_FALSE(controller.CanConsumeDayReward());
  // Nothing is due and nothing has been claimed, so there is no last claimed day to give.
  EXPECT_EQ(controller.CurrentDay(), 0);
}

TEST_F(DayRewardsTest, MalformedDaysAreSkippedAndAReloadWithoutAListKeepsTheCalendar) {
  // Day 2 lacks is_consumed, day 3 lacks items and 7 is not an object, so only day 1 is left.
  StartSession("2026-03-01T00:00:00Z",
               Day(1, false) + R"(, {"day": 2, "reward_id": 1, "items": []}, {"day": 3, "reward_id": 1,
                   "is_consumed": false}, 7)");
  EXPECT_EQ(controller.Bonuses().size(), 1u);
  auto task = controller.RequestRewards();
  EXPECT_EQ(requests.sent.at(0)->ShortUrl, "day_rewards");
  // The reply carries a claim time but no list_rewards: the time is taken over while the one day
  // stays.
  requests.Answer(task, R"({"day_reward": {"updated_at": "2026-04-01T11:00:00Z"}})");
  EXPECT_EQ(controller.Bonuses().size(), 1u);
  EXPECT_EQ(controller.LastConsumeTime(), DateTime(2026, 4, 1, 11, 0));
}

TEST_F(DayRewardsTest, AStoppedGameBlocksClaimsUntilTheNextSession) {
  // The old claim would leave day 1 due, so the refusal below comes from the stop.
  StartSession("2026-03-01T00:00:00Z", Day(1, false));
  globalEvents.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(controller.Bonuses().empty());
  EXPECT_FALSE(controller.CanConsumeDayReward());
}

}  // namespace
}  // namespace orvik::features::day_rewards
