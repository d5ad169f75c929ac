#include "features/realms/camp_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/heroes_profile.h"
#include "model/players/user_profile.h"

namespace orvik::features::realms {
namespace {

using model::NetworkingSessionEvents;

class CampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user.NetworkingNotifier = &networking;
    user.OnInjected();
    camp.GlobalNotifier = &global;
    camp.NetworkingNotifier = &networking;
    camp.RequestController = &requests;
    camp.UserProfile = &user;
    camp.HeroesProfile = &heroes;
    camp.HeroesNotifier = &heroesEvents;
    camp.RoutineExecutor = &runner;
    camp.OnlineController = &online;
    camp.OnInjected();
    networking.Please<model::NetworkingEvents::CampUpdated>(true, this, &CampTest::OnCampUpdated);
    heroesEvents.Please<model::HeroesEvents::RequestPending>(true, this, &CampTest::OnPendingAsked);
    Join("u-1", "clan/7");
  }
  void TearDown() override {
    heroesEvents.Please<model::HeroesEvents::RequestPending>(false, this, &CampTest::OnPendingAsked);
    networking.Please<model::NetworkingEvents::CampUpdated>(false, this, &CampTest::OnCampUpdated);
    runner.StopAll();
    camp.OnDispose();
    user.OnDispose();
  }

  void Join(std::string id, std::optional<std::string> clan) {
    model::Player player;
    player.ID = std::move(id);
    if (clan) {
      player.Clan.emplace();
      player.Clan->ID = *clan;
    }
    networking.Notify<NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
  }
  void AllowCamp(bool allowed) {
    model::PlayerAccountData account;
    account.CampUsingAllowed = allowed;
    networking.Notify<NetworkingSessionEvents::ApplySessionData<model::PlayerAccountData>>(account);
  }
  void OnCampUpdated() { ++updates; }
  void OnPendingAsked() { ++pendingAsked; }
  // Heroes of the player's, lent to the camp as his game holds them.
  void Lend(std::initializer_list<std::int32_t> ids) {
    std::vector<model::HeroData> records;
    for (std::int32_t id : ids) {
      model::HeroData hero;
      hero.ConfigId = id;
      hero.State = model::HeroState::Active;
      hero.Level = 1;
      hero.Shared = true;
      records.push_back(hero);
    }
    heroes.Update(records);
  }

  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::INetworkingEvent> networking;
  testing::FakeRequests requests;
  model::UserProfile user;
  framework::Notifier<model::IHeroesEvent> heroesEvents;
  model::HeroesProfile heroes;
  generic::RoutineRunner runner;
  testing::FakeOnline online;
  CampController camp;
  int updates = 0;
  int pendingAsked = 0;
};

constexpr const char* Shares = R"({"hero_shares":[
  {"id":"s1","hero":{"config_id":12,"state":"dead","dead_till":"2026-04-01 12:00:00Z","user":{"id":"u-1"}},
   "party":{"user":{"id":"u-2","name":"Ada"}}},
  {"id":"s2","hero":{"config_id":14,"state":"dead","user":{"id":"u-3"}}},
  {"id":"s3"},
  7
]})";

