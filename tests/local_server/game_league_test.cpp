// The league on the server: decks checked against what the player owns, an opponent locked for one
// attacker, matches fought by the simulator and stored, rewards taken once, and the history.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle_engine/enums.h"
#include "config/battler/battler_config.h"
#include "config/heroes/hero_entries.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"
#include "model/battler/battle_logs.h"
#include "model/battler/decks.h"
#include "model/formulas/league_attacks.h"
#include "model/players/player_kinds.h"
#include "model/ratings/rating_records.h"
#include "play_fixture.h"

namespace orvik::local_server {
namespace {

using platform::HttpMethod;

class LeagueTest : public testing::PlayTest {
 protected:
  // Every player of these tests has come as far as the game lets into the league.
  void SetUp() override {
    testing::PlayTest::SetUp();
    ReachLeague(_player);
  }
  Player NewPlayer() {
    Player player = testing::PlayTest::NewPlayer();
    ReachLeague(player);
    return player;
  }
  void ReachLeague(const Player& player) {
    RouteContext context = Direct();
    game::PlayerRecord record = game::LoadOrCreatePlayer(context, player.account);
    record.maxReachedLevel = model::league_attacks::kLeagueLevel;
    game::SavePlayer(context, record);
  }
  // Makes the player own the clicker hero of a hero card and gives the card's loot id.
  std::int32_t OwnHeroCard(std::int32_t battlerId) {
    const auto hero = Data().Battler().FindByBattlerId(battlerId);
    EXPECT_TRUE(hero) << battlerId;
    PutHero(ActiveHero(hero->ID, 10));
    return Data().Battler().GetHeroEntry(battlerId)->LootID;
  }
  // The same, with the hero as the player first hires it: its first rarity, level 10.
  std::int32_t OwnNewHeroCard(std::int32_t battlerId) {
    const auto hero = Data().Battler().FindByBattlerId(battlerId);
    model::HeroData data = ActiveHero(hero->ID, 10);
    data.Rarity = hero->InitialRarity;
    PutHero(data);
    return Data().Battler().GetHeroEntry(battlerId)->LootID;
  }
  // One attack party of the player's own hero cards, and the same as its defence.
  void SaveDeck() {
    const std::string party =
        "[[" + std::to_string(OwnHeroCard(1001)) + ",1],[" + std::to_string(OwnHeroCard(1002)) + ",1],[0,0]]";
    Ok(HttpMethod::Post, "/api/battler/deck", R"({"attack":[)" + party + R"(],"defence":[)" + party + "]}");
  }
  std::string Bot() {
    RouteContext context = Direct();
    const auto leagues = Data().Battler().GetAllLeagues();
    return world::BotPopulation::Of(context).LeagueBots(leagues.front()->ID).back().id;
  }
  generic::Json Attack(const std::string& target) {
    const std::string body = R"({"target_user_id":")" + target + R"("})";
    Ok(HttpMethod::Post, "/api/battler/deck_locks", body);
    return Ok(HttpMethod::Post, "/api/battler/attacks", body);
  }
};

TEST_F(LeagueTest, ADeckWithACardThePlayerDoesNotOwnIsRefusedAndTheStoredDeckStays) {
  SaveDeck();
  const std::int32_t stranger = Data().Battler().GetHeroEntry(1003)->LootID;
  auto refused =
      Call(HttpMethod::Put, "/api/battler/deck", "{\"attack\":[[[" + std::to_string(stranger) + ",1]]]}");
  EXPECT_EQ(refused.status, 409);
  EXPECT_NE(std::string(refused.BodyText()).find("not the player's"), std::string::npos)
      << refused.BodyText();
  const generic::Json deck = Ok(HttpMethod::Put, "/api/battler/deck", R"({"defence":[]})")["deck"];
  EXPECT_EQ(deck["attack"][0][0]["battler_id"].AsInt(), 1001);
  EXPECT_EQ(deck["defence"].Size(), 0u);
  // The next session hands the stored deck back, so the client knows the server holds it.
  EXPECT_EQ(Resume()["profile"]["battler_deck"]["attack"][0][0]["battler_id"].AsInt(), 1001);

  // Malformed parties and units beyond what is held are refused too.
  EXPECT_EQ(Status(HttpMethod::Put, "/api/battler/deck", R"({"attack":[[[1,2,3]]]})"), 400);
  EXPECT_EQ(Status(HttpMethod::Put, "/api/battler/deck", R"({"attack":"x"})"), 400);
}

TEST_F(LeagueTest, AMatchIsFoughtPartyByPartyStoredAndReplayedAsStored) {
  SaveDeck();
  const std::string avatar = "xel://" + _player.account;
  Ok(HttpMethod::Put, "/api/profile", R"({"avatar_url":")" + avatar + R"("})");
  const std::string bot = Bot();
  const generic::Json reply = Attack(bot);
  const generic::Json& attack = reply["attack"];
  ASSERT_TRUE(attack["battles"].IsArray());
  EXPECT_GE(attack["battles"].Size(), 1u);
  const std::int64_t won = attack["attacker_wins"].AsInt();
  const std::int64_t lost = attack["defender_wins"].AsInt();
  EXPECT_EQ(attack["winner"].AsString(), won > lost ? "attacker" : won < lost ? "defender" : "draw");
  EXPECT_EQ(attack["attacker"]["id"].AsString(), _player.account);
  EXPECT_EQ(attack["defender"]["id"].AsString(), bot);
  // Both sides' avatars reach the game's reader of the fight's players, where every stored fight drew two
  // placeholders: the key was one the game does not read.
  const auto attacker = model::PlayerBattleData::Parse(attack["attacker"]);
  const auto defender = model::PlayerBattleData::Parse(attack["defender"]);
  ASSERT_TRUE(attacker && defender);
  EXPECT_EQ(attacker->Avatar, avatar) << "the avatar the player chose";
  EXPECT_EQ(defender->Avatar, world::BotPopulation::Of(Direct()).Find(bot)->avatar) << "the bot's own";
  EXPECT_FALSE(defender->Avatar.empty());
  EXPECT_TRUE(attack.Contains("scores"));
  EXPECT_TRUE(reply.Contains("deck"));

  const std::string id = attack["id"].AsString();
  const generic::Json again = Ok(HttpMethod::Get, "/api/battler/battles/" + id);
  EXPECT_EQ(generic::WriteJson(again["battles"]), generic::WriteJson(attack["battles"]));
  EXPECT_EQ(Status(HttpMethod::Get, "/api/battler/battles/999999"), 404);

  // The client's own readers take both replies: the battles, their rounds and both decks of a slot a card.
  const auto fought = model::BattlerBattleData::Parse(attack, nullptr, _player.account);
  const auto stored = model::BattlerBattleData::Parse(again, nullptr, _player.account);
  ASSERT_TRUE(fought && stored);
  EXPECT_EQ(fought->Result, stored->Result);
  EXPECT_EQ(fought->RivalUser().ID, bot);
  ASSERT_FALSE(fought->Battles.empty());
  ASSERT_TRUE(fought->Battles[0] && stored->Battles[0]);
  EXPECT_GE(fought->Battles[0]->Rounds.size(), 2u);
  EXPECT_EQ(fought->Battles[0]->Rounds.size(), stored->Battles[0]->Rounds.size());
  EXPECT_EQ(fought->Battles[0]->FirstDeckConfig.size(), 4u);
  EXPECT_EQ(fought->Battles[0]->SecondDeckConfig.size(), 4u);

  const generic::Json history =
      Ok(HttpMethod::Get, "/api/users/" + _player.account + "/battler/attacks?count=-25");
  ASSERT_EQ(history["attacks"].Size(), 1u);
  EXPECT_EQ(history["attacks"][0]["id"].AsString(), id);
  EXPECT_EQ(Ok(HttpMethod::Get,
               "/api/users/" + _player.account + "/battler/attacks?count=25&ref_attack_id=" + id)["attacks"]
                .Size(),
            0u);

  // A fight stored while the players' avatars stood under "avatar" is handed out under the game's key,
  // in the history and replayed alike.
  {
    RouteContext context = Direct();
    auto stored = context.db.Prepare("SELECT match FROM battler_attacks WHERE id = ?");
    stored.Bind(1, id);
    ASSERT_TRUE(stored.Step());
    std::string old = stored.Text(0);
    for (std::size_t at = old.find("\"avatar_url\""); at != std::string::npos;
         at = old.find("\"avatar_url\""))
      old.replace(at, 12, "\"avatar\"");
    context.db.Prepare("UPDATE battler_attacks SET match = ? WHERE id = ?").Bind(1, old).Bind(2, id).Run();
  }
  const generic::Json oldHistory =
      Ok(HttpMethod::Get, "/api/users/" + _player.account + "/battler/attacks?count=-25");
  ASSERT_EQ(oldHistory["attacks"].Size(), 1u);
  const generic::Json oldReplay = Ok(HttpMethod::Get, "/api/battler/battles/" + id);
  for (const generic::Json* fight : {&oldHistory["attacks"][0], &oldReplay}) {
    const auto attacker = model::PlayerBattleData::Parse((*fight)["attacker"]);
    ASSERT_TRUE(attacker);
    EXPECT_EQ(attacker->Avatar, avatar) << "an old fight shows the avatar the player chose";
    EXPECT_FALSE((*fight)["attacker"]["user_info_ex"].Contains("avatar"));
  }
}

TEST_F(LeagueTest, ANewPlayersHeroesBeatTheWeakestBotsOfTheFirstLeague) {
  // Every party filled with heroes as a new player hires them.
  const auto& battler = Data().Battler();
  const std::size_t slots = static_cast<std::size_t>(battler.PartiesCount() * battler.PartyHeroesCount());
  std::vector<std::int32_t> cards;
  for (const auto& card : battler.GetAllHeroes())
    if (cards.size() < slots && card && card->Type == battle_engine::CardType::Hero && card->IsEnabled &&
        !card->IsHidden && battler.FindByBattlerId(card->ID))
      cards.push_back(OwnNewHeroCard(card->ID));
  ASSERT_EQ(cards.size(), slots);
  std::string parties;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const bool first = i % static_cast<std::size_t>(battler.PartyHeroesCount()) == 0;
    parties += std::string(first && i > 0 ? "]," : "") + (first ? "[" : ",") + "[" +
               std::to_string(cards[i]) + ",1]";
  }
  Ok(HttpMethod::Post, "/api/battler/deck", R"({"attack":[)" + parties + "]]}");

