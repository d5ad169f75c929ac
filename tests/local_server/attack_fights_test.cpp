// The fights that the client plays, attacked from outside: a win claimed at once, a fight finished
// twice, a fight never begun or another player's, a win quicker than the player's damage allows, and a
// fight left unreported. Each refusal leaves the store as it was: no hearts, influence, chests, arena
// wins (which open the market) or boss points.
#include <unistd.h>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "attack_fixture.h"
#include "config/abilities/ability_entries.h"
#include "config/artifacts/artifact_entries.h"
#include "config/artifacts/artifacts_config.h"
#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/daily_boss_entry.h"
#include "config/levels/daily_bosses_config.h"
#include "config/loot/loot_config.h"
#include "config/pvp/pvp_config.h"
#include "config/pvp/pvp_item_entries.h"
#include "config/pvp/pvp_items_config.h"
#include "config/ratings/rating_boss_config.h"
#include "config/ratings/rating_boss_entry.h"
#include "local_server/game/arena/arena_routes.h"
#include "local_server/game/fight_bounds.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/pvp/pvp_routes.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/letter_store.h"
#include "model/formulas/core_math.h"
#include "model/formulas/pvp_rewards.h"
#include "siege_week_tables.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::TimeSpan;

class FightAttackTest : public AttackTest {
 protected:
  // A player signed in through its device, with its game session open.
  struct Fighter {
    SignedIn player;
    std::string session;
    OutsideReply Post(const std::string& path, const std::string& body, const OutsideClient& client) const {
      return client.Post(path, body, Game(player.token, session));
    }
  };

  Fighter NewFighter() {
    Fighter fighter{NewDevicePlayer(), {}};
    fighter.session = OpenSession(fighter.player.token);
    return fighter;
  }
  // A fight's start comes from a player the game lets meet an opponent: a damage hero in play and, for a
  // random run that no challenge names, the least level of PvP and a kill since the last run, which the
  // client reports first. What holds already is left as it is.
  void Ready(const Fighter& fighter, bool randomRun) {
    RouteContext context = Direct();
    if (!game::HasActiveDamageHero(context, fighter.player.account)) GiveDamageHero(fighter, 1);
    if (!randomRun) return;
    if (game::LoadOrCreatePlayer(context, fighter.player.account).maxReachedLevel <
        Data().PVP().MinPVPLevel())
      SetLevel(fighter, Data().PVP().MinPVPLevel());
    auto kills = context.db.Prepare("SELECT kills FROM pvp_kills WHERE account_uid = ?");
    kills.Bind(1, fighter.player.account);
    if (!kills.Step()) game::pvp::NoteKills(context, fighter.player.account, 1);
  }
  OutsideReply Post(const Fighter& fighter, const std::string& path, const std::string& body = "{}") {
    if (path == "/api/pvp/arena/start") Ready(fighter, false);
    if (path == "/api/pvp/random/start" && body.find("\"name\"") == std::string::npos) Ready(fighter, true);
    return fighter.Post(path, body, Client());
  }

  const game::GameData& Data() { return game::GameData::Of(Direct()); }

  void Join(const Fighter& fighter) {
    RouteContext context = Direct();
    world::SetMembership(context, fighter.player.account,
                         world::ClanMembership{world::BotPopulation::Of(context).Clans().front().id});
  }
  void SetLevel(const Fighter& fighter, std::int64_t level) {
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, fighter.player.account);
    player.maxReachedLevel = level;
    game::SavePlayer(context, player);
    game::SaveRunLevels(context, fighter.player.account, {level, level, -1});
  }
  // A damage hero of that level, in play.
  std::int32_t GiveDamageHero(const Fighter& fighter, std::int32_t level) {
    std::int32_t id = 0;
    for (const auto& hero : Data().Heroes().GetAllHeroes())
      if (hero->Type == config::HeroType::DPS && id == 0) id = hero->ID;
    model::HeroData hero;
    hero.ConfigId = id;
    hero.State = model::HeroState::Active;
    hero.Level = level;
    RouteContext context = Direct();
    game::SaveHero(context, fighter.player.account, hero);
    return id;
  }
  // A letter challenging the fighter to a PvP run against that sender: the one opponent the client
  // may name.
  void Challenge(const Fighter& fighter, const std::string& sender) {
    RouteContext context = Direct();
    // No route of the server challenges a player: the letter is left as another store would leave it,
    // posted as a letter the server writes and turned into a challenge.
    world::Letter letter{.type = "system", .sender = world::LetterParty{"", sender, "", 0}};
    letter.body.Set("subtype", 3);
    const std::string id = world::PostLetter(context, fighter.player.account, letter);
    context.db.Prepare("UPDATE world_letters SET type = 'pvp_random' WHERE id = ?").Bind(1, id).Run();
  }
  std::optional<model::HeroData> Hero(const Fighter& fighter, std::int32_t id) {
    RouteContext context = Direct();
    return game::LoadHero(context, fighter.player.account, id);
  }
  std::int32_t DailyBossOf(const Fighter& fighter) {
    const Json reply = Post(fighter, "/api/daily_boss/track").Json();
    const auto* id = reply["daily_boss"]["config_id"].IfInt();
    return id != nullptr ? static_cast<std::int32_t>(*id) : 0;
  }
  static std::string Boss(std::int32_t id) { return R"({"config_id":)" + std::to_string(id) + "}"; }
  // The free variant of the rating boss's first step at the player's level.
  std::int32_t FreeRatingBoss(std::int32_t level) {
    const config::RatingBossTier* tier = Data().RatingBosses().SearchBosses(0, level, 1);
    if (tier == nullptr) return 0;
    for (const auto& entry : *tier)
      if (entry != nullptr && entry->IsEnabled && entry->BottlesCost <= 0) return entry->ID;
    return 0;
  }
  static std::string RatingBoss(std::int32_t id) {
    return R"({"boss_id":)" + std::to_string(id) + R"(,"min_level":1})";
  }
};

constexpr const char* kWin = R"({"result":0})";
constexpr const char* kLoss = R"({"result":1})";

// Every kind of fight: a win claimed the moment it began, the win of a fight never begun, and the win
// of a fight that only another player began are refused with the conflict the clients handle, and
// grant nothing.
TEST_F(FightAttackTest, AWinClaimedAtOnceOrOfAFightNotBegunIsRefusedAndGrantsNothing) {
  const Fighter attacker = NewFighter();
  const Fighter other = NewFighter();
  Join(attacker);
  Join(other);
  SetLevel(attacker, 60);
  SetLevel(other, 60);
  const std::int32_t daily = DailyBossOf(attacker);
  ASSERT_GT(daily, 0);
  const std::int32_t rating = FreeRatingBoss(60);
  ASSERT_GT(rating, 0);

  struct Fight {
    const char* name;
    std::string start;
    std::string startBody;
    std::string finish;
    std::string winBody;
  };
  const Fight fights[] = {
      {"a PvP run", "/api/pvp/random/start", "{}", "/api/pvp/random/finish", kWin},
      {"an arena fight", "/api/pvp/arena/start", R"({"name":"Skarn","flag":"ITA"})", "/api/pvp/arena/finish",
       kWin},
      {"the daily boss", "/api/daily_boss/start", Boss(daily), "/api/daily_boss/win", Boss(daily)},
      {"the rating boss", "/api/pvp/rating/start", RatingBoss(rating), "/api/pvp/rating/finish",
       R"({"result":0,"heroes_loss":[]})"},
  };
  for (const Fight& fight : fights) {
    SCOPED_TRACE(fight.name);
    StoreSnapshot before = Snapshot();
    EXPECT_EQ(Post(attacker, fight.finish, fight.winBody).status, 409) << "never begun";
    ExpectStoreUnchanged(before, "a win of a fight never begun");

    // The other player's fight is not the attacker's to win.
    const std::int32_t otherDaily = DailyBossOf(other);
    const std::string otherStart = fight.startBody == Boss(daily) ? Boss(otherDaily) : fight.startBody;
    ASSERT_EQ(Post(other, fight.start, otherStart).status, 200);
    _clock.Advance(TimeSpan::FromSeconds(20));
    before = Snapshot();
    EXPECT_EQ(Post(attacker, fight.finish, fight.winBody).status, 409) << "another player's fight";
    ExpectStoreUnchanged(before, "a win of another player's fight");

    ASSERT_EQ(Post(attacker, fight.start, fight.startBody).status, 200);
    before = Snapshot();
    EXPECT_EQ(Post(attacker, fight.finish, fight.winBody).status, 409) << "claimed at once";
    ExpectStoreUnchanged(before, "a win claimed the moment the fight began");
  }
}

