// Boss sieges on the server: found and summoned bosses shared by their attackers, attacks fought by
// the simulator against the shared pool, the hourly refill, squads checked against what the player
// owns, the bots' hourly damage and the week's rating.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "model/battler/siege_data.h"
#include "model/formulas/bank_item_params.h"
#include "model/formulas/siege_config_mask.h"
#include "play_fixture.h"
#include "siege_week_tables.h"

namespace orvik::local_server {
namespace {

using platform::HttpMethod;

class SiegeTest : public testing::PlayTest {
 protected:
  std::filesystem::path TablesFolder() const override { return testing::SiegeWeekTables(ShippedTables()); }
  std::int32_t OwnHeroCard(std::int32_t battlerId) {
    const auto hero = Data().Battler().FindByBattlerId(battlerId);
    EXPECT_TRUE(hero) << battlerId;
    PutHero(ActiveHero(hero->ID, 10));
    return Data().Battler().GetHeroEntry(battlerId)->LootID;
  }
  // A squad of three heroes, saved for boss sieges.
  void SaveSquad() {
    const std::string squad = "[" + std::to_string(OwnHeroCard(1001)) + ",1," +
                              std::to_string(OwnHeroCard(1002)) + ",1," + std::to_string(OwnHeroCard(1004)) +
                              ",1]";
    Ok(HttpMethod::Post, "/api/boss_sieges/deck", R"({"squad":)" + squad + R"(,"squad_no":1})");
  }
  generic::Json Track() { return Ok(HttpMethod::Post, "/api/boss_sieges/sieges/track"); }
  std::string TrackedId() {
    const generic::Json reply = Track();
    EXPECT_GE(reply["sieges"].Size(), 1u);
    return reply["sieges"][0]["id"].AsString();
  }
  generic::Json Attack(const std::string& id, bool power = false, bool refill = false) {
    return Ok(HttpMethod::Post, "/api/boss_sieges/sieges/" + id + "/attack",
              std::string(R"({"power_attack":)") + (power ? "1" : "0") + R"(,"refill":)" +
                  (refill ? "1" : "0") + "}");
  }
  std::int32_t Period() { return world::Calendar::Period(Direct()); }
  // Moves the clock to `before` the week's end, or past it for a negative span, with a new session.
  void ToTheWeeksEnd(generic::TimeSpan before) {
    _clock.Set(world::Calendar::WeeklyReset(Direct()) - before);
    NewSession();
  }
  void NewSession() {
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    Resume();
  }
  // The player's points in a week's siege standing; 0 for no row.
  std::int64_t Points(std::int32_t period) {
    const generic::Json scores =
        Ok(HttpMethod::Get, "/api/boss_sieges/scores/?period=" + std::to_string(period));
    for (const generic::Json& row : scores["scores"].AsArray())
      if (row["user_id"].AsString() == _player.account) return row["points"].AsInt();
    return 0;
  }
  // The inbox's boss siege letters of the week's close, by subtype: each letter's figure and bottles.
  std::multimap<std::string, std::pair<std::int64_t, std::int64_t>> WeekLetters() {
    std::multimap<std::string, std::pair<std::int64_t, std::int64_t>> found;
    const generic::Json inbox = Ok(HttpMethod::Get, "/api/profile/messages")["inbox"];
    for (const generic::Json& letter : inbox.AsArray()) {
      if (letter["type"].AsString() != "boss_siege") continue;
      const generic::Json body = generic::ParseJson(letter["body"].AsString());
      if (!body.Contains("period")) continue;
      found.emplace(body["subtype"].AsString(),
                    std::pair{body["score"].AsInt(), letter["items"]["10"].AsInt()});
    }
    return found;
  }
  static std::int32_t Unmasked(const generic::Json& siege) {
    return model::siege_mask::Mask(static_cast<std::int32_t>(siege["boss_config_id"].AsInt()),
                                   generic::DateTime::Parse(siege["created_at"].AsString()),
                                   generic::DateTime::Parse(siege["updated_at"].AsString()));
  }
};

TEST_F(SiegeTest, AnAttackFightsTheBossLowersTheSharedPoolAndSpendsAnAttack) {
  SaveSquad();
  const std::string id = TrackedId();
  const generic::Json before = Ok(HttpMethod::Get, "/api/boss_sieges/sieges/" + id)["siege"];
  const std::int32_t boss = Unmasked(before);
  EXPECT_TRUE(boss == 1 || boss == 2) << boss;  // one of the week's big bosses
  EXPECT_EQ(before["current_hp"].AsInt(), Data().Battler().GetHeroEntry(boss == 1 ? 5007 : 5008)->HitPoints);

  const generic::Json reply = Attack(id);
  const generic::Json& result = reply["result"];
  EXPECT_EQ(result["status"].AsInt(), 200);
  const std::int64_t damage = result["damage_dealt"].AsInt();
  EXPECT_GT(damage, 0);
  EXPECT_EQ(result["siege"]["current_hp"].AsInt(), before["current_hp"].AsInt() - damage);
  EXPECT_EQ(Unmasked(result["siege"]), boss);
  // The battle is the boss's, with the week's siege as its config, and the attacker's row is in the scores.
  EXPECT_EQ(result["battle"]["battle_config_id"].AsInt(), 1);
  EXPECT_EQ(result["siege"]["scores"][0]["user_id"].AsString(), _player.account);
  EXPECT_EQ(result["siege"]["scores"][0]["points"].AsInt(), damage);
  EXPECT_EQ(result["siege"]["top_attack_id"].AsString(), result["id"].AsString());
  EXPECT_EQ(result["squad"].Size(), 3u);
  // Three attacks less one, and the next back in an hour.
  EXPECT_EQ(reply["refill"]["attacks_left"].AsInt(), 2);
  EXPECT_EQ(generic::DateTime::Parse(reply["refill"]["refill_at"].AsString()),
            _clock.UtcNow() + generic::TimeSpan::FromHours(1));

  // The client's own records read the reply: the battle with its config, the siege with its boss.
  const auto read = model::SiegeAttackData::ParseValidation(&result, _clock.UtcNow());
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->BattleData, nullptr);
  EXPECT_EQ(read->BattleData->BattleConfigId, 1);
  EXPECT_EQ(read->BossConfigId, boss);
  EXPECT_EQ(read->SiegeData->CurrentHp, before["current_hp"].AsInt() - damage);
  ASSERT_TRUE(read->Deck);
  EXPECT_EQ(read->Deck->Cards.size(), 3u);