  RouteContext context = Direct();
  const auto bots = world::BotPopulation::Of(context).LeagueBots(battler.GetAllLeagues().front()->ID);
  // The two weakest field a single card of one in each party.
  for (std::size_t i = bots.size() - 2; i < bots.size(); ++i)
    EXPECT_EQ(Attack(bots[i].id)["attack"]["winner"].AsString(), "attacker") << "bot " << i;
  // The bots above them keep the full stacks of the armies' minimum and more.
  for (const auto& card : bots.front().deck.front().Cards)
    if (card && battler.GetHeroEntry(card->Id)->Type == battle_engine::CardType::Unit)
      EXPECT_GE(card->Count, battler.ArmiesMinimum());
}

TEST_F(LeagueTest, AnAttackNeedsTheAttackersOwnLock) {
  SaveDeck();
  const std::string bot = Bot();
  const std::string body = R"({"target_user_id":")" + bot + R"("})";
  EXPECT_EQ(Status(HttpMethod::Post, "/api/battler/attacks", body), 409);
  Ok(HttpMethod::Post, "/api/battler/deck_locks", body);

  // Another player may not lock the same deck while the lock holds.
  Player other = NewPlayer();
  const std::string otherSession = StartSession(other)["session_id"].AsString();
  EXPECT_EQ(Send(HttpMethod::Post, "/api/battler/deck_locks", body, Headers(other, otherSession, "7")).status,
            409);
  _clock.Advance(generic::TimeSpan::FromMinutes(11));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/battler/attacks", body), 409);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/battler/deck_locks", R"({"target_user_id":"nobody"})"), 404);
}

