// The weekly ratings' standings cache and the refresher of the ratings screens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/service_fakes.h"
#include "features/ratings/ratings_updater.h"
#include "features/ratings/weekly_ratings_controller.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/clans/clan_profile.h"
#include "model/events/global_events.h"
#include "model/events/request_events.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"

namespace orvik::features::ratings {
namespace {

using generic::Json;
using model::RatingData;

// The player "me", in a clan or not.
class Me final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 1; }
  // Follows the `clan` field, so setting that one field gives the player a clan both here and in
  // Clan().
  std::optional<std::string> ClanId() const override {
    return clan ? std::optional<std::string>(clan->ID) : std::nullopt;
  }
  const model::Player& CurrentPlayer() const override { return player; }
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
  // The nickname, the icon and the location all answer with the id, and their setters do nothing;
  // the id and the clan are what the tests change.
  const std::string& Nickname() const override { return id; }
  void SetNickname(const std::string&) override {}
  const std::string& PlayerIcon() const override { return id; }
  void SetPlayerIcon(const std::string&) override {}
  const std::string& PlayerLocation() const override { return id; }
  void SetPlayerLocation(const std::string&) override {}
  std::int32_t VipAccountLevel() const override { return 0; }
  void SetVipAccountLevel(std::int32_t) override {}
  std::int32_t RestartsCount() const override { return 0; }
  void Restore(const model::TitleData&) override {}
  void OnDarkRitual() override {}

  std::string id = "me";
  model::Player player;
  std::optional<model::ClanBaseData> clan;
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

// Builds the server's JSON and reads it with RatingData::Parse, so the field names are exercised
// too. `players` is how many rows are listed and `total` how many the server claims, and they may
// differ: Reply(500, 200, 5000) lists 200 rows out of 5000.
RatingData Reply(std::int32_t period, std::int32_t players, std::int32_t total, std::int32_t clans = 0) {
  Json reply = Json::MakeObject();
  reply.Set("period", period);
  reply.Set("total_users", total);
  reply.Set("total_clans", clans);
  Json scores = Json::MakeArray();
  // Listed out of order: the cache keeps them by place.
  for (std::int32_t i = players; i >= 1; --i) {
    Json row = Json::MakeObject();
    row.Set("user_id", "p" + std::to_string(i));
    row.Set("rank", i);
    // Points fall as the place grows: place 1 has 999, place 200 has 800.
    row.Set("points", 1000 - i);
    scores.Push(std::move(row));
  }
  reply.Set("scores", std::move(scores));
  Json clanScores = Json::MakeArray();
  // Clans are listed in order already, all with the same points, so only their rank tells them
  // apart.
  for (std::int32_t i = 1; i <= clans; ++i) {
    Json row = Json::MakeObject();
    row.Set("clan_id", "c" + std::to_string(i));
    row.Set("name", "Clan " + std::to_string(i));
    row.Set("rank", i);
    row.Set("points", 50);
    clanScores.Push(std::move(row));
  }
  reply.Set("clan_scores", std::move(clanScores));
  return RatingData::Parse(reply).value();
}

class WeeklyRatingsControllerTest : public ::testing::Test {
 protected:
  // OnInjected comes last, once the pointers are set. GameStopped, which the second test sends
  // through `global`, is heard only by a controller wired this way.
  WeeklyRatingsControllerTest() {
    controller.GlobalNotifier = &global;
    controller.UserProfile = &me;
    controller.ClanProfile = &clanProfile;
    controller.RequestController = &requests;
    controller.OnInjected();
  }
  // The body of a destructor runs before the members go, so the controller is disposed while the
  // notifier and the profiles it points at still exist.
  ~WeeklyRatingsControllerTest() override { controller.OnDispose(); }

  // Shortens a list to its ids for comparing in one line; a row without an id shows as an empty
  // string, and the count is dropped.
  std::vector<std::string> Ids(std::int32_t period, bool clan) {
    std::int32_t count = 0;
    std::vector<std::string> ids;
    for (const auto& row : controller.GetRatings(period, clan, count)) ids.push_back(row.Id.value_or(""));
    return ids;
  }