// Ten arena wins claimed as fast as requests go bring no influence, hearts, chests or wins, so the
// market that ten wins open stays shut.
TEST_F(FightAttackTest, TenArenaWinsClaimedAtOnceLeaveTheArenaAndTheMarketAsTheyWere) {
  const Fighter attacker = NewFighter();
  Join(attacker);
  ASSERT_EQ(Post(attacker, "/api/pvp/arena/start", "{}").status, 200);
  const StoreSnapshot before = Snapshot();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Post(attacker, "/api/pvp/arena/finish", kWin).status, 409);
    EXPECT_EQ(Post(attacker, "/api/pvp/arena/start", "{}").status, 409) << "the first fight still runs";
  }
  ExpectStoreUnchanged(before, "ten claimed wins");
  RouteContext context = Direct();
  auto wins = context.db.Prepare("SELECT battles_won FROM member_influence WHERE player_id = ?");
  wins.Bind(1, attacker.player.account);
  EXPECT_TRUE(!wins.Step() || wins.Int(0) == 0) << "no arena win is counted";
}

// A level-1 member with a damage hero fells the weakest opponent in a few milliseconds of taps, but the
// game holds the fight for its start's banner and delay before any tap lands: wins claimed back to back,
// a few milliseconds after the start, are refused and move nothing, for the arena and for a PvP run
// alike; a win claimed once the hold has passed is taken, and the next fight's quick claim is refused
// again.
TEST_F(FightAttackTest, WinsClaimedBackToBackAtLevelOneAreRefusedWithinTheFightsHold) {
  struct Fight {
    const char* name;
    const char* start;
    const char* finish;
    double played;
  };
  const double hold = std::max<double>(Data().PVP().StartingDelay(), game::fights::kVersusBannerSeconds) *
                      game::fights::kStartingDelayShare;
  // The arena's level-1 opponent falls to the first tap after the hold; the run's, of the least level
  // of PvP, takes a few more.
  for (const Fight& fight : {Fight{"the arena", "/api/pvp/arena/start", "/api/pvp/arena/finish", hold},
                             Fight{"a PvP run", "/api/pvp/random/start", "/api/pvp/random/finish", 5}}) {
    SCOPED_TRACE(fight.name);
    const Fighter attacker = NewFighter();
    Join(attacker);
    GiveDamageHero(attacker, 1);
    ASSERT_EQ(Post(attacker, fight.start).status, 200);
    StoreSnapshot before = Snapshot();
    for (int i = 0; i < 5; ++i) {
      _clock.Advance(TimeSpan::FromMilliseconds(20));
      EXPECT_EQ(Post(attacker, fight.finish, kWin).status, 409) << "claim " << i;
    }
    ExpectStoreUnchanged(before, "wins claimed within the fight's hold");
    _clock.Advance(TimeSpan::FromSeconds(fight.played));
    ASSERT_EQ(Post(attacker, fight.finish, kWin).status, 200) << "a win once the hold has passed";
    if (std::string(fight.start) != "/api/pvp/arena/start") continue;
    ASSERT_EQ(Post(attacker, fight.start).status, 200) << "the next fight";
    before = Snapshot();
    _clock.Advance(TimeSpan::FromMilliseconds(20));
    EXPECT_EQ(Post(attacker, fight.finish, kWin).status, 409) << "the next fight's quick claim";
    ExpectStoreUnchanged(before, "the next fight's quick claim");
  }
}

// A fight is decided once: the second report of a won fight, a loss after the win, or a win after the
// loss, is refused and changes nothing.
// The game waits out an expendable's timer after each use, so a storm scroll, a fifth of the opponent
// each, is read at most three times in a fight of 30 seconds. Read six at once, each counted, they took
// the whole opponent and the win wanted no damage; past one use more than its timer allows (for the
// requests' way), a use is refused with nothing spent or counted, and taken again once the timer has
// run; the next fight counts afresh.
TEST_F(FightAttackTest, ExpendablesReadFasterThanTheirTimerAreRefusedAndNothingIsSpent) {
  const config::PVPExpendableEntry* scroll = nullptr;
  for (const auto& entry : Data().PVPItems().Expendables())
    if (entry->EffectType == config::PVPExpendableType::Bomb && entry->Timer > 0) scroll = entry.get();
  ASSERT_NE(scroll, nullptr) << "the shipped tables hold a bomb with a timer";
  const std::string consume = "/api/pvp/expendables/" + std::to_string(scroll->LootID) + "/consume";
  const Fighter player = NewFighter();
  SetLevel(player, 60);
  {
    RouteContext context = Direct();
    game::GrantItem(context, player.player.account, scroll->LootID, 10);
  }
  auto held = [&] {
    RouteContext context = Direct();
    return game::ItemAmount(context, player.player.account, scroll->LootID);
  };
  ASSERT_EQ(Post(player, "/api/pvp/random/start").status, 200);
  EXPECT_EQ(Post(player, consume).status, 200);
  EXPECT_EQ(Post(player, consume).status, 200) << "one use more for the requests' way";
  const StoreSnapshot before = Snapshot();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Post(player, consume).status, 409);
  ExpectStoreUnchanged(before, "scrolls read within their timer");
  EXPECT_EQ(held(), 8);
  _clock.Advance(TimeSpan::FromMilliseconds(scroll->Timer * 1000));
  EXPECT_EQ(Post(player, consume).status, 200) << "the timer has run";
  EXPECT_EQ(Post(player, consume).status, 409);
  EXPECT_EQ(held(), 7);
  ASSERT_EQ(Post(player, "/api/pvp/random/finish", kLoss).status, 200);
  _clock.Advance(TimeSpan::FromSeconds(1));
  {
    RouteContext context = Direct();
    game::pvp::NoteKills(context, player.player.account, 1);
  }
  const OutsideReply next = Post(player, "/api/pvp/random/start");
  ASSERT_EQ(next.status, 200) << next.body;
  EXPECT_EQ(Post(player, consume).status, 200) << "the next fight counts afresh";
  EXPECT_EQ(held(), 6);
}

TEST_F(FightAttackTest, AFightFinishedTwiceIsRefusedTheSecondTime) {
  const Fighter attacker = NewFighter();
  Join(attacker);
  SetLevel(attacker, 60);
  const std::int32_t daily = DailyBossOf(attacker);
  const std::int32_t rating = FreeRatingBoss(60);
  struct Fight {
    const char* name;
    std::string start;
    std::string startBody;
    std::string finish;
    std::string winBody;
    std::string lossBody;
  };
  const Fight fights[] = {
      {"a PvP run", "/api/pvp/random/start", "{}", "/api/pvp/random/finish", kWin, kLoss},
      {"an arena fight", "/api/pvp/arena/start", "{}", "/api/pvp/arena/finish", kWin, kLoss},
      {"the daily boss", "/api/daily_boss/start", Boss(daily), "/api/daily_boss/win", Boss(daily),
       Boss(daily)},
      {"the rating boss", "/api/pvp/rating/start", RatingBoss(rating), "/api/pvp/rating/finish",
       R"({"result":0,"heroes_loss":[]})", R"({"result":1,"heroes_loss":[]})"},
  };
  for (const Fight& fight : fights) {
    SCOPED_TRACE(fight.name);
    ASSERT_EQ(Post(attacker, fight.start, fight.startBody).status, 200);
    _clock.Advance(TimeSpan::FromSeconds(20));
    ASSERT_EQ(Post(attacker, fight.finish, fight.winBody).status, 200) << "a fight played out is won";
    const StoreSnapshot before = Snapshot();
    EXPECT_EQ(Post(attacker, fight.finish, fight.winBody).status, 409) << "won twice";
    const std::string lose = fight.finish == "/api/daily_boss/win" ? "/api/daily_boss/lose" : fight.finish;
    EXPECT_EQ(Post(attacker, lose, fight.lossBody).status, 409) << "lost after the win";
    ExpectStoreUnchanged(before, "a second report");
  }
}