// A player whose deck is attacked in the league hears of it by letter from his side, with his points
// after the match; a training attack tells him nothing.
TEST_F(LeagueTest, TheDefenderHearsOfALeagueAttackOnHisDeck) {
  Ok(HttpMethod::Post, "/api/battler/scores");
  SaveDeck();
  const Player defender = _player;
  _player = NewPlayer();
  _session = StartSession(_player)["session_id"].AsString();
  Ok(HttpMethod::Post, "/api/battler/scores");
  SaveDeck();
  const std::string body = R"({"target_user_id":")" + defender.account + R"("})";
  Ok(HttpMethod::Post, "/api/users/" + defender.account + "/battler/deck/try", body);
  const auto letters = [&] {
    RouteContext context = Direct();
    std::vector<generic::Json> found;
    const generic::Json all = world::LettersOf(context, defender.account);
    for (const generic::Json& letter : all.AsArray())
      if (letter["type"].AsString() == "battler_defense")
        found.push_back(generic::ParseJson(letter["body"].AsString()));
    return found;
  };
  EXPECT_TRUE(letters().empty()) << "a training attack is no news";
  const generic::Json match = Attack(defender.account)["attack"];
  const auto told = letters();
  ASSERT_EQ(told.size(), 1u);
  const std::string winner = match["winner"].AsString();
  EXPECT_EQ(told[0]["subtype"].AsString(), winner == "attacker"   ? "defeat"
                                           : winner == "defender" ? "victory"
                                                                  : "draw");
  const std::int64_t now = match["scores"]["defender"]["new"].AsInt();
  EXPECT_EQ(told[0]["new_rating"].AsInt(), now);
  EXPECT_EQ(told[0]["rating_change"].AsInt(), now - match["scores"]["defender"]["old"].AsInt());
  EXPECT_EQ(told[0]["league_id"].AsString(), "10");
  EXPECT_TRUE(letters().size() == 1u &&
              world::LettersOf(*std::make_unique<RouteContext>(Direct()), _player.account).Size() == 0u)
      << "the attacker is told nothing by letter";
}

TEST_F(LeagueTest, TenAttacksAreHeldAndOneComesBackAnHour) {
  SaveDeck();
  const std::string bot = Bot();
  const std::string body = R"({"target_user_id":")" + bot + R"("})";
  generic::Json deck;
  for (int i = 0; i < 10; ++i) deck = Attack(bot)["deck"];
  EXPECT_EQ(deck["attacks_left"].AsInt(), 0);
  Ok(HttpMethod::Post, "/api/battler/deck_locks", body);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/battler/attacks", body), 409) << "none is left";
  // Training spends none.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/users/" + bot + "/battler/deck/try", body), 200);

  // An hour after the first attack one is back, and the client counts it from what the reply holds.
  _clock.Advance(generic::TimeSpan::FromMinutes(61));
  const generic::Json after = Attack(bot)["deck"];
  const model::BattlerDeck parsed = model::BattlerDeck::Parse(after);
  EXPECT_EQ(model::league_attacks::At(parsed.AttacksLeft, parsed.RefillAt, _clock.UtcNow()).count, 0);
  _clock.Advance(generic::TimeSpan::FromHours(3));
  EXPECT_EQ(model::league_attacks::At(parsed.AttacksLeft, parsed.RefillAt, _clock.UtcNow()).count, 3);
}

