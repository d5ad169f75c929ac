// The labyrinth requests: run replies kept as the current run, the refill predicted to the end of
// the realm's day, newer copies of the run's boss taken into the run, whether the labyrinth shows,
// and what a stopped game forgets.
#include "features/sieges/requests/labyrinth_requests.h"

#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/siege_entries.h"
#include "framework/events/notifier.h"
#include "model/battler/siege_serialization.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/siege_events.h"
#include "model/heroes/heroes_profile.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "model/players/user_profile.h"
#include "model/time/client_consts.h"
#include "net/session/common_session_controller.h"

namespace orvik::features::sieges {
namespace {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

// Loot stub that knows one thing: Count gives `held` for the labyrinth ticket's id and zero for
// any other id, whatever storage type is asked. Tests set `held` to 1 or 0 to switch the ticket
// condition; the spending and moving calls refuse or do nothing.
class Tickets final : public model::ILootHelper {
 public:
  std::int64_t held = 0;
  bool Spend(config::LootType, generic::Quad, std::int32_t) override { return false; }
  generic::Quad Count(config::LootType, std::int32_t id, model::LootStorageType) const override {
    return generic::Quad(id == model::client_consts::loot::LabyrinthTicket.ID ? held : 0);
  }
  std::int64_t SpendInteger(config::LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, generic::Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, generic::Quad) override { return false; }
  void SetupGoldAfterAscend(generic::Quad) override {}
  void TransferSouls() override {}
};

// The week's labyrinth (config id 0 in the fake realm) is opened by hero 7.
class Labyrinths final : public config::ILabyrinthConfig {
 public:
  // The entry is filled through a mutable pointer and then kept as a pointer to const, the type
  // GetSiegeEntry hands out. Its unlock list is what makes hero 7 matter in the visibility test.
  Labyrinths() {
    auto entry = std::make_shared<config::LabyrinthEntry>();
    entry->UnlockHeroes = std::vector<std::int32_t>{7};
    _entry = entry;
  }
  const std::vector<std::int32_t>& RewardIds() const override { return _none; }
  std::shared_ptr<const config::WeeklyRatingScoreRewardEntry> GetReward(std::int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LabyrinthBossEntry> GetBossEntry(std::int32_t) const override {
    return nullptr;
  }
  // Id 0 is the one entry that exists and any other id gives null. GetSiegeId below answers 0 for
  // whatever it is asked, so the two agree; changing one without the other would leave the week
  // without an entry.
  std::shared_ptr<const config::LabyrinthEntry> GetSiegeEntry(std::int32_t id) const override {
    return id == 0 ? _entry : nullptr;
  }
  std::int32_t GetSiegeId(std::int32_t, std::int32_t) const override { return 0; }
  config::LabyrinthSaveData CalculateSaveData(std::int32_t, std::int32_t) const override { return {}; }
  const std::set<std::int32_t>& Elites() const override { return _elites; }

 private:
  std::shared_ptr<const config::LabyrinthEntry> _entry;
  std::vector<std::int32_t> _none;
  std::set<std::int32_t> _elites;
};

// Session stub that reports a started session. `started` holds a default DateTime until a test
// sets it, and the visibility test moves it across the week's start to date the session's flag.
class Session final : public net::ICommonSessionController {
 public:
  generic::DateTime SessionStartTime() const override { return started; }
  bool IsFirstSession() const override { return false; }
  bool IsFirstProfile() const override { return false; }
  std::int32_t Seed() const override { return 0; }
  bool SessionStarted() const override { return true; }
  // The co_return makes this a coroutine that finishes without doing anything; an empty body would
  // return no Steps object at all.
  generic::Steps StartSessionRoutine(bool, ErrorHandler) override { co_return; }
  void UpdateSessionData(generic::Json) override {}
  generic::DateTime started;
};

// A siege as a reply carries it. created_at and updated_at are the same moment and expiry is 24
// hours later, so `updated` is what orders two copies with the same id, while `hp` tells which
// copy was kept.
Json SiegeJson(const std::string& id, const DateTime& updated, std::int64_t hp) {
  Json siege = Json::MakeObject();
  siege.Set("id", id);
  siege.Set("created_at", updated.ToString());
  siege.Set("updated_at", updated.ToString());
  siege.Set("expires_at", (updated + TimeSpan::FromHours(24)).ToString());
  siege.Set("current_hp", hp);
  return siege;
}

// Drives real requests against fakes without a network: a test creates a task, hands a JSON reply
// to the task's own ParseWith, and reads the state that `requests` holds afterwards. The fixture
// also listens on the siege notifier, so the events sent out can be checked as well.
class LabyrinthRequestsTest : public ::testing::Test {
 protected:
  // The constants are configured and each dependency is set before OnInjected runs, so it finds
  // them in place. The fixture subscribes its own handlers last, before a test body parses any
  // reply.
  void SetUp() override {
    SetBeta(false);
    requests.SiegeNotifier = &sieges;
    requests.GlobalNotifier = &global;
    requests.NetworkingNotifier = &networking;
    requests.OnlineController = &online;
    requests.UserProfile = &profile;
    requests.HeroesProfile = &heroes;
    requests.SessionController = &session;
    requests.RealmsController = &realms;
    requests.LootHelper = &tickets;
    requests.LabyrinthConfig = &labyrinths;
    requests.GlobalConfig = &constants;
    requests.OnInjected();
    sieges.Subscribe<model::SiegeResponseEvents::LabyrinthRefillUpdate>(this,
                                                                        &LabyrinthRequestsTest::OnRefill);
    sieges.Subscribe<model::SiegeResponseEvents::AttackLabyrinthResult>(this,
                                                                        &LabyrinthRequestsTest::OnAttack);
  }
  // TearDown runs before the fixture's members are destroyed, so OnDispose still finds live
  // notifiers and fakes.
  void TearDown() override { requests.OnDispose(); }
  // Runs a configure pass over the same `constants` object that `requests` points to, so a test
  // can switch the beta in the middle without wiring anything again. With `on` set the table text
  // is a header and the row "labyrinth_beta;1"; the modifiers table has its header only.
  void SetBeta(bool on) {
    config::testing::FixtureTables tables;
    tables
        .Add(config::tables::ConstantsConfigTable,
             std::string("key;value\nlabyrinth_beta;") + (on ? "1" : "0"))
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n");
    config::testing::ConfigurePass(constants, tables);
  }
  // Keeps just the attack count of each refill event, in order of arrival, so the length of
  // `refills` also tells how many events were sent.
  void OnRefill(std::shared_ptr<const model::SiegeRefillData> refill) { refills.push_back(refill->Attacks); }
  void OnAttack(std::shared_ptr<const model::SiegeAttackData> attack, std::int32_t status) {
    attacks.emplace_back(attack->Id, status);
  }
  // A run reply on floor `level`, made at `created`, standing before the siege "b1" when `boss` is set.
  Json RunReply(std::int32_t level, const DateTime& created, std::optional<Json> boss = std::nullopt) {
    // `created` dates the run alone; the refill and backend_time take the fake clock's present. A
    // test can therefore send a run of last week together with a refill that is current.
    Json run = Json::MakeObject();
    run.Set("config_id", 3);
    run.Set("level", level);
    run.Set("state", 2);
    run.Set("created_at", created.ToString());
    // Without a boss the key is left out altogether rather than sent as null.
    if (boss) run.Set("current_boss", *boss);
    Json refill = Json::MakeObject();
    refill.Set("attacks_left", 5);
    refill.Set("updated_at", clock.now.ToString());
    Json reply = Json::MakeObject();
    reply.Set("labyrinth", run);
    reply.Set("refill", refill);
    reply.Set("backend_time", clock.now.ToString());
    return reply;
  }