// A finish whose numbers the rules never send (a result past win and loss, negative, 2^63 or a text that
// is no number; a lost hero of 2^63 or below 1) is refused with 400, changes nothing and leaves the
// fight running, so its true report still counts.
TEST_F(FightAttackTest, AFinishWithNumbersOutsideTheRulesIsRefusedAndTheFightStillRuns) {
  const Fighter attacker = NewFighter();
  Join(attacker);
  SetLevel(attacker, 60);
  const std::int32_t daily = DailyBossOf(attacker);
  const std::int32_t rating = FreeRatingBoss(60);
  ASSERT_GT(daily, 0);
  ASSERT_GT(rating, 0);
  struct Fight {
    const char* name;
    std::string start;
    std::string startBody;
    std::string finish;
    std::vector<std::string> bad;
    std::string win;
  };
  const std::string results[] = {R"({"result":2})",
                                 R"({"result":-1})",
                                 R"({"result":9223372036854775807})",
                                 R"({"result":9223372036854775808})",
                                 R"({"result":"win"})",
                                 R"({})"};
  std::vector<std::string> bad(std::begin(results), std::end(results));
  std::vector<std::string> ratingBad = bad;
  for (const char* heroes : {R"([9223372036854775808])", R"([0])", R"([-5])"})
    ratingBad.push_back(std::string(R"({"result":0,"heroes_loss":)") + heroes + "}");
  const Fight fights[] = {
      {"a PvP run", "/api/pvp/random/start", "{}", "/api/pvp/random/finish", bad, kWin},
      {"an arena fight", "/api/pvp/arena/start", "{}", "/api/pvp/arena/finish", bad, kWin},
      {"the daily boss",
       "/api/daily_boss/start",
       Boss(daily),
       "/api/daily_boss/win",
       {R"({"config_id":-1})", R"({"config_id":9223372036854775808})", R"({"config_id":0})"},
       Boss(daily)},
      {"the rating boss", "/api/pvp/rating/start", RatingBoss(rating), "/api/pvp/rating/finish", ratingBad,
       R"({"result":0,"heroes_loss":[]})"},
  };
  for (const Fight& fight : fights) {
    SCOPED_TRACE(fight.name);
    ASSERT_EQ(Post(attacker, fight.start, fight.startBody).status, 200);
    _clock.Advance(TimeSpan::FromSeconds(20));
    const StoreSnapshot before = Snapshot();
    for (const std::string& body : fight.bad) {
      const OutsideReply reply = Post(attacker, fight.finish, body);
      EXPECT_EQ(reply.status, 400) << body << ": " << reply.body;
    }
    ExpectStoreUnchanged(before, "finishes with numbers outside the rules");
    EXPECT_EQ(Post(attacker, fight.finish, fight.win).status, 200) << "the fight still ran";
  }
}

// A win's report sent again with its request's number is answered as it was the first time and grants
// nothing more; sent anew, it is a second finish and refused.
TEST_F(FightAttackTest, AReplayedWinIsAnsweredAsBeforeAndGrantsOnce) {
  const Fighter player = NewFighter();
  ASSERT_EQ(Post(player, "/api/pvp/random/start").status, 200);
  _clock.Advance(TimeSpan::FromSeconds(20));
  HeaderList headers = Game(player.player.token, player.session);
  headers.emplace_back("x-request-counter", "41");
  const OutsideReply first = Client().Post("/api/pvp/random/finish", kWin, headers);
  ASSERT_EQ(first.status, 200) << first.body;
  const StoreSnapshot before = Snapshot();
  const OutsideReply replayed = Client().Post("/api/pvp/random/finish", kWin, headers);
  EXPECT_EQ(replayed.status, 200) << replayed.body;
  EXPECT_EQ(replayed.Json()["hearts"].AsInt(), first.Json()["hearts"].AsInt());
  EXPECT_EQ(Post(player, "/api/pvp/random/finish", kWin).status, 409) << "a second finish";
  ExpectStoreUnchanged(before, "a replayed win");
}

// A request's number sent again on another route is that route's own request: a finish numbered as the
// start was runs and ends the fight, rather than being answered with the start's kept reply.
TEST_F(FightAttackTest, ARequestNumberReusedOnAnotherRouteRunsThatRoute) {
  const Fighter player = NewFighter();
  Ready(player, true);
  HeaderList headers = Game(player.player.token, player.session);
  headers.emplace_back("x-request-counter", "7");
  const OutsideReply start = Client().Post("/api/pvp/random/start", "{}", headers);
  ASSERT_EQ(start.status, 200) << start.body;
  _clock.Advance(TimeSpan::FromSeconds(20));
  const OutsideReply finish = Client().Post("/api/pvp/random/finish", kWin, headers);
  ASSERT_EQ(finish.status, 200) << finish.body;
  EXPECT_NE(finish.body, start.body) << "the start's kept reply";
  EXPECT_TRUE(finish.Json()["hearts"].IsNumber()) << finish.body;
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post(player, "/api/pvp/random/finish", kWin).status, 409) << "the fight had ended";
  EXPECT_EQ(Client().Post("/api/pvp/random/finish", kWin, headers).body, finish.body)
      << "the finish itself keeps its reply";
  ExpectStoreUnchanged(before, "a refused finish and a replayed one");
}

// The bosses' hit points are the table's: a win claimed sooner than the player's stored damage could
// take them is refused, and the same claim by a player whose heroes deal that damage is taken.
TEST_F(FightAttackTest, ABossWinFasterThanThePlayersDamageIsRefusedAndTheStrongPlayersIsTaken) {
  const Fighter weak = NewFighter();
  const Fighter strong = NewFighter();
  SetLevel(weak, 60);
  SetLevel(strong, 60);
  GiveDamageHero(strong, 400);

  const std::int32_t rating = FreeRatingBoss(60);
  const auto entry = Data().RatingBosses().GetBossById(rating);
  ASSERT_NE(entry, nullptr);
  const game::fights::LeastOpponent boss = game::fights::LeastRatingBoss(Data().Global(), entry->Health);
  RouteContext context = Direct();
  const double weakSeconds = game::fights::LeastWinSeconds(
      game::fights::ServerKnownDamage(context, weak.player.account), boss, 0, 1);
  const double strongSeconds = game::fights::LeastWinSeconds(
      game::fights::ServerKnownDamage(context, strong.player.account), boss, 0, 1);
  ASSERT_GT(weakSeconds - boss.leadSeconds, 0.01);
  ASSERT_LT(strongSeconds - boss.leadSeconds, (weakSeconds - boss.leadSeconds) / 10)
      << "the stored hero deals far more than the taps alone";

  const std::string win = R"({"result":0,"heroes_loss":[]})";
  ASSERT_EQ(Post(weak, "/api/pvp/rating/start", RatingBoss(rating)).status, 200);
  ASSERT_EQ(Post(strong, "/api/pvp/rating/start", RatingBoss(rating)).status, 200);
  _clock.Advance(TimeSpan::FromSeconds((weakSeconds + strongSeconds) / 2));
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post(weak, "/api/pvp/rating/finish", win).status, 409) << "damage far beyond the player's";
  ExpectStoreUnchanged(before, "a win beyond the player's damage");
  EXPECT_EQ(Post(strong, "/api/pvp/rating/finish", win).status, 200) << "the hero's damage did it";
  _clock.Advance(TimeSpan::FromSeconds(weakSeconds));
  EXPECT_EQ(Post(weak, "/api/pvp/rating/finish", win).status, 200) << "given the time, the taps did it";

  // The daily boss likewise, by its table's hit points.
  const std::int32_t daily = DailyBossOf(weak);
  const auto dailyEntry = Data().DailyBosses().GetEntry(daily);
  ASSERT_NE(dailyEntry, nullptr);
  const double dailySeconds =
      game::fights::LeastWinSeconds(game::fights::ServerKnownDamage(context, weak.player.account),
                                    game::fights::LeastDailyBoss(Data().Global(), dailyEntry->BossHP), 0, 1);
  ASSERT_EQ(Post(weak, "/api/daily_boss/start", Boss(daily)).status, 200);
  _clock.Advance(TimeSpan::FromSeconds(dailySeconds / 2));
  const StoreSnapshot beforeDaily = Snapshot();
  EXPECT_EQ(Post(weak, "/api/daily_boss/win", Boss(daily)).status, 409);
  ExpectStoreUnchanged(beforeDaily, "a daily boss won too fast");
  _clock.Advance(TimeSpan::FromSeconds(dailySeconds));
  EXPECT_EQ(Post(weak, "/api/daily_boss/win", Boss(daily)).status, 200);
}

