/*
 * Drives NetworkingClanRequests with in-memory fakes and checks what a reply or an error status
 * does to the player's clan data, the raised events, the popups and the count of game stops.
 * Requests that come back as routines go through Run, which catches the sent task in the fake
 * controller, answers it and plays the routine out. Requests that come back as tasks are completed
 * by hand, with no controller between. The membership tests instead call OnInjected, raise
 * notifier events, and look at which clan profile request turns up in the controller.
 */
#include "features/clans/requests/clan_requests.h"

#include <gtest/gtest.h>

#include "model/loot/issued_loot.h"
// Before the loot fakes, which describe issued loot.
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "core/support/fake_gameplay.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "localization/localization_interface.h"
#include "model/clans/clan.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_modifiers.h"
#include "model/events/chat_events.h"
#include "model/events/networking_events.h"
#include "model/events/request_events.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "ui/popups/message_popup.h"

namespace orvik::features::clans {
namespace {

using generic::DateTime;
using generic::Json;
using model::ClanRank;
using model::NetworkingEvents;

// "[KEY]" for every key, so that a test sees which text was chosen.
class KeyTexts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override { return "[" + std::string(key) + "]"; }
  bool HasKey(std::string_view) const override { return true; }
  std::string Language() const override { return "english"; }
  // Arguments are dropped, so a formatted text equals its bare key in brackets and the tests
  // compare keys only.
  std::string Format(std::string_view key, const std::vector<std::string>&) const override {
    return Get(key);
  }
  std::string Join(const std::vector<std::string>&, std::string_view) const override { return {}; }
};

// Records what is sent and how often the game is stopped; tasks are answered by hand.
class Controller final : public net::IRequestController {
 public:
  void RegisterCallback(const std::string&, Callback, net::RequestCallbackPriority) override {}
  void RegisterSync(net::RequestSync, SyncHandler) override {}
  bool Any() const override { return false; }
  // Nothing is answered here: a task stays open until a test completes or fails it. Both lists
  // grow together, so one index names the same request in each.
  void Send(net::TaskPtr task, bool, net::RequestSpinner spinner) override {
    spinners.push_back(spinner);
    sent.push_back(std::move(task));
  }
  void FlushImmediate() override {}
  // Counts only aborts that ask for the game to stop; an abort with stopGame false leaves no
  // trace.
  void Abort(const net::NetworkingException&, bool stopGame) override { stops += stopGame ? 1 : 0; }
  void Abort(const std::string&) override {}
  void Sync(net::RequestSync) override {}
  void ProcessCallbacks(const Json&) override {}
  void ProcessCallbacks(const Json&, net::RequestCallbackPriority) override {}

  // No test clears this list, so back() is the latest request and the size is the total since the
  // test began.
  std::vector<net::TaskPtr> sent;
  std::vector<net::RequestSpinner> spinners;
  int stops = 0;
};

// The player "me", whose clan is the one its clan data names.
class Me final : public model::IUserProfile {
 public:
  const std::string& Id() const override { return id; }
  std::int32_t RealmId() const override { return 1; }
  // Worked out from player.Clan on each call, so the id cannot disagree with the clan data the
  // requests write.
  std::optional<std::string> ClanId() const override {
    return player.Clan ? std::optional(player.Clan->ID) : std::nullopt;
  }
  const model::Player& CurrentPlayer() const override { return player; }
  // The same object that CurrentPlayer shows, so a change made through this reference can be read
  // back from player.Rank, player.ClanNewbie and the rest.
  model::PlayerClanData& ClanData() override { return player; }
  const std::optional<model::ClanBaseData>& Clan() const override { return player.Clan; }
  model::PlayerServerStatistics& Stats() override { return stats; }
  model::PlayerPrivateData& Data() override { return data; }
  const model::PlayerAccountData& Account() const override { return account; }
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
  model::PlayerServerStatistics stats;
  model::PlayerPrivateData data;
  model::PlayerAccountData account;
};

// Keeps the order of the interaction switches, so that a lock left without its release would show
// up as a lone false.
class Gameplay final : public core::testing::FakeGameplay {
 public:
  void ToggleInteraction(bool enable, const void*) override { toggles.push_back(enable); }
  std::vector<bool> toggles;
};

// A new fixture is built for each test, so sent tasks, events and the player's clan never carry
// over from one test to another. Within a test they pile up unless the test clears them.
class ClanRequestsTest : public ::testing::Test {
 protected:
  // Wires the collaborators by plain pointer and does not call OnInjected; a test that needs it
  // does so itself.
  ClanRequestsTest() {
    requests.UserProfile = &me;
    requests.ClanProfile = &clanProfile;
    requests.DateTimeProvider = &clock;
    requests.GameplayController = &gameplay;
    requests.RequestController = &controller;
    requests.NetworkingNotifier = &notifier;
    requests.PopupManager = &popups;
    requests.Localization = &texts;
    // The three membership events become short words in one list, so a test checks their kind,
    // clan and order in a single comparison, for example "joined c1" and then "created c2".
    notifier.Subscribe<NetworkingEvents::PlayerLeftClan>(
        generic::Handler<>::Closure([this] { events.push_back("left"); }));
    notifier.Subscribe<NetworkingEvents::PlayerJoinedClan>(generic::Handler<model::IClan*>::Closure(
        [this](model::IClan* clan) { events.push_back("joined " + clan->ID()); }));
    notifier.Subscribe<NetworkingEvents::PlayerCreatedClan>(generic::Handler<model::IClan*>::Closure(
        [this](model::IClan* clan) { events.push_back("created " + clan->ID()); }));
  }