  framework::Notifier<framework::IGlobalEvent> global;
  Me me;
  model::ClanProfile clanProfile;
  features::testing::FakeRequests requests;
  // Declared last, so it is destroyed first, ahead of everything it holds pointers to.
  WeeklyRatingsController controller;
};

TEST_F(WeeklyRatingsControllerTest, AnUnlistedPlayerIsAddedLastAfterTheTotalAndNoClanRowWithoutAClan) {
  // 200 rows of 5000 are listed and "me" is not among them, so the list grows to 201 and the added
  // row takes place 5000 + 1 = 5001, not 201.
  controller.Update(Reply(500, 200, 5000));
  std::int32_t count = 0;
  const auto& rows = controller.GetRatings(500, false, count);
  EXPECT_EQ(count, 5000);
  ASSERT_EQ(rows.size(), 201u);
  EXPECT_EQ(rows.front().Id, "p1") << "in order of place";
  EXPECT_EQ(rows.back().Id, "me");
  EXPECT_EQ(rows.back().Place, 5001);
  EXPECT_EQ(rows.back().Score, 0);
  ASSERT_TRUE(rows.back().Player);
  EXPECT_TRUE(Ids(500, true).empty()) << "no clan, no own clan row";

  // A listed player gets no second row; a clan member gets the own clan's row after the clans.
  me.id = "p3";
  me.clan = model::ClanBaseData{.ID = "mine", .Name = "Mine"};
  // The new reply replaces the 200 rows held for period 500. With p3 among the five listed nothing
  // is added, while the clan "mine" is not listed among the two and so gets place 2 + 1 = 3.
  controller.Update(Reply(500, 5, 5, 2));
  EXPECT_EQ(Ids(500, false), (std::vector<std::string>{"p1", "p2", "p3", "p4", "p5"}));
  EXPECT_EQ(Ids(500, true), (std::vector<std::string>{"c1", "c2", "mine"}));
  const auto& clans = controller.GetRatings(500, true, count);
  // The count is the server's total of clans, without the added row, though the list has three.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(clans.back().Place, 3);
  ASSERT_TRUE(clans.back().Clan);
  EXPECT_EQ(clans.back().Clan->Name, "Mine");
}

TEST_F(WeeklyRatingsControllerTest, EachPeriodKeepsItsOwnListsUntilTheGameStops) {
  // Neither reply lists "me", so each list is one row longer than its reply: 3 + 1 = 4 and 1 + 1 =
  // 2.
  controller.Update(Reply(500, 3, 3));
  controller.Update(Reply(499, 1, 1));
  EXPECT_EQ(Ids(500, false).size(), 4u) << "another period leaves the first alone";
  EXPECT_EQ(Ids(499, false).size(), 2u);
  // Starts at -1 so that the zero below can only have been written by GetRatings.
  std::int32_t count = -1;
  EXPECT_TRUE(controller.GetRatings(498, false, count).empty());
  EXPECT_EQ(count, 0) << "a period never fetched";

  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(controller.GetRatings(500, false, count).empty());
  EXPECT_EQ(count, 0);
}

TEST_F(WeeklyRatingsControllerTest, TheRequestAsksForThePeriodAndAReplyWithoutOneChangesNothing) {
  // The task is handed back at once and the fake keeps it in `sent`; nothing is stored until the
  // test answers it.
  auto task = controller.RequestRatingUpdate(501, true);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/profile/scores/");
  EXPECT_EQ(generic::WriteJson(requests.sent[0]->Params), R"({"period":501})");
  // This reply has no clan fields at all and still succeeds; the list becomes x and the added own
  // row.
  requests.Answer(task, R"({"period":501,"total_users":1,"scores":[{"user_id":"x","rank":1,"points":9}]})");
  EXPECT_TRUE(task->Success());
  EXPECT_EQ(Ids(501, false), (std::vector<std::string>{"x", "me"}));

  auto refused = controller.RequestRatingUpdate(501, false);
  // Period 0 turns the task into a failure even though the JSON is well formed, and the two rows
  // of period 501 stay as they were.
  requests.Answer(refused, R"({"period":0,"scores":[]})");
  EXPECT_FALSE(refused->Success());
  EXPECT_EQ(Ids(501, false).size(), 2u);
}

// The rating the player asked for, behind the spinner, tells a refusal; a refresh in passing lets it go
// unsaid; neither keeps anything of it, and a lost connection stops the game either way.
TEST_F(WeeklyRatingsControllerTest, ARefusedReadAskedForIsToldAndARefreshLetsItPassUnsaid) {
  // Local to this test, so the controller's pointer to it has to be cleared before the test
  // returns.
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  controller.NetworkingNotifier = &networking;
  // The status is put on the exception before the task is failed with it, so one helper serves
  // both refusals and the lost connection.
  auto refuse = [](const net::TaskPtr& task, int status) {
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
  };
  // Six requests in all. Only the three asked for can be told, and of those status 0 is a lost
  // connection, which leaves 409 and 500; status 0 comes once in each round, hence two stops.
  for (const bool asked : {true, false})
    for (const int status : {409, 500, 0}) refuse(controller.RequestRatingUpdate(501, asked), status);
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(requests.stops, 2) << "the lost connections";
  std::int32_t count = 0;
  EXPECT_TRUE(controller.GetRatings(501, false, count).empty()) << "nothing is stored";
  // The fixture disposes the controller after the local notifier is gone, so the pointer must not
  // outlast the test body.
  controller.NetworkingNotifier = nullptr;
}

// A wall clock that stands still: Run moves only the routine clock, so whether the period has
// ended depends solely on the `end` the test sets.
class FixedTime final : public model::IDateTimeProvider {
 public:
  bool Initialized() const override { return true; }
  generic::DateTime OnlineSyncTime() const override { return now; }
  float GetTimeSinceSessionStart() const override { return 0; }
  float GetTimeSinceLoadComplete() const override { return 0; }
  generic::DateTime FirstSessionTime() const override { return now; }
  generic::DateTime StartSessionTime() const override { return now; }
  generic::DateTime now{2026, 4, 1, 12, 0};
};

class RatingsUpdaterTest : public ::testing::Test {
 protected:
  // The routine clock is set for the whole process, so the destructor takes it back before `clock`
  // is destroyed.
  RatingsUpdaterTest() { generic::SetRoutineClock(&clock); }
  ~RatingsUpdaterTest() override { generic::SetRoutineClock(nullptr); }