// The game holds a rating boss fight, heroes and taps alike, for the boss level's delay after the
// start's reply: a win within it is refused even for heroes that fell the boss at once, and taken
// after it.
TEST_F(FightAttackTest, ARatingBossWinWithinTheBossLevelDelayIsRefused) {
  const Fighter player = NewFighter();
  SetLevel(player, 60);
  GiveDamageHero(player, 2000);
  const std::int32_t rating = FreeRatingBoss(60);
  const auto entry = Data().RatingBosses().GetBossById(rating);
  ASSERT_NE(entry, nullptr);
  const game::fights::LeastOpponent boss = game::fights::LeastRatingBoss(Data().Global(), entry->Health);
  EXPECT_DOUBLE_EQ(boss.leadSeconds,
                   Data().Global().BossLevelInteractionDelay() * game::fights::kStartingDelayShare);
  ASSERT_GT(boss.leadSeconds, 0);
  RouteContext context = Direct();
  const double least = game::fights::LeastWinSeconds(
      game::fights::ServerKnownDamage(context, player.player.account), boss, 0, 1);
  ASSERT_LT(least - boss.leadSeconds, 0.01) << "the heroes fell the boss at once";

  const std::string win = R"({"result":0,"heroes_loss":[]})";
  ASSERT_EQ(Post(player, "/api/pvp/rating/start", RatingBoss(rating)).status, 200);
  _clock.Advance(TimeSpan::FromMilliseconds(boss.leadSeconds * 1000 * 0.9));
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post(player, "/api/pvp/rating/finish", win).status, 409);
  ExpectStoreUnchanged(before, "a rating boss won within the boss level's delay");
  _clock.Advance(TimeSpan::FromMilliseconds(least * 1000));
  EXPECT_EQ(Post(player, "/api/pvp/rating/finish", win).status, 200);
}

// The switch into the daily boss's fight holds it for the boss level's delay after the start's reply,
// as the rating boss's does: heroes that fell the boss at once still win no sooner.
TEST_F(FightAttackTest, ADailyBossWinWithinTheBossLevelDelayIsRefused) {
  const Fighter player = NewFighter();
  SetLevel(player, 60);
  GiveDamageHero(player, 2000);
  const std::int32_t daily = DailyBossOf(player);
  const auto entry = Data().DailyBosses().GetEntry(daily);
  ASSERT_NE(entry, nullptr);
  const game::fights::LeastOpponent boss = game::fights::LeastDailyBoss(Data().Global(), entry->BossHP);
  ASSERT_GT(boss.leadSeconds, 0);
  RouteContext context = Direct();
  const double least = game::fights::LeastWinSeconds(
      game::fights::ServerKnownDamage(context, player.player.account), boss, 0, 1);
  ASSERT_LT(least - boss.leadSeconds, 0.01) << "the heroes fell the boss at once";

  ASSERT_EQ(Post(player, "/api/daily_boss/start", Boss(daily)).status, 200);
  _clock.Advance(TimeSpan::FromMilliseconds(boss.leadSeconds * 1000 * 0.9));
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post(player, "/api/daily_boss/win", Boss(daily)).status, 409);
  ExpectStoreUnchanged(before, "a daily boss won within the boss level's delay");
  _clock.Advance(TimeSpan::FromMilliseconds(least * 1000));
  EXPECT_EQ(Post(player, "/api/daily_boss/win", Boss(daily)).status, 200);
}

// The strongest crit build of the shipped tables, with the abilities that raise taps running: every
// crit and PvP damage multiplier of the artifacts and the PvP items at its top, the idle bonus, and the
// click damage, damage and doubling abilities started for the fight. One of its taps can fell the
// weakest opponent the rules draw from its own damage, so its win comes as soon as the rules let a tap
// land: at the run's delay, and in the arena at once. A player without the build, claiming the same,
// is refused.
TEST_F(FightAttackTest, TheStrongestCritBuildWinsAsSoonAsTheRulesLetATapLand) {
  const Fighter strong = NewFighter();
  const Fighter plain = NewFighter();
  for (const Fighter* fighter : {&strong, &plain}) {
    Join(*fighter);
    SetLevel(*fighter, 200);
  }
  {
    RouteContext context = Direct();
    const std::string& account = strong.player.account;
    for (const auto& entry : Data().Artifacts().GetAllArtifacts()) {
      using Effect = config::ArtifactEffectType;
      if (entry == nullptr ||
          (entry->EffectType != Effect::CritMultiplierIncrease &&
           entry->EffectType != Effect::PVPDamageMultiplierIncrease &&
           entry->EffectType != Effect::CritChanceIncrease && entry->EffectType != Effect::DPSBonusWhileIdle))
        continue;
      context.db
          .Prepare(
              "INSERT INTO game_artifacts (account_uid, config_id, level, currency_spent) VALUES (?, ?, ?, "
              "0)")
          .Bind(1, account)
          .Bind(2, static_cast<std::int64_t>(entry->ID))
          .Bind(3, static_cast<std::int64_t>(entry->MaxLevel))
          .Run();
    }
    for (const auto& item : Data().PVPItems().Items())
      if (item != nullptr && item->BonusType == config::PVPItemBonusType::PVPMultiplier)
        context.db.Prepare("INSERT INTO pvp_items (account_uid, item_id, level) VALUES (?, ?, ?)")
            .Bind(1, account)
            .Bind(2, static_cast<std::int64_t>(item->ID))
            .Bind(3, static_cast<std::int64_t>(item->MaxLevel))
            .Run();
    for (config::AbilityType type :
         {config::AbilityType::DoubleEffect, config::AbilityType::ClickDamageIncrease,
          config::AbilityType::DPSIncrease, config::AbilityType::CritIncrease})
      context.db
          .Prepare(
              "INSERT INTO game_abilities (account_uid, type, created_at, expires_at) VALUES (?, ?, ?, ?)")
          .Bind(1, account)
          .Bind(2, static_cast<std::int64_t>(type))
          .Bind(3, _clock.UtcNow().Ticks())
          .Bind(4, (_clock.UtcNow() + TimeSpan::FromHours(1)).Ticks())
          .Run();
  }
  RouteContext context = Direct();
  const game::fights::TapBurst burst =
      game::fights::MostTapBurst(context, strong.player.account, _clock.UtcNow());
  const game::fights::LeastOpponent least = game::fights::LeastPvpOpponent(Data().PVP(), 200, false, 1.0);
  EXPECT_GT(burst.perTap, least.ownTaps) << "one tap fells the opponent drawn from the player's damage";
  EXPECT_GT(burst.firstTap, 1) << "the idle bonus rides on the first tap";
  EXPECT_LT(game::fights::MostTapBurst(context, plain.player.account, _clock.UtcNow()).perTap, least.ownTaps);

  struct Fight {
    const char* name;
    std::string start;
    std::string finish;
    double lead;
  };
  const Fight fights[] = {
      {"a PvP run", "/api/pvp/random/start", "/api/pvp/random/finish", least.leadSeconds},
      {"an arena fight", "/api/pvp/arena/start", "/api/pvp/arena/finish", least.leadSeconds},
  };
  for (const Fight& fight : fights) {
    SCOPED_TRACE(fight.name);
    ASSERT_EQ(Post(strong, fight.start, "{}").status, 200);
    ASSERT_EQ(Post(plain, fight.start, "{}").status, 200);
    if (fight.lead > 0) {
      _clock.Advance(TimeSpan::FromMilliseconds(fight.lead * 1000 * 0.9));
      const StoreSnapshot before = Snapshot();
      EXPECT_EQ(Post(strong, fight.finish, kWin).status, 409) << "within the delay no tap lands";
      ExpectStoreUnchanged(before, "a win within the delay");
    }
    _clock.Advance(TimeSpan::FromMilliseconds(fight.lead * 1000 * 0.1 + 1));
    const StoreSnapshot before = Snapshot();
    EXPECT_EQ(Post(plain, fight.finish, kWin).status, 409) << "a plain build's taps need longer";
    ExpectStoreUnchanged(before, "a plain build's win as soon as a tap lands");
    const OutsideReply won = Post(strong, fight.finish, kWin);
    EXPECT_EQ(won.status, 200) << won.body;
    _clock.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(Post(plain, fight.finish, kWin).status, 200) << "given the time, its taps did it";
  }
}