  // Puts the player straight into a clan without a request or an event. The name "Old name" and
  // the date 1 January 2026 are baselines: a profile refresh must replace the first and keep the
  // second.
  void InClan(const std::string& id, ClanRank rank) {
    model::ClanBaseData clan;
    clan.ID = id;
    clan.Name = "Old name";
    me.player.Update(clan, DateTime(2026, 1, 1), rank, false);
  }
  // Steps the routine until it waits for its request, answers or fails that request, and finishes it.
  void Run(generic::Steps steps, const std::string& reply, int status = 200) {
    // One step has to bring the routine as far as sending its request, because the task is picked
    // up right after it.
    steps.MoveNext();
    ASSERT_FALSE(controller.sent.empty());
    // Held by its own pointer, since playing the routine out may send more tasks. After a kick
    // refused with 404, back() is already the clan's profile request.
    net::TaskPtr task = controller.sent.back();
    if (status == 200) {
      net::RequestResult result;
      result.MessageHandler(reply, 200);
      // Complete returns false when the task rejects the reply, even with status 200. The task is
      // then failed with the exception it recorded, or with a new one if it recorded none.
      if (!task->Complete(result)) task->Fail(task->Exception.value_or(task->MakeException("refused")));
    } else {
      net::NetworkingException failure = task->MakeException("failed");
      failure.StatusCode = status;
      // An empty reply leaves the server's error data unset, which is how the tests express a
      // refusal without a body.
      if (!reply.empty()) failure.ServerErrorData = generic::ParseJson(reply);
      task->Fail(failure);
    }
    // Set before the failure is dispatched and before the routine goes on, so both meet a finished
    // task. A routine waiting for this flag would otherwise keep the loop below turning forever.
    task->IsDone = true;
    if (!task->Success()) task->DispatchFailed();
    // Tasks sent during these steps are not answered here; they stay open in controller.sent.
    while (steps.MoveNext()) {
    }
  }
  // Texts in the order shown. Each popup is read as a message popup, so this suits tests where no
  // other kind appears. The local list hides the fixture's member of the same name.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < popups.shown.size(); ++i)
      texts.push_back(popups.Args<ui::MessagePopupArgs>(i)->Text);
    return texts;
  }

  Me me;
  model::ClanProfile clanProfile;
  testing::FakeServerClock clock;
  Gameplay gameplay;
  Controller controller;
  framework::Notifier<model::INetworkingEvent> notifier;
  loot::testing::RecordingPopups popups;
  KeyTexts texts;
  // Declared after the fakes it points to, so it is destroyed before them and its pointers stay
  // valid to the end.
  NetworkingClanRequests requests;
  std::vector<std::string> events;
};

