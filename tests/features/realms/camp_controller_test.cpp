/*
 * Runs the camp controller against real profiles, notifiers and a routine runner, with fakes for
 * requests, connection, spinner and gameplay. Camp lists come in as parsed JSON through the
 * request controller's callbacks, while the player, clan and account rights come in as session
 * events. What comes out is read from the cards, the requests sent and the counted events. Work
 * the controller puts off to a later frame runs only when a test calls runner.Step(), so checks
 * before and after a step tell apart what happens at once and what waits.
 */
#include "features/realms/camp_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "../../core/support/fake_gameplay.h"
#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/global_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::realms {
namespace {

using model::NetworkingSessionEvents;

// Counts shows against hides instead of keeping a flag. A hide too few leaves the count above 0
// and one too many takes it below, so comparing it with 0 catches both.
class Spinner final : public ui::ISpinner {
 public:
  bool IsActive() const override { return held > 0; }
  void ShowText(const std::string&) override {}
  bool TestVisible() const override { return false; }
  void AddOnClose(generic::Handler<>) override {}
  void RemoveOnClose(generic::Handler<>) override {}
  void Toggle(bool enable, const generic::Tracked*, float, bool, float, bool, bool) override {
    held += enable ? 1 : -1;
  }
  void Reset() override { held = 0; }
  void ToggleTest(bool) override {}
  int held = 0;
};

// Neutral answers for the hero arithmetic: multipliers of 1 and bonuses of 0 change no result, and
// no hero is ever selected as lost.
class NoMobs final : public model::IHeroesHelper {
 public:
  float GetGildBasedMultiplier(std::int32_t) const override { return 1; }
  double GetStarsMultiplier(std::int32_t) const override { return 1; }
  double GetRarityDPSBonus(std::int32_t) const override { return 0; }
  std::int32_t GetRarityLevelCap(std::int32_t) const override { return 0; }
  generic::Quad GetHeroDPS(std::int32_t, bool) override { return generic::Quad(0); }
  generic::Quad GetHeroDPSWithAllBonuses(std::int32_t) override { return generic::Quad(0); }
  std::vector<std::int32_t> GetHeroesToIncreaseRarity() override { return {}; }
  generic::Quad GetPVPCharacterHP(std::int32_t) const override { return generic::Quad(0); }
  generic::Quad GetTotalMainStatForLevel(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  bool AnyDPSHeroes() const override { return true; }
  generic::Quad GetTotalStatWithAllBonuses(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  std::set<std::int32_t> SelectLostHeroes(std::int32_t, std::int32_t, bool,
                                          const std::vector<std::int32_t>&) override {
    return {};
  }
  model::DiscordHeroState GetDiscordHeroState() const override { return model::DiscordHeroState::Disabled; }
  bool HasAbilities(const std::vector<std::int32_t>&, const std::set<config::HeroAbilityType>&, bool,
                    bool) const override {
    return false;
  }
};

class CampTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The profile is wired and started before the camp, which reads the player and his clan from
    // it. Every pointer of the camp must be set before its own OnInjected.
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
    camp.Spinner = &spinner;
    camp.GameplayController = &gameplay;
    camp.HeroesHelper = &helper;
    camp.OnInjected();
    // Refusals are announced on the networking notifier. Only their status codes are kept, in
    // order of arrival, so a test can check both how many were told and which.
    networking.Subscribe<model::RequestEvents::RequestRefused>(
        generic::Handler<std::shared_ptr<const model::NetworkingException>>::Closure(
            [this](std::shared_ptr<const model::NetworkingException> refusal) {
              told.push_back(refusal->StatusCode);
            }));
    // The first argument subscribes when true and unsubscribes when false; TearDown makes the same
    // two calls with false.
    networking.Please<model::NetworkingEvents::CampUpdated>(true, this, &CampTest::OnCampUpdated);
    heroesEvents.Please<model::HeroesEvents::RequestPending>(true, this, &CampTest::OnPendingAsked);
    // Comes last because the player's data travels as an event, which reaches only those already
    // subscribed. The slash in the clan id is there for the test of the request's address.
    Join("u-1", "clan/7");
  }
  // Undoes SetUp from the end: the test's own handlers go first, then running routines, then the
  // camp, and last the profile the camp points to.
  void TearDown() override {
    heroesEvents.Please<model::HeroesEvents::RequestPending>(false, this, &CampTest::OnPendingAsked);
    networking.Please<model::NetworkingEvents::CampUpdated>(false, this, &CampTest::OnCampUpdated);
    runner.StopAll();
    camp.OnDispose();
    user.OnDispose();
  }

