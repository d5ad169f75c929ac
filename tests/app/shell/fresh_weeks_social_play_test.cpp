// Weeks of the fighting side of a clan, played as players play them on one server whose clock crosses a
// day's end and a week's end: one player plays his own game by taps, closed and started again in the
// middle, while the others call the server as their own games would. What each holds at the restart and
// at the week's end is what a sound game keeps: every letter shown once, nothing lost or doubled, what
// was struck for a clan kept as the clan's, every limit held, and no refusal stopping the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/shell/lair_holder_session.h"
#include "app/shell/other_player.h"
#include "app/shell/stops_counted.h"
#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/enumerations/enumerations.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/battler/requests/battler_requests.h"
#include "features/clans/requests/clan_requests.h"
#include "features/realms/camp_controller.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/routines/routine_executor.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/server/route_table.h"
#include "model/battler/battle_logs.h"
#include "model/chat/chat_controller.h"
#include "model/chat/chat_message.h"
#include "model/events/event_groups.h"
#include "model/formulas/league_attacks.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_aggregator.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/ui/view_type.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::app::testing {
namespace {

using platform::HttpMethod;

class FreshWeeksSocial : public LairHolderSession {
 protected:
  // The answer a siege's join or attack gives inside its reply.
  static constexpr std::int64_t kDone = 200;
  static constexpr std::int64_t kNotAllowed = 403;