// The damage effects of the artifacts the server keeps count in a boss's least time: a player whose
// click damage and crit artifacts are at their top wins the daily boss in the time they allow, while
// the same claim by a player with the same heroes and none of them is refused with nothing changed.
TEST_F(FightAttackTest, StoredDamageArtifactsCountInABossWinsLeastTime) {
  const Fighter armed = NewFighter();
  const Fighter bare = NewFighter();
  for (const Fighter* fighter : {&armed, &bare}) {
    SetLevel(*fighter, 60);
    GiveDamageHero(*fighter, 50);
  }
  {
    RouteContext context = Direct();
    for (const auto& entry : Data().Artifacts().GetAllArtifacts()) {
      using Effect = config::ArtifactEffectType;
      if (entry == nullptr || (entry->EffectType != Effect::ClickDamageMultiplier &&
                               entry->EffectType != Effect::CritMultiplierIncrease))
        continue;
      context.db
          .Prepare(
              "INSERT INTO game_artifacts (account_uid, config_id, level, currency_spent) VALUES (?, ?, ?, "
              "0)")
          .Bind(1, armed.player.account)
          .Bind(2, static_cast<std::int64_t>(entry->ID))
          .Bind(3, static_cast<std::int64_t>(entry->MaxLevel))
          .Run();
    }
  }
  RouteContext context = Direct();
  const game::fights::KnownDamage armedDamage =
      game::fights::ServerKnownDamage(context, armed.player.account);
  const game::fights::KnownDamage bareDamage = game::fights::ServerKnownDamage(context, bare.player.account);
  EXPECT_GT(armedDamage.perTap, bareDamage.perTap * generic::Quad(1000)) << "201 × 101 on every tap";
  EXPECT_EQ(armedDamage.perSecond, bareDamage.perSecond);

  const std::int32_t armedBoss = DailyBossOf(armed);
  const std::int32_t bareBoss = DailyBossOf(bare);
  const auto armedEntry = Data().DailyBosses().GetEntry(armedBoss);
  const auto bareEntry = Data().DailyBosses().GetEntry(bareBoss);
  ASSERT_NE(armedEntry, nullptr);
  ASSERT_NE(bareEntry, nullptr);
  const double armedSeconds = game::fights::LeastWinSeconds(
      armedDamage, game::fights::LeastDailyBoss(Data().Global(), armedEntry->BossHP), 0, 1);
  const double bareSeconds = game::fights::LeastWinSeconds(
      bareDamage, game::fights::LeastDailyBoss(Data().Global(), bareEntry->BossHP), 0, 1);
  // Both wait the boss level's delay; what follows it is the damage's.
  const double lead = game::fights::LeastDailyBoss(Data().Global(), bareEntry->BossHP).leadSeconds;
  ASSERT_LT((armedSeconds - lead) * 10, bareSeconds - lead);

  ASSERT_EQ(Post(armed, "/api/daily_boss/start", Boss(armedBoss)).status, 200);
  ASSERT_EQ(Post(bare, "/api/daily_boss/start", Boss(bareBoss)).status, 200);
  _clock.Advance(TimeSpan::FromSeconds(lead + std::min((armedSeconds - lead) * 2, (bareSeconds - lead) / 2)));
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post(bare, "/api/daily_boss/win", Boss(bareBoss)).status, 409);
  ExpectStoreUnchanged(before, "a boss won faster than the heroes without artifacts could");
  EXPECT_EQ(Post(armed, "/api/daily_boss/win", Boss(armedBoss)).status, 200) << "the artifacts did it";
}

// The first step of the rating boss's week is the first at or above the level the player's artifacts
// start its game at: a lower "min_level" that would open an easier step is refused with nothing
// stored, and the step fought is the one the artifacts the server keeps give.
TEST_F(FightAttackTest, ARatingBossStartingLevelBelowTheArtifactsIsRefused) {
  const config::IRatingBossConfig& bosses = Data().RatingBosses();
  constexpr std::int32_t kLevel = 100000;
  const config::RatingBossTier* lowest = bosses.SearchBosses(0, kLevel, 1);
  ASSERT_NE(lowest, nullptr);
  ASSERT_FALSE(lowest->empty());
  const std::int32_t lowLevel = lowest->front()->Level;
  const config::RatingBossTier* higher = bosses.SearchBosses(0, kLevel, lowLevel + 1);
  ASSERT_NE(higher, nullptr) << "the tables have a second step";
  const std::int32_t highLevel = higher->front()->Level;

  // An artifact that raises the starting level, at a level that puts the start past the lowest step.
  std::shared_ptr<const config::ArtifactEntry> raising;
  for (const auto& entry : Data().Artifacts().GetAllArtifacts())
    if (entry != nullptr && entry->EffectType == config::ArtifactEffectType::StartingLevelIncrease &&
        entry->EffectValue >= 1)
      raising = entry;
  ASSERT_NE(raising, nullptr);
  const auto perLevel = static_cast<std::int32_t>(raising->EffectValue);
  const std::int32_t artifactLevel = (highLevel - 1 + perLevel - 1) / perLevel;
  const std::int32_t starting = artifactLevel * perLevel + 1;
  ASSERT_GT(starting, lowLevel);
  ASSERT_LE(starting, highLevel);

  const Fighter player = NewFighter();
  SetLevel(player, kLevel);
  {
    RouteContext context = Direct();
    context.db
        .Prepare(
            "INSERT INTO game_artifacts (account_uid, config_id, level, currency_spent) VALUES (?, ?, ?, 0)")
        .Bind(1, player.player.account)
        .Bind(2, static_cast<std::int64_t>(raising->ID))
        .Bind(3, static_cast<std::int64_t>(artifactLevel))
        .Run();
  }
  const auto start = [](std::int32_t boss, std::int32_t minLevel) {
    return R"({"boss_id":)" + std::to_string(boss) + R"(,"min_level":)" + std::to_string(minLevel) + "}";
  };
  const std::int32_t easy = lowest->front()->ID;
  const std::int32_t due = higher->front()->ID;
  for (const std::string& body : {start(easy, 1), start(easy, 0), start(due, 1)}) {
    const StoreSnapshot before = Snapshot();
    const OutsideReply reply = Post(player, "/api/pvp/rating/start", body);
    EXPECT_EQ(reply.status, 409) << body << ": " << reply.body;
    ExpectStoreUnchanged(before, body.c_str());
  }
  // The easier step is not offered even when the client names the right starting level.
  EXPECT_EQ(Post(player, "/api/pvp/rating/start", start(easy, starting)).status, 409);
  // The step the rules give: bottles for a variant that costs them.
  RouteContext context = Direct();
  game::GrantItem(context, player.player.account, game::UniqueLootId(context, config::LootType::Bottle),
                  higher->front()->BottlesCost + 1);
  const OutsideReply begun = Post(player, "/api/pvp/rating/start", start(due, starting));
  ASSERT_EQ(begun.status, 200) << begun.body;
  EXPECT_EQ(begun.Json()["rating_boss"]["config_id"].AsInt(), due);
}