TEST_F(LeagueTest, AChestIsTakenOnceAndOnlyByTheAttacker) {
  SaveDeck();
  // A rival whose defence fields nobody loses every battle without a fight.
  Player other = NewPlayer();
  const std::string otherSession = StartSession(other)["session_id"].AsString();
  EXPECT_EQ(
      Send(HttpMethod::Post, "/api/battler/deck", R"({"defence":[]})", Headers(other, otherSession, "8"))
          .status,
      200);
  const generic::Json attack = Attack(other.account)["attack"];
  EXPECT_EQ(attack["winner"].AsString(), "attacker");
  ASSERT_TRUE(attack.Contains("chest_id"));
  EXPECT_EQ(attack["scores"]["attacker"]["new"].AsInt(), attack["scores"]["attacker"]["old"].AsInt() + 10);
  EXPECT_EQ(Resume()["profile"]["battler_score_info"]["points"].AsInt(), 10);
  const std::string won = attack["id"].AsString();
  const std::string path = "/api/battler/attacks/" + won + "/consume_reward";
  EXPECT_EQ(Send(HttpMethod::Post, path, "{}", Headers(other, otherSession, "9")).status, 403);

  const generic::Json loot = Ok(HttpMethod::Post, path, "{}")["loot"];
  ASSERT_GE(loot.Size(), 1u);
  const auto lootId = static_cast<std::int32_t>(loot[0]["config_id"].AsInt());
  const std::int64_t held = Held(lootId);
  EXPECT_EQ(held, loot[0]["amount"].AsInt());
  Resume();
  EXPECT_EQ(Status(HttpMethod::Post, path, "{}"), 409);
  EXPECT_EQ(Held(lootId), held);
  // Replayed from the history, the battle no longer names the chest it gave.
  EXPECT_FALSE(Ok(HttpMethod::Get, "/api/battler/battles/" + won, "").Contains("chest_id"));
  const generic::Json history =
      Ok(HttpMethod::Get, "/api/users/" + _player.account + "/battler/attacks?count=-25")["attacks"];
  ASSERT_EQ(history.Size(), 1u);
  EXPECT_FALSE(history[0].Contains("chest_id"));
}

// Who fought a battle shares it into their clan's channel, once; nobody else shares it.
TEST_F(LeagueTest, ABattleIsSharedIntoTheFightersClanChannelOnceAndOnlyByThem) {
  SaveDeck();
  const std::string battle = Attack(Bot())["attack"]["id"].AsString();
  const auto clans = world::BotPopulation::Of(Direct()).Clans();
  ASSERT_FALSE(clans.empty());
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {clans[0].id, model::ClanRank::Member, {}, false});
  }
  Player stranger = NewPlayer();
  const std::string session = StartSession(stranger)["session_id"].AsString();
  const std::string share = "/api/battler/battles/" + battle + "/share";
  EXPECT_EQ(Send(HttpMethod::Post, share, "{}", Headers(stranger, session, "8")).status, 403);
  Ok(HttpMethod::Post, share, "{}");
  Ok(HttpMethod::Post, share, "{}");
  RouteContext context = Direct();
  auto lines = context.db.Prepare(
      "SELECT message, account_uid FROM chat_messages WHERE chat_id = ? AND "
      "message LIKE '%battle_shared%'");
  lines.Bind(1, "CL-" + clans[0].id);
  ASSERT_TRUE(lines.Step()) << "the share is in the clan's channel";
  const generic::Json record = generic::ParseJson(lines.Text(0));
  EXPECT_EQ(lines.Text(1), _player.account);
  EXPECT_EQ(record["type"].AsString(), "battle_shared");
  EXPECT_EQ(record["attack"]["id"].AsString(), battle);
  EXPECT_EQ(record["sender_id"].AsString(), _player.account);
  EXPECT_EQ(record["playerinfo"]["userid"].AsString(), _player.account);
  EXPECT_FALSE(lines.Step()) << "a second share posts nothing";
}

TEST_F(LeagueTest, TrainingChangesNoScoreAndStaysOutOfTheHistory) {
  SaveDeck();
  const std::string bot = Bot();
  const generic::Json training = Ok(HttpMethod::Post, "/api/users/" + bot + "/battler/deck/try",
                                    R"({"target_user_id":")" + bot + R"("})")["attack"];
  EXPECT_FALSE(training.Contains("scores"));
  EXPECT_FALSE(training.Contains("chest_id"));
  const generic::Json match = Attack(bot)["attack"];
  EXPECT_EQ(match["scores"]["attacker"]["old"].AsInt(), 0);
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/users/" + _player.account + "/battler/attacks")["attacks"].Size(), 1u);
}