TEST_F(ClanRequestsTest, JoiningAndFoundingMakeThePlayerMemberOrLeader) {
  Run(requests.SendJoinClanRequest("c1", {}), R"({"clan":{"id":"c1","name":"Delvers","prefix":"DLV"}})");
  EXPECT_EQ(controller.sent.back()->ShortUrl, "/clans/c1/users");
  EXPECT_EQ(controller.spinners.back(), net::RequestSpinner::Show);
  EXPECT_EQ(me.ClanId(), "c1");
  EXPECT_EQ(me.player.Rank, ClanRank::Member);
  // The reply carries no joining date; the time comes from the clock fake.
  EXPECT_EQ(me.player.ClanMemberSince, clock.now);
  EXPECT_TRUE(me.player.ClanNewbie);

  model::Clan clan;
  clan.Base.Name = "Delvers";
  clan.Base.Prefix = "DLV";
  clan.Base.Logo = model::ClanLogo{1, 2, 3, 4};
  auto create = requests.CreateClanRequest(clan, 7);
  EXPECT_EQ(create->Sync, net::RequestSync::Mails);
  EXPECT_EQ(create->Params["currency"].AsInt(), 7);
  // The test sets no minimum on the clan, and the parameter is still sent, as 0.
  EXPECT_EQ(create->Params["min_influence"].AsInt(), 0);
  net::RequestResult result;
  result.MessageHandler(R"({"clan":{"id":"c2","name":"Delvers"}})", 200);
  // Completing the task is enough to change the membership and raise the event; no routine or
  // controller takes part.
  ASSERT_TRUE(create->Complete(result));
  EXPECT_EQ(me.player.Rank, ClanRank::Leader);
  // The player was still in c1 when c2 was founded, and no "left" comes between the two.
  EXPECT_EQ(events, (std::vector<std::string>{"joined c1", "created c2"}));
  // A reply without a clan fails and changes nothing.
  result.MessageHandler("{}", 200);
  EXPECT_FALSE(requests.CreateClanRequest(clan, 7)->Complete(result));
  EXPECT_EQ(me.ClanId(), "c2");
}

TEST_F(ClanRequestsTest, JoinRefusals) {
  std::optional<DateTime> lockedUntil;
  // Receives the end of the join lock. Each call overwrites the last value, so the checks below
  // see the latest refusal.
  auto failTime = [&](DateTime until) { lockedUntil = until; };
  Run(requests.SendJoinClanRequest("c1", failTime), R"({"join_locked_until":"2026-04-02T12:00:00Z"})", 403);
  EXPECT_EQ(lockedUntil, DateTime(2026, 4, 2, 12, 0));
  Run(requests.SendJoinClanRequest("c1", failTime), "", 403);
  // A 403 that gives no date is reported as a lock without end, replacing the 2 April value from
  // the call before.
  EXPECT_EQ(lockedUntil, DateTime::MaxValue());
  // A lock is told through the callback alone, while the 409 and 400 below are told through a
  // popup.
  EXPECT_TRUE(popups.shown.empty());
  Run(requests.SendJoinClanRequest("c1", failTime), "", 409);
  Run(requests.SendJoinClanRequest("c1", failTime), "", 400);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"[POPUP_RESOLVED_ERROR]", "[POPUP_RESOLVED_ERROR]"}));
  EXPECT_EQ(controller.stops, 0);
  Run(requests.SendJoinClanRequest("c1", failTime), "", 500);
  EXPECT_EQ(controller.stops, 1);
  // No newbie clan is no failure; anything else stops the game.
  Run(requests.TryJoinNewbieClan(), "", 404);
  // Still the single stop from the 500 above, as the counter is not reset in this test.
  EXPECT_EQ(controller.stops, 1);
  Run(requests.TryJoinNewbieClan(), "", 410);
  EXPECT_EQ(controller.stops, 2);
  EXPECT_FALSE(me.ClanId());
  EXPECT_TRUE(events.empty());
}