  // A new account on the game's server, as a newcomer's first start makes one, with `units` of each of
  // the eight unit cards to fight with.
  std::string NewPlayer(std::int64_t units) {
    std::string uid;
    {
      auto db = Server();
      local_server::RouteContext context{db, game->ServerClock(), game->Runtime().Server()->Settings()};
      uid = local_server::backend::CreateAccount(context, "");
    }
    As(uid);
    auto db = Server();
    for (std::int32_t loot = kFirstUnitLoot; loot < kFirstUnitLoot + kUnitKinds; ++loot) {
      auto grant = db.Prepare(
          "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
          " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
      grant.Bind(1, uid).Bind(2, std::to_string(loot)).Bind(3, units);
      grant.Step();
    }
    return uid;
  }
  // Another player, signed in on the game's server as it runs now.
  OtherPlayer& As(const std::string& uid) {
    auto& player = _others[uid];
    if (!player) {
      player = std::make_unique<OtherPlayer>();
      auto db = Server();
      player->SignIn(*game, db, uid);
    }
    return *player;
  }
  // The game closed and started again: the other players' games sign in again on the server that the
  // new start brings up.
  void Restart(generic::TimeSpan away = {}) {
    _stops.reset();
    _others.clear();
    ASSERT_NO_FATAL_FAILURE(Stop());
    AwayFor(away);
    ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
    CountStops();
  }
  void CountStops() {
    _stops =
        std::make_unique<StopsCounted>(container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  }
  void TearDown() override {
    if (_stops) EXPECT_EQ(_stops->count, 0) << "no refusal stopped the game: " << _stops->told;
    _stops.reset();
    _others.clear();
  }

  // The letters the server keeps for the player, not deleted and not expired, by id and type.
  std::map<std::string, std::string> StoredLetters(const std::string& uid) {
    std::map<std::string, std::string> letters;
    auto db = Server();
    auto rows = db.Prepare(
        "SELECT id, type FROM world_letters WHERE recipient = ? AND state != 4 AND (expires_at IS NULL OR"
        " expires_at > ?)");
    rows.Bind(1, uid).Bind(2, game->ServerClock().UtcNow().Ticks());
    while (rows.Step()) letters[rows.Text(0)] = rows.Text(1);
    return letters;
  }
  std::int64_t StoredLettersOf(const std::string& uid, const std::string& type,
                               const std::string& like = "%") {
    auto db = Server();
    auto row = db.Prepare(
        "SELECT COUNT(*) FROM world_letters WHERE recipient = ? AND type = ? AND body LIKE ? AND state != 4");
    row.Bind(1, uid).Bind(2, type).Bind(3, like);
    row.Step();
    return row.Int(0);
  }
  // Opens the mail and waits until the game lists every letter the server keeps for the player, each
  // once; the ids listed, failing when one is missing or listed twice.
  std::multiset<std::string> MailShowsEveryLetterOnce() {
    auto* mail = container->Resolve<model::IMailController>();
    screens->OpenPanelByView(model::ViewType::MailView);
    const std::map<std::string, std::string> stored = StoredLetters(AccountUid());
    std::multiset<std::string> listed;
    auto all = [&] {
      listed.clear();
      for (const auto& letter : mail->IncomeLetters()) listed.insert(letter->ID);
      for (const auto& [id, type] : stored)
        if (!listed.contains(id)) return false;
      return ViewActive(model::ViewType::MailView);
    };
    const bool shown = Await(all, 20);
    for (const auto& [id, type] : stored)
      EXPECT_EQ(listed.count(id), 1u) << "the " << type << " letter " << id << " is listed once";
    EXPECT_TRUE(shown);
    for (const std::string& id : listed)
      EXPECT_EQ(listed.count(id), 1u) << "letter " << id << " listed twice";
    return listed;
  }

  // The lair's boss summoned by the leader's taps, from the lair's bosses; the siege's id.
  std::string SummonByTaps(const std::string& lair, const std::string& clanId) {
    std::int32_t index = -1;
    IndexOfHeldLair(lair, clanId, index);
    EXPECT_GE(index, 0);
    if (index < 0) return {};
    OpenLair(index);
    platform::Node& screenNode = HuntView()->OwnerNode();
    EXPECT_TRUE(TapUntil([&] { Press(One(screenNode, "_bossesButton")); },
                         [&] { return InState(HuntState::Bosses); }));
    platform::Node& bosses = HuntView()->BossesRoot()->OwnerNode();
    EXPECT_TRUE(Await([&] { return !Buttons(bosses, "_summonButton").empty(); }, 20));
    std::string siege;
    EXPECT_TRUE(TapUntil([&] { Press(One(bosses, "_summonButton")); },
                         [&] {
                           auto db = Server();
                           auto row = db.Prepare("SELECT siege_id FROM royal_hunt_lairs WHERE id = ?");
                           row.Bind(1, lair);
                           if (row.Step()) siege = row.Text(0);
                           return !siege.empty();
                         }))
        << "the server holds the summoned boss's siege";
    return siege;
  }
  std::int64_t SiegeHp(const std::string& siege) {
    auto db = Server();
    auto row = db.Prepare("SELECT hp FROM sieges WHERE id = ?");
    row.Bind(1, siege);
    return row.Step() ? row.Int(0) : -1;
  }
  std::int64_t DamageOf(const std::string& siege, const std::string& player) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT COALESCE(SUM(damage), 0) FROM siege_damage WHERE siege_id = ? AND player = ?");
    row.Bind(1, siege).Bind(2, player);
    return row.Step() ? row.Int(0) : -1;
  }
  // A lair siege's attack by another player's game: its inner status and the damage it dealt.
  std::pair<std::int64_t, std::int64_t> Strike(const std::string& uid, const std::string& siege,
                                               const std::string& area = "royal_hunt") {
    const generic::Json reply = As(uid).Ok(HttpMethod::Post, "/api/" + area + "/sieges/" + siege + "/attack",
                                           R"({"power_attack":0})");
    const generic::Json& result = reply["result"];
    const std::int64_t status = result["status"].IsNull() ? -1 : result["status"].AsInt();
    const std::int64_t damage = result["damage_dealt"].IsNull() ? 0 : result["damage_dealt"].AsInt();
    return {status, damage};
  }
  // The clan's points in the week's standing of the lairs' sieges, as a member's game reads them.
  // With `period`, the standing of that week; `week` is given the week the standing is of.
  std::int64_t ClanPoints(const std::string& reader, const std::string& clanId, std::int64_t period = 0,
                          std::int64_t* week = nullptr) {
    const generic::Json scores = As(reader).Ok(
        HttpMethod::Get, "/api/royal_hunt/scores" + (period > 0 ? "?period=" + std::to_string(period) : ""));
    if (week != nullptr) *week = scores["period"].AsInt();
    for (const generic::Json& row : scores["clan_scores"].AsArray())
      if (row["clan_id"].AsString() == clanId) return row["points"].AsInt();
    return 0;
  }

  // How many of a loot item the server holds for a player.
  std::int64_t Held(const std::string& uid, std::int32_t lootId) {
    auto db = Server();
    auto read =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    read.Bind(1, uid).Bind(2, std::to_string(lootId));
    return read.Step() ? read.Int(0) : 0;
  }
  void Give(const std::string& uid, std::int32_t lootId, std::int64_t amount) {
    auto db = Server();
    auto grant = db.Prepare(
        "INSERT INTO game_loot (account_uid, kind, item, amount) VALUES (?, 'item', ?, ?)"
        " ON CONFLICT (account_uid, kind, item) DO UPDATE SET amount = excluded.amount");
    grant.Bind(1, uid).Bind(2, std::to_string(lootId)).Bind(3, amount);
    grant.Step();
  }
  // Every unit card a player holds, in his store and in the realm: what stands in his parties, what the
  // letters he has not taken bring back, and what the store holds.
  std::int64_t UnitsOf(const std::string& uid) {
    std::int64_t units = 0;
    for (std::int32_t loot = kFirstUnitLoot; loot < kFirstUnitLoot + kUnitKinds; ++loot)
      units += Held(uid, loot);
    auto db = Server();
    auto parties = db.Prepare("SELECT cards FROM realm_parties WHERE account = ?");
    parties.Bind(1, uid);
    while (parties.Step()) {
      const generic::Json cards = generic::ParseJson(parties.Text(0));
      for (const generic::Json& card : cards.AsArray())
        if (!card["hero"].IsBool() || !card["hero"].AsBool()) units += card["card"]["count"].AsInt();
    }
    auto letters = db.Prepare(
        "SELECT items FROM world_letters WHERE recipient = ? AND state != 4 AND items IS NOT NULL");
    letters.Bind(1, uid);
    while (letters.Step()) {
      const generic::Json items = generic::ParseJson(letters.Text(0));
      if (!items.IsObject()) continue;
      for (const auto& [key, count] : items.AsObject()) {
        const std::int64_t id = std::stoll(key);
        if (id >= kFirstUnitLoot && id < kFirstUnitLoot + kUnitKinds) units += count.AsInt();
      }
    }
    return units;
  }
  // The realm's first outpost, made by a first look at the realm's places: its id.
  std::string FirstOutpost(const std::string& reader) {
    As(reader).Ok(HttpMethod::Get, "/api/realms/1/entities");
    auto db = Server();
    auto row = db.Prepare("SELECT id FROM realm_entities ORDER BY number LIMIT 1 OFFSET 1");
    return row.Step() ? row.Text(0) : std::string();
  }
  std::string OwnerOf(const std::string& entity) {
    auto db = Server();
    auto row = db.Prepare("SELECT owner FROM realm_entities WHERE id = ?");
    row.Bind(1, entity);
    return row.Step() ? row.Text(0) : std::string();
  }
  std::int64_t PartiesOfClan(const std::string& clanId) {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM realm_parties WHERE clan = ?");
    row.Bind(1, clanId);
    row.Step();
    return row.Int(0);
  }
  // A party of units sent to the realm's place by another player's game; the reply's status and party id.
  std::pair<int, std::string> SendParty(const std::string& uid, const std::string& entity,
                                        const std::string& cards) {
    generic::Json body = generic::Json::MakeObject();
    body.Set("data", cards);
    const platform::HttpResult sent = As(uid).Send(
        HttpMethod::Post, "/api/realms/1/entities/" + entity + "/parties", generic::WriteJson(body));
    std::string id;
    if (sent.status == 200) {
      const generic::Json reply = generic::ParseJson(std::string(sent.BodyText()));
      id = reply["party"]["id"].IsString() ? reply["party"]["id"].AsString()
                                           : std::to_string(reply["party"]["id"].AsInt());
    }
    return {sent.status, id};
  }

  // Sends a task of the game's own and waits for its answer.
  template <class Task>
  std::shared_ptr<Task> Sent(std::shared_ptr<Task> task) {
    net::Send(task, *Find<net::IRequestController>());
    EXPECT_TRUE(Await([&] { return task->IsDone; })) << task->ToString();
    return task;
  }
  features::battler::INetworkingBattlerRequests& League() {
    return *Find<features::battler::INetworkingBattlerRequests>();
  }
  // Hires, while the game is stopped, the first twelve clicker heroes that have a battle card, at the top
  // rarity and its level cap; their cards' loot ids. Read from the game's tables while it runs.
  std::vector<std::int64_t> StrongHeroCards() {
    auto* cards = container->Resolve<config::IBattlerConfig>();
    auto* heroes = container->Resolve<config::IHeroesConfig>();
    std::vector<std::int64_t> loot;
    _strong.clear();
    const auto rarities = heroes->RarityIDs();
    _topRarity = *std::max_element(rarities.begin(), rarities.end());
    _levelCap = heroes->GetRarityEntry(_topRarity)->MaxHeroLevel;
    for (const auto& entry : heroes->GetAllHeroes()) {
      if (loot.size() == 12) break;
      if (auto card = cards->FindByLootId(entry->HeroLootID)) {
        loot.push_back(card->LootID);
        _strong.push_back(entry->ID);
      }
    }
    return loot;
  }
  void HireStrongHeroes() {
    for (std::int32_t heroId : _strong) {
      model::HeroData hero;
      hero.ConfigId = heroId;
      hero.State = model::HeroState::Active;
      hero.Level = _levelCap;
      hero.Rarity = _topRarity;
      hero.Stars = 5;
      hero.Valor = 5;
      hero.Gild = 20;
      (void)PutHero(hero);
    }
  }
  std::int64_t LeaguePoints(const std::string& reader, const std::string& who, std::int64_t period = 0) {
    const generic::Json scores = As(reader).Ok(
        HttpMethod::Get, "/api/battler/scores" + (period > 0 ? "?period=" + std::to_string(period) : ""));
    for (const auto& [league, standing] : scores["leagues"].AsObject())
      for (const generic::Json& row : standing["scores"].AsArray())
        if (row["user_id"].AsString() == who) return row["points"].AsInt();
    return -1;
  }
  std::vector<std::int32_t> _strong;
  std::int32_t _topRarity = 0;
  std::int32_t _levelCap = 0;

  // The clan channel's lines of that kind as the player's game holds them, once it has asked for them.
  std::int64_t ClanLines(model::ChatMessageType type) {
    auto* chat = Find<model::IChatController>();
    bool done = false;
    chat->RequestNewMessages(config::ChatType::Clan, [&](bool) { done = true; });
    EXPECT_TRUE(Await([&] { return done; }, 20)) << "the clan's chat answers";
    auto& lines = chat->GetMessages(config::ChatType::Clan);
    std::int64_t count = 0;
    for (std::size_t i = 0; i < lines.Count(); ++i) count += lines.At(i).Type == type;
    return count;
  }

  std::map<std::string, std::unique_ptr<OtherPlayer>> _others;
  std::unique_ptr<StopsCounted> _stops;
};

// The first week: the leader of a clan that holds a lair summons its boss by taps; two members who joined
// the day before save their squads and strike it, and one of them leaves the clan in the middle of the
// siege, after which he strikes it no more while what he struck stays the clan's. The game is closed and
// started again across the boss's end and the week's end: the leader's mail lists every letter the server
// keeps for him once, the joins and the leaving among them, and his siege's end once; each striker has his
// end letter once, and nothing stopped the game.
TEST_F(FreshWeeksSocial, ALairBossIsSummonedStruckByTwoMembersAndOneLeavesMidSiege) {
  const std::string clan = "7a1c0e52-6a6f-4cf1-9d7e-0c0c5a3f1b11";
  ASSERT_NO_FATAL_FAILURE(LaunchAsLeader(Landscape, clan));
  std::string lair;
  ASSERT_NO_FATAL_FAILURE(HoldTheFirstLair(Landscape, clan, lair));
  CountStops();
  const std::string leader = AccountUid();

  // Monday: two newcomers join the clan; a newcomer does not hunt on his first day.
  const std::string brann = NewPlayer(20);
  const std::string cole = NewPlayer(20);
  for (const std::string& uid : {brann, cole}) {
    As(uid).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
    As(uid).Ok(HttpMethod::Post, "/api/royal_hunt/deck", R"({"squad":[80,5,81,5,82,5],"squad_no":0})");
  }
  EXPECT_EQ(StoredLettersOf(leader, "clan_changes", "%\"subtype\":3%"), 2)
      << "the leader hears of both joins";

  // Tuesday, past a day's end: the leader's game starts again and he summons the boss by taps.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(25)));
  ASSERT_NO_FATAL_FAILURE(OpenHunt());
  const std::string siege = SummonByTaps(lair, clan);
  ASSERT_FALSE(siege.empty());
  const std::int64_t whole = SiegeHp(siege);
  ASSERT_GT(whole, 0);

  // Both members join and strike once; the boss loses what they dealt.
  std::int64_t dealt = 0;
  for (const std::string& uid : {brann, cole}) {
    const generic::Json joined =
        As(uid).Ok(HttpMethod::Post, "/api/royal_hunt/sieges/" + siege + "/join", "{}");
    EXPECT_EQ(joined["status"].AsInt(), kDone) << "a member past his first day joins his clan's siege";
    const auto [status, damage] = Strike(uid, siege);
    EXPECT_EQ(status, kDone);
    EXPECT_GT(damage, 0);
    EXPECT_EQ(DamageOf(siege, uid), damage);
    dealt += damage;
  }
  EXPECT_EQ(SiegeHp(siege), whole - dealt);
  const std::int64_t coleDealt = DamageOf(siege, cole);
  std::int64_t week = 0;
  const std::int64_t pointsBefore = ClanPoints(brann, clan, 0, &week);
  EXPECT_EQ(pointsBefore, dealt) << "every blow counts for the clan";

  // Cole leaves the clan in the middle of the siege: he strikes it no more, and the clan keeps his points.
  As(cole).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + cole);
  {
    const auto [status, damage] = Strike(cole, siege);
    EXPECT_EQ(status, kNotAllowed) << "one who left the clan fights its siege no more";
    EXPECT_EQ(damage, 0);
  }
  EXPECT_EQ(DamageOf(siege, cole), coleDealt);
  EXPECT_EQ(SiegeHp(siege), whole - dealt);
  EXPECT_EQ(ClanPoints(brann, clan), pointsBefore) << "what Cole struck for the clan stays the clan's";
  EXPECT_EQ(StoredLettersOf(leader, "clan_changes", "%\"subtype\":6%"), 1)
      << "the leader hears of the leaving";
  // Brann strikes again.
  {
    const auto [status, damage] = Strike(brann, siege);
    EXPECT_EQ(status, kDone);
    dealt += damage;
  }

