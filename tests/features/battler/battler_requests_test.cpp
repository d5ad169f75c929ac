/*
 * Drives NetworkingBattlerRequests with no network behind it: a test asks for a task, checks its
 * method, URL and JSON parameters, then hands that task a written reply or a failure. The fixture
 * points the requests at fakes, and what a reply or failure causes is read back from them: the
 * attack list, the refused statuses, the abort count, the recorded popups and the stored decks.
 * Failures end in different ways, as a notice to the player, a popup, an abort or silence, and
 * much of the code pins which request takes which way.
 */
#include "features/battler/requests/battler_requests.h"

#include <gtest/gtest.h>

#include "model/loot/issued_loot.h"
// Before the loot fakes, which describe issued loot.
#include "../loot/loot_fakes.h"
#include "../support/service_fakes.h"
#include "framework/events/notifier.h"
#include "model/battler/decks_profile.h"
#include "model/events/request_events.h"
#include "model/events/stat_events.h"
#include "support/battler_world.h"
#include "ui/popups/message_popup.h"

namespace orvik::features::battler {
namespace {

using generic::Json;

// Counts both forms of Abort in one number, so a test need not know which one a failure took. The
// other calls do nothing: Send delivers nothing, so a reply or failure reaches a task only when a
// test hands it over.
class AbortCount final : public net::IRequestController {
 public:
  void RegisterCallback(const std::string&, Callback, net::RequestCallbackPriority) override {}
  void RegisterSync(net::RequestSync, SyncHandler) override {}
  bool Any() const override { return false; }
  void Send(net::TaskPtr, bool, net::RequestSpinner) override {}
  void FlushImmediate() override {}
  void Abort(const net::NetworkingException&, bool) override { ++aborts; }
  void Abort(const std::string&) override { ++aborts; }
  void Sync(net::RequestSync) override {}
  void ProcessCallbacks(const Json&) override {}
  void ProcessCallbacks(const Json&, net::RequestCallbackPriority) override {}
  int aborts = 0;
};

// The requests keep plain pointers to the fakes. They are declared after the fakes they point to,
// so they are destroyed first; keep that order when adding another one.
class BattlerRequestsTest : public ::testing::Test {
 protected:
  BattlerRequestsTest() : world("", "") {
    requests.StatsNotifier = &stats;
    requests.DecksProfile = &decks;
    requests.RequestController = &controller;
    requests.NetworkingNotifier = &networking;
    requests.BattlerConfig = &world.battlerConfig;
    requests.PopupManager = &popups;
    requests.Localization = &world.texts;
    requests.DtProvider = &world.clock;
    requests.UserProfile = &me;
    // Noon on 1 January 2026 is what the shield dates are measured against: 13:00 that day is
    // still ahead, 1 December 2025 is past.
    world.clock.now = generic::DateTime(2026, 1, 1, 12, 0);
    // Keeps the flag of each notice, not just a count, so a test sees both how many attacks were
    // told and which were training.
    stats.Subscribe<model::StatEvents::LeagueAttacked>(
        generic::Handler<bool>::Closure([this](bool training) { attacks.push_back(training); }));
    // Only the status is kept, in order of arrival, so a whole run of refusals can be compared
    // with one list.
    networking.Subscribe<model::RequestEvents::RequestRefused>(
        generic::Handler<std::shared_ptr<const model::NetworkingException>>::Closure(
            [this](std::shared_ptr<const model::NetworkingException> refusal) {
              refused.push_back(refusal->StatusCode);
            }));
  }

  // Completes the task as if the text had come with status 200. False means the task could not use
  // the reply, which is how a malformed body shows up here. Taking the task by its own type lets
  // the caller read its typed Result afterwards.
  template <class Task>
  bool Answer(const std::shared_ptr<Task>& task, const std::string& text) {
    net::RequestResult result;
    result.MessageHandler(text, 200);
    return task->Complete(result);
  }
  // The exception is made by the task itself and only its status is replaced. Fail has to come
  // before DispatchFailed, which takes no argument and so relies on the failure already handed
  // over. Status 0 stands for no answer at all.
  static void Fail(const net::TaskPtr& task, int status) {
    net::NetworkingException failure = task->MakeException("failed");
    failure.StatusCode = status;
    task->Fail(failure);
    task->DispatchFailed();
  }

