/*
 * Checks how the titles controller works out who holds each realm title and when it can next be
 * given. A title's lock comes from the clan's kings' status, the delay in the configuration and
 * the holder's unlock time. Holders arrive through two routines, one reading the whole list and
 * one giving a title, and stay until a stopped game clears them. The tests run each routine on a
 * manual executor against fake requests, then compare GetInfos, the player's own title and the
 * raised events.
 */
#include "features/realms/titles/titles_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../support/service_fakes.h"
#include "config/titles/title_entry.h"
#include "config/titles/titles_config.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/clans/clan_profile.h"
#include "model/events/global_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "model/players/user_profile.h"

namespace orvik::features::realms {
namespace {

using generic::DateTime;
using generic::TimeSpan;

class TwoTitles final : public config::ITitlesConfig {
 public:
  TwoTitles() {
    // Title 7 opens three days after the crowning and title 2 after one. The higher id is put in
    // first, and the map sorts them.
    for (auto [id, lock] : {std::pair{7, 3}, std::pair{2, 1}}) {
      auto entry = std::make_shared<config::TitleEntry>();
      entry->ID = id;
      entry->LockTime = lock;
      _titles[id] = entry;
    }
  }
  const std::map<int32_t, std::shared_ptr<const config::TitleEntry>>& Titles() const override {
    return _titles;
  }
  std::shared_ptr<const config::TitleEntry> GetEntry(int32_t id) const override {
    auto found = _titles.find(id);
    return found == _titles.end() ? nullptr : found->second;
  }

 private:
  std::map<int32_t, std::shared_ptr<const config::TitleEntry>> _titles;
};

// From this moment title 7 opens on 9 April at 10:00 and title 2 on 7 April at 10:00.
const DateTime kCrowned(2026, 4, 6, 10, 0);

class TitlesTest : public ::testing::Test {
 protected:
  // The controller is wired before OnInjected, and the player's record is sent last, once the
  // profile is set up to receive it. The realm id 3 ends up in the list's path, and the id "me"
  // marks the player's own award.
  void SetUp() override {
    user.NetworkingNotifier = &networking;
    user.OnInjected();
    clan.NetworkingNotifier = &networking;
    titles.TitlesConfig = &config;
    titles.RequestController = &requests;
    titles.UserProfile = &user;
    titles.ClanProfile = &clan;
    titles.GlobalNotifier = &global;
    titles.NetworkingNotifier = &networking;
    titles.OnInjected();
    model::Player player;
    player.ID = "me";
    player.RealmId = 3;
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
  }
  void TearDown() override {
    // Disposed before the profile it points to.
    titles.OnDispose();
    user.OnDispose();
  }

  // Runs the routine until it waits on its request, answers it (or fails it) and runs it out.
  void Run(generic::Steps steps, const char* answer) {
    executor.StartRoutine(std::move(steps));
    executor.Step();
    // A fatal assertion returns from this helper alone; the calling test goes on.
    ASSERT_FALSE(requests.sent.empty());
    if (answer != nullptr)
      requests.Answer(requests.sent.back(), answer);
    else
      requests.FailTask(requests.sent.back());
    // A fixed number of steps: a routine that waited more often would still be unfinished when the
    // test reads its results.
    for (int i = 0; i < 3; ++i) executor.Step();
  }

  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::INetworkingEvent> networking;
  testing::FakeRequests requests;
  generic::RoutineRunner executor;
  model::UserProfile user;
  model::ClanProfile clan;
  TwoTitles config;
  TitlesController titles;
};

// Four entries for four cases: a held title, one with a blank holder, one without a config_id,
// which adds no title, and a second entry for title 7 that replaces the first.
constexpr const char* kHolders = R"({"titles":[
  {"config_id":7,"expires_at":"2026-04-20 10:00:00Z","unlocked_at":"2026-04-30 10:00:00Z",
   "user":{"id":"p-1","name":"Ada","prefix":"AAA"}},
  {"config_id":2,"expires_at":"2026-04-08 10:00:00Z","unlocked_at":"2026-04-01 10:00:00Z","user":{"id":" "}},
  {"user":{"id":"p-9"}},
  {"config_id":7,"expires_at":"2026-04-21 10:00:00Z","unlocked_at":"2026-05-01 10:00:00Z",
   "user":{"id":"p-2","name":"Bo"}}
]})";

TEST_F(TitlesTest, LocksFollowTheKingsStatusTheOpeningDelayAndTheHoldersUnlockTime) {
  model::TitlesInfo infos = titles.GetInfos();
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos.begin()->first, 2) << "ascending ids";
  EXPECT_EQ(infos[7].Lock, DateTime::MaxValue()) << "no kings' status: locked for good";
  EXPECT_FALSE(infos[7].Owner);

  clan.SetKingsSince(kCrowned);
  infos = titles.GetInfos();
  EXPECT_EQ(infos[7].Lock, kCrowned + TimeSpan::FromDays(3)) << "free: the opening delay from the crowning";
  EXPECT_EQ(infos[2].Lock, kCrowned + TimeSpan::FromDays(1));

  // The callback gets a pointer, so the content is copied inside it; afterwards the pointer is
  // just compared with null.
  const model::TitlesInfo* heard = nullptr;
  model::TitlesInfo copy;
  Run(titles.RequestTitles([&](const model::TitlesInfo* got) {
    heard = got;
    if (got) copy = *got;
  }),
      kHolders);
  ASSERT_NE(heard, nullptr);
  ASSERT_TRUE(copy[7].Owner);
  EXPECT_EQ(copy[7].Owner->Name, "Bo") << "the later entry of one title wins";
  // The delay ends on 9 April and Bo's unlock time is 1 May, so 1 May wins.
  EXPECT_EQ(copy[7].Lock, DateTime(2026, 5, 1, 10, 0)) << "held: the later of the delay and its unlock";
  EXPECT_FALSE(copy[2].Owner) << "a blank holder shows no owner";
  // The unlock time of 1 April lies before the crowning, so the delay's end on 7 April is the
  // later one.
  EXPECT_EQ(copy[2].Lock, kCrowned + TimeSpan::FromDays(1)) << "but still counts as held for the lock";
  EXPECT_EQ(requests.sent.back()->ShortUrl, "/realms/3/titles");
}