  // The replay is the stored battle.
  const generic::Json replay = Ok(HttpMethod::Get, "/api/boss_sieges/attacks/" + result["id"].AsString());
  EXPECT_EQ(generic::WriteJson(replay["battle"]), generic::WriteJson(result["battle"]));
  EXPECT_EQ(replay["boss_config_id"].AsInt(), boss);
  EXPECT_EQ(replay["damage_dealt"].AsInt(), damage);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/boss_sieges/attacks/00000000-0000-4000-8000-000000000000"), 404);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/boss_sieges/sieges/00000000-0000-4000-8000-000000000000"), 404);

  // The week's rating holds the damage.
  const generic::Json scores = Ok(HttpMethod::Get, "/api/boss_sieges/scores/");
  EXPECT_EQ(scores["rating_id"].AsInt(), 1);
  ASSERT_EQ(scores["scores"].Size(), 1u);
  EXPECT_EQ(scores["scores"][0]["user_id"].AsString(), _player.account);
  EXPECT_EQ(scores["scores"][0]["points"].AsInt(), damage);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/boss_sieges/scores/?period=x"), 400);
}

// The boss fights with four escorts drawn from the siege's config: the boss first on the siege's
// pool, each escort a unit of the content once with hit points of its own, and the same escorts on
// the next attack; only the blows on the boss lower the pool, and the client reads the five cards.
TEST_F(SiegeTest, TheBossFightsWithItsEscortsTheSameOnEveryAttack) {
  SaveSquad();
  const std::string id = TrackedId();
  const generic::Json siege = Ok(HttpMethod::Get, "/api/boss_sieges/sieges/" + id)["siege"];
  const std::int32_t boss = Unmasked(siege);
  const std::int32_t bossCard = boss == 1 ? 5007 : 5008;
  const auto configIds = [](const generic::Json& battle) {
    std::vector<std::int64_t> ids;
    for (const generic::Json& card : battle["decks"]["second_deck"].AsArray())
      ids.push_back(card["config"]["config_id"].AsInt());
    return ids;
  };
  const generic::Json first = Attack(id)["result"];
  const generic::Json& defenders = first["battle"]["decks"]["second_deck"];
  const std::vector<std::int64_t> ids = configIds(first["battle"]);
  ASSERT_EQ(ids.size(), 5u);
  EXPECT_EQ(ids[0], bossCard);
  EXPECT_EQ(defenders[0]["current_hp"].AsInt(), siege["current_hp"].AsInt()) << "the boss is on the pool";
  std::set<std::int64_t> escorts;
  for (std::size_t i = 1; i < ids.size(); ++i) {
    const auto entry = Data().Battler().GetHeroEntry(static_cast<std::int32_t>(ids[i]));
    ASSERT_TRUE(entry) << ids[i];
    EXPECT_EQ(entry->Type, battle_engine::CardType::Unit) << ids[i];
    EXPECT_EQ(defenders[i]["current_hp"].AsInt(), entry->HitPoints) << "an escort has its own hit points";
    escorts.insert(ids[i]);
  }
  EXPECT_EQ(escorts.size(), 4u) << "each escort once";

  // The pool falls by the blows on the boss alone, as the log writes them.
  std::int64_t onTheBoss = 0;
  std::int64_t least = siege["current_hp"].AsInt();
  const std::int64_t bossPos = static_cast<std::int64_t>(first["battle"]["decks"]["first_deck"].Size());
  const std::function<void(const generic::Json&)> visit = [&](const generic::Json& node) {
    if (node.IsObject()) {
      if (node.Contains("pos") && node.Contains("hp") && node["pos"].AsInt() == bossPos)
        least = std::min(least, node["hp"].AsInt());
      for (const auto& [key, value] : node.AsObject()) visit(value);
    } else if (node.IsArray()) {
      for (const generic::Json& item : node.AsArray()) visit(item);
    }
  };
  visit(first["battle"]["rounds"]);
  onTheBoss = siege["current_hp"].AsInt() - least;
  EXPECT_EQ(first["damage_dealt"].AsInt(), onTheBoss);
  EXPECT_EQ(first["siege"]["current_hp"].AsInt(),
            siege["current_hp"].AsInt() - first["damage_dealt"].AsInt());

  const auto read = model::SiegeAttackData::ParseValidation(&first, _clock.UtcNow());
  ASSERT_NE(read, nullptr);
  ASSERT_NE(read->BattleData, nullptr);
  ASSERT_EQ(read->BattleData->SecondDeckConfig.size(), 5u);
  ASSERT_TRUE(read->BattleData->SecondDeckConfig[0]);
  EXPECT_EQ(read->BattleData->SecondDeckConfig[0]->Id(), bossCard);

  _clock.Advance(generic::TimeSpan::FromMinutes(5));
  EXPECT_EQ(configIds(Attack(id)["result"]["battle"]), ids);
}

