// Progress reports that claim more than their play could give, sent from outside: each is refused
// whole and leaves the store as it was, while the reports the game's own batches make are taken.
#include <limits>

#include "attack_fixture.h"
#include "config/levels/level_rewards_config.h"
#include "config/loot/loot_config.h"
#include "generic/numbers/quad.h"
#include "local_server/game/abilities/ability_store.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/player_store.h"
#include "model/formulas/core_math.h"
#include "model/formulas/progress_bounds.h"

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
  }

  const game::GameData& Data() { return *game::GameData::Load(TablesFolder(), std::nullopt); }

  OutsideReply Put(const Report& report, const std::string& counter = "") {
    HeaderList headers = Game(_player.token, _session);
    if (!counter.empty()) headers.emplace_back("x-request-counter", counter);
    return Client().Send("PUT", "/api/clicker/progress", report.Body(), headers);
  }

  // Plays from the stored highest level up to `level` as the client does: a kill a level, in batches,
  // each a minute after the last.
  void ReachLevel(std::int64_t level) {
    RouteContext context = Direct();
    std::int64_t at = game::LoadOrCreatePlayer(context, _player.account).maxReachedLevel;
    while (at < level) {
      std::int64_t next = std::min(level, at + model::progress_bounds::MaxLevelSpan);
      Report report{.begin = at, .end = next, .mobs = next - at};
      _clock.Advance(generic::TimeSpan::FromMinutes(1));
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
  ReachLevel(10);
  // A custom game's report from its level 1 to 1,000,000 with no kill: its levels are its map's own.
  const Report jump{.begin = 1, .end = 1'000'000, .extra = R"(,"eid":7)"};
  EXPECT_EQ(Put(jump).status, 200);
  RouteContext context = Direct();
  EXPECT_EQ(game::LoadOrCreatePlayer(context, _player.account).maxReachedLevel, 10);
  // What a custom game's report pays is held to the levels the player could reach, as before the jump.
  const Attack attacks[] = {
      {"a custom game's souls of a millionth level",
       {.begin = 999'999, .end = 1'000'000, .mobs = 1, .extra = R"(,"eid":7,"souls":1000000000)"},
       409},
      {"a custom game's gold of 2^100063",
       {.begin = 999'999, .end = 1'000'000, .mobs = 1, .gold = HugeGold(100'063), .extra = R"(,"eid":7)"},
       409},
  };
  for (const Attack& attack : attacks) {
    StoreSnapshot before = Snapshot();
    EXPECT_EQ(Put(attack.report).status, attack.status) << attack.what;
    ExpectStoreUnchanged(before, attack.what);
  }
  EXPECT_EQ(game::LoadOrCreatePlayer(context, _player.account).maxReachedLevel, 10);
}

TEST_F(ProgressAttackTest, GoldAtLevelOneIsHeldToWhatItsKillsPay) {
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
  const std::int64_t souls = model::core_math::LevelToSouls(132);
  Report full{.begin = 120,
              .end = 132,
              .mobs = 100,
              .bosses = 1,
              .gold = GoldOf(Quad(1e40)),
              .extra = R"(,"souls":)" + std::to_string(souls) + R"(,"loot":20,"tgold":)" +
                       generic::WriteJson(GoldOf(Quad(1e30)))};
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
  // The hour that a new player may have played before its first kill is spent on them.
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

}  // namespace
}  // namespace orvik::local_server::testing