TEST_F(ClanRequestsTest, LeavingByStatus) {
  // The field out says whether the player has no clan afterwards. A 404 clears the clan just as
  // success does, but with a popup; 409 and 403 keep him in and only explain; 500 keeps him in and
  // stops the game without a popup.
  struct Case {
    int status;
    bool out;
    std::vector<std::string> messages;
    int stops;
  } cases[] = {
      {200, true, {}, 0},
      {404, true, {"[POPUP_RESOLVED_ERROR]"}, 0},
      {409, false, {"[POPUP_RESOLVED_ERROR]"}, 0},
      {403, false, {"[CLAN_EXIT_BATTLE_ERROR_POPUP_TEXT]"}, 0},
      {500, false, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Joined anew on every pass, because the 200 and 404 cases leave the player without a clan.
    // The recorders are emptied for the same reason: each row lists only its own results.
    InClan("c1", ClanRank::Member);
    popups.shown.clear();
    events.clear();
    gameplay.toggles.clear();
    controller.stops = 0;
    Run(requests.SendLeaveClanRequest(), "{}", c.status);
    EXPECT_EQ(controller.sent.back()->ShortUrl, "clans/c1/users/me");
    EXPECT_EQ(controller.sent.back()->Sync, net::RequestSync::All);
    EXPECT_EQ(me.ClanId().has_value(), !c.out);
    EXPECT_EQ(events, c.out ? std::vector<std::string>{"left"} : std::vector<std::string>{});
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(controller.stops, c.stops);
    // Interaction is switched off and on again in every case, the 500 included, so a failed
    // request does not leave the game locked.
    EXPECT_EQ(gameplay.toggles, (std::vector<bool>{false, true}));
  }
}

TEST_F(ClanRequestsTest, KickingByStatusChangesNothingLocally) {
  InClan("c1", ClanRank::Leader);
  // This status shows no popup, and the last task is still the kick itself, so no profile was
  // asked for.
  Run(requests.SendKickFromClanRequest("p2"), "", 409);
  EXPECT_EQ(controller.stops, 1);  // unlike leaving
  EXPECT_EQ(controller.sent.back()->ShortUrl, "clans/c1/users/p2");
  EXPECT_EQ(controller.sent.back()->Sync, net::RequestSync::AllWithMaybeValidation);
  // A refused kick may mean that the kicker himself was sent away or ranked down while he plays: the
  // clan's profile is asked, once for a burst.
  Run(requests.SendKickFromClanRequest("p2"), "", 404);
  // Run answered the kick; the profile request was sent while the routine played out, which is why
  // it is now the last task.
  EXPECT_EQ(controller.sent.back()->ShortUrl, "/clans/c1") << "the profile is asked";
  Run(requests.SendKickFromClanRequest("p2"), "", 403);
  // The clock has not moved since the 404 and the first profile request is still open, so this
  // refusal adds none.
  EXPECT_EQ(controller.sent.back()->ShortUrl, "clans/c1/users/p2") << "asked once for a burst";
  EXPECT_EQ(Messages(), (std::vector<std::string>{"[CLAN_PLAYER_PROFILE_POPUP_NOT_IN_CLAN]",
                                                  "[CLAN_KICK_BATTLE_ERROR_POPUP_TEXT]"}));
  // The profile request was never answered, and a refused kick alone does not end the kicker's own
  // membership.
  EXPECT_EQ(me.ClanId(), "c1");
  EXPECT_TRUE(events.empty());
}

// A kick past the kicker's rank is told apart from the clan in battle.
TEST_F(ClanRequestsTest, AKickPastTheKickersRankIsNoBattle) {
  InClan("c1", ClanRank::Admin);
  // Status 403 has two meanings, told apart by the body: the reason "rank" gives the general
  // error, and any other body, like the one in the next call, falls back to the battle text.
  Run(requests.SendKickFromClanRequest("p2"), R"({"reason":"rank"})", 403);
  Run(requests.SendKickFromClanRequest("p2"), R"({"other":1})", 403);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"[POPUP_RESOLVED_ERROR]", "[CLAN_KICK_BATTLE_ERROR_POPUP_TEXT]"}));
  EXPECT_EQ(me.ClanId(), "c1");
}