  // The game closed in the middle of the siege and started again: the leader's mail lists what the server
  // keeps for him, each once.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(2)));
  (void)MailShowsEveryLetterOnce();
  EXPECT_EQ(SiegeHp(siege), whole - dealt) << "the siege stands as it was left";

  // Past the boss's life the siege is over: each striker has its end once, however often the lairs are
  // read, and the leader too, who summoned and joined it.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(7)));
  As(brann).Ok(HttpMethod::Get, "/api/royal_hunt/lairs");
  As(brann).Ok(HttpMethod::Get, "/api/royal_hunt/lairs");
  for (const std::string& uid : {leader, brann, cole})
    EXPECT_EQ(StoredLettersOf(uid, "royal_hunt", "%\"escaped\"%"), 1) << "one end letter for " << uid;
  (void)MailShowsEveryLetterOnce();

  // Across the week's end the standing closes: the clan's points, Cole's included, stand in the closed
  // week, and the leader's mail, after one more start, still lists each letter once.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromDays(6)));
  std::int64_t next = 0;
  (void)ClanPoints(brann, clan, 0, &next);
  EXPECT_EQ(next, week + 1) << "the week has turned";
  EXPECT_EQ(ClanPoints(brann, clan, week), dealt) << "the closed week keeps every blow struck for the clan";
  ASSERT_NO_FATAL_FAILURE(Restart());
  (void)MailShowsEveryLetterOnce();
}

// The second week: two clans send parties to the realm's first outpost on a Monday, a third party is
// called back before it arrives, and on Tuesday the leader of the second clan ends his clan while a new
// party of his stands in the outpost's fight, his member sent away first. The player of the first clan plays
// his game through it and starts it again between: every unit card each player sent is still his, in his
// store, in a party or in a letter that brings it home, less what the outpost's fight took; the ended clan
// keeps no party and no place in the realm; and each letter the server keeps for the player is listed once.
TEST_F(FreshWeeksSocial, TwoClansSendPartiesToAnOutpostOneIsCalledBackAndAClanEnds) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(400));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(400));
  const std::string ashen = "5b7d1f0e-3c2a-4e8b-9a61-2f4e6d8c0a13";
  const std::string iron = "8e2c4a60-1b3d-4f5e-8a7c-9d0e1f2a3b14";
  ASSERT_NO_FATAL_FAILURE(PutClan(ashen, "Ashen", "ASH"));
  ASSERT_NO_FATAL_FAILURE(PutClan(iron, "Iron", "IRN"));
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(PutClanMember(ashen, player, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  CountStops();

  const std::int32_t mount = 78;
  const std::string dara = NewPlayer(20);
  const std::string egil = NewPlayer(20);
  const std::string finn = NewPlayer(20);
  {
    auto db = Server();
    auto lead =
        db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, ?, ?)");
    lead.Bind(1, egil)
        .Bind(2, iron)
        .Bind(3, static_cast<std::int64_t>(model::ClanRank::Leader))
        .Bind(4, game->ServerClock().UtcNow().Ticks());
    lead.Step();
  }
  As(dara).Ok(HttpMethod::Post, "/api/clans/" + ashen + "/users", "{}");
  As(finn).Ok(HttpMethod::Post, "/api/clans/" + iron + "/users", "{}");
  for (const std::string& uid : {dara, egil, finn}) Give(uid, mount, 2);
  const std::int64_t whole = 20 * kUnitKinds;

  const std::string outpost = FirstOutpost(dara);
  ASSERT_FALSE(outpost.empty());
  const std::string npc = OwnerOf(outpost);
  const auto [daraSent, daraParty] = SendParty(dara, outpost, "[[80,5],[81,5]]");
  EXPECT_EQ(daraSent, 200);
  const auto [egilSent, egilParty] = SendParty(egil, outpost, "[[82,5],[83,5]]");
  EXPECT_EQ(egilSent, 200);
  const auto [finnSent, finnParty] = SendParty(finn, outpost, "[[84,6]]");
  ASSERT_EQ(finnSent, 200);
  for (const std::string& uid : {dara, egil, finn}) {
    EXPECT_EQ(Held(uid, mount), 1) << "a party spends one mount";
    EXPECT_EQ(UnitsOf(uid), whole) << "what is sent is still the sender's, on its way";
  }
  // Only its owner calls a party back; Finn calls his back before it arrives and has every unit back.
  EXPECT_EQ(
      As(egil).Send(HttpMethod::Delete, "/api/realms/1/entities/" + outpost + "/parties/" + finnParty).status,
      403);
  As(finn).Ok(HttpMethod::Delete, "/api/realms/1/entities/" + outpost + "/parties/" + finnParty);
  EXPECT_EQ(Held(finn, 84), 20);
  EXPECT_EQ(UnitsOf(finn), whole);
  EXPECT_EQ(
      As(finn).Send(HttpMethod::Delete, "/api/realms/1/entities/" + outpost + "/parties/" + finnParty).status,
      404)
      << "a party called back is gone";
  EXPECT_EQ(Held(finn, 84), 20) << "and comes back once";

  // The game closed while the parties march, and started again once they have arrived and fought.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(3)));
  As(dara).Ok(HttpMethod::Get, "/api/realms/1/entities");
  const std::string holder = OwnerOf(outpost);
  for (const std::string& uid : {dara, egil}) {
    EXPECT_LE(UnitsOf(uid), whole) << "nothing is made in the fight";
    EXPECT_GE(UnitsOf(uid), whole - 20) << "a fight takes at most what was sent";
  }
  (void)MailShowsEveryLetterOnce();

  // Tuesday: Egil sends a party again; while it marches he may not leave his clan. Once it fights there
  // he sends Finn away and ends his clan: it keeps no party and no place in the realm, and what stands of
  // his party comes home to him by letter.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(22)));
  const auto [againSent, againParty] = SendParty(egil, outpost, "[[85,8]]");
  ASSERT_EQ(againSent, 200);
  As(egil).Ok(HttpMethod::Delete, "/api/clans/" + iron + "/users/" + finn);
  EXPECT_EQ(As(egil).Send(HttpMethod::Delete, "/api/clans/" + iron + "/users/" + egil).status, 403)
      << "no member leaves while his party marches";
  // A moment after it has arrived at the outpost's fight.
  game->ServerClock().Advance(generic::TimeSpan::FromSeconds(61));
  const std::int64_t egilBefore = UnitsOf(egil);
  As(egil).Ok(HttpMethod::Delete, "/api/clans/" + iron + "/users/" + egil);
  EXPECT_EQ(As(egil).Send(HttpMethod::Get, "/api/clans/" + iron).status, 404) << "the ended clan is gone";
  EXPECT_EQ(PartiesOfClan(iron), 0) << "an ended clan has no party in the realm";
  EXPECT_NE(OwnerOf(outpost), iron) << "an ended clan holds no place";
  EXPECT_LE(UnitsOf(egil), egilBefore);
  EXPECT_GE(UnitsOf(egil), egilBefore - 8) << "what stood of Egil's party comes home to him";
  const std::int64_t cameBack = UnitsOf(egil) - (egilBefore - 8);
  EXPECT_EQ(StoredLettersOf(egil, "realm", "%units_returned%"), cameBack > 0 ? 1 : 0)
      << cameBack << " units come home in one letter";
  if (holder == ashen) EXPECT_EQ(OwnerOf(outpost), ashen) << "the clan that took the outpost keeps it";
  if (holder != ashen && holder != iron) EXPECT_EQ(OwnerOf(outpost), npc);
  // Finn, sent away, comes back to no clan that is gone.
  EXPECT_EQ(As(finn).Send(HttpMethod::Post, "/api/clans/" + iron + "/users", "{}").status, 404);

  // Across the week's end, the game started twice: each letter once, every unit where it was.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromDays(6)));
  for (const std::string& uid : {dara, egil, finn}) EXPECT_LE(UnitsOf(uid), whole);
  EXPECT_EQ(UnitsOf(finn), whole);
  ASSERT_NO_FATAL_FAILURE(Restart());
  (void)MailShowsEveryLetterOnce();
}

