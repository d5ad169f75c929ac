// Progress reports that claim more than their play could give, sent from outside: each is refused
// whole and leaves the store as it was, while the reports the game's own batches make are taken.
#include <algorithm>

#include <array>
#include <limits>
#include <random>

#include "attack_fixture.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/artifacts/artifact_entries.h"
#include "config/artifacts/artifacts_config.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/constants/global_config.h"
#include "config/levels/level_rewards_config.h"
#include "config/loot/loot_config.h"
#include "config/quests/quests_config.h"
#include "generic/numbers/quad.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "model/formulas/bank_item_params.h"
#include "model/formulas/core_math.h"
#include "model/formulas/progress_bounds.h"
#include "model/world_map/world_map_event_entry.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::Quad;

// A report's body as the client's batch writes it.
struct Report {
  std::int64_t begin = 1;
  std::int64_t end = 1;
  std::int64_t mobs = 0;
  std::int64_t bosses = 0;
  Json gold = Quad::Zero.ToDict();
  std::string extra;  // further members, each led by a comma

  std::string Body() const {
    return R"({"begin":)" + std::to_string(begin) + R"(,"begp":0,"end":)" + std::to_string(end) +
           R"(,"endp":0,"gold":)" + generic::WriteJson(gold) + R"(,"mobs":)" + std::to_string(mobs) +
           R"(,"bosses":)" + std::to_string(bosses) + extra + "}";
  }
};

Json GoldOf(Quad amount) { return amount.ToDict(); }

// The gold a boss of the level pays with its critical hit and no bonus: the most of a kill a player
// holding no gold bonus makes.
Quad KillGold(std::int32_t level) {
  return model::core_math::ObstacleHP2Gold(model::core_math::Level2ObstacleHP(level) *
                                           model::core_math::BossHPMult) *
         Quad(10);
}

// Gold of 2 to the power `exponent`.
Json HugeGold(std::int64_t exponent) {
  auto bits = generic::SerializeQuad(Quad::One);
  return Quad::FromBits(static_cast<std::uint64_t>(bits[0]), bits[1] + exponent).ToDict();
}

// A report that claims more than its play and the status it is refused with.
struct Attack {
  const char* what;
  Report report;
  int status;
};

std::string Packs(std::int64_t id, std::int64_t amount) {
  return R"(,"packs":[)" + std::to_string(id) + "," + std::to_string(amount) + "]";
}

class ProgressAttackTest : public AttackTest {
 protected:
  void SetUp() override {
    AttackTest::SetUp();
    _player = NewDevicePlayer();
    _session = OpenSession(_player.token);
    _opened = _clock.UtcNow();
  }

  const game::GameData& Data() { return *game::GameData::Load(TablesFolder(), std::nullopt); }
  // The loot drops the player's seed rolls for main clicker kills from level `begin` to `end`, at most.
  std::int64_t SeedDrops(std::int64_t begin, std::int64_t end) {
    RouteContext context = Direct();
    const config::IGlobalConfig& global = Data().Global();
    return model::progress_bounds::MostDrops(
        game::LoadOrCreatePlayer(context, _player.account).seed, begin, end,
        {global.MonsterLootChance(), global.MobsForNextLevel(), global.LevelsPerBoss()});
  }

  OutsideReply Put(const Report& report, const std::string& counter = "") {
    HeaderList headers = Game(_player.token, _session);
    if (!counter.empty()) headers.emplace_back("x-request-counter", counter);
    return Client().Send("PUT", "/api/clicker/progress", report.Body(), headers);
  }

  // Plays from the stored highest level up to `level` as the client does: a kill a level, in batches,
  // each a minute after the last and after the time its kills take the player's damage.
  void ReachLevel(std::int64_t level) {
    RouteContext context = Direct();
    std::int64_t at = game::LoadOrCreatePlayer(context, _player.account).maxReachedLevel;
    while (at < level) {
      std::int64_t next = std::min(level, at + model::progress_bounds::MaxLevelSpan);
      Report report{.begin = at, .end = next, .mobs = next - at};
      _clock.Advance(generic::TimeSpan::FromSeconds(60 + LeastSeconds(report)));
      ASSERT_EQ(Put(report).status, 200) << report.Body();
      at = next;
    }
  }
  // The player has come far: its stored ascension multiplies all its damage by `bonus`.
  void Ascend(double bonus) {
    RouteContext context = Direct();
    game::SetAntientBonus(context, _player.account, bonus);
  }
  // The least seconds in which the player's stored damage clears the report's kills.
  double LeastSeconds(const Report& report) {
    RouteContext context = Direct();
    const Quad perSecond =
        game::fights::MostDamagePerSecond(game::fights::ServerKnownDamage(context, _player.account));
    return static_cast<double>(
        model::progress_bounds::LeastReportHitPoints(report.begin, report.end, report.mobs + report.bosses) /
        perSecond);
  }

  std::int64_t Bottles() {
    RouteContext context = Direct();
    return game::ItemAmount(context, _player.account, game::UniqueLootId(context, config::LootType::Bottle));
  }

  SignedIn _player;
  std::string _session;
  generic::DateTime _opened;  // when the player's first session began
};