// A history's page takes the player's attacks and his defences together in the order they were fought,
// newer or older than its reference, and leaves out trainings and the fights of others.
TEST_F(LeagueTest, AHistoryPageTakesAttacksAndDefencesInTheOrderFoughtBothWays) {
  const std::string me = _player.account;
  {
    RouteContext context = Direct();
    const std::vector<std::tuple<std::string, std::string, int>> fights{
        {me, "b1", 0}, {"b2", me, 0},   {me, "b3", 0}, {"b4", me, 0},
        {me, "b5", 0}, {"b6", "b7", 0}, {me, "b8", 1}};
    for (std::size_t i = 0; i < fights.size(); ++i) {
      const auto& [attacker, defender, training] = fights[i];
      const std::string id = "h" + std::to_string(i + 1);
      context.db
          .Prepare(
              "INSERT INTO battler_attacks (id, attacker, defender, created_at, training, match, battles, "
              "loot,"
              " reward_taken) VALUES (?, ?, ?, 0, ?, ?, '[]', '[]', 0)")
          .Bind(1, id)
          .Bind(2, attacker)
          .Bind(3, defender)
          .Bind(4, static_cast<std::int64_t>(training))
          .Bind(5, R"({"id":")" + id + R"("})")
          .Run();
    }
  }
  const std::vector<std::pair<std::string, std::vector<std::string>>> pages{
      {"count=-25", {"h5", "h4", "h3", "h2", "h1"}}, {"count=-2", {"h5", "h4"}},
      {"count=-2&ref_attack_id=h4", {"h3", "h2"}},   {"count=2&ref_attack_id=h2", {"h3", "h4"}},
      {"count=25", {"h1", "h2", "h3", "h4", "h5"}},
  };
  for (const auto& [query, expected] : pages) {
    std::vector<std::string> ids;
    const generic::Json page = Ok(HttpMethod::Get, "/api/users/" + me + "/battler/attacks?" + query);
    for (const generic::Json& attack : page["attacks"].AsArray()) ids.push_back(attack["id"].AsString());
    EXPECT_EQ(ids, expected) << query;
  }
}

// A league battle stands in its players' histories, which anyone may open and replay; a training is
// seen by who fought it and, once shared, by their clan. Before, anyone read every training by its
// sequential id, the deck it was tried against among it.
TEST_F(LeagueTest, ATrainingIsSeenByWhoFoughtItAndOnceSharedByTheirClanAlone) {
  SaveDeck();
  const std::string bot = Bot();
  const std::string training = Ok(HttpMethod::Post, "/api/users/" + bot + "/battler/deck/try",
                                  R"({"target_user_id":")" + bot + R"("})")["attack"]["id"]
                                   .AsString();
  const std::string match = Attack(bot)["attack"]["id"].AsString();
  const Player member = NewPlayer();
  const std::string memberSession = StartSession(member)["session_id"].AsString();
  const Player outsider = NewPlayer();
  const std::string outsiderSession = StartSession(outsider)["session_id"].AsString();
  int counter = 0;
  auto readBy = [&](const Player& player, const std::string& session, const std::string& id) {
    return Send(HttpMethod::Get, "/api/battler/battles/" + id, "",
                Headers(player, session, std::to_string(++counter)))
        .status;
  };
  EXPECT_EQ(readBy(outsider, outsiderSession, match), 200) << "a league battle, from the history";
  EXPECT_EQ(readBy(outsider, outsiderSession, training), 404);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/battler/battles/" + training), 200) << "its attacker's replay";

  const auto clans = world::BotPopulation::Of(Direct()).Clans();
  ASSERT_FALSE(clans.empty());
  {
    RouteContext context = Direct();
    world::SetMembership(context, _player.account, {clans[0].id, model::ClanRank::Member, {}, false});
    world::SetMembership(context, member.account, {clans[0].id, model::ClanRank::Member, {}, false});
  }
  EXPECT_EQ(readBy(member, memberSession, training), 404) << "not shared yet";
  Ok(HttpMethod::Post, "/api/battler/battles/" + training + "/share", "{}");
  EXPECT_EQ(readBy(member, memberSession, training), 200) << "shared into his clan's channel";
  EXPECT_EQ(readBy(outsider, outsiderSession, training), 404) << "shared, but not with him";
}