// The third week, in the league: the player saves a deck of twelve strong heroes and enters by his game;
// another player with a deck of units enters and attacks him, a third enters and only stands there. A
// deck locked by one attacker is not locked by another meanwhile. The player beats the other's deck and
// takes its chest once, his game started again in the middle of the week. At the week's close each who
// fought a match of his own at a paid place has its letter once, the one who only stood has none, every
// one of them begins the new week at the league's floor, and the player's mail lists every letter, the
// defence's among them, once.
TEST_F(FreshWeeksSocial, ALeagueWeekOfThreePlayersAttacksAndItsClose) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  const std::vector<std::int64_t> cards = StrongHeroCards();
  ASSERT_EQ(cards.size(), 12u);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(400));
  HireStrongHeroes();
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  CountStops();
  const std::string player = AccountUid();

  features::battler::DeckPairs parties(3);
  for (std::size_t i = 0; i < 12; ++i)
    parties[i / 4].push_back(std::pair<std::int64_t, std::int64_t>{cards[i], 1});
  ASSERT_TRUE(Sent(League().SaveDeck(parties, parties, 3, 4))->Success());
  ASSERT_TRUE(Sent(League().CreateScores())->Success());

  const std::string bryn = NewPlayer(20);
  const std::string cato = NewPlayer(20);
  const std::string units = R"([[[80,5],[81,5]],[[82,5],[83,5]],[[84,5],[85,5]]])";
  for (const std::string& uid : {bryn, cato}) {
    As(uid).Ok(HttpMethod::Put, "/api/battler/deck",
               R"({"defence":)" + units + R"(,"attack":)" + units + "}");
    {
      // Each has come as far as the game lets into the league.
      auto db = Server();
      (void)StoreReachedAtLeast(db, model::league_attacks::kLeagueLevel);
    }
    As(uid).Ok(HttpMethod::Post, "/api/battler/scores", "{}");
  }
  const std::int64_t floor = LeaguePoints(bryn, bryn);
  ASSERT_GE(floor, 0) << "an entered player stands in the week";

  // Bryn locks the player's deck; Cato cannot lock it meanwhile. Bryn's attack loses to the heroes.
  const std::string target = R"({"target_user_id":")" + player + R"("})";
  As(bryn).Ok(HttpMethod::Post, "/api/battler/deck_locks", target);
  EXPECT_EQ(As(cato).Send(HttpMethod::Post, "/api/battler/deck_locks", target).status, 409);
  const generic::Json bout = As(bryn).Ok(HttpMethod::Post, "/api/battler/attacks", target);
  EXPECT_EQ(bout["attack"]["winner"].AsString(), "defender");
  EXPECT_EQ(StoredLettersOf(player, "battler_defense", "%victory%"), 1) << "the player hears of his defence";
  EXPECT_EQ(As(bryn).Send(HttpMethod::Post, "/api/battler/attacks", target).status, 409)
      << "an attack needs a lock of its own";

  // The game started again in the middle of the week; the player beats Bryn's deck and takes its chest
  // once.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(30)));
  (void)MailShowsEveryLetterOnce();
  ASSERT_TRUE(Sent(League().LockDeck(bryn, false))->Success());
  auto attack = Sent(League().Attack(bryn, false));
  ASSERT_TRUE(attack->Success()) << attack->ToString();
  const auto match = attack->Result.value_or(nullptr);
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->Result, model::BattlerBattleResult::Win);
  EXPECT_EQ(StoredLettersOf(bryn, "battler_defense", "%defeat%"), 1) << "Bryn hears of his defence's loss";
  const std::int64_t won = LeaguePoints(bryn, player);
  EXPECT_GT(won, floor) << "the win scored";
  EXPECT_GE(LeaguePoints(bryn, bryn), floor) << "no defeat takes a player below the league's floor";
  if (match->RewardChest != nullptr) {
    EXPECT_TRUE(Sent(League().ConsumeReward(match->Id))->Success());
    auto again = Sent(League().ConsumeReward(match->Id));
    EXPECT_EQ(again->Status, 409) << "a chest is taken once";
  }

  // Across the week's close, the game started twice: one place letter for each who fought a match of his
  // own, none for Cato.
  const std::int64_t before = StoredLettersOf(player, "battler_ratings");
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromDays(6)));
  As(cato).Ok(HttpMethod::Get, "/api/battler/scores");
  ASSERT_NO_FATAL_FAILURE(Restart());
  As(cato).Ok(HttpMethod::Get, "/api/battler/scores");
  // The closed week's places: the league pays its first fifty places.
  std::map<std::string, std::int64_t> places;
  {
    const generic::Json now = As(cato).Ok(HttpMethod::Get, "/api/battler/scores");
    const std::int64_t ended = now["period"].AsInt() - 1;
    const generic::Json closed =
        As(cato).Ok(HttpMethod::Get, "/api/battler/scores?period=" + std::to_string(ended));
    for (const auto& [league, standing] : closed["leagues"].AsObject())
      for (const generic::Json& row : standing["scores"].AsArray())
        places[row["user_id"].AsString()] = row["rank"].AsInt();
  }
  for (const std::string& uid : {player, bryn, cato}) ASSERT_TRUE(places.contains(uid)) << uid << " stood";
  EXPECT_EQ(StoredLettersOf(player, "battler_ratings") - before, places[player] <= 50 ? 1 : 0)
      << "the player, at place " << places[player] << ", is paid once if his place is paid";
  EXPECT_EQ(StoredLettersOf(bryn, "battler_ratings"), places[bryn] <= 50 ? 1 : 0)
      << "Bryn attacked, at place " << places[bryn];
  EXPECT_EQ(StoredLettersOf(cato, "battler_ratings"), 0) << "Cato only stood in the week";
  // The new week begins every one of them at his league's floor.
  for (const std::string& uid : {player, bryn, cato}) EXPECT_EQ(LeaguePoints(cato, uid), floor) << uid;
  (void)MailShowsEveryLetterOnce();
}