  framework::Notifier<model::ISiegeEvent> sieges;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::INetworkingEvent> networking;
  // Must stay above `realms`, which is constructed from it: members are initialised in the order
  // they are declared.
  testing::FakeServerClock clock;
  testing::FakeRealms realms{clock};
  testing::FakeOnline online;
  model::UserProfile profile;
  model::HeroesProfile heroes;
  Session session;
  Tickets tickets;
  Labyrinths labyrinths;
  config::GlobalConfig constants;
  // Declared after the fakes it points to, so it is destroyed before them.
  NetworkingLabyrinthRequests requests;
  std::vector<std::int32_t> refills;
  std::vector<std::pair<std::string, std::int32_t>> attacks;
};

// Each request that answers with a run is checked twice: for what it would send, and for what its
// reply does to the run held.
TEST_F(LabyrinthRequestsTest, RunRepliesBecomeTheCurrentRunAndAReplyWithoutOneFails) {
  struct Case {
    std::shared_ptr<net::HashTask<LabyrinthPtr>> task;
    net::HttpMethod method;
    const char* path;
    const char* params;
    net::RequestSync sync;
  };
  // The tasks are all created before one of them is parsed. Two pairs differ in small ways:
  // Summon(0) leaves loot_id out while Summon(58) sends it, and only Start and Save ask for the
  // mails to be synced.
  const std::vector<Case> cases = {
      {requests.RequestLabyrinth(), net::HttpMethod::GET, "profile/labyrinth", "null",
       net::RequestSync::None},
      {requests.Start(), net::HttpMethod::POST, "profile/labyrinth/start", "{}", net::RequestSync::Mails},
      {requests.Select(2), net::HttpMethod::POST, "profile/labyrinth/select", R"({"index":2})",
       net::RequestSync::None},
      {requests.Summon(0), net::HttpMethod::POST, "profile/labyrinth/summon", "{}", net::RequestSync::None},
      {requests.Summon(58), net::HttpMethod::POST, "profile/labyrinth/summon", R"({"loot_id":58})",
       net::RequestSync::None},
      {requests.Save(10, 240), net::HttpMethod::POST, "profile/labyrinth/save", R"({"level":10,"cost":240})",
       net::RequestSync::Mails},
  };
  std::int32_t level = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    EXPECT_EQ(c.task->Method, c.method);
    EXPECT_EQ(c.task->ShortUrl, c.path);
    EXPECT_EQ(generic::WriteJson(c.task->Params), c.params);
    EXPECT_EQ(c.task->Sync, c.sync);
    // The level goes up with each reply, from 1 to 6, so a request that failed to store its run
    // would leave the previous level behind and be caught two checks later.
    auto run = c.task->ParseWith(*c.task, RunReply(++level, clock.now));
    // Two conditions in one: parsing gave a result, and the run pointer inside it is not null. The
    // lines below dereference both.
    ASSERT_TRUE(run && *run);
    EXPECT_EQ(requests.Labyrinth(), *run);
    EXPECT_EQ(requests.Labyrinth()->Level, level);
    EXPECT_EQ(requests.Labyrinth()->Timestamp, clock.now);
  }
  // One refill event for each run reply parsed: six cases give six fives.
  EXPECT_EQ(refills, std::vector<std::int32_t>(cases.size(), 5));
  EXPECT_EQ(requests.RefillData().Attacks, 5);