// A won run's hearts are figured from the opponent's level kept with its start: an opponent that the
// table gives no level fights at the player's highest level of then, whatever the level is at the
// finish.
TEST_F(FightAttackTest, APvpWinsHeartsComeFromTheOpponentsLevelKeptAtTheStart) {
  std::string levelless;
  for (const auto& [name, row] : Data().PVP().Names())
    if (row.second < 1 && levelless.empty()) levelless = name;
  ASSERT_FALSE(levelless.empty()) << "the tables have an opponent of the player's level";

  const Fighter player = NewFighter();
  SetLevel(player, 300);
  Challenge(player, levelless);
  const OutsideReply begun = Post(player, "/api/pvp/random/start", R"({"name":")" + levelless + R"("})");
  ASSERT_EQ(begun.status, 200) << begun.body;
  SetLevel(player, 5000);
  _clock.Advance(TimeSpan::FromSeconds(60));
  RouteContext context = Direct();
  const std::int32_t heart = game::UniqueLootId(context, config::LootType::Heart);
  const std::int64_t before = game::ItemAmount(context, player.player.account, heart);
  const OutsideReply won = Post(player, "/api/pvp/random/finish", kWin);
  ASSERT_EQ(won.status, 200) << won.body;
  const std::int64_t hearts = model::pvp_rewards::VictoryHearts(300);
  ASSERT_GT(hearts, 1) << "more than an opponent of no level would give";
  EXPECT_EQ(won.Json()["hearts"].AsInt(), hearts);
  EXPECT_EQ(game::ItemAmount(context, player.player.account, heart), before + hearts);
}

// A PvP opponent drawn by level has the level's hit points; drawn by the player's own damage it still
// takes taps: the least time of a win is the shorter of the two, and more than nothing.
TEST_F(FightAttackTest, APvpWinNeedsTheTapsOfTheWeakestOpponentTheRulesDraw) {
  const config::IPVPConfig& pvp = Data().PVP();
  const game::fights::LeastOpponent opponent = game::fights::LeastPvpOpponent(pvp, 20, false, 1.0);
  EXPECT_FALSE(opponent.heroesHurt) << "only taps hurt a PvP opponent";
  EXPECT_GT(opponent.ownTaps, 0);
  // Both fights' taps wait the starting delay and the start's banner, a run's after the start's reply,
  // an arena fight's from the moment its start was sent.
  const double lead = std::max<double>(pvp.StartingDelay(), game::fights::kVersusBannerSeconds) *
                      game::fights::kStartingDelayShare;
  EXPECT_GT(lead, 0);
  EXPECT_DOUBLE_EQ(opponent.leadSeconds, lead);
  EXPECT_DOUBLE_EQ(game::fights::LeastPvpOpponent(pvp, 20, true, 1.0).leadSeconds, lead);
  const game::fights::KnownDamage weak{generic::Quad::Zero, generic::Quad(1)};
  const double seconds = game::fights::LeastWinSeconds(weak, opponent, 0, 1);
  // Taps that never beat their expected damage: the first lands at once, one more each 1/60 s.
  const double tapping = (opponent.ownTaps - 1) / game::fights::kTapsPerSecond;
  ASSERT_GT(tapping, 0);
  EXPECT_DOUBLE_EQ(seconds, lead + tapping) << "a weak player meets the opponent drawn from its own damage";
  // A bomb that takes half the opponent leaves half its taps; one that takes it all leaves the hold,
  // before which no expendable is used.
  EXPECT_DOUBLE_EQ(game::fights::LeastWinSeconds(weak, opponent, 0.5, 1),
                   lead + (opponent.ownTaps / 2 - 1) / game::fights::kTapsPerSecond);
  EXPECT_DOUBLE_EQ(game::fights::LeastWinSeconds(weak, opponent, 1, 1), lead);
  EXPECT_DOUBLE_EQ(game::fights::LeastWinSeconds(weak, opponent, 3, 1), lead);
  // A player's damage that kills the level's opponent sooner than taps of its own damage could.
  const game::fights::KnownDamage strong{generic::Quad::Zero, generic::Quad(1e12)};
  EXPECT_LT(game::fights::LeastWinSeconds(strong, opponent, 0, 1), seconds);
  EXPECT_GE(game::fights::LeastWinSeconds(strong, opponent, 0, 1), lead);
}

// A run's win is no sooner than the taps it needs after the starting delay, in which the game lets the
// player touch nothing: one claimed within them is refused with nothing stored.
TEST_F(FightAttackTest, APvpWinWithinTheStartingDelayIsRefused) {
  const Fighter player = NewFighter();
  ASSERT_EQ(Post(player, "/api/pvp/random/start").status, 200);
  RouteContext context = Direct();
  const std::optional<game::fights::FightOpponent> kept =
      game::fights::OpponentOf(context, player.player.account, game::fights::FightKind::PvpRun);
  ASSERT_TRUE(kept.has_value());
  const game::fights::LeastOpponent opponent =
      game::fights::LeastPvpOpponent(Data().PVP(), kept->level, false, 1.0);
  const double least = game::fights::LeastWinSeconds(
      game::fights::ServerKnownDamage(context, player.player.account), opponent, 0, 1);
  ASSERT_GT(least, opponent.leadSeconds);
  _clock.Advance(TimeSpan::FromMilliseconds(opponent.leadSeconds * 1000 * 0.9));
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post(player, "/api/pvp/random/finish", kWin).status, 409);
  ExpectStoreUnchanged(before, "a win within the starting delay");
  _clock.Advance(TimeSpan::FromMilliseconds(least * 1000));
  EXPECT_EQ(Post(player, "/api/pvp/random/finish", kWin).status, 200);
}

// The server draws a run's opponent: a client names one only to take up a challenge the server sent
// it. An opponent never offered, one offered to another player, the opponent of the run just fought,
// and a challenge taken up already are refused, and nothing of the start is stored.
TEST_F(FightAttackTest, APvpRunIsAgainstTheServersDrawOrAChallengeItSentTakenUpOnce) {
  const Fighter attacker = NewFighter();
  const Fighter other = NewFighter();
  const auto refused = [&](const std::string& body, const char* what) {
    const StoreSnapshot before = Snapshot();
    const OutsideReply reply = Post(attacker, "/api/pvp/random/start", body);
    EXPECT_EQ(reply.status, 409) << what << ": " << reply.body;
    ExpectStoreUnchanged(before, what);
  };
  refused(R"({"name":"Skarn","flag":"ITA"})", "an opponent never offered");
  Challenge(other, "Skarn");
  refused(R"({"name":"Skarn"})", "another player's challenge");

  // The drawn opponent of a finished run is no offer to fight again.
  const OutsideReply drawn = Post(attacker, "/api/pvp/random/start");
  ASSERT_EQ(drawn.status, 200) << drawn.body;
  const std::string opponent = drawn.Json()["pvp"]["opponent"]["name"].AsString();
  _clock.Advance(TimeSpan::FromSeconds(20));
  ASSERT_EQ(Post(attacker, "/api/pvp/random/finish", kWin).status, 200);
  refused(R"({"name":")" + opponent + R"("})", "the opponent of a run fought");

  Challenge(attacker, "Grimble");
  const OutsideReply taken = Post(attacker, "/api/pvp/random/start", R"({"name":"Grimble"})");
  ASSERT_EQ(taken.status, 200) << taken.body;
  EXPECT_EQ(taken.Json()["pvp"]["opponent"]["name"].AsString(), "Grimble");
  _clock.Advance(TimeSpan::FromSeconds(20));
  ASSERT_EQ(Post(attacker, "/api/pvp/random/finish", kWin).status, 200);
  refused(R"({"name":"Grimble"})", "a challenge reused after its run");
}