// The fourth week, at the world's boss sieges: an admin of the player's clan summons a boss for the clan
// with a summoning stone, a member strikes it beside her, a player of no clan is kept out, and the
// member is sent away in the middle of the siege: he strikes it no more, what he struck stays the
// clan's, and he hears of it by letter. The player's game is started again across the boss's end and the
// week's end: each striker has the siege's end once, the week's clan rewards for members go to the admin
// who scored for the clan and stays, never to the one sent away, and the player's mail lists every letter
// once.
TEST_F(FreshWeeksSocial, AClanBossIsSummonedAndAStrikerIsSentAwayMidSiege) {
  ASSERT_NO_FATAL_FAILURE(LaunchAsBesieger(Landscape));
  const std::string clan = "c3a9e1d2-7b45-4f60-9e8d-1a2b3c4d5e15";
  ASSERT_NO_FATAL_FAILURE(PutClan(clan, "Wardens", "WRD"));
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(PutClanMember(clan, player, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Restart());
  const std::string gwen = NewPlayer(20);
  const std::string hale = NewPlayer(20);
  const std::string ivo = NewPlayer(20);
  {
    auto db = Server();
    (void)StoreMaxReachedLevel(db, 200);
  }
  for (const std::string& uid : {gwen, hale})
    As(uid).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  for (const std::string& uid : {gwen, hale, ivo})
    As(uid).Ok(HttpMethod::Post, "/api/boss_sieges/deck", R"({"squad":[80,5,81,5,82,5],"squad_no":0})");

  // A day later Gwen, made an admin, summons a boss for the clan with a stone.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(25)));
  {
    auto db = Server();
    auto rank = db.Prepare("UPDATE world_clan_members SET rank = ? WHERE player_id = ?");
    rank.Bind(1, static_cast<std::int64_t>(model::ClanRank::Admin)).Bind(2, gwen);
    rank.Step();
  }
  const std::int32_t stone = 57;
  Give(gwen, stone, 2);
  const generic::Json summoned =
      As(gwen).Ok(HttpMethod::Post, "/api/boss_sieges/sieges/summon", R"({"loot_id":57,"count":1})");
  ASSERT_EQ(summoned["status"].AsInt(), kDone) << generic::WriteJson(summoned);
  EXPECT_EQ(Held(gwen, stone), 1) << "a summon spends one stone";
  std::string siege;
  {
    auto db = Server();
    auto row = db.Prepare("SELECT id FROM sieges WHERE kind = 0 AND owner = ? AND clan_id = ?");
    row.Bind(1, gwen).Bind(2, clan);
    ASSERT_TRUE(row.Step()) << "the summoned boss is the clan's";
    siege = row.Text(0);
  }
  const std::int64_t whole = SiegeHp(siege);
  const generic::Json kept = As(ivo).Ok(HttpMethod::Post, "/api/boss_sieges/sieges/" + siege + "/join", "{}");
  EXPECT_EQ(kept["status"].AsInt(), kNotAllowed) << "a clan's boss is fought by the clan";
  EXPECT_EQ(
      As(hale).Ok(HttpMethod::Post, "/api/boss_sieges/sieges/" + siege + "/join", "{}")["status"].AsInt(),
      kDone);
  std::int64_t dealt = 0;
  for (const std::string& uid : {gwen, hale}) {
    const auto [status, damage] = Strike(uid, siege, "boss_sieges");
    EXPECT_EQ(status, kDone);
    EXPECT_GT(damage, 0);
    dealt += damage;
  }
  EXPECT_EQ(SiegeHp(siege), whole - dealt);
  const std::int64_t haleDealt = DamageOf(siege, hale);

  // Gwen sends Hale away in the middle of the siege.
  As(gwen).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + hale);
  EXPECT_EQ(StoredLettersOf(hale, "clan_changes"), 1) << "Hale hears that he was sent away";
  {
    const auto [status, damage] = Strike(hale, siege, "boss_sieges");
    EXPECT_EQ(status, kNotAllowed) << "one sent away fights his old clan's boss no more";
    EXPECT_EQ(damage, 0);
  }
  EXPECT_EQ(DamageOf(siege, hale), haleDealt);
  {
    const auto [status, damage] = Strike(gwen, siege, "boss_sieges");
    EXPECT_EQ(status, kDone);
    dealt += damage;
  }
  EXPECT_EQ(SiegeHp(siege), whole - dealt);

  // The game started again in the middle of the siege, and again past the boss's day.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(3)));
  (void)MailShowsEveryLetterOnce();
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(22)));
  As(gwen).Ok(HttpMethod::Get, "/api/boss_sieges/sieges");
  As(hale).Ok(HttpMethod::Get, "/api/boss_sieges/sieges");
  for (const std::string& uid : {gwen, hale})
    EXPECT_EQ(StoredLettersOf(uid, "boss_siege"), 1) << "one end letter for " << uid;

  // Across the week's end: the clan's member rewards are Gwen's, never Hale's.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromDays(6)));
  As(gwen).Ok(HttpMethod::Get, "/api/boss_sieges/scores");
  ASSERT_NO_FATAL_FAILURE(Restart());
  As(gwen).Ok(HttpMethod::Get, "/api/boss_sieges/scores");
  EXPECT_EQ(StoredLettersOf(hale, "boss_siege", "%\"member_%"), 0) << "no member's reward for one sent away";
  EXPECT_EQ(StoredLettersOf(gwen, "boss_siege", "%\"member_place\"%"), 1)
      << "Gwen scored for the clan and stays";
  EXPECT_EQ(StoredLettersOf(player, "boss_siege", "%\"clan_place\"%"), 1)
      << "the clan's place goes to its leader";
  (void)MailShowsEveryLetterOnce();
}