  // No run in the reply: the task fails and the run held stays.
  const LabyrinthPtr held = requests.Labyrinth();
  auto bare = requests.Select(0);
  // An empty object has no "labyrinth" key, so ParseWith gives no result. `held` was taken
  // beforehand to show that the failure does not clear the run.
  EXPECT_FALSE(bare->ParseWith(*bare, Json::MakeObject()));
  EXPECT_EQ(requests.Labyrinth(), held);

  // A chest opened answers its loot, and its run is kept as well.
  auto consume = requests.Consume();
  EXPECT_EQ(consume->ShortUrl, "profile/labyrinth/consume");
  Json reply = RunReply(9, clock.now);
  // Loot is an object keyed by loot id, so this is three of loot 37. It stands beside the run in
  // the same reply, and both have to be read.
  reply.Set("loot", generic::ParseJson(R"({"37":3})"));
  auto loot = consume->ParseWith(*consume, reply);
  ASSERT_TRUE(loot && loot->Loot);
  ASSERT_EQ(loot->Loot->size(), 1u);
  EXPECT_EQ((*loot->Loot)[0].Id(), 37);
  EXPECT_EQ(requests.Labyrinth()->Level, 9);
  // The loot alone is not enough: the same loot without a run makes the task fail.
  EXPECT_FALSE(consume->ParseWith(*consume, generic::ParseJson(R"({"loot":{"37":3}})")));
}

// The refill count changes at two moments: when RefillAttacks is called, before any reply, and
// when a reply with a newer refill is parsed. The test alternates the two and moves the clock so
// that each step is later than the one before.
TEST_F(LabyrinthRequestsTest, ARefillIsPredictedToTheEndOfTheRealmsDayAndNeverPastEight) {
  Json refill = Json::MakeObject();
  refill.Set("attacks_left", 8);
  // Stamped a minute before the clock's present, so the prediction made below at clock.now is the
  // later of the two.
  refill.Set("updated_at", (clock.now - TimeSpan::FromMinutes(1)).ToString());
  Json reply = Json::MakeObject();
  reply.Set("refill", refill);
  auto deck = requests.UpdateSiegeDeck(false, model::SiegeDeckSerializationData{0, {{101, 1}}});
  EXPECT_EQ(deck->Method, net::HttpMethod::PUT);
  EXPECT_EQ(deck->ShortUrl, "labyrinth/deck");
  // The deck's reply has a refill and no run; the refill is stored all the same.
  deck->ParseWith(*deck, reply);
  ASSERT_EQ(requests.RefillData().Attacks, 8);

  realms.offset = 3;  // the realm's day turns at 03:00 UTC
  // One tick before the turn. The fake clock stands on Wednesday 1 April 2026, so with an offset
  // of 3 the realm's day ends just before 03:00 UTC on 2 April, not at UTC midnight.
  const DateTime endOfDay = DateTime(2026, 4, 2, 3, 0) - TimeSpan(1);
  auto task = requests.RefillAttacks(false);
  EXPECT_EQ(task->ShortUrl, "labyrinth/deck/refill");
  EXPECT_EQ(generic::WriteJson(task->Params), R"({"max":0})");
  EXPECT_EQ(task->Sync, net::RequestSync::Mails);
  // Already true before the task is parsed: the call itself predicted the result. A single restore
  // on 8 would give 9, and the limit keeps it at 8, while the end of day and the time are set
  // anew.
  EXPECT_EQ(requests.RefillData(), model::SiegeRefillData(8, endOfDay, clock.now));

  // From two attacks a single restore gives three; the full one gives eight.
  refill.Set("attacks_left", 2);
  // One second after the prediction's stamp, so the server's 2 counts as newer and replaces the
  // predicted 8.
  refill.Set("updated_at", (clock.now + TimeSpan::FromSeconds(1)).ToString());
  reply.Set("refill", refill);
  task->ParseWith(*task, reply);
  ASSERT_EQ(requests.RefillData().Attacks, 2);
  // Passes the reply's stamp of one second, so the next predictions are again later than the
  // refill held.
  clock.now = clock.now + TimeSpan::FromSeconds(2);
  // The returned tasks are dropped unparsed, since only the prediction made by the call is of
  // interest: 2 becomes 3, then the full restore makes it 8.
  requests.RefillAttacks(false);
  EXPECT_EQ(requests.RefillData().Attacks, 3);
  requests.RefillAttacks(true);
  EXPECT_EQ(requests.RefillData().Attacks, 8);
}

// One boss, "b1", is sent four times with different update times: t0 with 1000 hp, a minute
// earlier with 1200, a minute later with 700 and two minutes later with 300. The hp read from the
// run shows which copy won.
TEST_F(LabyrinthRequestsTest, ANewerCopyOfTheRunsBossReplacesItAndTheSiegeListOnlyGrows) {
  const DateTime t0 = clock.now;
  auto get = requests.RequestLabyrinth();
  get->ParseWith(*get, RunReply(4, t0, SiegeJson("b1", t0, 1000)));
  ASSERT_TRUE(requests.Labyrinth()->Siege);

  // An older reply of the boss leaves the run's copy; a newer one replaces it.
  auto older = requests.GetSiege("b1");
  EXPECT_EQ(older->ShortUrl, "labyrinth/sieges/b1");
  older->ParseWith(*older, SiegeJson("b1", t0 - TimeSpan::FromMinutes(1), 1200));
  EXPECT_EQ(requests.Labyrinth()->Siege->CurrentHp, 1000);
  auto newer = requests.GetSiege("b1");
  // The older reply was the bare siege object; this one wraps it under "siege". GetSiege reads
  // both shapes.
  Json wrapped = Json::MakeObject();
  wrapped.Set("siege", SiegeJson("b1", t0 + TimeSpan::FromMinutes(1), 700));
  newer->ParseWith(*newer, wrapped);
  EXPECT_EQ(requests.Labyrinth()->Siege->CurrentHp, 700);
  // Only the boss is exchanged; the rest of the run, such as its floor, stays as it was.
  EXPECT_EQ(requests.Labyrinth()->Level, 4);

  // The attack's siege counts the same way, and the attack is reported.
  auto attack = requests.AttackBoss("b1", true);
  EXPECT_EQ(attack->ShortUrl, "labyrinth/sieges/b1/attack");
  EXPECT_EQ(generic::WriteJson(attack->Params), R"({"power_attack":1})");
  Json result = Json::MakeObject();
  result.Set("status", 200);
  result.Set("id", "a1");
  result.Set("siege", SiegeJson("b1", t0 + TimeSpan::FromMinutes(2), 300));
  Json reply = Json::MakeObject();
  reply.Set("result", result);
  ASSERT_TRUE(attack->ParseWith(*attack, reply));
  EXPECT_EQ(requests.Labyrinth()->Siege->CurrentHp, 300);
  // One event for the one attack, with the id and status taken from the reply's result.
  EXPECT_EQ(attacks, (std::vector<std::pair<std::string, std::int32_t>>{{"a1", 200}}));

  // A list without the run's boss adds to the sieges held and drops none.
  Json list = Json::MakeObject();
  Json items = Json::MakeArray();
  items.Push(SiegeJson("b2", t0, 500));
  list.Set("sieges", items);
  auto active = requests.GetActiveSieges();
  EXPECT_EQ(active->ShortUrl, "labyrinth/sieges");
  active->ParseWith(*active, list);
  // "b1" is held from the earlier replies and "b2" comes with this list, which makes two. A list
  // that replaced what is held would leave one.
  EXPECT_EQ(requests.ActiveSieges().Count(), 2u);
  EXPECT_TRUE(requests.ActiveSieges().Find("b1"));
}

// The conditions are tried from the weakest up, and each step first takes away what made the
// previous one true, so that a single condition decides each answer.
TEST_F(LabyrinthRequestsTest, TheLabyrinthShowsForThisWeeksRunOrFlagElseByTicketOrUnlockingHero) {
  const DateTime weekStart(2026, 3, 30);  // the Monday before the fake clock's Wednesday
  // No run, no flag, no ticket, and hero 7 not yet owned, so nothing speaks for showing it.
  EXPECT_FALSE(requests.CanShowLabyrinth());
  heroes.SetHeroLevel(7, 1);
  EXPECT_TRUE(requests.CanShowLabyrinth());

  // In the beta only the ticket counts, the unlocking hero not.
  SetBeta(true);
  EXPECT_FALSE(requests.CanShowLabyrinth());
  tickets.held = 1;
  EXPECT_TRUE(requests.CanShowLabyrinth());
  // Taken away again, so that the run alone decides the next two answers while the beta stays on.
  tickets.held = 0;

  // A run of last week says nothing; one of this week shows it.
  auto get = requests.RequestLabyrinth();
  // Both sides of the week's edge: one tick before Monday 00:00 belongs to last week, and Monday
  // 00:00 itself already counts as this week.
  get->ParseWith(*get, RunReply(1, weekStart - TimeSpan(1)));
  EXPECT_FALSE(requests.CanShowLabyrinth());
  get->ParseWith(*get, RunReply(1, weekStart));
  EXPECT_TRUE(requests.CanShowLabyrinth());

  // The session's flag counts for a session of this week.
  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  networking.Notify<model::NetworkingSessionEvents::ChangeLabyrinthState>(true);
  session.started = weekStart - TimeSpan::FromHours(1);
  EXPECT_FALSE(requests.CanShowLabyrinth());
  session.started = weekStart + TimeSpan::FromHours(1);
  EXPECT_TRUE(requests.CanShowLabyrinth());
  // The session is still of this week, so it is the flag's value that hides the labyrinth, with no
  // ticket held in the beta.
  networking.Notify<model::NetworkingSessionEvents::ChangeLabyrinthState>(false);
  EXPECT_FALSE(requests.CanShowLabyrinth());
}

TEST_F(LabyrinthRequestsTest, AStoppedGameForgetsTheRunTheRefillAndTheSieges) {
  auto get = requests.RequestLabyrinth();
  get->ParseWith(*get, RunReply(2, clock.now, SiegeJson("b1", clock.now, 10)));
  auto siege = requests.GetSiege("b1");
  siege->ParseWith(*siege, SiegeJson("b1", clock.now, 10));
  requests.RefillAttacks(false);
  // These three assertions make sure there is something to forget; without them the checks after
  // the stop could pass on state that was empty from the start.
  ASSERT_TRUE(requests.Labyrinth());
  ASSERT_GT(requests.RefillData().Attacks, 0);
  // The boss came in twice, with the run and on its own, and is held once because both copies have
  // the same id.
  ASSERT_EQ(requests.ActiveSieges().Count(), 1u);

  global.Notify<model::GlobalEvents::GameStopped>(model::StopArgs{});
  EXPECT_FALSE(requests.Labyrinth());
  EXPECT_EQ(requests.RefillData().Attacks, 0);
  EXPECT_EQ(requests.ActiveSieges().Count(), 0u);
}

}  // namespace
}  // namespace orvik::features::sieges