TEST_F(ProgressAttackTest, ReportsBeyondThePlayAreRefusedWholeAndChangeNothing) {
  ReachLevel(10);
  const std::int32_t bottle = Data().Loot()[config::LootType::Bottle];
  const std::int32_t doubloon = Data().Loot()[config::LootType::Doubloon];
  const std::int64_t most = std::numeric_limits<std::int64_t>::max();
  const Attack attacks[] = {
      {"a level jump", {.begin = 10, .end = 1'000'000, .mobs = 1}, 409},
      {"levels with no kills", {.begin = 10, .end = 40}, 409},
      {"a report from beyond the highest level", {.begin = 500, .end = 501, .mobs = 1}, 409},
      {"a million kills", {.begin = 10, .end = 10, .mobs = 1'000'000}, 409},
      {"gold with a huge exponent", {.begin = 10, .end = 11, .mobs = 5, .gold = HugeGold(300'000)}, 409},
      {"souls of 2^63 - 1",
       {.begin = 10, .end = 11, .mobs = 5, .extra = R"(,"souls":)" + std::to_string(most)},
       409},
      {"negative souls", {.begin = 10, .end = 11, .mobs = 5, .extra = R"(,"souls":-1)"}, 400},
      {"souls of 2^63", {.begin = 10, .end = 11, .mobs = 5, .extra = R"(,"souls":9223372036854775808)"}, 400},
      {"negative gold", {.begin = 10, .end = 11, .mobs = 5, .gold = GoldOf(Quad(-1e6))}, 400},
      {"drops of 2^63", {.begin = 10, .end = 10, .mobs = 1, .extra = R"(,"loot":9223372036854775808)"}, 400},
      {"negative kills", {.begin = 10, .end = 10, .mobs = -3}, 400},
      {"more drops than kills", {.begin = 10, .end = 10, .mobs = 2, .extra = R"(,"loot":3)"}, 409},
      {"a gild point of a level that has none",
       {.begin = 10, .end = 11, .mobs = 1, .extra = R"(,"gild":1)"},
       409},
      {"packs of a made-up loot id", {.begin = 10, .end = 11, .mobs = 1, .extra = Packs(1001, 1)}, 409},
      {"a million bottles", {.begin = 10, .end = 11, .mobs = 1, .extra = Packs(bottle, 1'000'000)}, 409},
      {"a billion doubloons",
       {.begin = 10, .end = 11, .mobs = 1, .extra = Packs(doubloon, 1'000'000'000)},
       409},
      {"a negative pack", {.begin = 10, .end = 11, .mobs = 1, .extra = Packs(bottle, -5)}, 400},
      {"a pack of 2^63",
       {.begin = 10,
        .end = 11,
        .mobs = 1,
        .extra = R"(,"packs":[)" + std::to_string(bottle) + R"(,9223372036854775808])"},
       400},
      {"packs with no new level", {.begin = 10, .end = 10, .mobs = 1, .extra = Packs(bottle, 1)}, 409},
  };
  for (const Attack& attack : attacks) {
    StoreSnapshot before = Snapshot();
    OutsideReply reply = Put(attack.report);
    EXPECT_EQ(reply.status, attack.status) << attack.what << ": " << reply.body;
    ExpectStoreUnchanged(before, attack.what);
  }
}

TEST_F(ProgressAttackTest, ACustomGamesLevelsLeaveTheHighestLevelAndTheBoundsThatFollowIt) {
  ReachLevel(20);
  // The map's event 10 opens past level 14: its five levels play as levels 15 to 19, their monsters'
  // hit points by half again (and the boss's by half again more) and their gold twice. A kill of its
  // fifth level with a boss's gold and crit there is taken, and leaves the highest level as it was.
  const model::WorldMapEventEntry* cave = nullptr;
  for (const auto& event : Data().WorldMapEvents())
    if (event.ID() == 10) cave = &event;
  ASSERT_NE(cave, nullptr);
  ASSERT_EQ(cave->LevelOffset(), 15);
  const Quad caveGold = model::core_math::ObstacleHP2Gold(model::core_math::Level2ObstacleHP(19) *
                                                          model::core_math::BossHPMult * Quad(2.25)) *
                        Quad(2 * 10);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  const Report played{.begin = 5, .end = 5, .bosses = 1, .gold = GoldOf(caveGold), .extra = R"(,"eid":10)"};
  OutsideReply reply = Put(played);
  EXPECT_EQ(reply.status, 200) << reply.body;
  RouteContext context = Direct();
  EXPECT_EQ(game::LoadOrCreatePlayer(context, _player.account).maxReachedLevel, 20);
  // A currency cave's touches are paid at the run's level at most, while the gold-per-click ability runs.
  HasActivated(_player.account, 5);
  EXPECT_EQ(Put(Report{.begin = 1,
                       .end = 1,
                       .extra = R"(,"eid":1,"tgold":)" + generic::WriteJson(GoldOf(KillGold(20)))})
                .status,
            200);

  const Quad mapMost =
      model::progress_bounds::MaxKillGold(5, 1, model::progress_bounds::MapOf(cave->Fields()));
  const Attack attacks[] = {
      {"a custom game's level 1,000,000", {.begin = 1, .end = 1'000'000, .extra = R"(,"eid":10)"}, 409},
      {"a custom game's sixth level of five",
       {.begin = 6, .end = 6, .mobs = 1, .extra = R"(,"eid":10)"},
       409},
      {"a custom game's level as far as the highest level's reach, with its gold",
       {.begin = 25, .end = 25, .mobs = 1, .gold = GoldOf(KillGold(25)), .extra = R"(,"eid":10)"},
       409},
      {"a custom game of no event", {.begin = 1, .end = 1, .mobs = 1, .extra = R"(,"eid":7)"}, 409},
      {"a custom game of an event that opens past level 1989",
       {.begin = 1, .end = 1, .mobs = 1, .extra = R"(,"eid":29)"},
       409},
      {"a custom game's souls", {.begin = 1, .end = 1, .mobs = 1, .extra = R"(,"eid":10,"souls":1)"}, 409},
      {"a custom game's loot drop", {.begin = 1, .end = 1, .mobs = 1, .extra = R"(,"eid":10,"loot":1)"}, 409},
      {"a custom game's gold beyond its map's",
       {.begin = 5, .end = 5, .bosses = 1, .gold = GoldOf(mapMost * Quad(2)), .extra = R"(,"eid":10)"},
       409},
      {"a gold cave's gold of kills, which it pays by its reward",
       {.begin = 1, .end = 1, .bosses = 1, .gold = GoldOf(Quad(1)), .extra = R"(,"eid":1)"},
       409},
      {"a gold cave's second level", {.begin = 2, .end = 2, .extra = R"(,"eid":1)"}, 409},
      {"a gold cave's touches beyond the run's level",
       {.begin = 1,
        .end = 1,
        .extra = R"(,"eid":1,"tgold":)" +
                 generic::WriteJson(
                     GoldOf(model::progress_bounds::MaxTouchGold(20, 1) *
                            Quad(static_cast<double>(model::progress_bounds::MaxTouchesInReport) * 2)))},
       409},
  };
  for (const Attack& attack : attacks) {
    StoreSnapshot before = Snapshot();
    EXPECT_EQ(Put(attack.report).status, attack.status) << attack.what;
    ExpectStoreUnchanged(before, attack.what);
  }
  EXPECT_EQ(game::LoadOrCreatePlayer(context, _player.account).maxReachedLevel, 20);
}

TEST_F(ProgressAttackTest, TouchGoldIsTakenOnlyWhileTheGoldPerClickAbilityRuns) {
  ReachLevel(10);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  const Report touched{
      .begin = 10, .end = 10, .mobs = 1, .extra = R"(,"tgold":)" + generic::WriteJson(GoldOf(KillGold(10)))};
  // Never activated: every report of touches' gold is refused, whatever the time.
  StoreSnapshot before = Snapshot();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Put(touched).status, 409);
    _clock.Advance(generic::TimeSpan::FromMinutes(5));
  }
  ExpectStoreUnchanged(before, "touch gold of an ability never activated");
  // Activated: taken while it runs (30 s), and while its batch's minute and the requests' way last.
  HasActivated(_player.account, 5);
  EXPECT_EQ(Put(touched).status, 200);
  _clock.Advance(generic::TimeSpan::FromSeconds(30 + model::progress_bounds::MaxBatchSeconds +
                                                game::fights::kReportSeconds - 1));
  EXPECT_EQ(Put(touched).status, 200);
  // Past them, refused again until the next activation.
  _clock.Advance(generic::TimeSpan::FromSeconds(2));
  before = Snapshot();
  EXPECT_EQ(Put(touched).status, 409);
  ExpectStoreUnchanged(before, "touch gold after the ability's end");
  // The kills' gold of the same report is no touch's, and stays taken without the ability.
  EXPECT_EQ(Put(Report{.begin = 10, .end = 10, .mobs = 1, .gold = GoldOf(KillGold(10))}).status, 200);
}

// A game that sleeps, or a browser tab left behind, holds its batch of touches past the ability's
// window and sends it when it wakes: the touches came after the last report taken, while the ability
// ran, and are taken. An activation pays that one late report and no more, whatever reports, sessions
// or waits come between.
TEST_F(ProgressAttackTest, ABatchHeldPastTheAbilitysWindowIsTakenOnceForItsActivation) {
  ReachLevel(10);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  const Report touched{
      .begin = 10, .end = 10, .mobs = 1, .extra = R"(,"tgold":)" + generic::WriteJson(GoldOf(KillGold(10)))};
  const auto asleep = generic::TimeSpan::FromMinutes(10);
  // The player taps through the ability's run; the game sleeps before its batch's timer fires.
  HasActivated(_player.account, 5);
  _clock.Advance(generic::TimeSpan::FromSeconds(20));
  _clock.Advance(asleep);
  EXPECT_EQ(Put(touched).status, 200);
  // The next batch began with that report: touches' gold in it is no touch of that run.
  _clock.Advance(asleep);
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Put(touched).status, 409);
  ExpectStoreUnchanged(before, "a second late report of one activation");

  // A report of kills alone, taken after the window, leaves the run before its batch as well.
  HasActivated(_player.account, 5);
  _clock.Advance(generic::TimeSpan::FromSeconds(30 + model::progress_bounds::MaxBatchSeconds +
                                                game::fights::kReportSeconds + 1));
  EXPECT_EQ(Put(Report{.begin = 10, .end = 10, .mobs = 1, .gold = GoldOf(KillGold(10))}).status, 200);
  _clock.Advance(asleep);
  before = Snapshot();
  EXPECT_EQ(Put(touched).status, 409);
  ExpectStoreUnchanged(before, "touch gold after a report of kills past the window");

  // A new session drops the client's batch: its first report holds no touch of a run ended before it.
  HasActivated(_player.account, 5);
  _clock.Advance(asleep);
  _session = OpenSession(_player.token);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  before = Snapshot();
  EXPECT_EQ(Put(touched).status, 409);
  ExpectStoreUnchanged(before, "touch gold of a run before the session");
  // A run that reaches into the session pays its first report, however late.
  HasActivated(_player.account, 5);
  _clock.Advance(generic::TimeSpan::FromSeconds(10));
  _session = OpenSession(_player.token);
  _clock.Advance(asleep);
  EXPECT_EQ(Put(touched).status, 200);
}

// A stranger who activates once and sends no report during the run has that activation pay a single
// late report of touches' gold: the second, however long after, is refused and changes nothing.
TEST_F(ProgressAttackTest, OneActivationPaysOneLateReportOfTouchGold) {
  ReachLevel(10);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  const Report touched{
      .begin = 10, .end = 10, .mobs = 1, .extra = R"(,"tgold":)" + generic::WriteJson(GoldOf(KillGold(10)))};
  HasActivated(_player.account, 5);
  _clock.Advance(generic::TimeSpan::FromHours(2));
  EXPECT_EQ(Put(touched).status, 200);
  for (auto wait : {generic::TimeSpan::FromSeconds(1), generic::TimeSpan::FromHours(5)}) {
    _clock.Advance(wait);
    const StoreSnapshot before = Snapshot();
    EXPECT_EQ(Put(touched).status, 409);
    ExpectStoreUnchanged(before, "a second late report of touches' gold");
  }
}

TEST_F(ProgressAttackTest, SoulsAreHeldToTheSoulBonusesThisPlayerHolds) {
  Ascend(1e30);
  ReachLevel(120);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  const std::int64_t primal = model::core_math::LevelToSouls(120);
  ASSERT_GT(primal, 0);
  const auto souls = [&](std::int64_t amount) {
    return Report{.begin = 120, .end = 120, .mobs = 1, .extra = R"(,"souls":)" + std::to_string(amount)};
  };
  // A player with no soul bonus: a primal monster's souls ten times over are taken, eleven are not,
  // where a thousand times were taken before.
  EXPECT_EQ(Put(souls(primal * 10)).status, 200);
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Put(souls(primal * 11)).status, 409);
  EXPECT_EQ(Put(souls(primal * 1000)).status, 409);
  ExpectStoreUnchanged(before, "souls beyond a player's soul bonus");
  // An artifact of souls (ten at its first level) is known, and raises them.
  {
    RouteContext context = Direct();
    for (const auto& artifact : Data().Artifacts().GetAllArtifacts())
      if (artifact->EffectType == config::ArtifactEffectType::HeroSoulsDropIncrease)
        game::GrantArtifact(context, _player.account, artifact->ID);
    ASSERT_GE(game::fights::KnownSoulBonus(context, _player.account), 11);
  }
  EXPECT_EQ(Put(souls(primal * 110)).status, 200);
}

TEST_F(ProgressAttackTest, GoldAtLevelOneIsHeldToWhatItsKillsPay) {
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  // Ten kills of level 1 carrying 10^60 gold, below the game's ceiling of a level's gold (about 10^100)
  // and far beyond every gold bonus on a boss's gold with its critical hit.
  const Report rich{.begin = 1, .end = 1, .mobs = 10, .gold = GoldOf(Quad(1e60))};
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Put(rich).status, 409);
  ExpectStoreUnchanged(before, "gold of 10^60 at level 1");
  // A new player's own gold of ten kills is taken.
  const Report honest{.begin = 1, .end = 1, .mobs = 10, .gold = GoldOf(Quad(10))};
  EXPECT_EQ(Put(honest).status, 200);
}