// A member sent away while he plays: his clan chat's refused reads ask the clan's profile, once a
// minute at most, and the profile that no longer lists him (or a clan gone) takes him out of the clan.
TEST_F(ClanRequestsTest, ARefusedClanChatReadAsksWhetherThePlayerIsStillAMember) {
  // Called by hand before the first Notify, as the fixture only sets the pointers.
  requests.OnInjected();
  InClan("c1", ClanRank::Member);
  notifier.Notify<model::ChatEvents::RequestFailed>(model::ChatType::Common);
  EXPECT_TRUE(controller.sent.empty()) << "another chat's failure says nothing of the clan";
  notifier.Notify<model::ChatEvents::RequestFailed>(model::ChatType::Clan);
  notifier.Notify<model::ChatEvents::RequestFailed>(model::ChatType::Clan);
  ASSERT_EQ(controller.sent.size(), 1u) << "one look a minute";
  EXPECT_EQ(controller.sent[0]->ShortUrl, "/clans/c1");
  EXPECT_EQ(controller.spinners[0], net::RequestSpinner::None);
  // Still listed: nothing changes.
  net::RequestResult result;
  // Role 5 is Member, the rank InClan gave, so this reply confirms what the game already holds.
  result.MessageHandler(R"({"id":"c1","name":"Old name","members_info":[{"id":"me","clan_role":5}]})", 200);
  ASSERT_TRUE(controller.sent[0]->Complete(result));
  EXPECT_EQ(me.ClanId(), "c1");

  // One second past the minute's limit, so the next refused read may ask again.
  clock.now = clock.now + generic::TimeSpan::FromSeconds(61);
  notifier.Notify<model::ChatEvents::RequestFailed>(model::ChatType::Clan);
  ASSERT_EQ(controller.sent.size(), 2u);
  // The reply is a success and the clan exists; the player is out only because his id is missing
  // from the list.
  result.MessageHandler(R"({"id":"c1","name":"Old name","members_info":[{"id":"p2","clan_role":1}]})", 200);
  ASSERT_TRUE(controller.sent[1]->Complete(result));
  EXPECT_FALSE(me.ClanId());
  EXPECT_EQ(events, std::vector<std::string>{"left"});

  // A clan that is gone (404) takes him out too.
  InClan("c2", ClanRank::Member);
  clock.now = clock.now + generic::TimeSpan::FromSeconds(61);
  notifier.Notify<model::ChatEvents::RequestFailed>(model::ChatType::Clan);
  ASSERT_EQ(controller.sent.size(), 3u);
  net::NetworkingException failure = controller.sent[2]->MakeException("gone");
  failure.StatusCode = 404;
  // Failed by hand in the same order as in Run: the error is set, the task is marked done, and
  // then the failure is dispatched.
  controller.sent[2]->Fail(failure);
  controller.sent[2]->IsDone = true;
  controller.sent[2]->DispatchFailed();
  EXPECT_FALSE(me.ClanId());
  // One event for c1 and one for c2; the rejoin through InClan raises none.
  EXPECT_EQ(events, (std::vector<std::string>{"left", "left"}));
  requests.OnDispose();
}

// Any route of his own clan that refuses him (a camp read, a science upgrade) asks the clan's profile
// at once, whatever the chat asked a little before; a burst of refusals asks once, and refusals of
// other routes or statuses ask nothing.
TEST_F(ClanRequestsTest, ARefusedRouteOfTheOwnClanAsksWhetherThePlayerIsStillAMember) {
  requests.OnInjected();
  InClan("c1", ClanRank::Member);
  notifier.Notify<model::ChatEvents::RequestFailed>(model::ChatType::Clan);
  ASSERT_EQ(controller.sent.size(), 1u);
  net::RequestResult result;
  result.MessageHandler(R"({"id":"c1","name":"Old name","members_info":[{"id":"me","clan_role":5}]})", 200);
  ASSERT_TRUE(controller.sent[0]->Complete(result));

  // Raises the general networking error with a full address, so the code has to find the clan's
  // path inside it.
  auto refused = [&](std::int32_t status, const std::string& url) {
    auto error = std::make_shared<model::NetworkingException>("refused", model::HttpMethod::GET, url, status);
    notifier.Notify<model::RequestEvents::NetworkingError>(error);
  };
  // Well within the chat's minute, so a request sent now shows that refused routes are not held
  // back by the chat's limit.
  clock.now = clock.now + generic::TimeSpan::FromSeconds(10);
  // Each of these three misses for a different reason: the status is 500, the clan is c9 instead
  // of c1, and the route lies outside the clan's path.
  refused(500, "http://127.0.0.1/api/clans/c1/clan_hero_shares");
  refused(404, "http://127.0.0.1/api/clans/c9/clan_hero_shares");
  refused(403, "http://127.0.0.1/api/pvp/arena/start");
  EXPECT_EQ(controller.sent.size(), 1u) << "nothing of his own clan was refused";
  // Both 403 and 404 on the own clan's path are refusals of interest. They come at the same clock
  // time, so together they add one request, from 1 to 2.
  refused(403, "http://127.0.0.1/api/clans/c1/clan_hero_shares");
  refused(404, "http://127.0.0.1/api/clans/c1/sciences/3/upgrade");
  ASSERT_EQ(controller.sent.size(), 2u) << "asked at once, and once for the burst";
  EXPECT_EQ(controller.sent[1]->ShortUrl, "/clans/c1");
  result.MessageHandler(R"({"id":"c1","name":"Old name","members_info":[{"id":"p2","clan_role":1}]})", 200);
  ASSERT_TRUE(controller.sent[1]->Complete(result));
  EXPECT_FALSE(me.ClanId());
  EXPECT_EQ(events, std::vector<std::string>{"left"});
  requests.OnDispose();
}