// The fifth week, the clan's letters and news, with the clicker under them: the player taps through his
// first level, two players join his clan and one leaves it again; one of them writes the player a letter
// with three horns, the other a letter of words. The player opens his mail by taps and takes the horns;
// his game is started again across a day's end and the week's end. The levels he tapped through are
// kept, the horns came once, from the sender's store to the player's, the taken letter stays gone, every
// other letter is listed once, and the clan's chat shows each join and the leaving once.
TEST_F(FreshWeeksSocial, AClansLettersAndNewsAcrossRestarts) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string clan = "d4b8f2a6-9c13-4e57-8b2d-3f6a7c9e1b16";
  ASSERT_NO_FATAL_FAILURE(PutClan(clan, "Lanterns", "LNT"));
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(PutClanMember(clan, player, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  CountStops();

  // Between the clan's news the player taps monsters, as he always does.
  auto* progress = Find<model::IProgressProfile>();
  for (int tap = 0; tap < 300 && progress->CurrentLevel() < 2; ++tap) {
    game->Host().Tap({1000, 420});
    Frames(3);
  }
  ASSERT_GE(progress->CurrentLevel(), 2) << "taps on the scene clear the first level";
  const std::pair<std::int32_t, std::int32_t> reached{progress->CurrentLevel(), progress->CurrentMobNumber()};
  const auto kept = [&] {
    auto* now = Find<model::IProgressProfile>();
    return std::pair<std::int32_t, std::int32_t>{now->CurrentLevel(), now->CurrentMobNumber()} >= reached;
  };

  const std::int32_t horn = 55;
  const std::string juno = NewPlayer(1);
  const std::string kell = NewPlayer(1);
  for (const std::string& uid : {juno, kell})
    As(uid).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  As(kell).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + kell);
  {
    auto db = Server();
    auto influence = db.Prepare(
        "INSERT INTO member_influence (player_id, points, battles_fought, battles_won) VALUES (?, 100000, 0, "
        "0)");
    influence.Bind(1, juno);
    influence.Step();
  }
  Give(juno, horn, 5);
  const std::int64_t hornsBefore = Held(player, horn);
  const generic::Json sent = As(juno).Ok(
      HttpMethod::Post, "/api/profile/messages",
      R"({"recipient_id":")" + player + R"(","body":"Three horns for the siege","attachments":[55,3]})");
  const std::string gift = sent["message"]["id"].AsString();
  EXPECT_EQ(Held(juno, horn), 2) << "the horns leave the sender's store as they are sent";
  As(kell).Ok(HttpMethod::Post, "/api/profile/messages",
              R"({"recipient_id":")" + player + R"(","body":"Sorry to go"})");

  // The game started again two hours later: the player opens the gift by taps and takes it.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(2)));
  EXPECT_TRUE(kept()) << "the levels the player tapped through are kept across the restart";
  (void)MailShowsEveryLetterOnce();
  std::shared_ptr<model::LetterInfo> letter;
  for (const auto& income : Find<model::IMailController>()->IncomeLetters())
    if (income->ID == gift) letter = income;
  ASSERT_NE(letter, nullptr) << "the gift is in the mail";
  ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
  ASSERT_NO_FATAL_FAILURE(TakeLetter());
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(player, horn), hornsBefore + 3) << "the gift's horns are the player's";
  const auto shownHorns = [&] {
    return Find<model::ILootProfile>()->Count(horn, model::LootStorageType::Default);
  };
  EXPECT_EQ(shownHorns(), generic::Quad(hornsBefore + 3)) << "and the game holds them";
  EXPECT_EQ(StoredLetters(player).count(gift), 0u) << "the taken letter is gone";
  EXPECT_EQ(ClanLines(model::ChatMessageType::JoinedClan), 2);
  EXPECT_EQ(ClanLines(model::ChatMessageType::LeftClan), 1);

  // Past a day's end and the week's end, started again each time: nothing came twice.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(14)));
  const std::multiset<std::string> listed = MailShowsEveryLetterOnce();
  EXPECT_EQ(listed.count(gift), 0u) << "a taken letter does not come back";
  EXPECT_EQ(Held(player, horn), hornsBefore + 3);
  EXPECT_EQ(shownHorns(), generic::Quad(hornsBefore + 3))
      << "the game holds the horns once after its restart";
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromDays(6)));
  (void)MailShowsEveryLetterOnce();
  EXPECT_EQ(Held(player, horn), hornsBefore + 3);
  EXPECT_EQ(Held(juno, horn), 2);
  EXPECT_TRUE(kept()) << "and across the week";
  EXPECT_EQ(ClanLines(model::ChatMessageType::JoinedClan), 2) << "each join is told once";
  EXPECT_EQ(ClanLines(model::ChatMessageType::LeftClan), 1) << "the leaving is told once";
}

