/*
 * Drives ScienceRequests by hand: a call puts a request into a fake controller, the test answers
 * or fails it, and then the cached points, the purse, the raised events and the count of game
 * stops are checked. Time and routines stand still until a test moves the clock or steps the
 * runner. Fetches are routines and mostly go through Run, while upgrades, refreshes and skips send
 * at once and are settled with Answer or Fail. The moment of payment differs: an upgrade pays
 * after a good answer, a refresh or a skip pays before sending and is paid back on failure.
 */
#include "features/clan_science/science_requests.h"

#include <gtest/gtest.h>

#include <string>

#include "model/loot/issued_loot.h"
// Before the loot fakes, which describe issued loot.
#include "../../config/fixtures/fixture_tables.h"
#include "../loot/loot_fakes.h"
#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "config/definitions/table_kinds.h"
#include "config/science/sciences_config.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/request_events.h"
#include "model/events/science_events.h"
#include "model/loot/loot_controller_interface.h"
#include "model/networking/networking_exception.h"

namespace orvik::features::clan_science {
namespace {

using config::LootType;
using generic::Json;
using generic::Quad;
using generic::TimeSpan;
using model::ScienceEvents;

// Gold, bottles and souls each have their one loot id; nothing else is needed here.
class UniqueLoot final : public config::ILootConfig {
 public:
  std::shared_ptr<const config::ILootBaseEntry> operator[](std::int32_t) const override { return nullptr; }
  // These ids reach both requests and refunds: a gold upgrade sends currency 1, and Purse::Issue
  // knows bottles by the 2. A type without an id, such as Advertisement, falls to -1, which is
  // what its upgrade is expected to send.
  std::int32_t operator[](LootType type) const override {
    switch (type) {
      case LootType::Gold:
        return 1;
      case LootType::Bottle:
        return 2;
      case LootType::Soul:
        return 3;
      default:
        return -1;
    }
  }
  std::shared_ptr<const config::LootContentEntry> operator[](
      config::EntryIdentifier<config::LootContentEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LootPackEntry> operator[](
      config::EntryIdentifier<config::LootPackEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootDescriptionEntry> GetDescription(std::int32_t,
                                                                      std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::IInappTicketData> GetInappTicket(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootChestData> GetChest(std::int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetLootForRandomCraft() const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetBaseLoot() const override { return {}; }
  int CompareRarity(std::int32_t, std::int32_t) const override { return 0; }
  std::vector<std::shared_ptr<const config::InappTicketEntry>> GetInappTickets() const override { return {}; }
  const std::vector<std::int32_t>& BossSiegeSummonItems() const override { return none; }
  const std::vector<std::int32_t>& LabyrinthSummonItems() const override { return none; }
  // The two summon lists are returned by reference, so they need a vector that outlives the call;
  // this empty one serves both.
  std::vector<std::int32_t> none;
};

// Loot held by type, as the unique currencies are counted; bottles given back come by their id.
class Purse final : public model::ILootHelper, public model::ILootController {
 public:
  model::IssuedLootCollection Issue(std::span<const config::LootData> loot, model::LootIssueSource source,
                                    std::optional<config::PackFormats>) override {
    // Only id 2 is added, and it must stay equal to UniqueLoot's id for Bottle, or a refused
    // refresh or skip would seem to give nothing back. The returned collection stays empty, as the
    // tests read `held`.
    for (const config::LootData& item : loot)
      if (item.Id() == 2) held[LootType::Bottle] = held[LootType::Bottle] + item.Count();
    return model::IssuedLootCollection({}, source);
  }
  model::IssuedLootCollection Issue(const config::PackFormats&, model::LootIssueSource source) override {
    return model::IssuedLootCollection({}, source);
  }
  std::map<LootType, Quad> held;
  bool Spend(LootType type, Quad count, std::int32_t) override {
    // All or nothing: a purse short of the price is left alone and false comes back. Holding
    // exactly the price is enough, so 20 bottles pay a skip of 20 and leave 0.
    if (held[type] < count) return false;
    held[type] = held[type] - count;
    return true;
  }
  Quad Count(LootType type, std::int32_t, model::LootStorageType) const override {
    // Looks up with find because the method is const and operator[] would insert; a type not held
    // counts as 0.
    auto it = held.find(type);
    return it == held.end() ? Quad(0) : it->second;
  }
  std::int64_t SpendInteger(LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, Quad) override { return false; }
  void SetupGoldAfterAscend(Quad) override {}
  void TransferSouls() override {}
};

// Keeps the science events in order of arrival. The points are those the event carries, which need
// not match the cache.
struct Heard : generic::Tracked {
  std::vector<std::int32_t> trees;
  std::vector<std::pair<std::int32_t, std::int64_t>> upgrades;
  void OnTree(std::int32_t id) { trees.push_back(id); }
  void OnUpgraded(std::int32_t id, std::int64_t points) { upgrades.emplace_back(id, points); }
};

// Tree 1 is [11] then [12, 13]; tree 2, opened by 13 (at 500 points), holds 21, which requires 0 and 11.
constexpr const char* kSciences =
    "id;nameid;descrid;iconid;baseloottype;basecost;soulscost;bottlescost;maxprogress;effecttype;effectvalue;"
    "requires;ishidden;isenabled\n"
    "11;N;D;i;0;1000;2;20;300;1;5;0;0;1\n"
    "12;N;D;i;0;1000;2;20;400;1;5;11;0;1\n"
    "13;N;D;i;0;1000;2;20;500;2;2;11;0;1\n"
    "21;N;D;i;0;1000;2;20;600;1;5;0,11;0;1\n";
// In sciencelist a colon starts the next level and a comma separates sciences of one level. The
// points expected in the tests build on the maxima 300, 400 and 500 of tree 1.
constexpr const char* kTrees =
    "id;nameid;descrid;iconid;sciencelist;minclanjoinlvl;ishidden;isenabled\n"
    "1;T;D;i;11:12,13;0;0;1\n"
    "2;T;D;i;21;0;0;1\n";

// The purse is wired in twice, as the helper that spends and as the controller that issues, so a
// refund lands in the same `held` map the price was taken from.
class ScienceRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    // The refresh price comes from this constants table; the bottle counts below, such as 40 - 15
    // = 25, depend on it.
    tables.Add(config::tables::ClanScienceConfigTable, kSciences)
        .Add(config::tables::ClanScienceTreesConfigTable, kTrees)
        .Add(config::tables::ConstantsConfigTable, "key;value\nscience_refresh_cost;15\n");
    config::testing::ConfigurePass(sciences, tables);
    member.JoinClan("c1", model::ClanRank::Member);
    requests.GlobalNotifier = &global;
    requests.ScienceNotifier = &science;
    requests.NetworkingNotifier = &networking;
    requests.SciencesConfig = &sciences;
    requests.LootConfig = &loot;
    requests.UserProfile = &member;
    requests.DateTimeProvider = &clock;
    requests.RequestController = &controller;
    requests.RoutineExecutor = &runner;
    requests.OnlineController = &online;
    requests.LootHelper = &purse;
    requests.LootController = &purse;
    // Called once all the dependencies are assigned, so whatever it sets up can already use them.
    requests.OnInjected();
    science.Subscribe<ScienceEvents::TreeUpdated>(generic::Handler<std::int32_t>(&heard, &Heard::OnTree));
    science.Subscribe<ScienceEvents::ScienceUpgraded>(
        generic::Handler<std::int32_t, std::int64_t>(&heard, &Heard::OnUpgraded));
  }
  void TearDown() override { requests.OnDispose(); }

  // Runs the routine to its end; each fetch it waits for is answered with `reply`.
  void Run(generic::Steps steps, const std::string& reply) {
    // Counted before the start, because StartRoutine already runs the routine to its first wait
    // and the request may go out there. Requests from earlier in the test are not answered again.
    std::size_t answered = controller.sent.size();
    auto routine = runner.StartRoutine(std::move(steps));
    // Ten frames at most, so a routine that never ends fails the assertion below and does not hang
    // the run. The inner loop reads the size afresh and so also answers a request sent while it
    // replies.
    for (int frame = 0; frame < 10 && !routine->IsFinished(); ++frame) {
      for (; answered < controller.sent.size(); ++answered) Answer(answered, reply);
      runner.Step();
    }
    ASSERT_TRUE(routine->IsFinished());
  }
  void Answer(std::size_t index, const std::string& reply) {
    // The reply is handled first and Success read afterwards, since handling can itself fail the
    // task, as when an upgrade is answered without its science. In that case the failure handlers
    // run too.
    controller.Answer(controller.sent[index], reply);
    controller.sent[index]->IsDone = true;
    if (!controller.sent[index]->Success()) controller.sent[index]->DispatchFailed();
  }
  void Fail(std::size_t index, int status) {
    // The status and the failure are stored and the request marked done before the handlers run,
    // so they find its final state. The tests use status 0 for a lost connection.
    auto failure = controller.sent[index]->MakeException("failed");
    failure.StatusCode = status;
    controller.sent[index]->Fail(failure);
    controller.sent[index]->IsDone = true;
    controller.sent[index]->DispatchFailed();
  }

  config::SciencesConfig sciences;
  UniqueLoot loot;
  testing::FakeMember member;
  testing::FakeServerClock clock;
  testing::FakeRequests controller;
  testing::FakeOnline online;
  generic::RoutineRunner runner;
  Purse purse;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::IScienceEvent> science;
  framework::Notifier<model::INetworkingEvent> networking;
  Heard heard;
  // Declared after everything it points to, so it is destroyed first and its pointers hold for its
  // whole life.
  ScienceRequests requests;
};

// Covers the ways an item is read: 11 and 12 give their points, 13 counts 500 because is_complete
// outweighs its 7, and neither the unknown 99 nor the bare 5 adds anything. Tree 1 sums to 300 +
// 40 + 500 = 840.
constexpr const char* kTreeOne =
    R"({"sciences": [{"science_id": 11, "science_points": 300}, {"science_id": 12, "science_points": 40},)"
    R"( {"science_id": 13, "science_points": 7, "is_complete": true}, {"science_id": 99}, 5]})";

TEST_F(ScienceRequestsTest, AFetchFillsTheCacheAndStaysFreshForTenSeconds) {
  Run(requests.Request(1), kTreeOne);
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(controller.sent[0]->ShortUrl, "clans/c1/sciences");
  EXPECT_EQ(controller.sent[0]->Params["tree_id"].AsInt(), 1);
  EXPECT_EQ(requests.GetSciencePoints(13), 500) << "a complete science counts its maximum";
  EXPECT_EQ(requests.GetTreePoints(1), 840);
  EXPECT_EQ(requests.GetTreePoints(2), 0);
  EXPECT_EQ(heard.trees, std::vector<std::int32_t>{1});

  clock.now = clock.now + TimeSpan::FromSeconds(9);
  Run(requests.Request(1), kTreeOne);
  EXPECT_EQ(controller.sent.size(), 1u) << "fresh";

  // Half a minute on the fetch goes on in the background and the call returns at once.
  clock.now = clock.now + TimeSpan::FromSeconds(21);
  auto background = runner.StartRoutine(requests.Request(1));
  // Finished while its request is still unanswered: at 9 + 21 = 30 seconds the caller goes on with
  // the cached points, and the reply shows up later as a second TreeUpdated.
  EXPECT_TRUE(background->IsFinished());
  ASSERT_EQ(controller.sent.size(), 2u);
  Answer(1, kTreeOne);
  // The background fetch is a routine of its own, so it needs these frames to take in the reply
  // and raise its event.
  runner.Step();
  runner.Step();
  EXPECT_EQ(heard.trees.size(), 2u);

  // Past a minute the caller waits for the fetch.
  clock.now = clock.now + TimeSpan::FromSeconds(61);
  auto stale = runner.StartRoutine(requests.Request(1));
  EXPECT_FALSE(stale->IsFinished());
  EXPECT_EQ(controller.sent.size(), 3u);
}

TEST_F(ScienceRequestsTest, TheOverviewRefetchesWhenAnyTreeIsStale) {
  Run(requests.Request(1), kTreeOne);
  clock.now = clock.now + TimeSpan::FromSeconds(70);
  Run(requests.Request(2), R"({"sciences": []})");
  ASSERT_EQ(controller.sent.size(), 2u);
  clock.now = clock.now + TimeSpan::FromSeconds(5);
  // Tree 0 asks for all trees, so no tree_id is sent. Its freshness is that of the oldest tree:
  // tree 2, fetched 5 seconds ago, would pass alone, but tree 1 does not.
  Run(requests.Request(0), kTreeOne);
  ASSERT_EQ(controller.sent.size(), 3u) << "tree 1 is 75 seconds old";
  EXPECT_FALSE(controller.sent[2]->Params.Contains("tree_id"));
}

TEST_F(ScienceRequestsTest, AFailedOrOfflineFetchRaisesNothing) {
  // A reply without the sciences list does not count as a fetch. The clock stands still before the
  // next call, yet that call sends again, as the 840 shows.
  Run(requests.Request(1), R"({"list": []})");
  EXPECT_EQ(requests.GetTreePoints(1), 0);
  EXPECT_TRUE(heard.trees.empty());
  online.connected = false;
  Run(requests.Request(1), kTreeOne);
  EXPECT_EQ(requests.GetTreePoints(1), 840) << "the cache is filled all the same";
  EXPECT_TRUE(heard.trees.empty());
}

TEST_F(ScienceRequestsTest, UnlocksFollowTheCachedPoints) {
  EXPECT_TRUE(requests.IsTreeUnlocked(1)) << "the first tree is always open";
  EXPECT_FALSE(requests.IsScienceUnlocked(99));
  EXPECT_TRUE(requests.IsScienceUnlocked(11));
  // Both sciences are one point short: 299 of 300 keeps 12 and 21 closed, and 499 of 500 keeps
  // tree 2 closed. The clock then moves past a minute so that the next Request fetches again.
  Run(requests.Request(1), R"({"sciences": [{"science_id": 11, "science_points": 299},)"
                           R"( {"science_id": 13, "science_points": 499}]})");
  EXPECT_FALSE(requests.IsTreeUnlocked(2));
  EXPECT_FALSE(requests.IsScienceUnlocked(12));
  EXPECT_FALSE(requests.IsScienceUnlocked(21)) << "the id 0 is skipped, 11 is not complete";
  clock.now = clock.now + TimeSpan::FromSeconds(61);
  Run(requests.Request(1), R"({"sciences": [{"science_id": 11, "science_points": 300},)"
                           R"( {"science_id": 13, "science_points": 500}]})");
  EXPECT_TRUE(requests.IsTreeUnlocked(2));
  EXPECT_TRUE(requests.IsScienceUnlocked(12));
  EXPECT_TRUE(requests.IsScienceUnlocked(21));

  // Leaving the clan empties the cache, and tree 2 closes with it because its unlock is worked out
  // from the points of 13.
  networking.Notify<model::NetworkingEvents::PlayerLeftClan>();
  EXPECT_EQ(requests.GetTreePoints(1), 0);
  EXPECT_FALSE(requests.IsTreeUnlocked(2));
}

TEST_F(ScienceRequestsTest, AGoldUpgradeSpendsOnlyOnceTheServerAccepts) {
  purse.held[LootType::Gold] = Quad(5000);
  requests.UpgradeScience(12, LootType::Gold, Quad(1000), 1, 500);
  ASSERT_EQ(controller.sent.size(), 1u);
  // Sending appends to `sent`, so this reference is used only until the next upgrade.
  const auto& task = controller.sent[0];
  EXPECT_EQ(task->ShortUrl, "clans/c1/sciences/12/upgrade");
  EXPECT_EQ(task->Params["currency"].AsInt(), 1);
  EXPECT_TRUE(task->Params["price"].IsArray()) << "gold travels in its two-integer form";
  EXPECT_EQ(task->Params["tier"].AsInt(), 1);
  EXPECT_EQ(task->Sync, net::RequestSync::Mobs);
  EXPECT_EQ(purse.held[LootType::Gold], Quad(5000));
  Answer(0, R"({"science": {"science_id": 12, "science_points": 140}})");
  EXPECT_EQ(purse.held[LootType::Gold], Quad(4000));
  // The cache takes the 140 of the answer, while the event below carries the 500 the caller passed
  // in. A listener must not read the event's points as the science's new total.
  EXPECT_EQ(requests.GetSciencePoints(12), 140);
  EXPECT_EQ(requests.GetTreePoints(1), 140);
  EXPECT_EQ((heard.upgrades), (std::vector<std::pair<std::int32_t, std::int64_t>>{{12, 500}}));

  // Too little gold sends nothing; an answer without the science fails the task and stops the game.
  requests.UpgradeScience(12, LootType::Gold, Quad(9000), 0, 100);
  EXPECT_EQ(controller.sent.size(), 1u);
  requests.UpgradeScience(12, LootType::Gold, Quad(1000), 0, 100);
  Answer(1, R"({})");
  EXPECT_EQ(controller.stops, 1);
  EXPECT_EQ(purse.held[LootType::Gold], Quad(4000));
}

// A conflict is the science complete already; the clan's refusal the news of a kick; any other
// refusal, a 4xx or a 5xx, is told and spends nothing, the game going on; a lost connection stops it.
TEST_F(ScienceRequestsTest, AConflictMeansTheScienceIsCompleteAndOtherRefusalsAreTold) {
  std::vector<std::int32_t> told;
  // The closure holds `told` by reference and the notifier belongs to the fixture, which outlives
  // this local. The handler is kept in a variable so that the same one can be unsubscribed at the
  // end.
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> error) {
        told.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  purse.held[LootType::Bottle] = Quad(100);
  requests.UpgradeScience(13, LootType::Bottle, Quad(20), 0, 100);
  EXPECT_EQ(controller.sent[0]->Sync, net::RequestSync::Mails);
  EXPECT_EQ(controller.sent[0]->Params["price"].AsInt(), 20);
  // A 409 raises 13 to its maximum of 500, though the call asked for 100, and that opens tree 2.
  // The event carries 0 points, and the conflict is not told: `told` ends up with 400 and 500
  // alone.
  Fail(0, 409);
  EXPECT_EQ(requests.GetSciencePoints(13), 500);
  EXPECT_TRUE(requests.IsTreeUnlocked(2));
  EXPECT_EQ((heard.upgrades), (std::vector<std::pair<std::int32_t, std::int64_t>>{{13, 0}}));
  EXPECT_EQ(purse.held[LootType::Bottle], Quad(100));
  EXPECT_EQ(controller.stops, 0);

  // A refusal of the clan's route is the news of a kick, not a failure that stops the game.
  requests.UpgradeScience(12, LootType::Bottle, Quad(20), 0, 100);
  Fail(1, 403);
  EXPECT_EQ(controller.stops, 0);
  EXPECT_EQ(purse.held[LootType::Bottle], Quad(100));

  // The count of stops is never reset, so the lost connection, which raises it, is tried after
  // this loop.
  for (int status : {400, 500}) {
    requests.UpgradeScience(12, LootType::Bottle, Quad(20), 0, 100);
    Fail(controller.sent.size() - 1, status);
    EXPECT_EQ(controller.stops, 0) << status;
    EXPECT_EQ(purse.held[LootType::Bottle], Quad(100)) << status;
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{400, 500}));
  EXPECT_EQ(heard.upgrades.size(), 1U) << "no upgrade but the complete one";

  requests.UpgradeScience(12, LootType::Bottle, Quad(20), 0, 100);
  Fail(controller.sent.size() - 1, 0);
  EXPECT_EQ(controller.stops, 1);
  EXPECT_EQ(purse.held[LootType::Bottle], Quad(100));
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_F(ScienceRequestsTest, AnAdvertisementUpgradeSpendsNothingAndSyncsNothing) {
  // The purse is empty here, so the request going out shows that this type is not checked against
  // it. The 99 at the end is turned away for having no tree, not for its price.
  requests.UpgradeScience(11, LootType::Advertisement, Quad(1), 2, 2500);
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(controller.sent[0]->Params["price"].AsInt(), 1);
  EXPECT_EQ(controller.sent[0]->Params["currency"].AsInt(), -1);
  EXPECT_EQ(controller.sent[0]->Sync, net::RequestSync::None);
  Answer(0, R"({"science": {"science_id": 11, "science_points": 300}})");
  EXPECT_EQ(heard.upgrades.size(), 1u);
  // A science outside every tree sends nothing.
  requests.UpgradeScience(99, LootType::Advertisement, Quad(1), 0, 100);
  EXPECT_EQ(controller.sent.size(), 1u);
}

TEST_F(ScienceRequestsTest, RefreshAndSkipSpendTheirBottlesBeforeSending) {
  // 40 bottles less 15 for the refresh leave 25, and less 20 for the skip leave 5, with neither
  // request answered yet. The last 5 cover neither price.
  purse.held[LootType::Bottle] = Quad(40);
  requests.RefreshSeed();
  ASSERT_EQ(controller.sent.size(), 1u);
  EXPECT_EQ(controller.sent[0]->ShortUrl, "clans/c1/sciences/refresh");
  EXPECT_EQ(purse.held[LootType::Bottle], Quad(25));
  requests.ResetCooldown(20);
  ASSERT_EQ(controller.sent.size(), 2u);
  EXPECT_EQ(controller.sent[1]->ShortUrl, "clans/c1/sciences/skip");
  EXPECT_EQ(controller.sent[1]->Params["price"].AsInt(), 20);
  EXPECT_EQ(controller.sent[1]->Sync, net::RequestSync::Mails);
  EXPECT_EQ(purse.held[LootType::Bottle], Quad(5));
  requests.RefreshSeed();
  requests.ResetCooldown(20);
  EXPECT_EQ(controller.sent.size(), 2u) << "too few bottles send nothing";
}

// The server spends nothing on a refresh or a skip it refuses, and so the game gives the bottles back:
// the clan's refusal of a member sent away tells the clan's profile, any other refusal is told with the
// game going on, and a lost connection stops the game.
TEST_F(ScienceRequestsTest, ARefusedRefreshOrSkipGivesItsBottlesBack) {
  std::vector<std::int32_t> refused;
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&refused](std::shared_ptr<const model::NetworkingException> error) {
        refused.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  std::vector<std::int32_t> told;
  const auto onTold = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> error) {
        told.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onTold);
  // Each case starts from the 40 bottles that the refund before it restored. The row with status 0
  // has to stay last, because the stops add up over the cases. Unlike for an upgrade, 409 has no
  // meaning of its own here and is told like a 500.
  const struct {
    bool skip;
    int status;
    int stops;
  } cases[] = {{false, 403, 0}, {true, 404, 0}, {true, 409, 0}, {false, 500, 0}, {false, 0, 1}};
  purse.held[LootType::Bottle] = Quad(40);
  for (const auto& each : cases) {
    const std::size_t sent = controller.sent.size();
    if (each.skip)
      requests.ResetCooldown(20);
    else
      requests.RefreshSeed();
    ASSERT_EQ(controller.sent.size(), sent + 1);
    EXPECT_EQ(purse.held[LootType::Bottle], Quad(each.skip ? 20 : 25)) << "spent from the tap";
    Fail(sent, each.status);
    EXPECT_EQ(purse.held[LootType::Bottle], Quad(40)) << each.status;
    EXPECT_EQ(controller.stops, each.stops) << each.status;
  }
  EXPECT_EQ(refused, (std::vector<std::int32_t>{403, 404}));
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500}));
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onTold);

  requests.ResetCooldown(20);
  // An empty object is a good answer to a skip, whereas an upgrade fails on it for want of its
  // science.
  Answer(controller.sent.size() - 1, "{}");
  EXPECT_EQ(purse.held[LootType::Bottle], Quad(20)) << "a skip the server took keeps its bottles spent";
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
}

}  // namespace
}  // namespace orvik::features::clan_science