TEST_F(CampTest, AnyReplyCarryingTheCampRefillsItAndAnAccountWithoutCampRightsSeesItEmpty) {
  requests.ProcessCallbacks(generic::ParseJson(Shares));
  ASSERT_EQ(camp.Cards().size(), 2u) << "a card without a hero, and one that is no object, are dropped";
  EXPECT_EQ(updates, 1);
  const model::CampCard& lent = camp.Cards()[0];
  EXPECT_EQ(lent.Id, "s1");
  EXPECT_TRUE(lent.IsDead());
  EXPECT_EQ(lent.Owner->Name, "Ada") << "the party's player holds the card";
  EXPECT_FALSE(camp.Cards()[1].IsDead()) << "dead without a time of revival";
  EXPECT_FALSE(camp.Cards()[1].Owner->Id) << "standing in no party";
  EXPECT_TRUE(camp.HasSharedCard(12));
  EXPECT_FALSE(camp.HasSharedCard(14)) << "another member's hero";

  requests.ProcessCallbacks(generic::ParseJson(R"({"hero_shares":{"id":"s9"}})"));
  EXPECT_EQ(camp.Cards().size(), 2u) << "a camp that is not a list changes nothing";

  AllowCamp(false);
  requests.ProcessCallbacks(generic::ParseJson(Shares));
  EXPECT_TRUE(camp.Cards().empty());
  EXPECT_EQ(updates, 2) << "the empty camp is announced too";
  camp.Update(net::RequestSpinner::None);
  EXPECT_TRUE(requests.sent.empty()) << "without camp rights nothing is asked";
  EXPECT_EQ(updates, 3);
}

TEST_F(CampTest, TheCampIsAskedForByClanWithTheClanIdEncodedAndForgottenWhenTheGameStops) {
  camp.Update(net::RequestSpinner::Show);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/clans/clan%2F7/clan_hero_shares");
  requests.Answer(requests.sent[0], "{}");
  EXPECT_FALSE(requests.sent[0]->Success()) << "a reply without the camp fails the request";

  requests.ProcessCallbacks(generic::ParseJson(Shares));
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(camp.Cards().empty());

  Join("u-1", std::nullopt);
  camp.Update(net::RequestSpinner::None);
  camp.Return("s1");
  EXPECT_EQ(requests.sent.size(), 1u) << "without a clan there is no camp";
}

// A lend the server handed back without the game's asking (its lender left the clan or was sent away
// from it, the clan ended) is first seen in the camp's list: with fewer of his heroes there than his
// game holds lent, the game asks the server where his heroes are, once for a burst of lists, a frame
// on, so that a return's own reply has settled its hero first.
TEST_F(CampTest, ACampListingFewerOfHisHeroesThanHeLentAsksWhereTheyAre) {
  const std::string two = R"({"hero_shares":[
    {"id":"s1","hero":{"config_id":12,"user":{"id":"u-1"}}},
    {"id":"s2","hero":{"config_id":14,"user":{"id":"u-1"}}},
    {"id":"s3","hero":{"config_id":16,"user":{"id":"u-3"}}}]})";
  const std::string one = R"({"hero_shares":[
    {"id":"s2","hero":{"config_id":14,"user":{"id":"u-1"}}},
    {"id":"s3","hero":{"config_id":16,"user":{"id":"u-3"}}}]})";
  Lend({12, 14});
  requests.ProcessCallbacks(generic::ParseJson(two));
  runner.Step();
  EXPECT_EQ(pendingAsked, 0) << "the camp holds both his lends";

  requests.ProcessCallbacks(generic::ParseJson(one));
  requests.ProcessCallbacks(generic::ParseJson(one));
  EXPECT_EQ(pendingAsked, 0) << "a frame on";
  runner.Step();
  EXPECT_EQ(pendingAsked, 1) << "one of his lends is gone from the camp";

  // His own return: its reply marks the hero home in the same frame as the shorter list comes.
  requests.ProcessCallbacks(generic::ParseJson(one));
  Lend({14});
  model::HeroData home = *heroes.GetHeroData(12);
  home.Shared = false;
  heroes.Update({home});
  runner.Step();
  EXPECT_EQ(pendingAsked, 1) << "the return's reply told the game already";

  // Offline nothing is asked; the next list asks again.
  Lend({12});
  online.connected = false;
  requests.ProcessCallbacks(generic::ParseJson(one));
  runner.Step();
  EXPECT_EQ(pendingAsked, 1);
  online.connected = true;
  requests.ProcessCallbacks(generic::ParseJson(R"({"hero_shares":[]})"));
  runner.Step();
  EXPECT_EQ(pendingAsked, 2);
}

}  // namespace
}  // namespace orvik::features::realms