TEST_F(SiegeTest, AttacksRefillHourlyFromTheLastRestoreAndAPowerAttackNeedsThree) {
  SaveSquad();
  const std::string id = TrackedId();
  EXPECT_EQ(Attack(id)["refill"]["attacks_left"].AsInt(), 2);
  _clock.Advance(generic::TimeSpan::FromMinutes(30));
  // Two left: a power attack is refused inside the reply and changes nothing.
  const generic::Json refused = Attack(id, true);
  EXPECT_EQ(refused["result"]["status"].AsInt(), 409);
  EXPECT_FALSE(refused["result"].Contains("battle"));
  EXPECT_EQ(refused["refill"]["attacks_left"].AsInt(), 2);
  // The hour counts from the spend, not from this request.
  _clock.Advance(generic::TimeSpan::FromMinutes(30));
  const generic::Json full = Ok(HttpMethod::Get, "/api/boss_sieges/sieges");
  EXPECT_EQ(full["refill"]["attacks_left"].AsInt(), 3);
  EXPECT_FALSE(full["refill"].Contains("refill_at"));

  const generic::Json power = Attack(id, true);
  ASSERT_EQ(power["result"]["status"].AsInt(), 200);
  EXPECT_EQ(power["refill"]["attacks_left"].AsInt(), 0);
  _clock.Advance(generic::TimeSpan::FromHours(2) + generic::TimeSpan::FromMinutes(10));
  const generic::Json later = Ok(HttpMethod::Get, "/api/boss_sieges/sieges");
  EXPECT_EQ(later["refill"]["attacks_left"].AsInt(), 2);
  EXPECT_EQ(generic::DateTime::Parse(later["refill"]["refill_at"].AsString()),
            _clock.UtcNow() - generic::TimeSpan::FromMinutes(10) + generic::TimeSpan::FromHours(1));
}

