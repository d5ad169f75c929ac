/*
 * Drives the artifacts controller through its events and checks the profile, the currencies and
 * the requests that come out. Purchases, rerolls and resets change local state at the tap and send
 * at once, and the reply then confirms the change or takes it back. Most upgrades are charged at
 * the tap too but wait, so that equal steps can travel in one request. Tests hold currency,
 * notify, run the manual clock and answer the recorded tasks themselves, so the order of those
 * steps decides what they see.
 */
#include "core/artifacts/artifacts_controller.h"

#include "artifact_world.h"
#include "model/events/global_events.h"
#include "model/events/request_events.h"
#include "model/formulas/artifact_price_helper.h"

namespace orvik::core {
namespace {

using config::ArtifactEffectType;
using generic::Json;
using net::RequestSync;

class ArtifactsControllerTest : public fakes::ArtifactWorld {
 protected:
  // Three visible artifacts cost souls, a fourth is hidden, and the fifth costs hearts, which
  // keeps refunds and prices apart by currency.
  void SetUp() override {
    ArtifactWorld::SetUp();
    catalogue.Add(1, ArtifactEffectType::CritChanceIncrease, 0.01).Currency = fakes::Souls;
    catalogue.Add(2, ArtifactEffectType::LevelMobCountReduction, 1).Currency = fakes::Souls;
    catalogue.Add(3, ArtifactEffectType::GoldIncomeIncrease, 0.1).Currency = fakes::Souls;
    auto& hidden = catalogue.Add(4, ArtifactEffectType::Quest, 0);
    hidden.Currency = fakes::Souls;
    hidden.IsHidden = true;
    catalogue.Add(5, ArtifactEffectType::HeroesPriceReduction, 0.01).Currency = fakes::Hearts;
    // The arguments are reroll cost, then purchase cost. With nothing owned a reroll is 3 and a
    // purchase 10; the second row's 6 and 20 also serve larger quantities, because the last row
    // repeats.
    catalogue.AddCost(3, 10);
    catalogue.AddCost(6, 20);
    // The catalogue is filled first, so the controller starts with its rows in place.
    StartController(controller);
  }
  void TearDown() override {
    // Disposed while the executor and the clock still exist; the base class takes them down next.
    controller.OnDispose();
    ArtifactWorld::TearDown();
  }

  // Gives the price from the same formula helper, so the tests check when and how often it is
  // charged without repeating the curve.
  std::int64_t Price(std::int32_t id, std::int32_t from, std::int32_t to) {
    return model::artifact_price::GetCostForUpgrade(catalogue, id, from, to);
  }
  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    for (const auto& task : requests.sent) paths.push_back(task->ShortUrl);
    return paths;
  }

  ArtifactsController controller;
};

// The artifact enters the profile at the tap, but its events wait for the spinner to go down. The
// spinner stays up for 0.8 s even if the reply is quicker. Here the reply comes after 0.2 s,
// nothing is announced at 0.5 s, and by 0.9 s the events have come in order.
TEST_F(ArtifactsControllerTest, APurchaseChargesCreatesAndKeepsTheSpinnerUpAWhile) {
  Hold(fakes::Souls, 100);
  profile.Restore(std::vector<std::int32_t>{1, 3}, true);
  artifactEvents.Notify<model::ArtifactsEvents::PurchaseArtifact>(1);
  EXPECT_EQ(Held(fakes::Souls), generic::Quad(90)) << "the first artifact costs the first row's price";
  ASSERT_NE(profile.Item(1), nullptr);
  // The fields are id, level and currency spent. The amount spent is what a later reset refunds
  // from.
  EXPECT_EQ(*profile.Item(1), (model::ArtifactData{1, 1, 10}));
  EXPECT_TRUE(profile.Sequence().empty()) << "the offer is gone until the reply brings a new one";
  ASSERT_EQ(Paths(), (std::vector<std::string>{"profile/artifacts/1"}));

  Run(0.2);
  fakes::FakeRequests::Answer(
      requests.sent[0], R"({"artifact":{"config_id":1,"level":1,"currency_spent":10},"artifacts":[3,5]})");
  Run(0.3);
  EXPECT_EQ(log.events, (std::vector<std::string>{"spinner fast on"})) << "the reply came before 0.8 s";
  Run(0.4);
  EXPECT_EQ(log.events, (std::vector<std::string>{"spinner fast on", "spinner off", "created 1",
                                                  "changed 1 CritChanceIncrease", "sequence"}));
  EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{3, 5}));

  // The second artifact of the currency takes the second row.
  artifactEvents.Notify<model::ArtifactsEvents::PurchaseArtifact>(3);
  // One souls artifact is owned by now, so the price is 20: 90 - 20 = 70.
  EXPECT_EQ(Held(fakes::Souls), generic::Quad(70));
}