TEST_F(ProgressAttackTest, AKillOfTheLowestLevelsIsPaidNoMoreThanItsOwnMonsterAllows) {
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  // A level-1 monster pays 1 gold; as a boss in a chest with its critical hit and every bonus of the
  // game at once, some thousands. A new player's kill once carried 10^8: the hit points floor of the
  // game's ceiling stood for the monster, and an hour of such reports paid 3 * 10^13.
  const std::vector<Report> rich = {
      {.begin = 1, .end = 1, .mobs = 1, .gold = GoldOf(Quad(1e6))},
      {.begin = 1, .end = 1, .mobs = 202, .gold = GoldOf(Quad(202 * 7.5e7))},
      {.begin = 1, .end = 1, .mobs = 1, .extra = R"(,"tgold":)" + generic::WriteJson(GoldOf(Quad(1e10)))},
  };
  HasActivated(_player.account, 5);
  const StoreSnapshot before = Snapshot();
  for (const Report& report : rich) EXPECT_EQ(Put(report).status, 409) << report.mobs;
  ExpectStoreUnchanged(before, "gold of the hit points floor at level 1");
  // The best a kill of level 1 can pay at the margin over this player's own bonus is taken.
  const Quad most = KillGold(1) * Quad(2) * Quad(model::progress_bounds::GoldBonusMargin);
  EXPECT_EQ(Put(Report{.begin = 1, .end = 1, .mobs = 1, .gold = GoldOf(most)}).status, 200);
}

TEST_F(ProgressAttackTest, GoldInNoFormTheGameWritesIsRefusedAndThePurseStaysRight) {
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  // Each is the game's dictionary of a small amount with a member left out, doubled, added or of
  // another kind: none may be read as some amount of its own.
  const std::vector<std::string> malformed = {
      R"({"s":4611686018427387904,"e":-56})",     // the bits' copy without the bits
      R"({"b":4611686018427387904,"e":-56})",     // the bits without their copy
      R"({"b":1,"s":2,"e":-60})",                 // bits and copy that differ
      R"({"b":1,"s":1,"e":-60,"x":1})",           // a member of no form
      R"({})",                                    // nothing at all
      R"({"b":1.0,"s":1.0,"e":-60})",             // doubles
      R"({"b":"1","s":"1","e":"-60"})",           // texts
      R"({"b":-1,"s":-1,"e":-60})",               // bits below zero
      R"({"SignificandBits":0,"Exponent":-60})",  // the form of saved records, not of requests
      R"({"significant_bits":0})",                // the array's object with its exponent left out
  };
  const StoreSnapshot before = Snapshot();
  for (const std::string& gold : malformed) {
    for (const char* key : {"gold", "tgold"}) {
      Report report{.begin = 1, .end = 1, .mobs = 1};
      if (std::string(key) == "gold")
        report.gold = generic::ParseJson(gold);
      else
        report.extra = R"(,"tgold":)" + gold;
      const OutsideReply reply = Put(report);
      EXPECT_EQ(reply.status, 400) << key << " " << gold << ": " << reply.body;
    }
  }
  ExpectStoreUnchanged(before, "gold in malformed forms");
  // The game's own form of 2^63 is read as that, and is beyond any kill of level 1.
  EXPECT_EQ(Put(Report{.begin = 1, .end = 1, .mobs = 1, .gold = generic::ParseJson(R"({"e":0})")}).status,
            409);
  ExpectStoreUnchanged(before, "gold of 2^63 at level 1");
  // The same amounts in the game's form are taken, and the purse holds what they add to.
  const Report honest{.begin = 1, .end = 1, .mobs = 2, .gold = GoldOf(Quad(6))};
  ASSERT_EQ(Put(honest).status, 200);
  RouteContext context = Direct();
  EXPECT_EQ(game::LoadOrCreatePlayer(context, _player.account).gold, Quad(6));
}