  // Steps frames of a tenth of a second for the given time.
  void Run(float seconds) {
    // The clock moves before the step, so a routine sees the new time in the same frame. Summing
    // 0.1 in floats may give a frame more or less, which is why the tests check a little to each
    // side of a deadline.
    for (float t = 0; t < seconds; t += 0.1F) {
      clock.Advance(0.1F);
      executor.Step();
    }
  }

  // Stands in for the real refresh: it notes the flags it was started with and lasts one frame.
  generic::Steps Refresh(bool force, bool spinner) {
    calls.emplace_back(force, spinner);
    co_yield generic::NextFrame();
  }

  generic::ManualRoutineClock clock;
  generic::RoutineRunner executor;
  FixedTime time;
  std::vector<std::pair<bool, bool>> calls;
};

TEST_F(RatingsUpdaterTest, RefreshesEveryPeriodAtOnceWhenForcedAndSoonAfterThePeriodEnds) {
  RatingsUpdater updater(time, executor);
  generic::DateTime end = time.now + generic::TimeSpan::FromHours(1);
  // `end` is captured by reference, so the test can move the period's end while the updater runs.
  updater.Launch([this](bool f, bool s) { return Refresh(f, s); }, [&end] { return end; });
  // Nothing by 29 s and one call by 31 s puts the first refresh at about 30 s.
  Run(29);
  EXPECT_TRUE(calls.empty());
  Run(2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_pair(true, false)) << "the first refresh is a forced one";
  Run(20);
  // Forced about 51 s in, some 20 s after the first refresh; two frames are enough for it to run.
  updater.Force(true);
  Run(0.2F);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1], std::make_pair(true, true));
  // Now about 76 s in. Without a restart of the wait, a refresh would have come 30 s after the
  // first one, near 60 s.
  Run(25);
  EXPECT_EQ(calls.size(), 2u) << "30 s after the forced one";
  Run(6);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[2], std::make_pair(false, false)) << "the flags are cleared";

  // Once the shown period has ended, a refresh follows about a second after the last.
  end = time.now - generic::TimeSpan::FromSeconds(1);
  // Three calls were made before, so the bounds allow two to four more in 3.5 s, leaving room for
  // frame rounding.
  Run(3.5F);
  EXPECT_GE(calls.size(), 5u);
  EXPECT_LE(calls.size(), 7u);
  updater.Stop();
  const std::size_t stopped = calls.size();
  // 40 s is longer than the 30 s wait, so a routine still alive would have shown itself.
  Run(40);
  EXPECT_EQ(calls.size(), stopped);
}

}  // namespace
}  // namespace orvik::features::ratings