  testing::BattlerWorld world;
  framework::Notifier<model::IStatEvent> stats;
  framework::Notifier<model::INetworkingEvent> networking;
  std::vector<int> refused;
  model::DecksProfile decks;
  AbortCount controller;
  loot::testing::RecordingPopups popups;
  testing::Me me;
  NetworkingBattlerRequests requests;
  std::vector<bool> attacks;
};

TEST_F(BattlerRequestsTest, HistoryAndRatingSendOnlyWhatIsGiven) {
  // The count is sent with its sign turned, 20 as -20 and -10 as 10, the slash in the id is
  // escaped to %2F so it stays one path segment, and an empty attack id is left out.
  auto history = requests.RequestHistory("u/1", 20, "");
  EXPECT_EQ(history->Method, net::HttpMethod::GET);
  EXPECT_EQ(history->ShortUrl, "users/u%2F1/battler/attacks");
  EXPECT_EQ(generic::WriteJson(history->Params), R"({"count":-20})");
  EXPECT_EQ(generic::WriteJson(requests.RequestHistory("u", -10, "a7")->Params),
            R"({"count":10,"ref_attack_id":"a7"})");
  // Zero means not given for both arguments, so no key is sent.
  EXPECT_EQ(generic::WriteJson(requests.RequestRating(0, 0)->Params), "{}");
  EXPECT_EQ(generic::WriteJson(requests.RequestRating(3, 20)->Params), R"({"period":3,"league_id":20})");
}

TEST_F(BattlerRequestsTest, ADeckIsPostedFirstThenPutAndSendsOnlyTheGivenParties) {
  // One party holding one card. With sizes of 2 and 2 it is filled up with [0,0] to two parties of
  // two slots, and the party argument left as nullopt gets no key at all.
  DeckPairs attack = {{std::pair<std::int64_t, std::int64_t>{5, 1}}};
  auto first = requests.SaveDeck(std::nullopt, attack, 2, 2);
  EXPECT_EQ(first->Method, net::HttpMethod::POST);
  EXPECT_EQ(first->ShortUrl, "/battler/deck");
  EXPECT_EQ(generic::WriteJson(first->Params), R"({"attack":[[[5,1],[0,0]],[[0,0],[0,0]]]})");
  EXPECT_EQ(first->Sync, net::RequestSync::Mails);
  // This reply is what marks the profile as having remote decks. The method is chosen from that
  // mark when the task is made, so the second save must be asked for after it.
  EXPECT_TRUE(Answer(std::static_pointer_cast<net::HashTask<bool>>(first),
                     R"({"deck":{"attack":[[[5,1]]],"defence":[]}})"));
  ASSERT_TRUE(decks.Battler().HasRemoteDecks);
  EXPECT_EQ(requests.SaveDeck(attack, std::nullopt, 1, 1)->Method, net::HttpMethod::PUT);
}

TEST_F(BattlerRequestsTest, AShieldedOpponentGivesNoPartiesUnlessInTraining) {
  const std::string shielded =
      R"({"deck_lock":{"deck":[[{"id":5,"count":1}]],"defender":{"battler_deck":{"shield_until":"2026-01-01T13:00:00Z"}}}})";
  auto lock = requests.LockDeck("them", false);
  EXPECT_EQ(generic::WriteJson(lock->Params), R"({"target_user_id":"them"})");
  ASSERT_TRUE(Answer(lock, shielded));
  // A shield is no failure: the task completes and its result is present but empty.
  EXPECT_TRUE(lock->Result->empty());
  auto training = requests.LockDeck("them", true);
  ASSERT_TRUE(Answer(training, shielded));
  EXPECT_EQ(training->Result->size(), 1u);

  // The other kind of shield stands beside the lock in the reply, not inside the defender's deck.
  auto privateShield = requests.LockDeck("them", false);
  ASSERT_TRUE(
      Answer(privateShield,
             R"({"deck_lock":{"deck":[[]]},"private_shield":{"expires_at":"2026-01-02T00:00:00Z"}})"));
  EXPECT_TRUE(privateShield->Result->empty());
  // An expired shield protects nothing; a reply without a lock fails the task.
  auto expired = requests.LockDeck("them", false);
  ASSERT_TRUE(Answer(
      expired,
      R"({"deck_lock":{"deck":[[]],"defender":{"battler_deck":{"shield_until":"2025-12-01T00:00:00Z"}}}})"));
  // The size counts parties, not cards: the deck [[]] is one party with no cards. The same deck
  // gave nothing above, so there it was the shield that emptied it.
  EXPECT_EQ(expired->Result->size(), 1u);
  EXPECT_FALSE(Answer(requests.LockDeck("them", false), "{}"));
}

TEST_F(BattlerRequestsTest, ATrainingFightGoesToTheOpponentsDeckAndStillCountsAsAnAttack) {
  auto training = requests.Attack("them", true);
  EXPECT_EQ(training->ShortUrl, "/users/them/battler/deck/try");
  EXPECT_EQ(requests.Attack("them", false)->ShortUrl, "/battler/attacks");
  const std::string reply =
      R"({"attack":{"id":"b1","attacker":{"id":"me","user_info_ex":{}},"defender":{"id":"them","user_info_ex":{}},"winner":"attacker","battles":[]}})";
  ASSERT_TRUE(Answer(training, reply));
  EXPECT_EQ((*training->Result)->Id, "b1");
  // One entry also shows that making the ordinary attack request tells nothing; the notice comes
  // with a completed reply.
  EXPECT_EQ(attacks, std::vector<bool>{true});
  // A reply lacking the rest of the attack fails the task before any notice, so the count stays at
  // 1.
  EXPECT_FALSE(Answer(requests.Attack("them", false), R"({"attack":{"id":"b2"}})"));
  EXPECT_EQ(attacks.size(), 1u);
}

TEST_F(BattlerRequestsTest, FailuresAreHandledAsEachRequestSays) {
  for (int status : {403, 409}) Fail(requests.Attack("them", false), status);
  EXPECT_EQ(controller.aborts, 0);
  EXPECT_TRUE(refused.empty()) << "the attack screen tells those itself";
  Fail(requests.Attack("them", false), 500);
  EXPECT_EQ(refused, std::vector<int>{500});
  Fail(requests.Attack("them", false), 0);
  EXPECT_EQ(controller.aborts, 1);

  // The missing replay gets its own popup in place of the general notice: 404 is absent from the
  // refused list checked below.
  Fail(requests.RequestBattle("me", "b1"), 404);
  EXPECT_EQ(controller.aborts, 1);
  ASSERT_EQ(popups.Count<ui::MessagePopup>(), 1u);
  EXPECT_EQ(popups.Args<ui::MessagePopupArgs>(0)->Text, "[BATTLER_BATTLE_UNAVAILABLE]");
  // Any other refusal of a replay is told and shows nothing; a lost connection still stops the game.
  for (int status : {409, 500}) Fail(requests.RequestBattle("me", "b1"), status);
  EXPECT_EQ(refused, (std::vector<int>{500, 409, 500}));
  EXPECT_EQ(controller.aborts, 1);
  EXPECT_EQ(popups.Count<ui::MessagePopup>(), 1u);
  Fail(requests.RequestBattle("me", "b1"), 0);
  EXPECT_EQ(controller.aborts, 2);

  // A failed share must not stop the game, even on a server error.
  Fail(requests.ShareBtl("b1"), 500);
  EXPECT_EQ(controller.aborts, 2);
}

// The league's own writes are refused as the game goes on: the player is told, and the request stops
// nothing, where a lost connection still stops the game.
TEST_F(BattlerRequestsTest, TheLeaguesWritesAreToldWhenRefusedAndStopNothing) {
  const DeckPairs attack = {{std::pair<std::int64_t, std::int64_t>{5, 1}}};
  // Functions rather than tasks, because each status below needs a fresh task to fail.
  const std::vector<std::pair<const char*, std::function<net::TaskPtr()>>> writes = {
      {"deck", [&] { return requests.SaveDeck(std::nullopt, attack, 1, 1); }},
      {"registration", [&] { return requests.CreateScores(); }},
      {"shield", [&] { return requests.SetShieldRequest(); }},
      {"lock", [&] { return requests.LockDeck("them", false); }},
      {"reward", [&] { return requests.ConsumeReward("b1"); }},
  };
  for (const auto& [name, make] : writes) {
    SCOPED_TRACE(name);
    refused.clear();
    // The controller counts across all the writes, so each is measured from where the last one
    // left off.
    const int aborts = controller.aborts;
    for (int status : {400, 403, 409, 500, 503}) Fail(make(), status);
    EXPECT_EQ(refused, (std::vector<int>{400, 403, 409, 500, 503}));
    EXPECT_EQ(controller.aborts, aborts);
    // No answer at all, and a session that ended, stop the game as before.
    for (int status : {0, 491}) Fail(make(), status);
    EXPECT_EQ(controller.aborts, aborts + 2);
    // Still the five from above: a failure that stops the game is not told as a refusal as well.
    EXPECT_EQ(refused.size(), 5u);
  }
}

TEST_F(BattlerRequestsTest, ARewardIsTheLootOfItsReply) {
  auto reward = requests.ConsumeReward("b1");
  EXPECT_EQ(reward->ShortUrl, "battler/attacks/b1/consume_reward");
  ASSERT_TRUE(Answer(reward, R"({"loot":[[7,2],[8,0]]})"));
  // The entry [8,0] is kept, so a zero in second place does not drop it from the loot.
  EXPECT_EQ(reward->Result->size(), 2u);
  EXPECT_FALSE(Answer(requests.ConsumeReward("b1"), "{}"));
}

}  // namespace
}  // namespace orvik::features::battler