// An arena fight is against an opponent of the names table, drawn by the client or, with none named,
// by the server; a name outside the table is refused and begins nothing.
TEST_F(FightAttackTest, AnArenaOpponentOutsideTheTableIsRefused) {
  const Fighter attacker = NewFighter();
  Join(attacker);
  Ready(attacker, false);
  const StoreSnapshot before = Snapshot();
  for (const char* body : {R"({"name":"Nobody Known","flag":"ITA"})", R"({"name":"skarn"})"}) {
    const OutsideReply reply = Post(attacker, "/api/pvp/arena/start", body);
    EXPECT_EQ(reply.status, 409) << body << ": " << reply.body;
  }
  ExpectStoreUnchanged(before, "a start against an opponent the arena does not draw");
  const OutsideReply drawn = Post(attacker, "/api/pvp/arena/start", "{}");
  ASSERT_EQ(drawn.status, 200) << drawn.body;
  EXPECT_TRUE(Data().PVP().Names().contains(drawn.Json()["pvp"]["opponent"]["name"].AsString()));
}

// A PvP run left unreported counts as lost when the next begins: its hero is taken out of play and
// named with the new run, and no hearts come of it.
TEST_F(FightAttackTest, APvpRunLeftUnreportedIsLostWhenTheNextBegins) {
  const Fighter player = NewFighter();
  const std::int32_t hero = GiveDamageHero(player, 10);
  ASSERT_EQ(Post(player, "/api/pvp/random/start").status, 200);
  _clock.Advance(TimeSpan::FromSeconds(20));
  const OutsideReply next = Post(player, "/api/pvp/random/start");
  ASSERT_EQ(next.status, 200) << next.body;
  ASSERT_EQ(next.Json()["pending_heroes"].AsArray().size(), 1u);
  EXPECT_EQ(next.Json()["pending_heroes"][0]["config_id"].AsInt(), hero);
  EXPECT_EQ(Hero(player, hero)->State, model::HeroState::Dead);
  EXPECT_EQ(Post(player, "/api/pvp/random/finish", kWin).status, 409) << "the new run is not won at once";
}

// An arena fight left unreported keeps the arena until its clock and the report's time have run out;
// then it is a defeat: influence and the round lost, a hero out of play, the arena locked.
TEST_F(FightAttackTest, AnArenaFightLeftUnreportedIsADefeatOnceItsTimeIsOut) {
  const Fighter player = NewFighter();
  Join(player);
  const std::int32_t hero = GiveDamageHero(player, 10);
  ASSERT_EQ(Post(player, "/api/pvp/arena/start", "{}").status, 200);
  _clock.Advance(TimeSpan::FromSeconds(20));
  const OutsideReply won = Post(player, "/api/pvp/arena/finish", kWin);
  ASSERT_EQ(won.status, 200) << won.body;
  const std::int64_t points = won.Json()["user_influence"]["points"].AsInt();
  ASSERT_EQ(Post(player, "/api/pvp/arena/start", "{}").status, 200);
  const StoreSnapshot before = Snapshot();
  EXPECT_EQ(Post(player, "/api/pvp/arena/start", "{}").status, 409) << "a second fight over the first";
  ExpectStoreUnchanged(before, "a start over a running fight");

  _clock.Advance(
      TimeSpan::FromSeconds(static_cast<double>(Data().PVP().Timer()) + game::fights::kReportSeconds + 1));
  const OutsideReply late = Post(player, "/api/pvp/arena/finish", kWin);
  EXPECT_EQ(late.status, 409) << "the fight is over: " << late.body;
  const OutsideReply start = Post(player, "/api/pvp/arena/start", "{}");
  EXPECT_EQ(start.status, 409) << "the defeat locked the arena";
  const Json session =
      Client().Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(player.player.token)).Json();
  const Json& influence = session["profile"]["influence"];
  EXPECT_EQ(influence["points"].AsInt(), points - game::arena::kDefeatInfluence) << "the defeat's cost";
  EXPECT_EQ(influence["battles_fought"].AsInt(), 2);
  EXPECT_EQ(influence["battles_won"].AsInt(), 1);
  EXPECT_TRUE(influence["locked"].AsBool());
  EXPECT_EQ(Hero(player, hero)->State, model::HeroState::Dead);
}

// The game plays one fight at a time: a fight begun over one of another kind leaves that one, whose win
// told afterwards is refused and stores nothing, while the new fight is won as any. The left fight is
// what its kind makes of one never reported: an arena fight a defeat, a PvP run lost at the next run.
TEST_F(FightAttackTest, AFightBegunOverOneOfAnotherKindLeavesItsWinRefused) {
  struct Fight {
    const char* name;
    std::string start;
    std::string startBody;
    std::string finish;
    std::string winBody;
  };
  enum { kRun, kArena, kDaily, kRating, kKinds };
  for (int first = 0; first < kKinds; ++first) {
    for (int second = 0; second < kKinds; ++second) {
      if (first == second) continue;
      const Fighter player = NewFighter();
      Join(player);
      SetLevel(player, 60);
      const std::int32_t hero = GiveDamageHero(player, 2000);
      const std::int32_t daily = DailyBossOf(player);
      const Fight fights[kKinds] = {
          {"a PvP run", "/api/pvp/random/start", "{}", "/api/pvp/random/finish", kWin},
          {"an arena fight", "/api/pvp/arena/start", "{}", "/api/pvp/arena/finish", kWin},
          {"the daily boss", "/api/daily_boss/start", Boss(daily), "/api/daily_boss/win", Boss(daily)},
          {"the rating boss", "/api/pvp/rating/start", RatingBoss(FreeRatingBoss(60)),
           "/api/pvp/rating/finish", R"({"result":0,"heroes_loss":[]})"},
      };
      const Fight& left = fights[first];
      const Fight& taken = fights[second];
      SCOPED_TRACE(std::string(left.name) + " left for " + taken.name);
      ASSERT_EQ(Post(player, left.start, left.startBody).status, 200);
      _clock.Advance(TimeSpan::FromSeconds(20));
      ASSERT_EQ(Post(player, taken.start, taken.startBody).status, 200);
      _clock.Advance(TimeSpan::FromSeconds(20));

      const StoreSnapshot before = Snapshot();
      const OutsideReply refused = Post(player, left.finish, left.winBody);
      EXPECT_EQ(refused.status, 409) << refused.body;
      ExpectStoreUnchanged(before, "the win of a fight left for another");
      const OutsideReply won = Post(player, taken.finish, taken.winBody);
      EXPECT_EQ(won.status, 200) << "the fight begun since is won: " << won.body;

      if (first == kArena) {
        const Json session =
            Client()
                .Post("/api/session", R"({"meta":{"bundle_id":"test"}})", Game(player.player.token))
                .Json();
        const Json& influence = session["profile"]["influence"];
        EXPECT_EQ(influence["battles_fought"].AsInt(), 1) << "the left fight is a defeat";
        EXPECT_EQ(influence["battles_won"].AsInt(), 0);
        EXPECT_EQ(Hero(player, hero)->State, model::HeroState::Dead) << "the defeat's hero";
      }
      if (first == kRun) {
        const OutsideReply next = Post(player, "/api/pvp/random/start");
        ASSERT_EQ(next.status, 200) << next.body;
        EXPECT_EQ(next.Json()["pending_heroes"].AsArray().size(), 1u) << "the left run is lost";
      }
    }
  }
}