TEST_F(ArtifactsControllerTest, AFailedPurchaseReleasesTheSpinner) {
  Hold(fakes::Souls, 100);
  artifactEvents.Notify<model::ArtifactsEvents::PurchaseArtifact>(1);
  // The reply names artifact 9 while 1 was bought, so the task refuses it and fails.
  fakes::FakeRequests::Answer(requests.sent[0], R"({"artifact":{"config_id":9}})");
  // Runs past the 0.8 s for which the spinner is held; the log then shows no created or changed
  // event.
  Run(1);
  EXPECT_EQ(log.events, (std::vector<std::string>{"spinner fast on", "spinner off"}));
}

TEST_F(ArtifactsControllerTest, PurchasesThatCannotBeMadeChargeNothing) {
  Hold(fakes::Souls, 5);
  artifactEvents.Notify<model::ArtifactsEvents::PurchaseArtifact>(1);   // too few souls
  artifactEvents.Notify<model::ArtifactsEvents::PurchaseArtifact>(4);   // hidden
  artifactEvents.Notify<model::ArtifactsEvents::PurchaseArtifact>(77);  // unknown
  // Puts the artifact straight into the profile with nothing spent, so the next purchase is turned
  // away for being owned.
  profile.Create(3, 0);
  artifactEvents.Notify<model::ArtifactsEvents::PurchaseArtifact>(3);  // owned
  EXPECT_EQ(Held(fakes::Souls), generic::Quad(5));
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_EQ(profile.Item(1), nullptr);
}

// Upgrades merge while they raise the same artifact by the same number of levels. Three steps of
// 10 take it from 1 to 31 and leave as one request with the last level, the summed cost and a
// count of 3. The server can then work out the steps from those figures, which is why a different
// step cannot join.
TEST_F(ArtifactsControllerTest, UpgradesByOneStepTravelTogether) {
  Hold(fakes::Souls, 1000000);
  profile.Create(1, 10);
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 11);
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 21);
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 31);
  EXPECT_EQ(profile.Item(1)->Level, 31);
  // Priced step by step, since each step was charged on its own when tapped.
  const std::int64_t cost = Price(1, 1, 11) + Price(1, 11, 21) + Price(1, 21, 31);
  EXPECT_EQ(Held(fakes::Souls), generic::Quad(1000000 - cost));
  EXPECT_TRUE(requests.sent.empty());
  // The wait before sending is about five seconds; nothing had left until then.
  Run(5.1);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "profile/artifacts/1/upgrade");
  EXPECT_EQ(WriteJson(requests.sent[0]->Params),
            R"({"cost":)" + std::to_string(cost) + R"(,"level":31,"times":3})");

  // Another step cannot merge: the pending one goes at once and the new one waits.
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 41);
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 42);
  // 31 to 41 was a step of 10 and 41 to 42 is a step of 1, so the first had to go when the second
  // arrived.
  ASSERT_EQ(requests.sent.size(), 2u);
  EXPECT_EQ(requests.sent[1]->Params["level"], Json(41));
  EXPECT_EQ(controller.PendingUpgrades().at(1).Level, 42);
}

// Four separate reasons to refuse. The maximum of 100 comes from the catalogue's default row, so
// 101 is the first level beyond it. Asking for the level already held counts as refused too.
TEST_F(ArtifactsControllerTest, RefusedUpgradesChargeNothing) {
  Hold(fakes::Souls, 5);
  profile.Create(1, 10);
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 50);   // too few souls
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 1);    // not above the level
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 101);  // above the maximum
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(3, 2);    // not owned
  EXPECT_EQ(Held(fakes::Souls), generic::Quad(5));
  EXPECT_EQ(profile.Item(1)->Level, 1);
  EXPECT_TRUE(controller.PendingUpgrades().empty());
}