TEST_F(ProgressAttackTest, APriceInNoFormTheGameWritesIsRefusedByEveryRouteThatTakesOne) {
  // The hero's hire, the time warp's purchase and a cave's gold read the same forms as the reports.
  const std::vector<std::pair<std::string, std::string>> routes = {
      {"/api/profile/heroes/upgrade_levels", R"({"data":"{}","gold":)"},
      {"/api/profile/heroes/1/activate", R"({"config_id":1,"gold":)"},
  };
  const std::vector<std::string> malformed = {R"({"s":1,"e":0})", R"({"b":1,"s":2,"e":0})",
                                              R"({"b":1,"s":1,"e":0,"x":1})", R"({"b":1.0,"s":1.0})"};
  const StoreSnapshot before = Snapshot();
  for (const auto& [path, head] : routes) {
    for (const std::string& gold : malformed) {
      const OutsideReply reply = Client().Post(path, head + gold + "}", Game(_player.token, _session));
      EXPECT_EQ(reply.status, 400) << path << " " << gold << ": " << reply.body;
    }
  }
  ExpectOnlyCounted(before, "prices in malformed forms");
}

TEST_F(ProgressAttackTest, ALevelsRewardIsTakenUpToWhatItsPackGivesAndOnlyOnce) {
  // The first level with a reward, and the most bottles its pack can give.
  std::int32_t rewarded = 0;
  for (std::int32_t level = 1; level < 1000 && rewarded == 0; ++level)
    if (Data().LevelRewards().GetLevelReward(level)) rewarded = level;
  ASSERT_GT(rewarded, 0);
  const std::int32_t bottle = Data().Loot()[config::LootType::Bottle];
  auto most = model::progress_bounds::MaxPackLoot(
      Data().Loot(), Data().LevelRewards().GetLevelReward(rewarded)->PackFormats());
  ASSERT_GT(most[bottle], 0);
  Ascend(1e30);
  ReachLevel(rewarded);

  // One bottle more than the pack can hold is no reward of that level.
  Report greedy{.begin = rewarded, .end = rewarded + 1, .mobs = 1, .extra = Packs(bottle, most[bottle] + 1)};
  StoreSnapshot before = Snapshot();
  EXPECT_EQ(Put(greedy).status, 409);
  ExpectStoreUnchanged(before, "a pack over its top");

  Report honest = greedy;
  honest.extra = Packs(bottle, most[bottle]);
  ASSERT_EQ(Put(honest, "7").status, 200);
  EXPECT_EQ(Bottles(), most[bottle]);
  // The same request again is answered as before and kept once; sent anew, the level is no longer new.
  before = Snapshot();
  EXPECT_EQ(Put(honest, "7").status, 200);
  ExpectStoreUnchanged(before, "a retried report");
  EXPECT_EQ(Put(honest).status, 409);
  ExpectStoreUnchanged(before, "a replayed reward");
  EXPECT_EQ(Bottles(), most[bottle]);
}

TEST_F(ProgressAttackTest, TheClientsFullestBatchesAreTaken) {
  // A batch at its limits: 101 kills over a span of twelve levels, with their gold and a primal monster's
  // souls, by a player whose damage clears them.
  Ascend(1e30);
  ReachLevel(120);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  HasActivated(_player.account, 5);
  const std::int64_t souls = model::core_math::LevelToSouls(132);
  Report full{.begin = 120,
              .end = 132,
              .mobs = 100,
              .bosses = 1,
              .gold = GoldOf(KillGold(132) * Quad(101)),
              .extra = R"(,"souls":)" + std::to_string(souls) + R"(,"loot":)" +
                       std::to_string(std::min<std::int64_t>(SeedDrops(120, 132), 100)) + R"(,"tgold":)" +
                       generic::WriteJson(GoldOf(KillGold(132) * Quad(100)))};
  OutsideReply reply = Put(full);
  EXPECT_EQ(reply.status, 200) << reply.body;
  RouteContext context = Direct();
  EXPECT_EQ(game::LoadOrCreatePlayer(context, _player.account).maxReachedLevel, 132);
  EXPECT_EQ(game::ItemAmount(context, _player.account, game::UniqueLootId(context, config::LootType::Soul)),
            souls);
}

TEST_F(ProgressAttackTest, KillsFasterThanThePlayersDamageAreRefusedUntilTheTimeOrTheDamageAllowsThem) {
  ReachLevel(30);
  // Kills of monsters thousands of times a new player's tap: half an hour of its fastest taps.
  const Report ahead{.begin = 30, .end = 33, .mobs = 10};
  const double least = LeastSeconds(ahead);
  ASSERT_GT(least, 1000) << "the taps of a new player take that long";
  ASSERT_LT(least, model::progress_bounds::PlayBankSeconds);
  // The time since the player's first session was not enough for them; once it is, they are taken.
  StoreSnapshot first = Snapshot();
  EXPECT_EQ(Put(ahead).status, 409);
  ExpectStoreUnchanged(first, "kills before the player had the time");
  _clock.Advance(generic::TimeSpan::FromSeconds(least));
  ASSERT_EQ(Put(ahead).status, 200);

  // The same kills again at once, and a minute later: they would end in the player's future.
  StoreSnapshot before = Snapshot();
  OutsideReply reply = Put(ahead);
  EXPECT_EQ(reply.status, 409) << reply.body;
  ExpectStoreUnchanged(before, "kills of the future");
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  before = Snapshot();
  EXPECT_EQ(Put(ahead).status, 409);
  ExpectStoreUnchanged(before, "kills a minute too soon");

  // The time the damage needs has passed: taken; the next kills at once are not.
  _clock.Advance(generic::TimeSpan::FromSeconds(least));
  reply = Put(ahead);
  ASSERT_EQ(reply.status, 200) << reply.body;
  const Report more{.begin = 33, .end = 34, .mobs = 5};
  before = Snapshot();
  EXPECT_EQ(Put(more).status, 409);
  ExpectStoreUnchanged(before, "kills with the time spent");

  // A stronger player makes them at once: the stored damage is the measure.
  Ascend(1e12);
  reply = Put(more);
  EXPECT_EQ(reply.status, 200) << reply.body;
}