// A training fight needs no lock and no day's count, so the trainings an attacker tries over and over
// are kept only as far as they are replayed or shared: his newest few and the newest few he shared,
// so that sharing each as it is tried keeps no more. Before,
// each was kept, some 12 KB a fight, and one account's tries at its rate of writes grew the store by
// some 0.7 MB a second.
TEST_F(LeagueTest, TrainingsTriedOverAndOverKeepTheNewestFewAndTheNewestShared) {
  SaveDeck();
  const std::string bot = Bot();
  const std::string body = R"({"target_user_id":")" + bot + R"("})";
  std::vector<std::string> ids;
  auto train = [&] {
    ids.push_back(
        Ok(HttpMethod::Post, "/api/users/" + bot + "/battler/deck/try", body)["attack"]["id"].AsString());
    _clock.Advance(generic::TimeSpan::FromSeconds(10));  // the account's rate of trainings
  };
  train();
  Ok(HttpMethod::Post, "/api/battler/battles/" + ids[0] + "/share", "{}");
  for (int i = 0; i < 60; ++i) train();
  // Every one shared as it is tried: the newest few of them stay, with the one shared first.
  std::vector<std::string> shared;
  for (int i = 0; i < 20; ++i) {
    train();
    Ok(HttpMethod::Post, "/api/battler/battles/" + ids.back() + "/share", "{}");
    shared.push_back(ids.back());
  }
  train();
  const generic::Json match = Attack(bot)["attack"];

  RouteContext context = Direct();
  auto count = [&](const std::string& sql) {
    Statement query = context.db.Prepare(sql);
    query.Bind(1, _player.account);
    return query.Step() ? query.Int(0) : -1;
  };
  EXPECT_EQ(count("SELECT COUNT(*) FROM battler_attacks WHERE attacker = ? AND training = 1"), 8 + 8);
  EXPECT_EQ(count("SELECT COUNT(*) FROM battler_attacks WHERE attacker = ? AND training = 0"), 1);
  Statement idRows = context.db.Prepare("SELECT COUNT(*) FROM battler_attack_ids");
  ASSERT_TRUE(idRows.Step());
  EXPECT_EQ(idRows.Int(0), 1) << "the sequence keeps the highest id alone";

  EXPECT_EQ(Status(HttpMethod::Get, "/api/battler/battles/" + ids.back()), 200) << "the newest, to replay";
  EXPECT_EQ(Status(HttpMethod::Get, "/api/battler/battles/" + shared.back()), 200) << "the newest shared";
  EXPECT_EQ(Status(HttpMethod::Get, "/api/battler/battles/" + ids[0]), 404) << "shared, but long ago";
  EXPECT_EQ(Status(HttpMethod::Get, "/api/battler/battles/" + ids[1]), 404) << "an old one, never shared";
  EXPECT_EQ(Status(HttpMethod::Get, "/api/battler/battles/" + match["id"].AsString()), 200);
  EXPECT_NE(match["id"].AsString(), ids.back()) << "ids never come round again";
}

// Each training is fought whole in the writer's turn: eight accounts trying without end took 141 fights
// a second, and every other player's write waited 65 ms at the median where it takes under one. An
// account's trainings come at the rate a player tries a deck and watches its replay.
TEST_F(LeagueTest, AnAccountsTrainingsAreHeldToTheirRateAndARefusalFightsNothing) {
  SaveDeck();
  const std::string bot = Bot();
  const std::string path = "/api/users/" + bot + "/battler/deck/try";
  const std::string body = R"({"target_user_id":")" + bot + R"("})";
  for (int i = 0; i < 30; ++i) Ok(HttpMethod::Post, path, body);
  RouteContext context = Direct();
  auto lastId = [&] {
    Statement rows = context.db.Prepare("SELECT COALESCE(MAX(n), 0) FROM battler_attack_ids");
    return rows.Step() ? rows.Int(0) : -1;
  };
  const std::int64_t before = lastId();
  EXPECT_EQ(Status(HttpMethod::Post, path, body), 429);
  EXPECT_EQ(lastId(), before) << "a refused training fights and keeps nothing";
  _clock.Advance(generic::TimeSpan::FromSeconds(10));
  Ok(HttpMethod::Post, path, body);
  EXPECT_EQ(Status(HttpMethod::Post, path, body), 429) << "one came back in ten seconds";
  // A league attack is no training: it is bounded by the day's attacks, as before.
  EXPECT_FALSE(Attack(bot)["attack"]["id"].AsString().empty());
}

// The league's standings over weeks of the calendar: a clock inside the shipped league weeks.
class LeagueWeekTest : public LeagueTest {
 protected:
  void SetUp() override {
    _clock.Set(generic::DateTime(2026, 4, 1, 12, 0));  // a Wednesday of week 500
    LeagueTest::SetUp();
  }
  // Moves the clock on and signs the player in again, as a token lasts only a day.
  void Later(generic::TimeSpan span) {
    _clock.Advance(span);
    RouteContext context = Direct();
    _player.token = backend::IssueToken(context, _player.account);
    _session = StartSession(_player)["session_id"].AsString();
  }
  std::int32_t Period() {
    RouteContext context = Direct();
    return world::Calendar::Period(context);
  }
  void GivePoints(const std::string& player, std::int32_t league, std::int64_t points) {
    RouteContext context = Direct();
    world::AddPoints(context, world::kLeagueBoard, Period(), league, player, points);
  }
  model::BattlerRatingData Rating(const std::string& query = "") {
    auto rating = model::BattlerRatingData::Parse(Ok(HttpMethod::Get, "/api/battler/scores" + query));
    EXPECT_TRUE(rating.has_value());
    return rating.value_or(model::BattlerRatingData{});
  }
  static const model::BattlerRatingScore* Find(const model::BattlerRatingLeagueData& league,
                                               const std::string& id) {
    for (const auto& score : league.Scores)
      if (score.Id == id) return &score;
    return nullptr;
  }
};