// A clan feature's own route outside the clan's path (the arena's start, a siege's share) that its
// request took for the news of a kick asks the clan's profile as well; its other statuses ask nothing.
TEST_F(ClanRequestsTest, AClanFeaturesRefusalOutsideTheClansPathAsksToo) {
  requests.OnInjected();
  InClan("c1", ClanRank::Member);
  // The same arena address with 403 asked nothing in the test above, where it came as a general
  // error. Here the event itself marks the route as a clan feature's, so the path no longer
  // matters.
  auto refused = [&](std::int32_t status, const std::string& url) {
    auto error =
        std::make_shared<model::NetworkingException>("refused", model::HttpMethod::POST, url, status);
    notifier.Notify<model::RequestEvents::ClanRouteRefused>(error);
  };
  // Even with this event the status counts: 409 is an ordinary refusal and sends nothing.
  refused(409, "http://127.0.0.1/api/pvp/arena/start");
  EXPECT_TRUE(controller.sent.empty());
  refused(403, "http://127.0.0.1/api/pvp/arena/start");
  refused(403, "http://127.0.0.1/api/boss_sieges/sieges/s1/share");
  ASSERT_EQ(controller.sent.size(), 1u) << "asked at once, and once for the burst";
  EXPECT_EQ(controller.sent[0]->ShortUrl, "/clans/c1");
  net::RequestResult result;
  result.MessageHandler(R"({"id":"c1","name":"Old name","members_info":[{"id":"p2","clan_role":1}]})", 200);
  ASSERT_TRUE(controller.sent[0]->Complete(result));
  EXPECT_FALSE(me.ClanId());
  EXPECT_EQ(events, std::vector<std::string>{"left"});
  // Out of the clan, a late refusal asks nothing.
  clock.now = clock.now + generic::TimeSpan::FromSeconds(10);
  refused(403, "http://127.0.0.1/api/pvp/arena/finish");
  EXPECT_EQ(controller.sent.size(), 1u);
  requests.OnDispose();
}