TEST_F(ProgressAttackTest, TimeAwayBanksAtMostAnHourOfPlayAndAClockSetBackLocksNobodyOut) {
  ReachLevel(30);
  // Two hours away, and then reports of more of the player's fastest play: an hour of it is kept.
  _clock.Advance(generic::TimeSpan::FromHours(2));
  const std::int64_t level = 30;
  double spent = 0;
  bool refused = false;
  while (!refused && level < 100) {
    const Report next{.begin = level, .end = level, .mobs = 20};
    const double seconds = LeastSeconds(next);
    StoreSnapshot before = Snapshot();
    const OutsideReply reply = Put(next);
    if (reply.status == 409) {
      refused = true;
      ExpectStoreUnchanged(before, "play beyond the bank");
      EXPECT_GT(spent + seconds, model::progress_bounds::PlayBankSeconds);
    } else {
      ASSERT_EQ(reply.status, 200) << reply.body;
      spent += seconds;
      if (spent > 2 * model::progress_bounds::PlayBankSeconds) break;
    }
  }
  EXPECT_TRUE(refused) << "the play of two hours away was kept whole";
  EXPECT_LE(spent, model::progress_bounds::PlayBankSeconds);

  // The server's clock set back two hours: the play stamped ahead of it tells nothing of the time
  // since, and the player plays on.
  _clock.Advance(generic::TimeSpan::FromHours(-2));
  const OutsideReply reply = Put(Report{.begin = 30, .end = 30, .mobs = 1});
  EXPECT_EQ(reply.status, 200) << reply.body;
}

TEST_F(ProgressAttackTest, AKillsGoldIsHeldToTheGoldBonusesThisPlayerHolds) {
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  HasActivated(_player.account, 5);
  // A new player with no hero: one kill at level 1 carrying 10^39 gold, again and again, is never
  // taken, where every gold bonus of the game at its top once let it through.
  const Report rich{.begin = 1, .end = 1, .mobs = 1, .gold = GoldOf(Quad(1e39))};
  StoreSnapshot before = Snapshot();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Put(rich).status, 409);
  ExpectStoreUnchanged(before, "10^39 gold of a kill at level 1");
  // Nor in the touches' gold while the gold-per-click ability runs, nor split between the two.
  for (const auto& extra : {R"(,"tgold":)" + generic::WriteJson(GoldOf(Quad(1e39))),
                            R"(,"tgold":)" + generic::WriteJson(GoldOf(Quad(5e38)))}) {
    Report touched{.begin = 1, .end = 1, .mobs = 1, .extra = extra};
    EXPECT_EQ(Put(touched).status, 409) << extra;
  }
  ExpectStoreUnchanged(before, "10^39 gold of touches at level 1");

  // The margin over the player's own bonus: a kill's gold a thousand times its boss's with its crit
  // is taken, and gold of touches only of a kill.
  const Quad most = KillGold(1) * Quad(model::progress_bounds::GoldBonusMargin);
  EXPECT_EQ(Put(Report{.begin = 1, .end = 1, .mobs = 1, .gold = GoldOf(most)}).status, 200);
  // Beyond the bound of a kill at this player's bonus (its hit points floor of 100,000 stands for every
  // level-1 monster), by twice.
  const Quad beyond = model::progress_bounds::MaxKillGold(1, 1) * Quad(2);
  before = Snapshot();
  EXPECT_EQ(Put(Report{.begin = 1, .end = 1, .mobs = 1, .gold = GoldOf(beyond)}).status, 409);
  EXPECT_EQ(Put(Report{.begin = 1, .end = 1, .mobs = 0, .gold = GoldOf(Quad(1))}).status, 409)
      << "gold of kills with no kill";
  ExpectStoreUnchanged(before, "gold beyond a new player's bonus");

  // The gold bonuses the server keeps raise it: an artifact of gold income at level 1 is six times.
  {
    RouteContext context = Direct();
    for (const auto& artifact : Data().Artifacts().GetAllArtifacts())
      if (artifact->EffectType == config::ArtifactEffectType::GoldIncomeIncrease)
        game::GrantArtifact(context, _player.account, artifact->ID);
    ASSERT_GE(game::fights::KnownGoldBonus(context, _player.account), 6);
  }
  EXPECT_EQ(Put(Report{.begin = 1, .end = 1, .mobs = 1, .gold = GoldOf(beyond)}).status, 200);
}

TEST_F(ProgressAttackTest, ANewAccountHasNoPlayBeforeItsFirstSession) {
  // A new player's reports at once from level 1 towards 35, with no hero: the first is refused whole,
  // for the player has had no time to make its kills.
  StoreSnapshot before = Snapshot();
  const Report first{.begin = 1, .end = 12, .mobs = 11};
  EXPECT_EQ(Put(first).status, 409);
  ExpectStoreUnchanged(before, "kills of a player 0 s old");
  // A tenth of a second later, the batches as fast as they may come reach nowhere near level 35.
  _clock.Advance(generic::TimeSpan::FromMilliseconds(100));
  std::int64_t at = 1;
  while (at < 35) {
    const std::int64_t next = std::min<std::int64_t>(35, at + 11);
    if (Put(Report{.begin = at, .end = next, .mobs = next - at}).status != 200) break;
    at = next;
  }
  RouteContext context = Direct();
  EXPECT_LE(game::LoadOrCreatePlayer(context, _player.account).maxReachedLevel, 12);
}

// A custom game's kills spend the time their map's monsters take to fall, as the main clicker's do: the
// map's event 10 plays its fifth level as level 19 with half again its hit points, which a player with no
// hero fells a few a second at most, so two hundred of its kills a minute after the last are refused
// and change nothing, where their count alone took them; the same report of a strong player is taken.
// A kill's drop is the roll of the session's seed that the server gave, which the server repeats: a
// report of one drop more than its levels' rolls give is refused and changes nothing, and the drops
// they give are taken.
TEST_F(ProgressAttackTest, LootDropsAreHeldToWhatThePlayersSeedRolls) {
  Ascend(1e30);
  ReachLevel(20);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  const std::int64_t rolled = SeedDrops(20, 24);
  ASSERT_LT(rolled, 40) << "the seed rolls a drop for some kills only";
  const auto report = [&](std::int64_t drops) {
    return Report{.begin = 20, .end = 24, .mobs = 40, .extra = R"(,"loot":)" + std::to_string(drops)};
  };
  const StoreSnapshot before = Snapshot();
  const OutsideReply more = Put(report(rolled + 1));
  EXPECT_EQ(more.status, 409) << more.body;
  ExpectStoreUnchanged(before, "a drop the seed does not roll");
  const OutsideReply rolledReply = Put(report(rolled));
  EXPECT_EQ(rolledReply.status, 200) << rolledReply.body;
}

TEST_F(ProgressAttackTest, ACustomGamesKillsSpendTheHitPointsItsMapGivesThem) {
  ReachLevel(20);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  const Report many{.begin = 5, .end = 5, .mobs = 202, .extra = R"(,"eid":10)"};
  const StoreSnapshot before = Snapshot();
  const OutsideReply weak = Put(many);
  EXPECT_EQ(weak.status, 409) << weak.body;
  ExpectStoreUnchanged(before, "a weak player's kills of a custom game's strong monsters");
  Ascend(1e30);
  const OutsideReply strong = Put(many);
  EXPECT_EQ(strong.status, 200) << strong.body;
}

TEST_F(ProgressAttackTest, EveryFormOfAReportSpendsThePlayersTime) {
  // A strong player, whose damage clears any level at once: only the count of kills holds him.
  Ascend(1e30);
  ReachLevel(20);
  // Reports of no level are no batch the game makes, whatever the time.
  for (std::int64_t begin : {0, -1}) {
    const Report none{.begin = begin, .end = 10, .mobs = 202};
    StoreSnapshot before = Snapshot();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Put(none).status, 409) << none.Body();
    ExpectStoreUnchanged(before, "reports of begin " + std::to_string(begin));
  }
  // A custom game's kills spend the same time: its reports are taken until the time is spent, and
  // then none of a hundred more in a tenth of a second.
  const Report custom{.begin = 1, .end = 1, .mobs = 202, .extra = R"(,"eid":10)"};
  std::int64_t taken = 19;  // the kills that reached level 20
  for (int i = 0; i < 1000 && Put(custom).status == 200; ++i) taken += 202;
  EXPECT_GT(taken, 9) << "a custom game is played";
  // A hundred more in a tenth of a second: what is left of the time and the tenth make one at most.
  int more = 0;
  for (int i = 0; i < 100; ++i) {
    _clock.Advance(generic::TimeSpan::FromMilliseconds(1));
    if (Put(custom).status == 200) ++more;
  }
  EXPECT_LE(more, 1);
  taken += 202 * more;
  // The main clicker's reports spend the same clock.
  if (Put(Report{.begin = 20, .end = 20, .mobs = 101}).status == 200) taken += 101;
  // What the player reported of kills since its session is what its time allowed.
  EXPECT_LE(taken, model::progress_bounds::MaxKillsPerSecond * (_clock.UtcNow() - _opened).TotalSeconds());
}