TEST_F(TitlesTest, AFailedListKeepsTheHoldersAndAGameStopForgetsThem) {
  clan.SetKingsSince(kCrowned);
  // The callback may be null, and the holders are stored all the same.
  Run(titles.RequestTitles(nullptr), kHolders);
  bool called = false;
  model::TitlesInfo before = titles.GetInfos();
  // Points at something to begin with, so null afterwards must have come from the callback.
  const model::TitlesInfo* heard = &before;
  Run(titles.RequestTitles([&](const model::TitlesInfo* got) {
    called = true;
    heard = got;
  }),
      nullptr);
  EXPECT_TRUE(called);
  EXPECT_EQ(heard, nullptr);
  EXPECT_TRUE(titles.GetInfos()[7].Owner) << "the holders stay";
  // Here "titles" is an object instead of a list.
  Run(titles.RequestTitles(nullptr), R"({"titles":{}})");
  EXPECT_TRUE(titles.GetInfos()[7].Owner) << "a reply without a list changes nothing";

  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_FALSE(titles.GetInfos()[7].Owner);
}

TEST_F(TitlesTest, AnAwardStoresItsHolderAndRefreshesThePlayerWhenItIsHim) {
  clan.SetKingsSince(kCrowned);
  // The award's path names no realm, unlike the list's. Its reply gives one title, which is stored
  // for GetInfos and, since the holder is the player, also in the profile.
  Run(titles.SetupTitle(2, "me"), R"({"title":{"config_id":2,"expires_at":"2026-04-16 10:00:00Z",
      "unlocked_at":"2026-04-16 10:00:00Z","user":{"id":"me","name":"Me"}}})");
  const auto& sent = *requests.sent.back();
  EXPECT_EQ(sent.ShortUrl, "/realm/titles");
  EXPECT_EQ(sent.Params["config_id"].AsInt(), 2);
  EXPECT_EQ(sent.Params["user_id"].AsString(), "me");
  EXPECT_EQ(user.CurrentPlayer().Title.ID, 2);
  ASSERT_TRUE(titles.GetInfos()[2].Owner);
  // The unlock time of 16 April is later than the delay's end on 7 April.
  EXPECT_EQ(titles.GetInfos()[2].Lock, DateTime(2026, 4, 16, 10, 0));

  Run(titles.SetupTitle(7, "p-5"), R"({"title":{"config_id":7,"user":{"id":""}}})");
  EXPECT_FALSE(titles.GetInfos()[7].Owner) << "a reply naming nobody stores nothing";
  // The second award went to somebody else, so the player keeps title 2.
  EXPECT_EQ(user.CurrentPlayer().Title.ID, 2);

  model::PlayerWithTitleData holder;
  holder.Title.ID = 7;
  ASSERT_TRUE(titles.GetInfo(&holder));
  // Asked through a player, the title's info has no lock; GetInfos is where locks are given.
  EXPECT_FALSE(titles.GetInfo(&holder)->Lock);
  holder.Title.ID = 5;
  EXPECT_FALSE(titles.GetInfo(&holder)) << "a title not configured";
}

// A refused award is told and stores nothing, a 403 as the possible news of the king's leader's kick;
// the game goes on, and a lost connection still stops it.
TEST_F(TitlesTest, ARefusedAwardIsToldAndStoresNothing) {
  clan.SetKingsSince(kCrowned);
  std::vector<std::int32_t> told, kicks;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const net::NetworkingException> refusal) {
        told.push_back(refusal->StatusCode);
      });
  const auto onKick = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&kicks](std::shared_ptr<const net::NetworkingException> refusal) {
        kicks.push_back(refusal->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onKick);
  // Each status takes one route: 409 and 500 raise RequestRefused, 403 raises ClanRouteRefused
  // instead, and 0 raises neither and stops the game.
  for (std::int32_t status : {409, 500, 403, 0}) {
    SCOPED_TRACE(status);
    // Done by hand because Run can't choose the status a task fails with.
    executor.StartRoutine(titles.SetupTitle(2, "me"));
    executor.Step();
    ASSERT_FALSE(requests.sent.empty());
    const net::TaskPtr& task = requests.sent.back();
    net::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
    for (int i = 0; i < 3; ++i) executor.Step();
    // Checked after each status, so an award stored by one refusal can't be hidden by the next.
    EXPECT_FALSE(titles.GetInfos()[2].Owner);
    EXPECT_NE(user.CurrentPlayer().Title.ID, 2);
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(kicks, (std::vector<std::int32_t>{403}));
  EXPECT_EQ(requests.stops, 1) << "only the lost connection";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onKick);
}

}  // namespace
}  // namespace orvik::features::realms