TEST_F(ClanRequestsTest, TheOwnClansProfileRefreshesOrClearsTheMembership) {
  InClan("c1", ClanRank::Elder);
  // A record shared with the request, which writes the reply's bonuses into it. The starting
  // values 2, 3 and 1 make it visible whether a field was kept or replaced.
  auto shared = std::make_shared<model::ClanBonusInfo>(
      model::ClanBonusInfo{.DPSBonus = 2, .GoldBonus = 3, .SoulsBonus = 1});
  const model::ClanBonusInfo& bonus = *shared;
  auto other = requests.RequestClanInfo("c9", shared);
  // Passing a record adds the bonuses query; with a null record the path stays plain, as in the
  // last request of this test.
  EXPECT_EQ(other->ShortUrl, "/clans/c9/?bonuses=1");
  net::RequestResult result;
  result.MessageHandler(R"({"id":"c9","name":"Other","members_info":[]})", 200);
  ASSERT_TRUE(other->Complete(result));
  EXPECT_EQ(bonus.SoulsBonus, 1);  // no bonuses in the reply: the record stays
  // This reply has an empty member list too, yet the player stays in c1, because only his own
  // clan's profile touches his membership.
  EXPECT_EQ(me.player.Clan->Name, "Old name");

  auto own = requests.RequestClanInfo("c1", shared);
  result.MessageHandler(R"({"id":"c1","name":"New name","clan_bonuses_info":{"souls":0.5,"dps":0.25},)"
                        R"("members_info":[{"id":"me","clan_role":5}]})",
                        200);
  ASSERT_TRUE(own->Complete(result));
  EXPECT_EQ(bonus.SoulsBonus, 0.5);
  EXPECT_EQ(bonus.DPSBonus, 0.25);
  // The bonus block is present but names no gold, so the earlier 3 becomes 0. Only a reply with no
  // block at all leaves the record alone.
  EXPECT_EQ(bonus.GoldBonus, 0);
  EXPECT_EQ(me.player.Clan->Name, "New name");
  EXPECT_EQ(me.player.Rank, ClanRank::Member) << "the rank the server keeps now";
  EXPECT_FALSE(me.player.ClanNewbie);
  // Rank and name are refreshed, but the joining date from InClan is kept.
  EXPECT_EQ(me.player.ClanMemberSince, DateTime(2026, 1, 1));
  // A promotion and the newcomer period's end while he plays reach his game with the list.
  me.player.ClanNewbie = true;
  auto promoted = requests.RequestClanInfo("c1", nullptr);
  result.MessageHandler(
      R"({"id":"c1","name":"New name","members_info":[{"id":"me","clan_role":4,"newbie":false}]})", 200);
  ASSERT_TRUE(promoted->Complete(result));
  // Role 4 is Elder, so ranks go up as well as down with the list.
  EXPECT_EQ(me.player.Rank, ClanRank::Elder);
  EXPECT_FALSE(me.player.ClanNewbie);

  // A reply without a member list says nothing of the membership.
  auto plain = requests.RequestClanInfo("c1", nullptr);
  result.MessageHandler(R"({"id":"c1","name":"New name"})", 200);
  ASSERT_TRUE(plain->Complete(result));
  EXPECT_EQ(me.ClanId(), "c1");

  auto gone = requests.RequestClanInfo("c1", nullptr);
  EXPECT_EQ(gone->ShortUrl, "/clans/c1");
  // An empty list is not the same as a missing one: it says that the player is not among the
  // members, so the clan is cleared.
  result.MessageHandler(R"({"id":"c1","name":"New name","members_info":[]})", 200);
  ASSERT_TRUE(gone->Complete(result));
  // Losing the membership does not fail the request; the caller still gets the clan it asked for.
  EXPECT_TRUE(gone->Result && *gone->Result);
  EXPECT_FALSE(me.ClanId());
  EXPECT_EQ(me.player.Rank, ClanRank::Unknown);
  EXPECT_EQ(events, std::vector<std::string>{"left"});
}

TEST_F(ClanRequestsTest, EditsRanksAndTheListBuildTheirTasks) {
  InClan("c1", ClanRank::Leader);
  model::Clan clan;
  clan.Base.Name = "Delvers";
  clan.Base.Logo = model::ClanLogo{};
  auto update = requests.UpdateClanRequest(clan);
  EXPECT_EQ(update->Method, net::HttpMethod::PUT);
  // The clan passed in was given no id, so c1 comes from the player's own clan data.
  EXPECT_EQ(update->ShortUrl, "/clans/c1");
  EXPECT_EQ(update->Params["min_science"].AsInt(), 0);
  auto rank = requests.ChangePlayerClanRankRequest("p2", ClanRank::Admin);
  EXPECT_EQ(rank->ShortUrl, "/clans/c1/users/p2");
  // The rank travels as its number, 2 for Admin.
  EXPECT_EQ(generic::WriteJson(rank->Params), R"({"role":2})");
  // Static, so it needs none of the fixture's wiring. With untouched search parameters the task
  // still sends a full set of defaults.
  auto list = NetworkingClanRequests::GetClanList(net::ClansSearchQueryParams{});
  EXPECT_EQ(list->ShortUrl, "/clans");
  // Compared as text, so the order of the parameters is pinned along with their values.
  EXPECT_EQ(generic::WriteJson(list->Params),
            R"({"available_to_join":1,"limit":50,"sort_order":"asc","sort_column":"name"})");
}

}  // namespace
}  // namespace orvik::features::clans