TEST_F(ProgressAttackTest, QuestsTheServerCountsAreNotTakenFromTheClientAndTapsAreHeldToThePlaysTime) {
  RouteContext context = Direct();
  const auto& quests = Data().Quests();
  game::quests::EnsureQuests(context, _player.account);
  auto drawn = [&](config::QuestType type) -> std::int64_t {
    for (int i = 0; i < 100; ++i) {
      const Json list = game::quests::QuestsJson(context, _player.account);
      for (const Json& quest : list.AsArray())
        if (quests.Map(static_cast<std::int32_t>(quest["config_id"].AsInt())) == type)
          return quest["config_id"].AsInt();
      game::quests::RenewCycle(context, _player.account);
    }
    return 0;
  };
  const auto progress = [&](std::int64_t id) -> std::int64_t {
    const Json list = game::quests::QuestsJson(context, _player.account);
    for (const Json& quest : list.AsArray())
      if (quest["config_id"].AsInt() == id) return quest["progress"].AsInt();
    return -1;
  };
  const std::int64_t skill = drawn(config::QuestType::UseClickerSkill);
  ASSERT_GT(skill, 0);
  // A minute on, within what the taps' bound would take, the player claims three skills used.
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  const std::string claim = R"({"datas":[)" + std::to_string(skill) + ",3]}";
  OutsideReply reply = Client().Post("/api/profile/quests/update_many", claim, Game(_player.token, _session));
  EXPECT_EQ(reply.status, 200) << reply.body;
  EXPECT_EQ(progress(skill), 0) << "the server counts the abilities it saw started";
  // The server counts the activation it takes.
  const auto row = quests.Get(static_cast<std::int32_t>(skill));
  auto [heroId, level] = Data().HeroAbilities().FindHero(static_cast<config::AbilityType>(row->IntParam1));
  if (heroId != 0) {
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = level;
    game::SaveHero(context, _player.account, hero);
  }
  reply = Client().Post("/api/clicker/abilities/" + std::to_string(row->IntParam1) + "/activate", "{}",
                        Game(_player.token, _session));
  ASSERT_EQ(reply.status, 200) << reply.body;
  EXPECT_EQ(progress(skill), 1);

  // Taps: a task drawn now, and 500 claimed at once and then five seconds later.
  game::quests::RenewCycle(context, _player.account);
  const std::int64_t taps = drawn(config::QuestType::DoTaps);
  ASSERT_GT(taps, 0);
  const std::string many = R"({"datas":[)" + std::to_string(taps) + ",500]}";
  EXPECT_EQ(Client().Post("/api/profile/quests/update_many", many, Game(_player.token, _session)).status,
            200);
  EXPECT_EQ(progress(taps), 0) << "no taps in no time";
  _clock.Advance(generic::TimeSpan::FromSeconds(5));
  EXPECT_EQ(Client().Post("/api/profile/quests/update_many", many, Game(_player.token, _session)).status,
            200);
  EXPECT_LE(progress(taps), 5 * game::fights::kTapsPerSecond);
  EXPECT_GT(progress(taps), 0);
}

// The taps of the achievements, which only the device sees, are held to what the play since its first
// session could land at the fastest taps the bounds allow: a fresh account's thousand taps at once are
// none, five seconds on at most five seconds' worth, and never back. A clock kept from before its start
// was stored counts from the player's age.
TEST_F(ProgressAttackTest, AchievementTapsAreHeldToThePlaysTime) {
  const auto claim = [&](std::int64_t taps) {
    auto [bits, exponent] = generic::SerializeQuad(generic::Quad(taps));
    const std::string body =
        R"({"stats":{"5":{"p":[)" + std::to_string(bits) + "," + std::to_string(exponent) + "]}}}";
    const OutsideReply reply =
        Client().Post("/api/profile/achievements/update_many", body, Game(_player.token, _session));
    EXPECT_EQ(reply.status, 200) << reply.body;
    const Json json = reply.Json();
    for (const Json& stat : json["achievements"].AsArray())
      if (stat["config_id"].AsInt() == 5) return generic::Quad::ParseDictionary(stat["actual_progress"]);
    return generic::Quad::Zero;
  };
  EXPECT_EQ(claim(1000), generic::Quad::Zero) << "no taps in no time";
  _clock.Advance(generic::TimeSpan::FromSeconds(5));
  EXPECT_EQ(claim(1000), generic::Quad(5 * game::fights::kTapsPerSecond));
  EXPECT_EQ(claim(100), generic::Quad(5 * game::fights::kTapsPerSecond)) << "never back";
  _clock.Advance(generic::TimeSpan::FromSeconds(20));
  EXPECT_EQ(claim(1000), generic::Quad(1000)) << "the last tier, some seventeen seconds of the fastest play";

  const SignedIn older = NewDevicePlayer();
  const std::string olderSession = OpenSession(older.token);
  _direct->Exec("UPDATE game_play_clock SET started_at = NULL WHERE account_uid = '" + older.account + "'");
  _clock.Advance(generic::TimeSpan::FromSeconds(3));
  auto [bits, exponent] = generic::SerializeQuad(generic::Quad(1000));
  const OutsideReply reply = Client().Post(
      "/api/profile/achievements/update_many",
      R"({"stats":{"5":{"p":[)" + std::to_string(bits) + "," + std::to_string(exponent) + "]}}}",
      Game(older.token, olderSession));
  ASSERT_EQ(reply.status, 200) << reply.body;
  const Json json = reply.Json();
  for (const Json& stat : json["achievements"].AsArray())
    if (stat["config_id"].AsInt() == 5)
      EXPECT_EQ(generic::Quad::ParseDictionary(stat["actual_progress"]),
                generic::Quad(3 * game::fights::kTapsPerSecond));
}