TEST_F(LeagueWeekTest, ANewPlayerRegistersOnceAndStandsInTheLowestLeagueAmongItsBots) {
  ASSERT_EQ(Period(), 500);
  model::BattlerRatingData before = Rating();
  EXPECT_EQ(before.Period, 500);
  ASSERT_EQ(before.Leagues.size(), 1u);
  const auto& [firstId, first] = *before.Leagues.begin();
  EXPECT_EQ(firstId, 10);
  EXPECT_GE(first.Scores.size(), 25u);
  EXPECT_EQ(Find(first, _player.account), nullptr);
  EXPECT_FALSE(Resume()["profile"].Contains("battler_score_info"));

  const std::string avatar = "xel://" + _player.account;
  Ok(HttpMethod::Put, "/api/profile", R"({"avatar_url":")" + avatar + R"("})");
  Ok(HttpMethod::Post, "/api/battler/scores");
  EXPECT_EQ(Status(HttpMethod::Post, "/api/battler/scores"), 409);
  const model::BattlerRatingData after = Rating();
  const model::BattlerRatingLeagueData& league = after.Leagues.at(10);
  EXPECT_EQ(league.TotalUsers, world::BotPopulation::LeagueSeats(*Data().Battler().GetLeagueEntry(10)))
      << "the league holds its table's players: the newcomer takes its weakest bot's seat";
  EXPECT_EQ(first.TotalUsers, league.TotalUsers);
  const model::BattlerRatingScore* own = Find(league, _player.account);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Points, 0);
  EXPECT_EQ(own->AvatarUrl.value_or(""), avatar) << "the player's row carries the avatar he chose";
  EXPECT_EQ(own->Place, league.TotalUsers) << "no points: the last place";
  for (std::size_t i = 0; i < league.Scores.size(); ++i) {
    EXPECT_EQ(league.Scores[i].Place, static_cast<std::int32_t>(i) + 1);
    if (i > 0) EXPECT_LE(league.Scores[i].Points, league.Scores[i - 1].Points);
  }
  EXPECT_EQ(Resume()["profile"]["battler_score_info"]["league_id"].AsInt(), 10);

  // Another league is asked by its id; an unknown league, a week to come or a bad number is refused.
  EXPECT_EQ(Rating("?league_id=30").Leagues.count(30), 1u);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/battler/scores?league_id=35"), 404);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/battler/scores?period=501"), 404);
  EXPECT_EQ(Status(HttpMethod::Get, "/api/battler/scores?period=x"), 400);
}

TEST_F(LeagueWeekTest, TheWeeksEndFixesPlacesPostsRewardsAndMovesPlayersBetweenLeagues) {
  Ok(HttpMethod::Post, "/api/battler/scores");
  SaveDeck();
  Attack(Bot());
  GivePoints(_player.account, 10, 1000);  // first of the copper league
  Player other = NewPlayer();
  StartSession(other);
  GivePoints(other.account, 20, 0);  // last of the silver league, who never attacks

  Later(generic::TimeSpan::FromDays(7));
  const model::BattlerRatingData now = Rating();
  EXPECT_EQ(now.Period, 501);
  ASSERT_EQ(now.Leagues.count(20), 1u) << "the player's new league is its own";
  const model::BattlerRatingScore* own = Find(now.Leagues.at(20), _player.account);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Points, 100) << "the silver league's floor";
  EXPECT_EQ(own->SafePoints, 100);
  EXPECT_NE(Find(Rating("?league_id=10").Leagues.at(10), other.account), nullptr) << "moved down";

  // Last week's places stay as they were closed.
  const model::BattlerRatingData last = Rating("?period=500&league_id=10");
  const model::BattlerRatingScore* closed = Find(last.Leagues.at(10), _player.account);
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->Place, 1);
  EXPECT_EQ(closed->Points, 1000);

  // Each gets one letter of its place's band.
  RouteContext context = Direct();
  const generic::Json letters = world::LettersOf(context, _player.account);
  ASSERT_EQ(letters.Size(), 1u);
  EXPECT_EQ(letters[0]["type"].AsString(), "battler_ratings");
  const generic::Json body = generic::ParseJson(letters[0]["body"].AsString());
  EXPECT_EQ(body["place"].AsInt(), 1);
  EXPECT_EQ(body["league_id"].AsString(), "10");
  EXPECT_EQ(letters[0]["items"]["10"].AsInt(), 500);
  EXPECT_EQ(letters[0]["items"]["94"].AsInt(), 1) << "the first place's chest";
  EXPECT_EQ(world::LettersOf(context, other.account).Size(), 0u)
      << "a player who never attacked earns nothing";

  // Another request of the new week changes nothing.
  Rating();
  EXPECT_EQ(world::LettersOf(context, _player.account).Size(), 1u);
}