TEST_F(SiegeTest, HornsRestoreAttacksAtTheServersPrice) {
  SaveSquad();
  const std::string id = TrackedId();
  Attack(id);
  Attack(id);
  Attack(id);
  // Without a horn a refill is refused and nothing changes; with one it gives one back.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/boss_sieges/deck/refill", R"({"max":0})"), 409);
  Grant(55, 1);
  EXPECT_EQ(
      Ok(HttpMethod::Post, "/api/boss_sieges/deck/refill", R"({"max":0})")["refill"]["attacks_left"].AsInt(),
      1);
  EXPECT_EQ(Held(55), 0);
  Grant(56, 1);
  EXPECT_EQ(
      Ok(HttpMethod::Post, "/api/boss_sieges/deck/refill", R"({"max":1})")["refill"]["attacks_left"].AsInt(),
      3);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/boss_sieges/deck/refill", R"({"max":1})"), 409);  // full
  // An attack that asks for a refill spends a small horn for the missing attack and reports the stock.
  Attack(id, true);
  Grant(55, 2);
  const generic::Json refilled = Attack(id, false, true);
  EXPECT_EQ(refilled["result"]["status"].AsInt(), 200);
  EXPECT_EQ(refilled["loot"]["55"].AsInt(), 1);
  EXPECT_EQ(Held(55), 1);
  EXPECT_EQ(refilled["refill"]["attacks_left"].AsInt(), 0);
}

TEST_F(SiegeTest, TheRestoreLotBuysTheBigHornThatRestoresEveryAttack) {
  SaveSquad();
  const std::string id = TrackedId();
  Attack(id, true);
  const auto lot = Data().Bank().GetEntry(750);
  ASSERT_NE(lot, nullptr);
  EXPECT_TRUE(lot->IsHidden);  // bought from the siege's restore, never shown in the bank
  const auto seed = static_cast<std::int32_t>(Resume()["seed"].AsInt());
  const auto params = model::bank_item_params::Encode(750, _session, seed, 1);
  Grant(lot->CurrencyId, lot->PriceAmount);
  Ok(HttpMethod::Post, "/api/bank_lots/13/consume",
     R"({"task":)" + generic::WriteJson(generic::Json(params.task)) + R"(,"stat":)" +
         generic::WriteJson(generic::Json(params.stat)) + "}");
  EXPECT_EQ(Held(56), 1);
  EXPECT_EQ(
      Ok(HttpMethod::Post, "/api/boss_sieges/deck/refill", R"({"max":1})")["refill"]["attacks_left"].AsInt(),
      3);
}