// The envelope of the game's best play over a stretch of T seconds from a player's first session: its
// kills at one a frame (60 a second), each a boss in a chest with its critical hit at the player's gold
// bonus, and its taps at the HUD's cap each a touch of the gold-per-click ability. The model lets a
// sequence of reports pass it by its documented margins at most: twice the kills (`MaxKillsPerSecond`),
// `GoldBonusMargin` on the bonus, five times the taps (`kTapsPerSecond`) and `TouchGoldFactor` on a
// touch; the levels go no further than the kills allowed.
TEST_F(ProgressAttackTest, RandomAndHostileReportsStayWithinTheEnvelopeOfTheBestPlay) {
  namespace bounds = model::progress_bounds;
  std::mt19937_64 random(20270104);
  const auto pick = [&random](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  for (bool strong : {false, true}) {
    SCOPED_TRACE(strong ? "a strong account" : "a fresh account");
    _player = NewDevicePlayer();
    _session = OpenSession(_player.token);
    _opened = _clock.UtcNow();
    double bonus = 1;
    if (strong) {
      // Damage that clears any level at once and every gold artifact the tables have.
      Ascend(1e30);
      RouteContext context = Direct();
      for (const auto& artifact : Data().Artifacts().GetAllArtifacts())
        if (artifact->EffectType == config::ArtifactEffectType::GoldIncomeIncrease ||
            artifact->EffectType == config::ArtifactEffectType::GoldBonusWhileIdle)
          game::GrantArtifact(context, _player.account, artifact->ID);
      bonus = game::fights::KnownGoldBonus(context, _player.account);
    }
    std::int64_t kills = 0;
    std::int64_t taken = 0;
    // Ten minutes of reports from an outside client: the client's own forms and hostile ones, a few at
    // each moment, the moments up to three seconds apart.
    for (int moment = 0; moment < 400; ++moment) {
      _clock.Advance(generic::TimeSpan::FromMilliseconds(pick(0, 3000)));
      // The best play's every tap is a touch: the gold-per-click ability runs throughout.
      HasActivated(_player.account, 5);
      RouteContext context = Direct();
      const std::int64_t top = game::LoadOrCreatePlayer(context, _player.account).maxReachedLevel;
      for (int i = pick(1, 4); i > 0; --i) {
        Report report;
        report.begin = std::array<std::int64_t, 5>{-1, 0, top, top + 1, pick(1, top + 30)}[pick(0, 4)];
        report.end = std::max<std::int64_t>(report.begin, 1) + pick(0, 14);
        report.mobs = std::array<std::int64_t, 4>{0, pick(1, 12), pick(1, 101), pick(150, 202)}[pick(0, 3)];
        report.bosses = pick(0, 1);
        const Quad most = bounds::MaxKillGold(static_cast<std::int32_t>(report.end), bonus);
        const Quad golds[] = {Quad::Zero, most * Quad(static_cast<double>(report.mobs + report.bosses)),
                              most * Quad(static_cast<double>(pick(1, 1000))), Quad(1e39), Quad(1e300)};
        report.gold = GoldOf(golds[pick(0, 4)]);
        const Quad touches[] = {Quad::Zero,
                                bounds::MaxTouchGold(static_cast<std::int32_t>(report.end), bonus),
                                bounds::MaxTouchGold(static_cast<std::int32_t>(report.end), bonus) *
                                    Quad(static_cast<double>(pick(1, 4000)))};
        report.extra = R"(,"tgold":)" + generic::WriteJson(GoldOf(touches[pick(0, 2)]));
        const char* entries[] = {
            "", R"(,"eid":0)", R"(,"eid":10)", R"(,"eid":1)", R"(,"eid":7)", R"(,"eid":-3)"};
        report.extra += entries[pick(0, 5)];
        if (pick(0, 9) == 0) report.extra += R"(,"souls":)" + std::to_string(pick(0, 1'000'000'000));
        if (Put(report).status == 200) {
          kills += report.mobs + report.bosses;
          ++taken;
        }
      }
    }
    const double seconds = (_clock.UtcNow() - _opened).TotalSeconds();
    RouteContext context = Direct();
    const game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    EXPECT_GT(taken, 0) << "the client's own forms are taken";
    // The best play's kills are 60 a second; a report's first new level may come with none of its own.
    EXPECT_LE(kills, 2 * 60 * seconds);
    EXPECT_LE(player.maxReachedLevel - 1, 2 * 60 * seconds);
    // Its gold: every kill a boss in a chest with its crit and every tap a touch, at the highest level a
    // report may pay at (a custom game's levels are its map's, whose levels lie below the highest level
    // that opens it).
    const auto level = static_cast<std::int32_t>(player.maxReachedLevel +
                                                 bounds::MaxLevelsInReport(bounds::MaxKillsInReport));
    const Quad kill = bounds::MaxKillGold(level, bonus) / Quad(bounds::GoldBonusMargin);
    const Quad touch =
        bounds::MaxTouchGold(level, bonus) / Quad(bounds::GoldBonusMargin * bounds::TouchGoldFactor);
    const Quad best = Quad(60 * seconds) * kill + Quad(12 * seconds) * touch;
    // The margins: twice the kills and the bonus's on a kill; five times the taps, `TouchGoldFactor` and
    // the bonus's on a touch.
    const Quad most =
        Quad(60 * seconds) * kill * Quad(2 * bounds::GoldBonusMargin) +
        Quad(12 * seconds) * touch * Quad(5 * bounds::TouchGoldFactor * bounds::GoldBonusMargin);
    EXPECT_GT(best, Quad::Zero);
    EXPECT_LE(player.gold, most) << "gold " << player.gold.ToString() << " in " << seconds << " s";
  }
}

// A strong player descends and plays on at the run's first levels: the night away and a time warp pay
// what his present damage farms there at his pace, where before they farmed the highest level, which
// his damage no longer kills, and paid nothing; a report claiming his old pace gains nothing past the
// most kills a second the model allows at the level he plays.
TEST_F(ProgressAttackTest, AfterADescentTheNightAndAWarpPayWhatThePresentPaceFarms) {
  namespace bounds = model::progress_bounds;
  Ascend(1e30);
  ReachLevel(100);
  const auto [heroId, heroLevel] = Data().HeroAbilities().FindHero(config::AbilityType::Ascension);
  ASSERT_NE(heroId, 0);
  {
    model::HeroData hero;
    hero.ConfigId = heroId;
    hero.State = model::HeroState::Active;
    hero.Level = heroLevel;
    RouteContext context = Direct();
    game::SaveHero(context, _player.account, hero);
  }
  const OutsideReply ritual =
      Client().Post("/api/profile/heroes/perform_dark_ritual", "{}", Game(_player.token, _session));
  ASSERT_EQ(ritual.status, 200) << ritual.body;
  // His damage was his heroes', who start again with the run: it falls back to a new run's.
  Ascend(1);
  const auto opened = [&] {
    const OutsideReply reply =
        Client().Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(_player.token));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.Json();
  };
  const auto paid = [](const Json& reply) { return Quad::ParseDictionary(reply["user_gold"]["offline"]); };

  // A few minutes at level 2, a kill every half second, and eight hours away.
  const auto play = [&] {
    ASSERT_EQ(Put(Report{.begin = 1, .end = 2, .mobs = 10}).status, 200);
    for (int i = 0; i < 18; ++i) {
      _clock.Advance(generic::TimeSpan::FromSeconds(10));
      const OutsideReply reply = Put(Report{.begin = 2, .end = 2, .mobs = 20});
      ASSERT_EQ(reply.status, 200) << reply.body;
    }
  };
  play();
  // What his pace farms at level 2 in that time, every kill a boss with its critical hit.
  const double night = 8 * 3600;
  const Quad paced = Quad(night / 0.5) * KillGold(2);
  _clock.Advance(generic::TimeSpan::FromSeconds(night));
  Json session = opened();
  _session = *session["session_id"].IfString();
  EXPECT_GT(paid(session), Quad::Zero) << "the night of a player who plays after a descent";
  EXPECT_LE(paid(session), paced);

  // A time warp of the bank at the same pace.
  const auto lot = Data().Bank().GetEntry(5);
  ASSERT_NE(lot, nullptr);
  ASSERT_EQ(lot->BankItemType, config::BankItemType::TimeWarp);
  const auto warp = [&] {
    RouteContext context = Direct();
    game::GrantItem(context, _player.account, lot->CurrencyId, lot->PriceAmount);
    const auto params =
        model::bank_item_params::Encode(5, _session, static_cast<std::int32_t>(session["seed"].AsInt()), 1);
    Json body = Json::MakeObject();
    body.Set("task", params.task);
    body.Set("stat", params.stat);
    const OutsideReply reply =
        Client().Post("/api/bank_lots/3/consume", generic::WriteJson(body), Game(_player.token, _session));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.Json();
  };
  Json warped = warp();
  EXPECT_GT(paid(warped), Quad::Zero) << "a warp after a descent";
  EXPECT_LE(paid(warped), Quad(lot->Seconds / 0.5) * KillGold(2));

  // Hostile reports after it: his old level's kills, and a burst at level 2 that claims a pace far
  // past his damage's. The night and the warp stay within the most kills a second the model allows
  // at the level he plays.
  _clock.Advance(generic::TimeSpan::FromSeconds(10));
  EXPECT_EQ(Put(Report{.begin = 100, .end = 100, .mobs = 20}).status, 409) << "beyond his present damage";
  ASSERT_EQ(Put(Report{.begin = 2, .end = 2, .mobs = 10}).status, 200);
  _clock.Advance(generic::TimeSpan::FromMilliseconds(100));
  // Taken from the play banked while he was away: its pace is a kill every half millisecond.
  ASSERT_EQ(Put(Report{.begin = 2, .end = 2, .mobs = 202}).status, 200);
  const Quad most = Quad(bounds::MaxKillsPerSecond) * KillGold(2);
  warped = warp();
  EXPECT_LE(paid(warped), Quad(static_cast<double>(lot->Seconds)) * most);
  _clock.Advance(generic::TimeSpan::FromSeconds(night));
  session = opened();
  EXPECT_LE(paid(session), Quad(night) * most);
}

// A player whose highest level stands past what his damage kills (level 150 with no hero), and whose
// pace was told as a kill every millisecond: what 31 hours away pay him is held to the kills his own
// damage makes in that time at the level he farms, each at a boss's gold with its critical hit and no
// bonus, and a month away pays no more than the week the night counts.
TEST_F(ProgressAttackTest, TheNightAwayIsHeldToWhatThePlayersOwnDamageFarmsForAtMostAWeek) {
  constexpr std::int32_t kLevel = 150;
  const auto claimPace = [&] {
    RouteContext context = Direct();
    game::PlayerActivity activity = game::LoadActivity(context, _player.account);
    activity.secondsPerKill = 0.001;
    game::SaveActivity(context, _player.account, activity);
  };
  {
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, _player.account);
    record.maxReachedLevel = kLevel;
    game::SavePlayer(context, record);
  }
  claimPace();
  // The most his damage farms in `seconds` at his highest level or at the run's first, whichever pays more.
  const auto most = [&](double seconds) {
    RouteContext context = Direct();
    const Quad perSecond =
        game::fights::MostDamagePerSecond(game::fights::ServerKnownDamage(context, _player.account));
    Quad best = Quad::Zero;
    for (const std::int32_t level : {1, kLevel}) {
      const Quad byDamage = Quad(seconds) * perSecond / model::core_math::Level2ObstacleHP(level) + Quad::One;
      const Quad byCeiling = Quad(seconds * model::progress_bounds::MaxKillsPerSecond);
      best = std::max(best, std::min(byDamage, byCeiling) * KillGold(level));
    }
    return best;
  };
  const auto away = [&](double seconds) {
    _clock.Advance(generic::TimeSpan::FromSeconds(seconds));
    // The game signs in again after a night, its token past its time.
    _player = SignIn(_player.device);
    const OutsideReply reply =
        Client().Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(_player.token));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return Quad::ParseDictionary(reply.Json()["user_gold"]["offline"]);
  };
  const double night = 31 * 3600;
  const Quad paid = away(night);
  EXPECT_GT(paid, Quad::Zero) << "a night pays what his damage farms";
  EXPECT_LE(paid, most(night)) << paid.ToString() << " for a night at level " << kLevel;
  EXPECT_LT(paid, Quad(night * model::progress_bounds::MaxKillsPerSecond) * KillGold(kLevel))
      << "no night pays the kill ceiling at a level his damage does not kill";
  claimPace();
  const Quad month = away(30 * 24 * 3600.0);
  EXPECT_LE(month, most(7 * 24 * 3600.0)) << month.ToString() << " for a month";
}

