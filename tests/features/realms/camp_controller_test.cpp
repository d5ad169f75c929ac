#include "features/realms/camp_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/service_fakes.h"
#include "framework/events/notifier.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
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
    camp.OnInjected();
    networking.Please<model::NetworkingEvents::CampUpdated>(true, this, &CampTest::OnCampUpdated);
    Join("u-1", "clan/7");
  }
  void TearDown() override {
    networking.Please<model::NetworkingEvents::CampUpdated>(false, this, &CampTest::OnCampUpdated);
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

  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::INetworkingEvent> networking;
  testing::FakeRequests requests;
  model::UserProfile user;
  CampController camp;
  int updates = 0;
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

}  // namespace
}  // namespace orvik::features::realms