TEST_F(SiegeTest, SquadsAreCheckedAgainstWhatThePlayerOwns) {
  const std::int32_t stranger = Data().Battler().GetHeroEntry(1003)->LootID;
  const std::int32_t own = OwnHeroCard(1001);
  const std::string o = std::to_string(own);
  struct Case {
    std::string squad;
    int status;
  };
  for (const Case& c : std::vector<Case>{{"[" + std::to_string(stranger) + ",1]", 409},
                                         {"[" + o + ",1," + o + ",1]", 400},
                                         {"[" + o + "]", 400},
                                         {"[" + o + ",2]", 400},
                                         {"[-1,1]", 400},
                                         {"\"x\"", 400}})
    EXPECT_EQ(Status(HttpMethod::Post, "/api/boss_sieges/deck", R"({"squad":)" + c.squad + "}"), c.status)
        << c.squad;
  // Without a squad an attack is refused and spends nothing.
  const std::string id = TrackedId();
  EXPECT_EQ(Status(HttpMethod::Post, "/api/boss_sieges/sieges/" + id + "/attack", "{}"), 409);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/boss_sieges/sieges")["refill"]["attacks_left"].AsInt(), 3);
}

// The next session's profile gives the saved squad back under its deck's index, so that a restart keeps
// the player's siege deck; a kind never saved gives none.
TEST_F(SiegeTest, TheSessionGivesTheSavedSquadBackUnderItsDeck) {
  EXPECT_FALSE(Resume()["profile"].Contains("boss_siege_deck"));
  SaveSquad();
  const generic::Json profile = Resume()["profile"];
  const generic::Json& deck = profile["boss_siege_deck"];
  EXPECT_EQ(deck["active_squad_no"].AsInt(), 1);
  ASSERT_EQ(deck["squads"].Size(), 2u);
  EXPECT_EQ(deck["squads"][0].Size(), 0u);
  const generic::Json& squad = deck["squads"][1];
  ASSERT_EQ(squad.Size(), 3u);
  EXPECT_EQ(squad[0]["battler_id"].AsInt(), 1001);
  EXPECT_EQ(squad[2]["battler_id"].AsInt(), 1004);
  EXPECT_EQ(squad[0]["count"].AsInt(), 1);
  EXPECT_FALSE(profile.Contains("royal_hunt_deck"));
  EXPECT_FALSE(profile.Contains("labyrinth_deck"));
}

TEST_F(SiegeTest, BotsOfTheSiegesClanHitItEveryHourUntilItEnds) {
  const std::string id = TrackedId();
  const std::int64_t start =
      Ok(HttpMethod::Get, "/api/boss_sieges/sieges/" + id)["siege"]["current_hp"].AsInt();
  _clock.Advance(generic::TimeSpan::FromMinutes(59));
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/boss_sieges/sieges/" + id)["siege"]["current_hp"].AsInt(), start);
  _clock.Advance(generic::TimeSpan::FromMinutes(2));
  const generic::Json hit = Ok(HttpMethod::Get, "/api/boss_sieges/sieges/" + id)["siege"];
  EXPECT_LT(hit["current_hp"].AsInt(), start);
  EXPECT_GE(hit["scores"].Size(), 1u);
  // Read again, the same hour gives the same siege.
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/boss_sieges/sieges/" + id)["siege"]["current_hp"].AsInt(),
            hit["current_hp"].AsInt());
  // After its end nothing more is counted and attacks are refused as ended.
  _clock.Advance(generic::TimeSpan::FromHours(8));
  const std::int64_t ended =
      Ok(HttpMethod::Get, "/api/boss_sieges/sieges/" + id)["siege"]["current_hp"].AsInt();
  _clock.Advance(generic::TimeSpan::FromHours(3));
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/boss_sieges/sieges/" + id)["siege"]["current_hp"].AsInt(), ended);
  SaveSquad();
  EXPECT_EQ(Attack(id)["result"]["status"].AsInt(), 410);
}