// A report the client makes, of each of its forms, with one field hostile: refused with a 4xx, and
// nothing changes.
TEST_F(ProgressAttackTest, AValidReportWithOneHostileFieldIsRefusedInEveryForm) {
  ReachLevel(20);
  _clock.Advance(generic::TimeSpan::FromMinutes(1));
  HasActivated(_player.account, 5);
  const std::string gold = generic::WriteJson(GoldOf(Quad(10)));
  const std::vector<std::pair<std::string, std::string>> valid = {
      {"begin", "5"},  {"begp", "0"},   {"end", "5"},   {"endp", "1"}, {"gold", gold}, {"mobs", "1"},
      {"bosses", "0"}, {"tgold", gold}, {"souls", "0"}, {"gild", "0"}, {"loot", "0"},  {"packs", "[]"}};
  const std::vector<std::string> forms = {"", R"("eid":0)", R"("eid":10)"};
  const auto body = [&](const std::string& form, const std::string& field, const std::string& value) {
    std::string text = "{";
    for (const auto& [name, good] : valid) {
      if (text.size() > 1) text += ",";
      text += "\"" + name + "\":" + (name == field ? value : good);
    }
    if (field == "eid") return text + ",\"eid\":" + value + "}";
    return text + (form.empty() ? "" : "," + form) + "}";
  };
  // Every form is taken as it is.
  for (const std::string& form : forms) {
    _clock.Advance(generic::TimeSpan::FromSeconds(10));
    const OutsideReply reply =
        Client().Send("PUT", "/api/clicker/progress", body(form, "", ""), Game(_player.token, _session));
    EXPECT_EQ(reply.status, 200) << form << ": " << reply.body;
  }
  const std::vector<std::string> numbers = {
      "null", R"("7")", "1.5", "-2", "2147483648", "9223372036854775808", "{}", "[]", "true"};
  const std::vector<std::string> golds = {"null",
                                          "7",
                                          R"("7")",
                                          "[]",
                                          R"({"b":"x","e":0})",
                                          R"({"b":1,"e":100000})",
                                          generic::WriteJson(GoldOf(Quad(-5)))};
  const std::vector<std::string> packs = {"null",       "7",      "{}",     "[1]",
                                          R"([1,"x"])", "[-1,1]", "[1,-1]", "[1,9223372036854775808]"};
  const std::vector<std::string> entries = {"null", R"("7")", "1.5", "{}", "[]", "9223372036854775808",
                                            "true"};
  std::vector<std::pair<std::string, std::vector<std::string>>> hostile = {
      {"begin", numbers},  {"begp", numbers},  {"end", numbers},  {"endp", numbers}, {"mobs", numbers},
      {"bosses", numbers}, {"souls", numbers}, {"gild", numbers}, {"loot", numbers}, {"gold", golds},
      {"tgold", golds},    {"packs", packs},   {"eid", entries}};
  const StoreSnapshot before = Snapshot();
  for (const std::string& form : forms) {
    for (const auto& [field, values] : hostile) {
      for (const std::string& value : values) {
        const std::string sent = body(form, field, value);
        const OutsideReply reply =
            Client().Send("PUT", "/api/clicker/progress", sent, Game(_player.token, _session));
        EXPECT_TRUE(reply.status >= 400 && reply.status < 500)
            << sent << ": " << reply.status << " " << reply.body;
      }
    }
  }
  ExpectStoreUnchanged(before, "reports with one hostile field");
}

}  // namespace
}  // namespace orvik::local_server::testing