// The mob count upgrade skips the wait and carries the Mobs flag as well as Mails. Other upgrades
// wait until a request's flags call them out: MobRewardsArtifacts leaves a lone crit chance
// upgrade where it is, but once a gold income upgrade is there the queue empties.
TEST_F(ArtifactsControllerTest, MobCountUpgradesGoAtOnceAndMobRewardsFlushOnlyTheirOwn) {
  Hold(fakes::Souls, 1000000);
  profile.Create(1, 0);
  profile.Create(2, 0);
  profile.Create(3, 0);
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(2, 2);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->Sync, RequestSync::Mails | RequestSync::Mobs);
  EXPECT_TRUE(controller.PendingUpgrades().empty());

  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 2);
  requests.Sync(RequestSync::MobRewardsArtifacts);
  EXPECT_EQ(controller.PendingUpgrades().size(), 1u) << "a crit chance upgrade does not change mob rewards";
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(3, 2);
  requests.Sync(RequestSync::MobRewardsArtifacts);
  EXPECT_TRUE(controller.PendingUpgrades().empty());
  // One mob count task, then the crit chance and the gold income ones: 1 + 2 = 3.
  EXPECT_EQ(requests.sent.size(), 3u);
  for (std::size_t i = 1; i < 3; ++i) EXPECT_EQ(requests.sent[i]->Sync, RequestSync::Mails);

  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 3);
  // The general flag also sends a crit chance upgrade, which the mob rewards flag had left
  // waiting.
  requests.Sync(RequestSync::Artifacts);
  EXPECT_TRUE(controller.PendingUpgrades().empty());
}

// When the wait ends offline, the upgrade stays pending instead of being dropped or sent. It can
// still merge: 1 to 11 and 11 to 21 are both steps of 10, so the one request sent later counts 2.
TEST_F(ArtifactsControllerTest, UpgradesMergedWhileOfflineAreSentOnceOnline) {
  Hold(fakes::Souls, 1000000);
  profile.Create(1, 0);
  online.connected = false;
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 11);
  Run(5.1);
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_EQ(controller.PendingUpgrades().size(), 1u) << "kept for later";
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 21);
  online.connected = true;
  Run(5.1);
  ASSERT_EQ(requests.sent.size(), 1u);
  EXPECT_EQ(requests.sent[0]->Params["times"], Json(2));
}

TEST_F(ArtifactsControllerTest, TheGameStopDropsPendingUpgrades) {
  Hold(fakes::Souls, 1000000);
  profile.Create(1, 0);
  artifactEvents.Notify<model::ArtifactsEvents::UpgradeArtifact>(1, 11);
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{"stop", false});
  // Runs past the five second wait, to show that the dropped upgrade does not go out late.
  Run(6);
  EXPECT_TRUE(requests.sent.empty());
  EXPECT_TRUE(controller.PendingUpgrades().empty());
}

TEST_F(ArtifactsControllerTest, AResetRefundsThreeQuartersOfTheVisibleArtifacts) {
  // Each triple is id, level and spent. Souls are refunded from 10 + 3 = 13, giving 9.75 rounded
  // down to 9, and hearts from 8, giving 6.
  profile.Restore({{1, 5, 10}, {3, 2, 3}, {4, 1, 100}, {5, 1, 8}});
  artifactEvents.Notify<model::ArtifactsEvents::ResetArtifacts>();
  EXPECT_EQ(Held(fakes::Souls), generic::Quad(9)) << "floor(13 x 0.75); the hidden artifact's 100 stay";
  EXPECT_EQ(Held(fakes::Hearts), generic::Quad(6));
  EXPECT_NE(profile.Item(4), nullptr);
  EXPECT_EQ(profile.Artifacts().size(), 1u);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"profile/artifacts"}));
  // A reset is announced as one change with id 0 and no effect type, not as one event per
  // artifact.
  EXPECT_EQ(log.events.back(), "changed 0 Undefined");

  // Nothing to refund: no loot, but the server is still told.
  artifactEvents.Notify<model::ArtifactsEvents::ResetArtifacts>();
  EXPECT_EQ(Held(fakes::Souls), generic::Quad(9));
  EXPECT_EQ(requests.sent.size(), 2u);
}