TEST_F(SiegeTest, ASummonedBossIsPersonalAndCostsTheServersPrice) {
  EXPECT_EQ(Status(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})"), 409);
  Grant(57, 1);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":2})"), 409)
      << "two bosses cost two items";
  EXPECT_EQ(Held(57), 1);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":55,"count":1})"), 400);
  const generic::Json reply =
      Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})");
  EXPECT_EQ(reply["status"].AsInt(), 200);
  EXPECT_EQ(Held(57), 0);
  ASSERT_EQ(reply["sieges"].Size(), 1u);
  EXPECT_TRUE(reply["sieges"][0]["private"].AsBool());
  EXPECT_EQ(Unmasked(reply["sieges"][0]), 3);  // the week's clan boss

  // Without a horn, the clan's boss is summoned for the server's price in bottles.
  Grant(10, 149);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":10,"count":1})"), 409);
  Grant(10, 1);
  EXPECT_EQ(
      Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":10,"count":1})")["status"].AsInt(),
      200);
  EXPECT_EQ(Held(10), 0);

  // Another player outside the summoner's clan cannot join it.
  const Player other = NewPlayer();
  const std::string otherSession = StartSession(other)["session_id"].AsString();
  const auto joined =
      Send(HttpMethod::Post, "/api/boss_sieges/sieges/" + reply["sieges"][0]["id"].AsString() + "/join", "",
           Headers(other, otherSession, "1"));
  ASSERT_EQ(joined.status, 200);
  EXPECT_EQ(JsonOf(joined)["status"].AsInt(), 403);
  EXPECT_FALSE(JsonOf(joined).Contains("siege"));
}

// A summoned siege is its clan's, or its clanless summoner's alone: another player reading it by its
// id is told of no such siege, as of one that is gone, while a siege found in the realm is anyone's.
// Before, anyone read every summoned siege by its id, its attackers and its hit points.
TEST_F(SiegeTest, ASummonedSiegeIsReadOnlyByWhoMayJoinItAndAFoundOneByAnyone) {
  Grant(57, 1);
  const std::string summoned =
      Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})")["sieges"][0]["id"]
          .AsString();
  SaveSquad();
  const std::string found = TrackedId();
  const Player other = NewPlayer();
  const std::string otherSession = StartSession(other)["session_id"].AsString();
  int counter = 0;
  auto othersRead = [&](const std::string& id) {
    return Send(HttpMethod::Get, "/api/boss_sieges/sieges/" + id, "",
                Headers(other, otherSession, std::to_string(++counter)));
  };
  EXPECT_EQ(othersRead(summoned).status, 404);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/boss_sieges/sieges/" + summoned)["siege"]["id"].AsString(), summoned);
  const auto read = othersRead(found);
  ASSERT_EQ(read.status, 200);
  EXPECT_EQ(JsonOf(read)["siege"]["id"].AsString(), found);
}