  // Without a clan the player's Clan stays empty, so joining again with nullopt is how a test
  // takes him out of his clan.
  void Join(std::string id, std::optional<std::string> clan) {
    model::Player player;
    player.ID = std::move(id);
    if (clan) {
      player.Clan.emplace();
      player.Clan->ID = *clan;
    }
    networking.Notify<NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
  }
  // Account rights take the same path as the player's data, as a session event of another type.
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
    // Update changes only the heroes it is given. After Lend({12, 14}), a later Lend({14}) leaves
    // hero 12 in the profile with its own state.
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
  Spinner spinner;
  core::testing::FakeGameplay gameplay;
  NoMobs helper;
  std::vector<std::int32_t> told;
  // Declared after everything it points to, so it is destroyed while those objects still exist.
  CampController camp;
  int updates = 0;
  int pendingAsked = 0;
};

// One entry for each case: a dead hero of the player's with a revival time and a party, a dead
// hero of another member's with neither, a card without a hero, and a bare number. Two of the four
// become cards.
constexpr const char* Shares = R"({"hero_shares":[
  {"id":"s1","hero":{"config_id":12,"state":"dead","dead_till":"2026-04-01 12:00:00Z","user":{"id":"u-1"}},
   "party":{"user":{"id":"u-2","name":"Ada"}}},
  {"id":"s2","hero":{"config_id":14,"state":"dead","user":{"id":"u-3"}}},
  {"id":"s3"},
  7
]})";

TEST_F(CampTest, AnyReplyCarryingTheCampRefillsItAndAnAccountWithoutCampRightsSeesItEmpty) {
  requests.ProcessCallbacks(generic::ParseJson(Shares));
  // Asserted because the checks below index cards 0 and 1.
  ASSERT_EQ(camp.Cards().size(), 2u) << "a card without a hero, and one that is no object, are dropped";
  EXPECT_EQ(updates, 1);
  // Refers into the camp's own list, so it must not be read after the next list has been
  // processed.
  const model::CampCard& lent = camp.Cards()[0];
  EXPECT_EQ(lent.Id, "s1");
  EXPECT_TRUE(lent.IsDead());
  EXPECT_EQ(lent.Owner->Name, "Ada") << "the party's player holds the card";
  EXPECT_FALSE(camp.Cards()[1].IsDead()) << "dead without a time of revival";
  EXPECT_FALSE(camp.Cards()[1].Owner->Id) << "standing in no party";
  // The hero's own user decides this and not the party's player: hero 12 belongs to u-1, who is
  // the player here, and hero 14 to u-3.
  EXPECT_TRUE(camp.HasSharedCard(12));
  EXPECT_FALSE(camp.HasSharedCard(14)) << "another member's hero";

  requests.ProcessCallbacks(generic::ParseJson(R"({"hero_shares":{"id":"s9"}})"));
  EXPECT_EQ(camp.Cards().size(), 2u) << "a camp that is not a list changes nothing";

  AllowCamp(false);
  requests.ProcessCallbacks(generic::ParseJson(Shares));
  EXPECT_TRUE(camp.Cards().empty());
  // The count was 1 after the first list, so neither the reply that was not a list nor the change
  // of rights announced anything. The third announcement below comes from Update itself, without a
  // request.
  EXPECT_EQ(updates, 2) << "the empty camp is announced too";
  camp.Update(net::RequestSpinner::None);
  EXPECT_TRUE(requests.sent.empty()) << "without camp rights nothing is asked";
  EXPECT_EQ(updates, 3);
}

TEST_F(CampTest, TheCampIsAskedForByClanWithTheClanIdEncodedAndForgottenWhenTheGameStops) {
  camp.Update(net::RequestSpinner::Show);
  ASSERT_EQ(requests.sent.size(), 1u);
  // An unencoded slash would split the id into two parts of the path, so "clan/7" has to go out as
  // "clan%2F7".
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/clans/clan%2F7/clan_hero_shares");
  requests.Answer(requests.sent[0], "{}");
  EXPECT_FALSE(requests.sent[0]->Success()) << "a reply without the camp fails the request";

  requests.ProcessCallbacks(generic::ParseJson(Shares));
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_TRUE(camp.Cards().empty());

  Join("u-1", std::nullopt);
  camp.Update(net::RequestSpinner::None);
  camp.Return("s1");
  // The one request is the one sent at the start of the test; neither Update nor Return added
  // another.
  EXPECT_EQ(requests.sent.size(), 1u) << "without a clan there is no camp";
}