// A deck locked in the week's last minutes and attacked after its end: the match counts in the new
// week, from the attacker's new league and its floor, and the closed week's standing stays as closed.
TEST_F(LeagueWeekTest, AnAttackLockedBeforeTheWeeksEndCountsInTheNewWeek) {
  Ok(HttpMethod::Post, "/api/battler/scores");
  SaveDeck();
  Attack(Bot());
  GivePoints(_player.account, 10, 1000);  // first of the copper league
  {
    RouteContext context = Direct();
    Later(world::Calendar::WeeklyReset(context) - _clock.UtcNow() - generic::TimeSpan::FromMinutes(2));
  }
  ASSERT_EQ(Period(), 500);
  SaveDeck();
  const std::string body = R"({"target_user_id":")" + Bot() + R"("})";
  Ok(HttpMethod::Post, "/api/battler/deck_locks", body);

  _clock.Advance(generic::TimeSpan::FromMinutes(4));
  const generic::Json match = Ok(HttpMethod::Post, "/api/battler/attacks", body)["attack"];
  ASSERT_EQ(Period(), 501);
  EXPECT_EQ(match["scores"]["attacker"]["old"].AsInt(), 100) << "from the silver league's floor";
  const std::int64_t now = match["scores"]["attacker"]["new"].AsInt();
  const model::BattlerRatingData rating = Rating();
  ASSERT_EQ(rating.Leagues.count(20), 1u);
  const model::BattlerRatingScore* own = Find(rating.Leagues.at(20), _player.account);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Points, now);
  const model::BattlerRatingData last = Rating("?period=500&league_id=10");
  const model::BattlerRatingScore* closed = Find(last.Leagues.at(10), _player.account);
  ASSERT_NE(closed, nullptr);
  EXPECT_EQ(closed->Points, 1000);
  EXPECT_EQ(closed->Place, 1);
  RouteContext context = Direct();
  EXPECT_EQ(world::LettersOf(context, _player.account).Size(), 1u) << "the closed week's one letter";
}

// A player who registers and never attacks stands last among the league's table of players, moves
// with his place and is rewarded no week; once he fights in a week, that week's place pays him.
TEST_F(LeagueWeekTest, OnlyAPlayerWhoFoughtInTheWeekIsRewarded) {
  Ok(HttpMethod::Post, "/api/battler/scores");
  const auto own = [&] {
    const model::BattlerRatingData rating = Rating();
    const auto& [id, league] = *rating.Leagues.begin();
    const model::BattlerRatingScore* score = Find(league, _player.account);
    EXPECT_NE(score, nullptr);
    return std::pair(score != nullptr ? score->Place : 0, league.TotalUsers);
  };
  const auto [place, total] = own();
  EXPECT_EQ(place, total) << "no points: the last place";
  EXPECT_EQ(total, world::BotPopulation::LeagueSeats(*Data().Battler().GetLeagueEntry(10)));
  for (int week = 0; week < 2; ++week) Later(generic::TimeSpan::FromDays(7));
  RouteContext context = Direct();
  EXPECT_EQ(world::LettersOf(context, _player.account).Size(), 0u) << "two idle weeks pay nothing";
  EXPECT_NE(Find(Rating().Leagues.begin()->second, _player.account), nullptr) << "he still stands";

  SaveDeck();
  Attack(Bot());
  GivePoints(_player.account, 10, 1000);
  Later(generic::TimeSpan::FromDays(7));
  EXPECT_EQ(world::LettersOf(context, _player.account).Size(), 1u) << "the week he fought pays its place";
}

TEST_F(LeagueWeekTest, ADefeatTakesNoPointsBelowTheLeaguesFloor) {
  Ok(HttpMethod::Post, "/api/battler/deck", R"({"attack":[],"defence":[]})");
  GivePoints(_player.account, 20, 105);
  const generic::Json match = Attack(Bot())["attack"];
  EXPECT_EQ(match["winner"].AsString(), "defender") << "an attack that fields nobody loses";
  EXPECT_EQ(match["scores"]["attacker"]["new"].AsInt(), 100);
}

TEST_F(LeagueWeekTest, AShieldHoldsFourHoursAndTheNextComesADayAfterIt) {
  EXPECT_EQ(Status(HttpMethod::Post, "/api/battler/deck/activate_shield"), 404) << "no deck to shield";
  SaveDeck();
  const generic::Json shield = Ok(HttpMethod::Post, "/api/battler/deck/activate_shield");
  const generic::DateTime start = _clock.UtcNow();
  EXPECT_EQ(generic::DateTime::Parse(shield["shield_until"].AsString()),
            start + generic::TimeSpan::FromHours(4));
  EXPECT_EQ(generic::DateTime::Parse(shield["next_shield_at"].AsString()),
            start + generic::TimeSpan::FromHours(28));
  EXPECT_EQ(Status(HttpMethod::Post, "/api/battler/deck/activate_shield"), 409);

  // The shield is the player's own private one in the rating, and turns attackers away.
  const generic::Json rating = Ok(HttpMethod::Get, "/api/battler/scores");
  ASSERT_EQ(rating["private_shields"].Size(), 1u);
  EXPECT_EQ(rating["private_shields"][0]["user_id"].AsString(), _player.account);
  Player other = NewPlayer();
  const std::string session = StartSession(other)["session_id"].AsString();
  const std::string body = R"({"target_user_id":")" + _player.account + R"("})";
  EXPECT_EQ(Send(HttpMethod::Post, "/api/battler/deck_locks", body, Headers(other, session, "5")).status,
            200);
  EXPECT_EQ(Send(HttpMethod::Post, "/api/battler/attacks", body, Headers(other, session, "6")).status, 403);

  Later(generic::TimeSpan::FromHours(28));
  EXPECT_EQ(Ok(HttpMethod::Get, "/api/battler/scores")["private_shields"].Size(), 0u);
  Ok(HttpMethod::Post, "/api/battler/deck/activate_shield");
}

}  // namespace
}  // namespace orvik::local_server