// The sixth week, the clan's camp: the player, a member of two days' standing, lends two heroes to the
// camp from his game, each for a horseshoe, and takes one back; the leader sends him away in the middle
// of the week. What he lent is his again on the server at once and in his game once it starts again: no
// hero stays in the camp of a clan he left, none stays lent, each horseshoe was spent once, and the
// letter that tells him is listed once, across the week's end too.
TEST_F(FreshWeeksSocial, HeroesLentToTheCampComeBackWhenTheLenderIsSentAway) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  (void)StrongHeroCards();
  ASSERT_GE(_strong.size(), 3u);
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(400));
  HireStrongHeroes();
  const std::string clan = "e5c9a3b7-0d24-4f68-9c3e-4a7b8d0f2c17";
  ASSERT_NO_FATAL_FAILURE(PutClan(clan, "Hearth", "HRT"));
  const std::string player = AccountUid();
  serverNow -= generic::TimeSpan::FromDays(2);
  ASSERT_NO_FATAL_FAILURE(PutClanMember(clan, player, model::ClanRank::Member));
  serverNow += generic::TimeSpan::FromDays(2);
  const std::int32_t shoe = 78;
  ASSERT_NO_FATAL_FAILURE(GrantItem(shoe, 3));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  CountStops();
  const std::string lord = NewPlayer(1);
  {
    auto db = Server();
    auto lead =
        db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, ?, ?)");
    lead.Bind(1, lord)
        .Bind(2, clan)
        .Bind(3, static_cast<std::int64_t>(model::ClanRank::Leader))
        .Bind(4, game->ServerClock().UtcNow().Ticks());
    lead.Step();
  }
  const auto lent = [&] {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM clan_hero_shares WHERE owner = ?");
    row.Bind(1, player);
    row.Step();
    return row.Int(0);
  };

  // The player lends two heroes from his game and takes one back.
  auto* camp = Find<features::realms::ICampController>();
  auto* heroes = Find<model::IHeroesProfile>();
  camp->Send({_strong[0], _strong[1]});
  ASSERT_TRUE(Await([&] { return lent() == 2 && heroes->IsHeroShared(_strong[1]); }, 20))
      << "two heroes lent";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(player, shoe), 1) << "a horseshoe a hero";
  camp->Update(net::RequestSpinner::None);
  ASSERT_TRUE(Await([&] { return camp->Cards().size() == 2; }, 20)) << "the camp shows both";
  std::string back;
  {
    auto db = Server();
    auto row = db.Prepare("SELECT id FROM clan_hero_shares WHERE owner = ? AND hero = ?");
    row.Bind(1, player).Bind(2, static_cast<std::int64_t>(_strong[0]));
    if (row.Step()) back = row.Text(0);
  }
  ASSERT_FALSE(back.empty());
  camp->Return(back);
  ASSERT_TRUE(Await([&] { return lent() == 1 && !heroes->IsHeroShared(_strong[0]); }, 20));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(Held(player, shoe), 1) << "a hero taken back gives no horseshoe back, nor takes one";

  // Wednesday: the leader sends the player away.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(36)));
  As(lord).Ok(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + player);
  EXPECT_EQ(lent(), 0) << "no hero stays in the camp of a clan its lender left";
  {
    const generic::Json shares = As(lord).Ok(HttpMethod::Get, "/api/clans/" + clan + "/clan_hero_shares");
    EXPECT_EQ(shares["hero_shares"].AsArray().size(), 0u);
  }
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(1)));
  heroes = Find<model::IHeroesProfile>();
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_TRUE(heroes->IsActiveAndNotShared(_strong[i]))
        << "hero " << _strong[i] << " is the player's again";
  EXPECT_EQ(Held(player, shoe), 1);
  EXPECT_EQ(StoredLettersOf(player, "clan_changes"), 1) << "one letter tells him he was sent away";
  (void)MailShowsEveryLetterOnce();

  // Across the week's end, started twice: nothing comes back lent.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromDays(5)));
  ASSERT_NO_FATAL_FAILURE(Restart());
  heroes = Find<model::IHeroesProfile>();
  for (std::size_t i = 0; i < 2; ++i) EXPECT_FALSE(heroes->IsHeroShared(_strong[i]));
  EXPECT_EQ(lent(), 0);
  (void)MailShowsEveryLetterOnce();
}