// An attack is replayed where its siege is read: another's attack on a summoned siege he may not read
// is no such attack, while an attack on a siege found in the realm, its top attack, is anyone's.
// Before, anyone replayed every attack by its id, the summoned siege's among them.
TEST_F(SiegeTest, AnAttackIsReplayedByWhoMayReadItsSiege) {
  Grant(57, 1);
  const std::string summoned =
      Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})")["sieges"][0]["id"]
          .AsString();
  SaveSquad();
  const std::string onSummoned = Attack(summoned)["result"]["id"].AsString();
  const std::string onFound = Attack(TrackedId())["result"]["id"].AsString();
  ASSERT_FALSE(onSummoned.empty());
  ASSERT_FALSE(onFound.empty());
  const Player other = NewPlayer();
  const std::string otherSession = StartSession(other)["session_id"].AsString();
  int counter = 0;
  auto othersRead = [&](const std::string& path) {
    return Send(HttpMethod::Get, path, "", Headers(other, otherSession, std::to_string(++counter)));
  };
  EXPECT_EQ(othersRead("/api/boss_sieges/attacks/" + onSummoned).status, 404);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/boss_sieges/attacks/" + onSummoned)["id"].AsString(), onSummoned)
      << "its attacker's replay";
  const auto found = othersRead("/api/boss_sieges/attacks/" + onFound);
  ASSERT_EQ(found.status, 200);
  EXPECT_EQ(JsonOf(found)["id"].AsString(), onFound);
  EXPECT_EQ(othersRead("/api/royal_hunt/attacks/" + onFound).status, 404) << "another kind's attack";
}

TEST_F(SiegeTest, ASummonOfManyItemsRaisesABossForEachUpToTheMostHeld) {
  Grant(57, 25);
  const generic::Json three =
      Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":3})");
  EXPECT_EQ(three["status"].AsInt(), 200);
  EXPECT_EQ(three["sieges"].Size(), 3u);
  EXPECT_EQ(Held(57), 22);
  // Seventeen more stand alive beside them at most: a summon past that is refused in its reply.
  const generic::Json over =
      Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":18})");
  EXPECT_EQ(over["status"].AsInt(), 403);
  EXPECT_EQ(over["sieges"].Size(), 3u);
  EXPECT_EQ(Held(57), 22) << "nothing spent";
  EXPECT_EQ(Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":17})")["status"]
                .AsInt(),
            200);
  EXPECT_EQ(Held(57), 5);
  // Once they have ended, new ones may be summoned.
  _clock.Advance(generic::TimeSpan::FromHours(25));
  RouteContext context = Direct();
  _player.token = backend::IssueToken(context, _player.account);
  Resume();
  EXPECT_EQ(
      Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})")["status"].AsInt(),
      200);
}

// An attacker calls its clan to a siege with one line in the clan's channel; nobody else can.
TEST_F(SiegeTest, ASiegeIsSharedIntoTheAttackersClanChannelOnceAndOnlyByItsAttackers) {
  const std::string id = TrackedId();
  const std::string share = "/api/boss_sieges/sieges/" + id + "/share";
  EXPECT_EQ(Status(HttpMethod::Put, share), 403) << "the attacker is in no clan";
  const auto clans = world::BotPopulation::Of(Direct()).Clans();
  ASSERT_FALSE(clans.empty());
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {clans[0].id, model::ClanRank::Member, {}, false});
  }
  const Player stranger = NewPlayer();
  const std::string session = StartSession(stranger)["session_id"].AsString();
  EXPECT_EQ(Send(HttpMethod::Put, share, "", Headers(stranger, session, "7")).status, 403);
  Ok(HttpMethod::Put, share);
  Ok(HttpMethod::Put, share);

  RouteContext context = Direct();
  auto lines = context.db.Prepare(
      "SELECT message, account_uid FROM chat_messages WHERE chat_id = ? AND message LIKE '%bosssiege%'");
  lines.Bind(1, "CL-" + clans[0].id);
  ASSERT_TRUE(lines.Step()) << "the call is in the clan's channel";
  const generic::Json record = generic::ParseJson(lines.Text(0));
  EXPECT_EQ(lines.Text(1), _player.account);
  EXPECT_EQ(record["siege_id"].AsString(), id);
  EXPECT_GT(record["config_id"].AsInt(), 0);
  EXPECT_FALSE(record["personal_siege"].AsBool());
  EXPECT_TRUE(generic::DateTime::TryParse(record["expires_at"].AsString()).has_value());
  EXPECT_FALSE(lines.Step()) << "a second call posts nothing";

  _clock.Advance(generic::TimeSpan::FromHours(9));
  EXPECT_EQ(Status(HttpMethod::Put, share), 410) << "the siege is over";
}

