// The letters the world sends as its events happen: a boss siege's fall and escape, a royal hunt's
// beast beaten with its lair's reward, the labyrinth's week of rewards and units home from the realm,
// each read as the mail reads it and each sent once.
#include <gtest/gtest.h>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/loot/loot_extensions.h"
#include "config/royal_hunt/royal_hunt_config.h"
#include "config/sieges/labyrinth_config.h"
#include "config/sieges/siege_entries.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/mail/world_letters.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/standings.h"
#include "model/mail/letters.h"
#include "model/time/client_consts.h"
#include "play_fixture.h"
#include "siege_week_tables.h"

namespace orvik::local_server {
namespace {

using generic::Json;
using platform::HttpMethod;

// Each test brings an event about, partly through real requests and partly by writing to the store
// through Direct(), then reads the letters back over HTTP as a player would. Battles deal amounts
// the tables decide, so the tests set hit points, points and damage by hand where an outcome must
// be certain, and compare the letters with what the store or tables hold.
class WorldLettersTest : public testing::PlayTest {
 protected:
  std::filesystem::path TablesFolder() const override { return testing::SiegeWeekTables(ShippedTables()); }

  // Gives the player the hero behind a battler id and returns the loot id of its card. Two
  // numberings are in play: the hero is stored under the hero table's ID, while the squad request
  // names the card by LootID. The battler id must exist in the tables, since neither lookup is
  // checked.
  std::int32_t OwnHeroCard(std::int32_t battlerId) {
    const auto hero = Data().Battler().FindByBattlerId(battlerId);
    PutHero(ActiveHero(hero->ID, 10));
    return Data().Battler().GetHeroEntry(battlerId)->LootID;
  }
  // The squad is a flat array of pairs, each a card's loot id followed by 1, so two heroes give
  // four numbers. The tests that attack call this before the first attack.
  void SaveBossSquad() {
    const std::string squad =
        "[" + std::to_string(OwnHeroCard(1001)) + ",1," + std::to_string(OwnHeroCard(1002)) + ",1]";
    Ok(HttpMethod::Post, "/api/boss_sieges/deck", R"({"squad":)" + squad + R"(,"squad_no":1})");
  }
  // A tracked boss of the week, with no bot clan, so that only the test strikes it.
  std::string TrackedSiege() {
    // The check is an EXPECT because gtest's ASSERT macros return without a value and so cannot
    // stand in a function that returns a string.
    const Json reply = Ok(HttpMethod::Post, "/api/boss_sieges/sieges/track");
    EXPECT_GE(reply["sieges"].Size(), 1u);
    const std::string id = reply["sieges"][0]["id"].AsString();
    Change(id, [](game::sieges::Siege& siege) { siege.botClan.clear(); });
    return id;
  }
  // Loads a siege, lets the caller edit it and writes it back, bypassing the game's rules. Nothing
  // is announced by the edit itself: a later request has to find the new state. A missing siege
  // fails the test, but the ASSERT leaves only this helper, and the test's next line still runs.
  template <class Edit>
  void Change(const std::string& siegeId, Edit edit) {
    RouteContext context = Direct();
    std::optional<game::sieges::Siege> siege = game::sieges::LoadSiege(context, siegeId);
    ASSERT_TRUE(siege);
    edit(*siege);
    game::sieges::SaveSiege(context, *siege);
  }
  // The id of the first member of the first NPC clan, so that damage can be credited to a bot the
  // world really has.
  std::string Bot() {
    RouteContext context = Direct();
    const auto population = world::BotPopulation::Of(context);
    return population.ClanBots(population.Clans().front().id).front().id;
  }
  // Zero means the player has no entry among the siege's damages, which cannot be told from an
  // entry of zero.
  std::int64_t DamageOf(const std::string& siegeId, const std::string& player) {
    RouteContext context = Direct();
    for (const auto& [who, dealt] : game::sieges::Damages(context, siegeId))
      if (who == player) return dealt;
    return 0;
  }
  // The inbox's letters of a type, as the mail fetch serves them.
  std::vector<Json> Letters(const std::string& type) {
    std::vector<Json> found;
    const Json inbox = Ok(HttpMethod::Get, "/api/profile/messages")["inbox"];
    for (const Json& letter : inbox.AsArray())
      if (letter["type"].AsString() == type) found.push_back(letter);
    return found;
  }
  // A letter carries its body as a string of JSON inside the JSON, so it needs a second parse
  // before its fields can be read.
  static Json Body(const Json& letter) { return generic::ParseJson(letter["body"].AsString()); }
  // Reads the letter with the game's own model, which shows that its type and subtype are ones the
  // model knows and not just that the raw fields look right.
  std::shared_ptr<model::LetterData> Parsed(const Json& letter) {
    return model::LetterData::ParseLetter(letter, _player.account, false);
  }
  // Deleting a letter is how its items are claimed: the tests expect the holdings to grow after
  // this request and not before.
  void Take(const Json& letter) {
    Json body = Json::MakeObject();
    Json ids = Json::MakeArray();
    ids.Push(letter["id"].AsString());
    body.Set("ids", std::move(ids));
    Ok(HttpMethod::Delete, "/api/profile/messages/destroy_many", generic::WriteJson(body));
  }
  // Issues the same account a fresh token and resumes play with it. The tests call this after
  // moving the clock by hours or days, or after restarting the server.
  void NewSession() {
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    Resume();
  }
};

TEST_F(WorldLettersTest, ABossThatFallsTellsEachPlayerWhoAttackedItOnceWithTheirShare) {
  SaveBossSquad();
  const std::string id = TrackedSiege();
  const std::string bot = Bot();
  ASSERT_EQ(Ok(HttpMethod::Post, "/api/boss_sieges/sieges/" + id + "/attack")["result"]["status"].AsInt(),
            200);
  // A bot of the world struck harder; the player's next blow is the last.
  {
    RouteContext context = Direct();
    // The bot joins the siege and gets its damage directly in the store. A billion is meant to
    // exceed whatever the player's two blows deal, so the bot must be named as the mvp.
    game::sieges::AddMember(context, id, bot);
    game::sieges::AddDamage(context, id, bot, 1'000'000'000);
  }
  // One hit point left makes the next blow the last, however weak the squad is.
  Change(id, [](game::sieges::Siege& siege) { siege.hp = 1; });
  EXPECT_TRUE(Letters("boss_siege").empty()) << "nothing is told while the boss stands";
  ASSERT_EQ(Ok(HttpMethod::Post, "/api/boss_sieges/sieges/" + id + "/attack")["result"]["status"].AsInt(),
            200);

  const std::vector<Json> letters = Letters("boss_siege");
  ASSERT_EQ(letters.size(), 1u) << "bots read no mail";
  const Json body = Body(letters[0]);
  EXPECT_EQ(body["subtype"].AsString(), "score_reward");
  // The score covers both of the player's attacks, so it is compared with the stored total and not
  // with a fixed number.
  EXPECT_EQ(body["score"].AsInt(), DamageOf(id, _player.account));
  EXPECT_EQ(body["mvp"]["id"].AsString(), bot);
  EXPECT_EQ(body["mvp"]["score"].AsInt(), 1'000'000'000);
  // The player found the boss and struck last: those lines would add the player's own damage again.
  EXPECT_FALSE(body.Contains("finder"));
  EXPECT_FALSE(body.Contains("last_hit"));
  // Attackers are counted by player, not by blow: the player struck twice and the bot once, which
  // makes two. The average is a whole-number division, so if the player had dealt 501, it would be
  // 1,000,000,501 / 2 = 500,000,250.
  EXPECT_EQ(body["total_attackers"].AsInt(), 2);
  EXPECT_EQ(body["points_per_attacker"].AsInt(), (DamageOf(id, _player.account) + 1'000'000'000) / 2);
  EXPECT_FALSE(body["top_attack_id"].AsString().empty());
  const auto parsed = Parsed(letters[0]);
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(parsed->Type, model::MailType::BossSiege);
  EXPECT_EQ(parsed->Subtype, static_cast<std::int32_t>(model::BossSiegeMailSubtype::ScoreReward));

  // Later looks at the siege and the mail send nothing more.
  Ok(HttpMethod::Get, "/api/boss_sieges/sieges");
  EXPECT_EQ(Letters("boss_siege").size(), 1u);
}

TEST_F(WorldLettersTest, ABossThatRunsOutIsToldOfByTheFirstRequestAfterItsEndAndOnlyOnce) {
  SaveBossSquad();
  const std::string id = TrackedSiege();
  ASSERT_EQ(Ok(HttpMethod::Post, "/api/boss_sieges/sieges/" + id + "/attack")["result"]["status"].AsInt(),
            200);
  // Taken while the siege still stands, to show that the letter reports the damage dealt before
  // the end.
  const std::int64_t dealt = DamageOf(id, _player.account);
  // Nine hours carry the clock past the siege's expiry with its hit points unspent, so it ends by
  // time and not by a blow.
  _clock.Advance(generic::TimeSpan::FromHours(9));
  NewSession();
  // Any reply's counts have it, before the mail is opened.
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/royal_hunt/lairs")["mail"]["unread"].AsInt(), 1);
  const std::vector<Json> letters = Letters("boss_siege");
  ASSERT_EQ(letters.size(), 1u);
  const Json body = Body(letters[0]);
  EXPECT_EQ(body["subtype"].AsString(), "escaped");
  EXPECT_EQ(body["score"].AsInt(), dealt);
  EXPECT_FALSE(body.Contains("last_hit"));
  const auto parsed = Parsed(letters[0]);
  ASSERT_NE(parsed, nullptr);
  EXPECT_EQ(parsed->Subtype, static_cast<std::int32_t>(model::BossSiegeMailSubtype::Escaped));
  EXPECT_EQ(Letters("boss_siege").size(), 1u);
}

TEST_F(WorldLettersTest, AStoreFromBeforeTheLettersTellsOnlyTheSiegesThatEndAfterTheUpgrade) {
  SaveBossSquad();
  const std::string standing = TrackedSiege();
  ASSERT_EQ(
      Ok(HttpMethod::Post, "/api/boss_sieges/sieges/" + standing + "/attack")["result"]["status"].AsInt(),
      200);
  // Two more of the player's sieges ended, one fallen and one run out, while the older server kept no
  // record of the ends it had told.
  Change(standing, [&](const game::sieges::Siege& siege) {
    RouteContext context = Direct();
    // The copies end in the two different ways: one has no hit points but time left, the other has
    // hit points but expired an hour ago. The edit takes the siege by const reference, so the
    // standing one is saved back unchanged.
    game::sieges::Siege fallen = siege, escaped = siege;
    fallen.id = "an-older-fallen-siege";
    fallen.hp = 0;
    escaped.id = "an-older-escaped-siege";
    escaped.expiresAt = _clock.UtcNow() - generic::TimeSpan::FromHours(1);
    for (const game::sieges::Siege& old : {fallen, escaped}) {
      game::sieges::SaveSiege(context, old);
      // Membership ties the player to each old siege; without it, an empty inbox would prove
      // nothing about the upgrade.
      game::sieges::AddMember(context, old.id, _player.account);
    }
  });
  // The table has to go before the restart, because it is the starting server that must meet a
  // store without it.
  _direct->Exec("DROP TABLE siege_end_letters");
  RestartServer();
  NewSession();
  EXPECT_TRUE(Letters("boss_siege").empty()) << "the sieges that had ended before the upgrade are not told";

  // Only the standing siege reaches its end here. The player now has three ended sieges, and a
  // single letter shows that the two older ones stay untold.
  _clock.Advance(generic::TimeSpan::FromHours(9));
  NewSession();
  const std::vector<Json> letters = Letters("boss_siege");
  ASSERT_EQ(letters.size(), 1u) << "the siege that runs out after the upgrade is told once";
  EXPECT_EQ(Body(letters[0])["subtype"].AsString(), "escaped");
}

TEST_F(WorldLettersTest, ABeatenLairBossTellsTheHuntersAndPaysTheLairsLevelOnceWhenTaken) {
  std::string lairId;
  {
    RouteContext context = Direct();
    const std::string clan = world::BotPopulation::Of(context).Clans().back().id;
    // The lair is captured for a clan, so the player first needs a place in one, here as its
    // leader.
    world::SetMembership(context, _player.account, {clan, model::ClanRank::Leader, {}, false});
  }
  lairId = Ok(HttpMethod::Get, "/api/royal_hunt/lairs")["lairs"][0]["id"].AsString();
  {
    RouteContext context = Direct();
    std::optional<game::sieges::Lair> lair = game::sieges::FindLair(context, lairId);
    ASSERT_TRUE(lair);
    game::sieges::CaptureLair(context, *lair, world::MembershipOf(context, _player.account)->clanId);
  }
  const std::string path = "/api/royal_hunt/lairs/" + lairId;
  Ok(HttpMethod::Post, path + "/summon_boss");
  std::string siegeId;
  {
    RouteContext context = Direct();
    siegeId = game::sieges::FindLair(context, lairId)->siegeId;
  }
  ASSERT_FALSE(siegeId.empty());
  // No blow is struck in this test. The boss is emptied in the store, and the read of the lair
  // that follows is the request that finds it beaten.
  Change(siegeId, [](game::sieges::Siege& siege) { siege.hp = 0; });
  Ok(HttpMethod::Get, path);

  const std::vector<Json> letters = Letters("royal_hunt");
  ASSERT_EQ(letters.size(), 2u);
  const Json* won = nullptr;
  const Json* reward = nullptr;
  // The two letters may come in either order, so they are told apart by subtype. If both had the
  // same subtype, one pointer would stay null and the next check would fail.
  for (const Json& letter : letters)
    (Body(letter)["subtype"].AsString() == "lair_reward" ? reward : won) = &letter;
  ASSERT_TRUE(won && reward);
  EXPECT_EQ(Body(*won)["subtype"].AsString(), "score_reward_combo");
  EXPECT_EQ(Parsed(*won)->Subtype,
            static_cast<std::int32_t>(model::BossSiegeMailSubtype::ScoreRewardsCombined));
  const Json rewardBody = Body(*reward);
  const auto level = static_cast<std::int32_t>(rewardBody["level"].AsInt());
  const auto configId = static_cast<std::int32_t>(rewardBody["config_id"].AsInt());
  EXPECT_EQ(Parsed(*reward)->Subtype, 4);
  // The letter names the lair's config and level, and the tables say what that pair pays. Only the
  // first loot of the reward is followed into the player's holdings.
  const auto expected = config::LootConfigExtensions::UnpackLoot(
      Data().Loot(), Data().RoyalHunt().Level2Reward(configId, level));
  ASSERT_GT(expected.Count(), 0u);
  const std::int32_t lootId = expected.begin()->LootFormat.ID;
  const std::int64_t amount = (*reward)["items"][std::to_string(lootId)].AsInt();
  EXPECT_GT(amount, 0);

  const std::int64_t before = Held(lootId);
  Take(*reward);
  EXPECT_EQ(Held(lootId), before + amount);
  // Looking at the lair again gives the server a chance to pay twice. The one letter left is the
  // victory letter, which was not taken.
  Ok(HttpMethod::Get, path);
  EXPECT_EQ(Letters("royal_hunt").size(), 1u) << "the reward went with its letter and came no second time";
  EXPECT_EQ(Held(lootId), before + amount);
}

TEST_F(WorldLettersTest, TheLabyrinthsWeekPaysTheScoreRewardsReachedInOneLetter) {
  std::int32_t period = 0;
  std::int32_t labyrinth = 0;
  {
    RouteContext context = Direct();
    period = world::Calendar::Period(context);
    labyrinth = Data().Labyrinths().GetSiegeId(period, 0);
    ASSERT_GT(labyrinth, 0);
    // The points go straight onto the labyrinth's board for the current period, so no battle is
    // needed to reach an exact score.
    world::AddPoints(context, std::string(game::sieges::RulesOf(game::sieges::SiegeKind::Labyrinth).board),
                     period, labyrinth, _player.account, 2500);
  }
  std::map<std::int32_t, std::int64_t> expected;
  for (std::int32_t id : *Data().Labyrinths().GetSiegeEntry(labyrinth)->ScoreRewardIds) {
    const auto reward = Data().Labyrinths().GetReward(id);
    // A reward is reached when its score is at most 2500: one set at 2500 counts, one at 2501 does
    // not. Loot found in several rewards is added up, since the letter lists each id once: 5 and
    // 10 of one id are expected as 15.
    if (!reward || reward->Score > 2500) continue;
    for (const auto& element : config::LootConfigExtensions::UnpackLoot(Data().Loot(), reward->Packs))
      expected[element.LootFormat.ID] += element.LootFormat.Count;
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_TRUE(Letters("labyrinth").empty());

  // Seven days lead into the next week from any weekday, so the next request finds the labyrinth's
  // week closed.
  _clock.Advance(generic::TimeSpan::FromDays(7));
  NewSession();
  const std::vector<Json> letters = Letters("labyrinth");
  ASSERT_EQ(letters.size(), 1u);
  const Json body = Body(letters[0]);
  EXPECT_EQ(body["subtype"].AsString(), "score");
  EXPECT_EQ(body["score"].AsInt(), 2500);
  EXPECT_EQ(Parsed(letters[0])->Subtype, static_cast<std::int32_t>(model::BossSiegeMailSubtype::Score));
  // The loop below looks only at expected ids, so the equal sizes are what rule out extra items.
  EXPECT_EQ(letters[0]["items"].Size(), expected.size());
  for (const auto& [id, amount] : expected)
    EXPECT_EQ(letters[0]["items"][std::to_string(id)].AsInt(), amount);
}

TEST_F(WorldLettersTest, UnitsHomeFromTheRealmComeByLetterAndAreGrantedWhenTaken) {
  const std::int32_t unit = model::client_consts::loot::ClanMineItem.ID;
  {
    RouteContext context = Direct();
    // An entry with a count of zero is left out of the items, and the second call, with no units
    // at all, sends nothing. Two calls therefore give one letter with one item.
    game::mail::PostUnitsReturned(context, _player.account, {{unit, 7}, {unit + 1, 0}});
    game::mail::PostUnitsReturned(context, _player.account, {});
  }
  const std::vector<Json> letters = Letters("realm");
  ASSERT_EQ(letters.size(), 1u) << "no letter for no units";
  EXPECT_EQ(Body(letters[0])["subtype"].AsString(), "units_returned");
  EXPECT_EQ(letters[0]["items"].Size(), 1u);
  EXPECT_EQ(Parsed(letters[0])->Subtype, static_cast<std::int32_t>(model::RealmSubtype::UnitsReturned));
  // Read after the letter was posted, so the 7 units counted below can only come from taking it.
  const std::int64_t before = Held(unit);
  Take(letters[0]);
  EXPECT_EQ(Held(unit), before + 7);
}

}  // namespace
}  // namespace orvik::local_server