// The seventh week, at a clan mine of the realm: a member of the player's clan with a strong party and
// the leader of another clan with a small one send parties to the same mine on a Monday; the player's game is
// started again while they fight and again once the mine has closed. At the close no party stands at the
// mine, every unit card sent is still its sender's or was taken by the fight, the mine is paid once, and each
// member of a clan that held it has one letter of its share, the player among them, listed once in his mail.
TEST_F(FreshWeeksSocial, TwoClansFightAtAMineUntilItCloses) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(400));
  const std::string ashen = "f6d0b4c8-1e35-4a79-8d4f-5b8c9e1a3d18";
  const std::string iron = "07e1c5d9-2f46-4b8a-9e50-6c9d0f2b4e19";
  ASSERT_NO_FATAL_FAILURE(PutClan(ashen, "Embers", "EMB"));
  ASSERT_NO_FATAL_FAILURE(PutClan(iron, "Anvils", "ANV"));
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(PutClanMember(ashen, player, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  CountStops();
  const std::string mara = NewPlayer(100);
  const std::string nils = NewPlayer(20);
  {
    auto db = Server();
    auto lead =
        db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, ?, ?)");
    lead.Bind(1, nils)
        .Bind(2, iron)
        .Bind(3, static_cast<std::int64_t>(model::ClanRank::Leader))
        .Bind(4, game->ServerClock().UtcNow().Ticks());
    lead.Step();
  }
  As(mara).Ok(HttpMethod::Post, "/api/clans/" + ashen + "/users", "{}");
  const std::int32_t horse = 76;
  for (const std::string& uid : {mara, nils}) Give(uid, horse, 1);
  const std::int64_t whole = 20 * kUnitKinds;

  As(mara).Ok(HttpMethod::Get, "/api/realms/1/clan_mines");
  std::string mine;
  {
    auto db = Server();
    auto row = db.Prepare("SELECT id FROM realm_mines WHERE expires_at > ? ORDER BY number LIMIT 1");
    row.Bind(1, (game->ServerClock().UtcNow() + generic::TimeSpan::FromMinutes(5)).Ticks());
    ASSERT_TRUE(row.Step()) << "the realm has a mine open";
    mine = row.Text(0);
  }
  const auto [maraSent, maraParty] = SendParty(mara, mine, "[[80,99],[81,99],[82,99],[83,99]]");
  EXPECT_EQ(maraSent, 200);
  EXPECT_EQ(SendParty(nils, mine, "[[82,5],[83,5]]").first, 200);
  for (const std::string& uid : {mara, nils})
    EXPECT_EQ(Held(uid, horse), 0) << "a party to a mine rides a horse";
  EXPECT_EQ(UnitsOf(mara), 100 * kUnitKinds);
  EXPECT_EQ(UnitsOf(nils), whole);

  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(2)));
  As(mara).Ok(HttpMethod::Get, "/api/realms/1/clan_mines");
  EXPECT_LE(UnitsOf(mara), 100 * kUnitKinds);
  EXPECT_GE(UnitsOf(mara), 100 * kUnitKinds - 4 * 99);
  EXPECT_LE(UnitsOf(nils), whole);
  EXPECT_GE(UnitsOf(nils), whole - 10);

  // Past the mine's close, started again twice.
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromDays(2)));
  As(mara).Ok(HttpMethod::Get, "/api/realms/1/clan_mines");
  As(nils).Ok(HttpMethod::Get, "/api/realms/1/clan_mines");
  ASSERT_NO_FATAL_FAILURE(Restart());
  As(nils).Ok(HttpMethod::Get, "/api/realms/1/clan_mines");
  std::set<std::string> held;
  {
    auto db = Server();
    auto row = db.Prepare("SELECT paid, sides FROM realm_mines WHERE id = ?");
    row.Bind(1, mine);
    ASSERT_TRUE(row.Step());
    EXPECT_EQ(row.Int(0), 1) << "the closed mine is paid";
    const generic::Json sides = generic::ParseJson(row.Text(1));
    for (const generic::Json& side : sides.AsArray())
      if (side["held"].IfInt() != nullptr && side["held"].AsInt() > 0) held.insert(side["clan"].AsString());
    auto parties = db.Prepare("SELECT COUNT(*) FROM realm_parties WHERE entity = ?");
    parties.Bind(1, mine);
    parties.Step();
    EXPECT_EQ(parties.Int(0), 0) << "no party stands at a closed mine";
  }
  EXPECT_LE(UnitsOf(mara), 100 * kUnitKinds);
  EXPECT_GE(UnitsOf(mara), 100 * kUnitKinds - 4 * 99);
  EXPECT_LE(UnitsOf(nils), whole);
  EXPECT_GE(UnitsOf(nils), whole - 10);
  const auto shares = [&](const std::string& uid) {
    return StoredLettersOf(uid, "clan_mine", "%" + mine + "%");
  };
  EXPECT_TRUE(held.contains(ashen)) << "the player's clan, the stronger, took the mine";
  for (const std::string& uid : {player, mara})
    EXPECT_EQ(shares(uid), 1) << "each member of a clan that held the mine has its share once";
  EXPECT_EQ(shares(nils), held.contains(iron) ? 1 : 0);
  (void)MailShowsEveryLetterOnce();
}

// The eighth week, the lead handed on: the player leads his clan and, from his game, names one member
// an admin and then the leader, staying on as an admin; as an admin he sends another member away. His
// game is started again in the middle of the week and after its end. The clan has one leader, the
// player is its admin in the server and in his game, the new leader may neither leave a clan with
// members nor ask for the lead as an admin would, and every rank's letter and chat line is told once.
TEST_F(FreshWeeksSocial, TheLeadIsHandedOnFromTheGameAndTheOldLeaderSendsAMemberAway) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(400));
  const std::string clan = "18f2d6e0-3a57-4c9b-8f61-7d0e1a3c5f20";
  ASSERT_NO_FATAL_FAILURE(PutClan(clan, "Crowns", "CRW"));
  const std::string player = AccountUid();
  ASSERT_NO_FATAL_FAILURE(PutClanMember(clan, player, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  CountStops();
  const std::string odo = NewPlayer(1);
  const std::string pia = NewPlayer(1);
  for (const std::string& uid : {odo, pia})
    As(uid).Ok(HttpMethod::Post, "/api/clans/" + clan + "/users", "{}");
  const auto rankOf = [&](const std::string& uid) {
    auto db = Server();
    auto row = db.Prepare("SELECT rank FROM world_clan_members WHERE player_id = ? AND clan_id = ?");
    row.Bind(1, uid).Bind(2, clan);
    return row.Step() ? static_cast<model::ClanRank>(row.Int(0)) : model::ClanRank::Unknown;
  };
  ASSERT_NO_FATAL_FAILURE(Restart());

  auto* requests = Find<features::clans::INetworkingClanRequests>();
  ASSERT_TRUE(Sent(requests->ChangePlayerClanRankRequest(odo, model::ClanRank::Admin))->Success());
  ASSERT_TRUE(Sent(requests->ChangePlayerClanRankRequest(odo, model::ClanRank::Leader))->Success());
  EXPECT_EQ(rankOf(odo), model::ClanRank::Leader);
  EXPECT_EQ(rankOf(player), model::ClanRank::Admin) << "the old leader stays on as an admin";
  EXPECT_EQ(StoredLettersOf(odo, "clan_changes", "%\"subtype\":4%"), 2) << "Odo hears of each rank";

  // As an admin the player sends Pia away from his game.
  auto kick = Find<generic::IRoutineExecutor>()->StartRoutine(requests->SendKickFromClanRequest(pia));
  ASSERT_TRUE(Await([&] { return kick->IsFinished(); }, 20));
  ASSERT_TRUE(Answered());
  EXPECT_EQ(rankOf(pia), model::ClanRank::Unknown) << "Pia is sent away";
  EXPECT_EQ(StoredLettersOf(pia, "clan_changes", "%\"subtype\":5%"), 1);
  EXPECT_EQ(As(odo).Send(HttpMethod::Delete, "/api/clans/" + clan + "/users/" + odo).status, 409)
      << "the leader leaves only an empty clan";
  EXPECT_EQ(As(odo).Send(HttpMethod::Post, "/api/clans/" + clan + "/request_ownership", "{}").status, 403)
      << "only an admin asks for the lead";

  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromHours(30)));
  EXPECT_EQ(Find<model::IUserProfile>()->ClanData().Rank, model::ClanRank::Admin)
      << "the game knows its player the clan's admin";
  (void)MailShowsEveryLetterOnce();
  ASSERT_NO_FATAL_FAILURE(Restart(generic::TimeSpan::FromDays(6)));
  EXPECT_EQ(Find<model::IUserProfile>()->ClanData().Rank, model::ClanRank::Admin);
  {
    auto db = Server();
    auto row = db.Prepare("SELECT COUNT(*) FROM world_clan_members WHERE clan_id = ? AND rank = ?");
    row.Bind(1, clan).Bind(2, static_cast<std::int64_t>(model::ClanRank::Leader));
    row.Step();
    EXPECT_EQ(row.Int(0), 1) << "a clan has one leader";
  }
  EXPECT_EQ(ClanLines(model::ChatMessageType::ChangedRole), 2) << "each rank given is told once";
  EXPECT_EQ(ClanLines(model::ChatMessageType::KickedFromClan), 1) << "the sending away is told once";
  (void)MailShowsEveryLetterOnce();
}

}  // namespace
}  // namespace orvik::app::testing