// A win told after its fight's clock and the requests' way, however strong the player, is the defeat
// the game's clock made it, as the arena's is: a PvP run pays no hearts and costs its hero, the rating
// boss climbs no step, the daily boss pays nothing; a win told within them is taken. A rating boss or a
// daily boss left so is fought again on a new clock, and won.
TEST_F(FightAttackTest, AWinToldPastItsFightsClockIsADefeatAndGrantsNothing) {
  const double pvpLate = static_cast<double>(Data().PVP().Timer()) + game::fights::kReportSeconds + 1;
  const double bossLate = static_cast<double>(Data().Global().BossTimer()) + game::fights::kReportSeconds + 1;
  const std::int32_t hearts = Data().Loot()[config::LootType::Heart];
  const std::int32_t rarity = Data().Loot()[config::LootType::RarityPointHidden];
  const auto held = [&](const Fighter& fighter, std::int32_t item) {
    RouteContext context = Direct();
    return game::ItemAmount(context, fighter.player.account, item);
  };

  // A PvP run.
  const Fighter runner = NewFighter();
  const std::int32_t hero = GiveDamageHero(runner, 2000);
  ASSERT_EQ(Post(runner, "/api/pvp/random/start").status, 200);
  _clock.Advance(TimeSpan::FromSeconds(pvpLate));
  const OutsideReply run = Post(runner, "/api/pvp/random/finish", kWin);
  ASSERT_EQ(run.status, 200) << run.body;
  EXPECT_EQ(run.Json()["hearts"].AsInt(), 0);
  EXPECT_EQ(held(runner, hearts), 0) << "no hearts for a late win";
  EXPECT_EQ(Hero(runner, hero)->State, model::HeroState::Dead) << "the defeat's hero";
  EXPECT_EQ(Post(runner, "/api/pvp/random/finish", kWin).status, 409) << "the run is over";

  // The rating boss.
  const Fighter climber = NewFighter();
  SetLevel(climber, 60);
  GiveDamageHero(climber, 2000);
  const std::int32_t rating = FreeRatingBoss(60);
  ASSERT_NE(rating, 0);
  const std::string win = R"({"result":0,"heroes_loss":[]})";
  ASSERT_EQ(Post(climber, "/api/pvp/rating/start", RatingBoss(rating)).status, 200);
  _clock.Advance(TimeSpan::FromSeconds(bossLate));
  const OutsideReply climb = Post(climber, "/api/pvp/rating/finish", win);
  ASSERT_EQ(climb.status, 200) << climb.body;
  EXPECT_EQ(climb.Json()["rating_boss"]["killed"].AsInt(), 0) << "no step climbed by a late win";
  ASSERT_EQ(Post(climber, "/api/pvp/rating/start", RatingBoss(rating)).status, 200);
  _clock.Advance(TimeSpan::FromSeconds(game::fights::kReportSeconds));
  const OutsideReply inTime = Post(climber, "/api/pvp/rating/finish", win);
  ASSERT_EQ(inTime.status, 200) << inTime.body;
  EXPECT_EQ(inTime.Json()["rating_boss"]["killed"].AsInt(), 1) << "a win within the clock and the way";

  // The daily boss, left and begun again after its clock ran out.
  const Fighter daily = NewFighter();
  SetLevel(daily, 60);
  GiveDamageHero(daily, 2000);
  const std::int32_t boss = DailyBossOf(daily);
  ASSERT_EQ(Post(daily, "/api/daily_boss/start", Boss(boss)).status, 200);
  _clock.Advance(TimeSpan::FromSeconds(bossLate));
  ASSERT_EQ(Post(daily, "/api/daily_boss/start", Boss(boss)).status, 200) << "the left fight begun again";
  _clock.Advance(TimeSpan::FromSeconds(5));
  ASSERT_EQ(Post(daily, "/api/daily_boss/win", Boss(boss)).status, 200);
  EXPECT_EQ(held(daily, rarity), 1) << "won on its new clock";
  const std::int32_t next = DailyBossOf(daily);
  const std::int32_t bottle = Data().Loot()[config::LootType::Bottle];
  {
    RouteContext context = Direct();
    game::GrantItem(context, daily.player.account, bottle, 1000);
  }
  ASSERT_EQ(Post(daily, "/api/daily_boss/purchase", Boss(next)).status, 200);
  const std::int32_t bought = DailyBossOf(daily);
  ASSERT_EQ(Post(daily, "/api/daily_boss/start", Boss(bought)).status, 200);
  _clock.Advance(TimeSpan::FromSeconds(bossLate));
  const OutsideReply late = Post(daily, "/api/daily_boss/win", Boss(bought));
  ASSERT_EQ(late.status, 200) << late.body;
  EXPECT_EQ(held(daily, rarity), 1) << "nothing for a late win";
  EXPECT_EQ(late.Json()["daily_boss"]["killed_today"].AsInt(), 1);
  EXPECT_EQ(Post(daily, "/api/daily_boss/win", Boss(bought)).status, 409) << "the fight is over";
}

// The shipped tables with a bomb that takes the whole opponent, which they have no expendable for.
class BombFightAttackTest : public FightAttackTest {
 protected:
  static constexpr std::int32_t kBombLoot = 11;
  std::filesystem::path TablesFolder() const override {
    static const ScratchFolder folder{[] {
      const std::filesystem::path made =
          std::filesystem::temp_directory_path() / ("gloomdelver-bomb-tables-" + std::to_string(::getpid()));
      std::filesystem::remove_all(made);
      std::filesystem::copy(ShippedTables(), made, std::filesystem::copy_options::recursive);
      std::ofstream expendables(made / "pvp.expendables.csv", std::ios::trunc);
      expendables << "id;nameid;descrid;iconid;lootid;effecttype;effectvalue;timer;ishidden;isenabled\n"
                  << "1;;;;" << kBombLoot << ";2;1;0;0;1\n";
      return made;
    }()};
    return folder.path;
  }
};

// A bomb taking the whole opponent the moment a fight begins still waits out the fight's hold: the
// game lets an expendable be used only once the hold is over. A win claimed at once, in a PvP run or a
// rating boss fight, is refused with nothing stored, and taken once the hold has passed.
TEST_F(BombFightAttackTest, ABombTakingTheWholeOpponentStillWaitsTheFightsHold) {
  const auto bomb = Data().PVPItems().FindExpendable(kBombLoot);
  ASSERT_NE(bomb, nullptr);
  ASSERT_EQ(bomb->EffectType, config::PVPExpendableType::Bomb);
  struct Case {
    const char* what;
    std::string start;
    std::string startBody;
    std::string finish;
    std::string win;
    double lead;
  };
  const std::int32_t rating = FreeRatingBoss(60);
  const auto boss = Data().RatingBosses().GetBossById(rating);
  ASSERT_NE(boss, nullptr);
  const std::vector<Case> cases{
      {"a PvP run", "/api/pvp/random/start", "{}", "/api/pvp/random/finish", kWin,
       game::fights::LeastPvpOpponent(Data().PVP(), 1, false, 1.0).leadSeconds},
      {"a rating boss", "/api/pvp/rating/start", RatingBoss(rating), "/api/pvp/rating/finish",
       R"({"result":0,"heroes_loss":[]})",
       game::fights::LeastRatingBoss(Data().Global(), boss->Health).leadSeconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_GT(c.lead, 0);
    const Fighter player = NewFighter();
    SetLevel(player, 60);
    {
      RouteContext context = Direct();
      game::GrantItem(context, player.player.account, kBombLoot, 1);
    }
    ASSERT_EQ(Post(player, c.start, c.startBody).status, 200);
    ASSERT_EQ(Post(player, "/api/pvp/expendables/" + std::to_string(kBombLoot) + "/consume").status, 200);
    const StoreSnapshot before = Snapshot();
    EXPECT_EQ(Post(player, c.finish, c.win).status, 409);
    _clock.Advance(TimeSpan::FromMilliseconds(c.lead * 1000 * 0.9));
    EXPECT_EQ(Post(player, c.finish, c.win).status, 409);
    ExpectStoreUnchanged(before, std::string("a bombed win within the hold of ") + c.what);
    _clock.Advance(TimeSpan::FromMilliseconds(c.lead * 1000 * 0.2));
    EXPECT_EQ(Post(player, c.finish, c.win).status, 200);
  }
}

}  // namespace
}  // namespace orvik::local_server::testing