// The first row sets the price at 3, so 2 souls are refused with nothing sent and the right to
// reroll kept. After a paid reroll that right is gone at once, but the old offer stays until the
// reply replaces it.
TEST_F(ArtifactsControllerTest, ARerollChargesSoulsAndAsksForANewOffer) {
  profile.Restore(std::vector<std::int32_t>{1, 3}, true);
  Hold(fakes::Souls, 2);
  artifactEvents.Notify<model::ArtifactsEvents::RerollArtifacts>();
  EXPECT_TRUE(requests.sent.empty()) << "3 souls are needed";
  EXPECT_TRUE(profile.CanReroll());
  Hold(fakes::Souls, 3);
  artifactEvents.Notify<model::ArtifactsEvents::RerollArtifacts>();
  EXPECT_EQ(Held(fakes::Souls), generic::Quad(0));
  EXPECT_FALSE(profile.CanReroll());
  EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{1, 3}));
  ASSERT_EQ(requests.sent.size(), 1u);
  fakes::FakeRequests::Answer(requests.sent[0], R"({"artifacts":[5],"can_reroll":true})");
  EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{5}));
  EXPECT_EQ(log.events, (std::vector<std::string>{"sequence"}));

  // Reading the offer ends in the same event as a reroll, but with its flag set, so a listener can
  // tell which of the two brought the new sequence.
  artifactEvents.Notify<model::ArtifactsEvents::RequestSequence>();
  fakes::FakeRequests::Answer(requests.sent[1], R"({"artifacts":[3]})");
  EXPECT_EQ(log.events.back(), "sequence requested");
}

// A purchase, a reroll and a reset that the server turns down, 4xx or 5xx, changed nothing: each is
// told, the artifact made at the tap goes, the souls spent come back, the refund issued at the tap is
// taken back, and the artifacts and the offer stand as they were. A lost connection still stops the
// game.
TEST_F(ArtifactsControllerTest, ARefusedPurchaseRerollOrResetIsToldAndTakenBack) {
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          &log, [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  // Fails the latest task as a server or a lost connection would. The status is set before Fail,
  // because the failure handling tells refusals from connection losses by it. Unlike Answer, this
  // also dispatches the failure.
  const auto refuse = [this](std::int32_t status) {
    auto failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
  };
  const std::vector<model::ArtifactData> owned{{3, 2, 3}, {4, 1, 100}, {5, 1, 8}};
  for (std::int32_t status : {409, 500}) {
    SCOPED_TRACE(status);
    // Each status starts from the same artifacts, offer and balances, so leftovers of the first
    // round cannot help the second pass.
    profile.Restore(owned);
    profile.Restore(std::vector<std::int32_t>{1, 2}, true);
    Hold(fakes::Souls, 100);
    Hold(fakes::Hearts, 0);

    artifactEvents.Notify<model::ArtifactsEvents::PurchaseArtifact>(1);
    ASSERT_NE(profile.Item(1), nullptr) << "made at the tap";
    refuse(status);
    // Gives the spinner's 0.8 s time to pass before the rollback is checked.
    Run(1);
    EXPECT_EQ(profile.Item(1), nullptr);
    EXPECT_EQ(Held(fakes::Souls), generic::Quad(100));
    EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(profile.CanReroll());

    artifactEvents.Notify<model::ArtifactsEvents::RerollArtifacts>();
    EXPECT_LT(Held(fakes::Souls), generic::Quad(100));
    refuse(status);
    EXPECT_EQ(Held(fakes::Souls), generic::Quad(100));
    EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_TRUE(profile.CanReroll());

    // By the three quarter rule, artifact 3 brings floor(3 x 0.75) = 2 souls and artifact 5 brings
    // 6 hearts, and both must be gone again after the refusal. The hidden artifact 4 adds nothing.
    artifactEvents.Notify<model::ArtifactsEvents::ResetArtifacts>();
    EXPECT_GT(Held(fakes::Souls), generic::Quad(100)) << "the refund is issued at the tap";
    refuse(status);
    EXPECT_EQ(Held(fakes::Souls), generic::Quad(100));
    EXPECT_EQ(Held(fakes::Hearts), generic::Quad(0));
    // Compared whole, so ids, levels and amounts spent must all return, not just the number of
    // artifacts.
    EXPECT_EQ(std::vector<model::ArtifactData>(profile.Artifacts().begin(), profile.Artifacts().end()),
              owned);
    EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(log.events.back(), "changed 0 Undefined");
  }
  // Purchase, reroll and reset tell one refusal each, for each of the two statuses.
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 409, 409, 500, 500, 500}));
  EXPECT_TRUE(requests.stopped.empty());

  artifactEvents.Notify<model::ArtifactsEvents::ResetArtifacts>();
  // Status 0 stands for no answer at all, so the game is stopped and the stopping failure is
  // recorded.
  refuse(0);
  EXPECT_EQ(requests.stopped, std::vector<std::int32_t>{0});
}