// A boss siege's week closes at its end: finding and summoning close in its last hour, an attack on a
// siege that outlives the week counts in the week that runs (the closed week's standing stays as it
// closed), and the closed week's place and score rewards of players, their clan and its members come
// by letter, once.
TEST_F(SiegeTest, TheWeekClosesItsStandingAndSendsItsRewardsAndALaterAttackCountsInTheNextWeek) {
  {
    RouteContext context = Direct();
    world::ClanRecord clan;
    clan.id = "4d1c0a9e-5b7f-4c2a-9e3d-0f6b8a2c7e11";
    clan.name = "Delvers";
    clan.prefix = "DLV";
    world::SaveClan(context, clan);
    world::SetMembership(context, _player.account, {clan.id, model::ClanRank::Leader, {}, false});
  }
  SaveSquad();
  ToTheWeeksEnd(generic::TimeSpan::FromHours(2));
  const std::int32_t week = Period();
  const std::string id = TrackedId();
  const std::int64_t first = Attack(id)["result"]["damage_dealt"].AsInt();
  ASSERT_GT(first, 0);
  EXPECT_EQ(Points(week), first);
  const generic::Json clans = Ok(HttpMethod::Get, "/api/boss_sieges/scores/");
  EXPECT_EQ(clans["clan_scores"].Size(), 1u) << "the clan stands by its members' points";
  if (clans["clan_scores"].Size() == 1u) EXPECT_EQ(clans["clan_scores"][0]["points"].AsInt(), first);

  // The week's last hour: nothing is found or summoned, nothing is spent.
  ToTheWeeksEnd(generic::TimeSpan::FromMinutes(30));
  EXPECT_EQ(Track()["sieges"].Size(), 1u) << "no boss is found";
  Grant(57, 1);
  EXPECT_EQ(
      Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})")["status"].AsInt(),
      403);
  EXPECT_EQ(Held(57), 1);

  // After the turn the siege still stands, and its damage counts in the new week.
  ToTheWeeksEnd(generic::TimeSpan::FromMinutes(-10));
  ASSERT_EQ(Period(), week + 1);
  const generic::Json later = Attack(id)["result"];
  ASSERT_EQ(later["status"].AsInt(), 200);
  const std::int64_t second = later["damage_dealt"].AsInt();
  EXPECT_EQ(Points(week), first) << "the closed week does not grow";
  EXPECT_EQ(Points(week + 1), second);
  EXPECT_EQ(later["siege"]["scores"][0]["points"].AsInt(), first + second) << "the siege keeps its damage";

  // The closed week's rewards, by the shipped siege's tables: the first place, each score reached, and
  // the same for the clan its leader leads and for its member.
  std::multimap<std::string, std::pair<std::int64_t, std::int64_t>> expected;
  expected.emplace("place", std::pair{1, 300});
  expected.emplace("clan_place", std::pair{1, 500});
  expected.emplace("member_place", std::pair{1, 80});
  for (const auto& [score, bottles] : {std::pair{500, 20}, {2000, 60}, {8000, 150}})
    if (first >= score) expected.emplace("score", std::pair{score, bottles});
  for (const auto& [score, bottles] : {std::pair{5000, 100}, {20000, 300}})
    if (first >= score) expected.emplace("clan_score", std::pair{score, bottles});
  if (first >= 1000) expected.emplace("member_score", std::pair{1000, 40});
  EXPECT_EQ(WeekLetters(), expected);
  NewSession();
  EXPECT_EQ(WeekLetters(), expected) << "sent once";
}

}  // namespace
}  // namespace orvik::local_server