// A lend the server handed back without the game's asking (its lender left the clan or was sent away
// from it, the clan ended) is first seen in the camp's list: with fewer of his heroes there than his
// game holds lent, the game asks the server where his heroes are, once for a burst of lists, a frame
// on, so that a return's own reply has settled its hero first.
TEST_F(CampTest, ACampListingFewerOfHisHeroesThanHeLentAsksWhereTheyAre) {
  // Both lists also carry hero 16 of another member. The shorter one still has two cards, as many
  // as the player lent, so counting all cards instead of his own would miss the loss of hero 12.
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

  // Two short lists before a single step: the check put off to the next frame must run once, so
  // the count goes to 1 and not 2.
  requests.ProcessCallbacks(generic::ParseJson(one));
  requests.ProcessCallbacks(generic::ParseJson(one));
  EXPECT_EQ(pendingAsked, 0) << "a frame on";
  runner.Step();
  EXPECT_EQ(pendingAsked, 1) << "one of his lends is gone from the camp";

  // His own return: its reply marks the hero home in the same frame as the shorter list comes.
  requests.ProcessCallbacks(generic::ParseJson(one));
  Lend({14});
  // A copy is changed and handed back through Update, so the profile takes the change as it would
  // take one from a reply. That leaves one hero lent and one listed by the time the step runs, and
  // nothing is asked.
  model::HeroData home = *heroes.GetHeroData(12);
  home.Shared = false;
  heroes.Update({home});
  runner.Step();
  EXPECT_EQ(pendingAsked, 1) << "the return's reply told the game already";

  // Offline nothing is asked; the next list asks again.
  Lend({12});
  // Heroes 12 and 14 are lent again and the list shows just 14, so only the missing connection
  // keeps the question from being asked.
  online.connected = false;
  requests.ProcessCallbacks(generic::ParseJson(one));
  runner.Step();
  EXPECT_EQ(pendingAsked, 1);
  online.connected = true;
  // An empty list counts as a camp with none of his heroes: 0 listed against 2 lent, so the
  // question goes out.
  requests.ProcessCallbacks(generic::ParseJson(R"({"hero_shares":[]})"));
  runner.Step();
  EXPECT_EQ(pendingAsked, 2);
}

// Fails a task with the server's status through its own handlers, as the controller does.
void Refuse(const net::TaskPtr& task, std::int32_t status) {
  net::NetworkingException failure = task->MakeException("refused");
  // The status is set before Fail because DispatchFailed takes no argument and can pass on only
  // what the task was given by then.
  failure.StatusCode = status;
  task->Fail(failure);
  task->DispatchFailed();
}

TEST_F(CampTest, ARefusedShareOrReturnIsToldAndChangesNothing) {
  model::HeroData hero;
  hero.ConfigId = 12;
  hero.State = model::HeroState::Active;
  hero.Level = 1;
  heroes.Update({hero});
  Lend({14});
  for (std::int32_t status : {409, 500}) {
    camp.Send({12});
    // A share may go out some frames after Send, so up to three are run, stopping as soon as a
    // request appears. Return below sends at once and needs none.
    for (int frame = 0; frame < 3 && requests.sent.empty(); ++frame) runner.Step();
    ASSERT_FALSE(requests.sent.empty());
    Refuse(requests.sent.back(), status);
    // Two more frames let the share's routine take in the failure and let go of the spinner before
    // the checks.
    runner.Step();
    runner.Step();
    EXPECT_FALSE(heroes.GetHeroData(12)->Shared) << status << ": no hero shown as lent";
    EXPECT_EQ(spinner.held, 0) << status;
    // Emptied so that the wait in the next round looks for a new request, and so that the return
    // below is the only one counted.
    requests.sent.clear();

    camp.Return("s2");
    ASSERT_EQ(requests.sent.size(), 1u);
    Refuse(requests.sent.back(), status);
    EXPECT_TRUE(heroes.GetHeroData(14)->Shared) << status << ": the hero stays lent";
    requests.sent.clear();
  }
  // Each round tells its status twice, once for the share and once for the return.
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 409, 500, 500}));
  EXPECT_TRUE(requests.aborted.empty()) << "the game stays connected";

  // A lost connection still stops the game.
  camp.Return("s2");
  // Status 0 stands for no answer from the server at all, and unlike 409 and 500 it does abort.
  Refuse(requests.sent.back(), 0);
  EXPECT_EQ(requests.aborted.size(), 1u);
}

}  // namespace
}  // namespace orvik::features::realms