// The offer's read, as the artifacts' screen opens, that the server turns down is told and the offer
// stands as it was; a lost connection still stops the game.
TEST_F(ArtifactsControllerTest, ARefusedOfferReadIsToldAndTheOfferStands) {
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          &log, [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  profile.Restore(std::vector<std::int32_t>{1, 2}, true);
  // 0 comes last: the first two statuses are told, while the last one goes to the stopped list.
  for (std::int32_t status : {409, 500, 0}) {
    artifactEvents.Notify<model::ArtifactsEvents::RequestSequence>();
    // Calling back() on an empty list is undefined, so the test has to end here if nothing was
    // sent.
    ASSERT_FALSE(requests.sent.empty());
    EXPECT_EQ(requests.sent.back()->ShortUrl, "profile/artifacts/reroll");
    auto failure = requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    requests.sent.back()->Fail(failure);
    requests.sent.back()->DispatchFailed();
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  EXPECT_EQ(requests.stopped, std::vector<std::int32_t>{0});
  EXPECT_EQ(profile.Sequence(), (std::vector<std::int32_t>{1, 2}));
  EXPECT_TRUE(profile.CanReroll());
}

TEST_F(ArtifactsControllerTest, LocalIssuesAndRemovalsTouchOnlyTheProfile) {
  // This event takes a loot id, while RemoveLocal below takes an artifact id. 1001 is the
  // catalogue's 1000 + 1.
  artifactEvents.Notify<model::ArtifactsEvents::IssueLocal>(1001);
  ASSERT_NE(profile.Item(1), nullptr);
  // Nothing was paid, so the amount spent is 0 and a reset would have nothing to refund for it.
  EXPECT_EQ(*profile.Item(1), (model::ArtifactData{1, 1, 0}));
  artifactEvents.Notify<model::ArtifactsEvents::IssueLocal>(1001);  // owned already
  artifactEvents.Notify<model::ArtifactsEvents::IssueLocal>(999);   // no artifact
  EXPECT_EQ(log.events, (std::vector<std::string>{"created 1", "changed 1 CritChanceIncrease"}));

  // Local removal is kept to hidden artifacts; a visible one stays in the profile.
  artifactEvents.Notify<model::ArtifactsEvents::RemoveLocal>(1);  // not hidden
  EXPECT_NE(profile.Item(1), nullptr);
  profile.Create(4, 0);
  artifactEvents.Notify<model::ArtifactsEvents::RemoveLocal>(4);
  EXPECT_EQ(profile.Item(4), nullptr);
  EXPECT_TRUE(requests.sent.empty());
}

TEST_F(ArtifactsControllerTest, TheLootOfAnArtifactReachesTheProfileThroughTheLootController) {
  // The artifact catalogue names loot 43 as artifact 1's loot id.
  catalogue.Add(7, ArtifactEffectType::CritChanceIncrease, 0.01).LootID = 43;
  // This local list hides the fixture's loot configuration of the same name, which the controllers
  // still reach through their pointers.
  const std::vector<config::LootData> loot{{43, generic::Quad(1)}};
  // The loot controller and the artifacts controller share one artifact notifier, which is how
  // issued loot 43 ends up as artifact 7 in the profile.
  lootController.Issue(loot, model::LootIssueSource::Bank);
  EXPECT_NE(profile.Item(7), nullptr);
}

}  // namespace
}  // namespace orvik::core
