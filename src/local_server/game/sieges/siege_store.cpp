/*
 * Keeps sieges, their members, damage, refills, squads and stored attacks in the database, and
 * works out what passing time has changed only when asked. LoadSiege gives the row as last saved;
 * BringUpBots then plays the bot hours passed since, writing through AddMember and AddDamage
 * before it saves the siege. Refills work alike: LoadRefill counts up the attacks that have come
 * back, SpendAttacks and RestoreAttacks change the struct in memory, and SaveRefill stores it. Ids
 * and bot hits are drawn from keys built on the world seed, so they hang on a stored counter or on
 * the siege and hour, not on the moment of the call.
 */
#include "local_server/game/sieges/siege_store.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>

#include "generic/time/clock.h"
#include "local_server/game/mail/world_letters.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/world_random.h"

namespace orvik::local_server::game::sieges {

using generic::DateTime;
using generic::Json;
using generic::TimeSpan;

namespace {

// The parts that name a siege's draws among the world's.
constexpr std::uint64_t kSiegeIdDraw = 0x5349'4547'4549'4400ull;
constexpr std::uint64_t kBotAttackDraw = 0x5349'4547'4542'4f54ull;
// The bots of the clan that attack a siege each hour, and their share of its pool.
constexpr std::size_t kAttackingBots = 3;
constexpr std::int64_t kBotLeastShare = 150;  // a hit takes at least 1/150 of the pool
constexpr std::int64_t kBotMostShare = 40;    // and at most 1/40
const TimeSpan kListedAfterEnd = TimeSpan::FromDays(1);

// RulesOf picks a row by the kind's number, so the rows must stand in the order of the SiegeKind
// values.
constexpr std::array kRules{
    SiegeRules{SiegeKind::Boss, "boss_sieges", "boss_siege", 3, 10, 6, 5},
    SiegeRules{SiegeKind::Lair, "royal_hunt", "royal_hunt", 10, 10, 6, 5},
    SiegeRules{SiegeKind::Labyrinth, "labyrinth", "labyrinth", 8, 18, 12, 10},
};

// This number is what the tables store and what the queries compare, so renumbering SiegeKind
// would make stored rows read as another kind.
std::int64_t Kind(SiegeKind kind) { return static_cast<std::int64_t>(kind); }

// Raises the named counter and returns its new value: 1 on the first call for a name, then 2, and
// so on. The upsert makes sure the row is there, which is why the read below doesn't test its
// Step.
std::int64_t Counter(RouteContext& context, std::string_view name) {
  context.db
      .Prepare(
          "INSERT INTO siege_counters (name, value) VALUES (?, 1) ON CONFLICT(name) DO UPDATE SET"
          " value = value + 1")
      .Bind(1, name)
      .Run();
  Statement read = context.db.Prepare("SELECT value FROM siege_counters WHERE name = ?");
  read.Bind(1, name);
  read.Step();
  return read.Int(0);
}

// An empty slot is written as [0,0] rather than left out, so each card keeps its place: card 12
// with count 3 followed by an empty slot gives [[12,3],[0,0]].
Json PairsJson(const battler::StoredParty& party) {
  Json list = Json::MakeArray();
  for (const auto& pair : party) {
    Json slot = Json::MakeArray();
    slot.Push(pair ? pair->first : 0);
    slot.Push(pair ? pair->second : 0);
    list.Push(std::move(slot));
  }
  return list;
}

// The reverse of PairsJson. A pair whose id or count isn't a positive integer becomes an empty
// slot, so the later slots don't move up; text that isn't a JSON array gives an empty party.
battler::StoredParty ReadPairs(const std::string& text) {
  battler::StoredParty party;
  const Json list = generic::ParseJson(text);
  if (!list.IsArray()) return party;
  for (const Json& slot : list.AsArray()) {
    const std::int64_t id = slot[0].IfInt() ? *slot[0].IfInt() : 0;
    const std::int64_t count = slot[1].IfInt() ? *slot[1].IfInt() : 0;
    if (id > 0 && count > 0)
      party.emplace_back(std::pair<std::int32_t, std::int64_t>(static_cast<std::int32_t>(id), count));
    else
      party.emplace_back(std::nullopt);
  }
  return party;
}

// A store from before the summoned sieges kept their clan: each summoned boss or lair siege is taken to
// be for the clan its summoner is in now, as every check then asked; the world's and the labyrinth's
// runs stay no clan's.
void AddSiegeClans(Database& db, const DateTime&) {
  {
    // A new store already has the column from its CREATE TABLE, and a migrated one from the last
    // run, so both stop here. The inner block ends the query's life before the table is altered.
    Statement column = db.Prepare("SELECT 1 FROM pragma_table_info('sieges') WHERE name = 'clan_id'");
    if (column.Step()) return;
  }
  db.Exec("ALTER TABLE sieges ADD COLUMN clan_id TEXT NOT NULL DEFAULT ''");
  // A summoner in no clan makes the subquery null, which the NOT NULL column would refuse;
  // COALESCE turns it into the empty string that stands for no clan.
  db.Exec(
      "UPDATE sieges SET clan_id = COALESCE((SELECT clan_id FROM world_clan_members WHERE player_id ="
      " sieges.owner), '') WHERE personal = 1 AND owner <> '' AND kind <> 2");
}

}  // namespace

// A number past the table is clamped to the last row, so the lookup can't read outside the array.
const SiegeRules& RulesOf(SiegeKind kind) {
  return kRules[std::clamp<std::size_t>(static_cast<std::size_t>(kind), 0, kRules.size() - 1)];
}

// Times are stored as ticks. The primary keys carry behaviour too: the one on siege_members lets
// AddMember ignore a second joining, and the one on siege_damage is the conflict on which
// AddDamage sums.
void AddSiegeSchemas(GameRoutes& routes) {
  routes
      .AddSchema("CREATE TABLE IF NOT EXISTS siege_counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS sieges (id TEXT PRIMARY KEY, kind INTEGER NOT NULL, boss_id INTEGER NOT"
          " NULL, battle_config_id INTEGER NOT NULL, hp INTEGER NOT NULL, max_hp INTEGER NOT NULL, created_at"
          " INTEGER NOT NULL, updated_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, personal INTEGER NOT"
          " NULL, owner TEXT NOT NULL, players_limit INTEGER NOT NULL, period INTEGER NOT NULL, top_attack"
          " TEXT NOT NULL, top_damage INTEGER NOT NULL, bot_clan TEXT NOT NULL, bot_hours INTEGER NOT NULL,"
          " clan_id TEXT NOT NULL DEFAULT '')")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS siege_members (siege_id TEXT NOT NULL, player TEXT NOT NULL, joined_at"
          " INTEGER NOT NULL, PRIMARY KEY (siege_id, player))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS siege_shares (siege_id TEXT NOT NULL, player TEXT NOT NULL, PRIMARY KEY"
          " (siege_id, player))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS siege_damage (siege_id TEXT NOT NULL, player TEXT NOT NULL, damage"
          " INTEGER NOT NULL, PRIMARY KEY (siege_id, player))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS siege_refills (player TEXT NOT NULL, kind INTEGER NOT NULL, attacks"
          " INTEGER NOT NULL, refill_at INTEGER, updated_at INTEGER NOT NULL, PRIMARY KEY (player, kind))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS siege_squads (player TEXT NOT NULL, kind INTEGER NOT NULL, cards TEXT"
          " NOT NULL, squad_no INTEGER NOT NULL, PRIMARY KEY (player, kind))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS siege_attacks (id TEXT PRIMARY KEY, kind INTEGER NOT NULL, siege_id"
          " TEXT NOT NULL, player TEXT NOT NULL, boss_id INTEGER NOT NULL, damage INTEGER NOT NULL, battle"
          " TEXT NOT NULL, created_at INTEGER NOT NULL)");
  // CREATE TABLE IF NOT EXISTS leaves an older sieges table as it is, so clan_id has to reach it
  // through a migration.
  routes.Table().AddMigration(AddSiegeClans);
}

// The counter gives each id a key of its own under one world seed. Setting it back would bring up
// earlier keys again, and SaveSiege replaces the row of an id it already has.
std::string NewSiegeId(RouteContext& context) {
  const std::uint64_t key = world::KeyOf(
      context.settings.worldSeed, {kSiegeIdDraw, static_cast<std::uint64_t>(Counter(context, "siege"))});
  world::WorldRandom draws(key);
  // The draws are taken in two statements because the order in which call arguments are evaluated
  // isn't fixed. With high 0x0123456789abcdef and low 0xfedcba9876543210 the id is
  // 01234567-89ab-4def-bedc-ba9876543210: the 4 stands in for one hex digit of high, and the top
  // two bits of fedc are forced to binary 10, giving bedc.
  const std::uint64_t high = draws.Next();
  const std::uint64_t low = draws.Next();
  // A GUID of version 4 and the standard variant, in lower case.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF, high & 0xFFF,
                     0x8000 | ((low >> 48) & 0x3FFF), low & 0xFFFF'FFFF'FFFFull);
}

// Columns are read by position, so the SELECT list and the indexes below must change together. The
// pool is the one last saved; bot hits due since then are not in it until BringUpBots runs.
std::optional<Siege> LoadSiege(RouteContext& context, const std::string& id) {
  Statement query = context.db.Prepare(
      "SELECT kind, boss_id, battle_config_id, hp, max_hp, created_at, updated_at, expires_at, personal, "
      "owner,"
      " players_limit, period, top_attack, top_damage, bot_clan, bot_hours, clan_id FROM sieges WHERE id = "
      "?");
  query.Bind(1, id);
  if (!query.Step()) return std::nullopt;
  Siege siege;
  siege.id = id;
  siege.kind = static_cast<SiegeKind>(query.Int(0));
  siege.bossId = static_cast<std::int32_t>(query.Int(1));
  siege.battleConfigId = static_cast<std::int32_t>(query.Int(2));
  siege.hp = query.Int(3);
  siege.maxHp = query.Int(4);
  siege.createdAt = DateTime(query.Int(5));
  siege.updatedAt = DateTime(query.Int(6));
  siege.expiresAt = DateTime(query.Int(7));
  siege.personal = query.Int(8) != 0;
  siege.owner = query.Text(9);
  siege.playersLimit = static_cast<std::int32_t>(query.Int(10));
  siege.period = static_cast<std::int32_t>(query.Int(11));
  siege.topAttack = query.Text(12);
  siege.topDamage = query.Int(13);
  siege.botClan = query.Text(14);
  siege.botHours = query.Int(15);
  siege.clan = query.Text(16);
  return siege;
}

// Writes the whole row, new or old, from the struct. A copy loaded before another save would put
// its old pool back, and a column missing from this list would fall to its default on each save,
// since REPLACE deletes the old row first.
void SaveSiege(RouteContext& context, const Siege& siege) {
  context.db
      .Prepare(
          "INSERT OR REPLACE INTO sieges (id, kind, boss_id, battle_config_id, hp, max_hp, created_at, "
          "updated_at,"
          " expires_at, personal, owner, players_limit, period, top_attack, top_damage, bot_clan, bot_hours,"
          " clan_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, siege.id)
      .Bind(2, Kind(siege.kind))
      .Bind(3, siege.bossId)
      .Bind(4, siege.battleConfigId)
      .Bind(5, siege.hp)
      .Bind(6, siege.maxHp)
      .Bind(7, siege.createdAt.Ticks())
      .Bind(8, siege.updatedAt.Ticks())
      .Bind(9, siege.expiresAt.Ticks())
      .Bind(10, siege.personal ? 1 : 0)
      .Bind(11, siege.owner)
      .Bind(12, siege.playersLimit)
      .Bind(13, siege.period)
      .Bind(14, siege.topAttack)
      .Bind(15, siege.topDamage)
      .Bind(16, siege.botClan)
      .Bind(17, siege.botHours)
      .Bind(18, siege.clan)
      .Run();
}

// Plays the hours not yet counted in botHours. A siege begun at 10:00 with botHours 2 and brought
// up at 15:30 has 5 whole hours behind it, so hours 3, 4 and 5 are played. The siege passed in is
// changed as well as the stored one, so the caller can go on with it.
void BringUpBots(RouteContext& context, Siege& siege) {
  if (siege.botClan.empty()) return;
  const DateTime now = context.clock.UtcNow();
  // Hours after the siege's end don't count, however late the call comes.
  const DateTime until = std::min(now, siege.expiresAt);
  if (until <= siege.createdAt) return;
  // The division drops the part of an hour, so nothing is played in the first 59 minutes.
  const std::int64_t hours = (until - siege.createdAt).Ticks() / TimeSpan::TicksPerHour;
  if (hours <= siege.botHours) return;
  const std::vector<world::Bot> bots = world::BotPopulation::Of(context).ClanBots(siege.botClan);
  // The siege's own part of every draw: its id folded byte by byte.
  std::uint64_t idKey = 0;
  for (unsigned char c : siege.id) idKey = world::Mix(idKey ^ c);
  std::string lastHit;
  // The pool is tested here and again for each bot, so the hits stop at the one that empties it,
  // even in the middle of an hour.
  for (std::int64_t hour = siege.botHours + 1; hour <= hours && siege.hp > 0; ++hour) {
    for (std::size_t i = 0; i < bots.size() && i < kAttackingBots && siege.hp > 0; ++i) {
      // Hour and bot index are part of the key, so the amount drawn is the same whether the hours
      // are played one by one or all in one late call.
      world::WorldRandom draws(world::KeyOf(context.settings.worldSeed,
                                            {kBotAttackDraw, idKey, static_cast<std::uint64_t>(hour), i}));
      // A pool of 60000 gives hits from 400 to 1500. For small pools the division can reach 0, so
      // both bounds are held to at least 1: a pool of 30 gives 1 and 1.
      const std::int64_t least = std::max<std::int64_t>(1, siege.maxHp / kBotLeastShare);
      const std::int64_t most = std::max(least, siege.maxHp / kBotMostShare);
      // Capped at what is left, so the pool never goes below 0 and the damage credited equals the
      // damage taken.
      const std::int64_t damage = std::min(siege.hp, draws.Range(least, most));
      siege.hp -= damage;
      // Bots become members like players do, so they take up places in the limit that OpenSieges
      // checks. A bot that hit in an earlier hour is left as it was.
      AddMember(context, siege.id, bots[i].id);
      AddDamage(context, siege.id, bots[i].id, damage);
      lastHit = bots[i].id;
    }
    // The time set is that of the hour played, not of the call: hour 3 of a siege begun at 10:00
    // gives 13:00. The max keeps a later time already there.
    siege.updatedAt =
        std::max(siege.updatedAt, siege.createdAt + TimeSpan::FromHours(static_cast<double>(hour)));
  }
  siege.botHours = hours;
  // The pool and the hour count go into one row together. Without this save the next call would
  // play the same hours again and add their damage a second time.
  SaveSiege(context, siege);
  if (siege.hp <= 0) mail::PostSiegeEndLetters(context, siege, lastHit);
}

bool IsMember(RouteContext& context, const std::string& siegeId, const std::string& player) {
  Statement query = context.db.Prepare("SELECT 1 FROM siege_members WHERE siege_id = ? AND player = ?");
  query.Bind(1, siegeId).Bind(2, player);
  return query.Step();
}

// Returns true only when the player is new to the siege; a repeat changes nothing and keeps the
// first joined_at. Changes() tells of the latest write, so no other statement may come between it
// and the insert.
bool AddMember(RouteContext& context, const std::string& siegeId, const std::string& player) {
  context.db.Prepare("INSERT OR IGNORE INTO siege_members (siege_id, player, joined_at) VALUES (?, ?, ?)")
      .Bind(1, siegeId)
      .Bind(2, player)
      .Bind(3, context.clock.UtcNow().Ticks())
      .Run();
  return context.db.Changes() > 0;
}

// COUNT gives a row even when nothing matches, so an unknown siege yields 0.
std::int32_t MemberCount(RouteContext& context, const std::string& siegeId) {
  Statement query = context.db.Prepare("SELECT COUNT(*) FROM siege_members WHERE siege_id = ?");
  query.Bind(1, siegeId);
  query.Step();
  return static_cast<std::int32_t>(query.Int(0));
}

std::vector<std::string> Members(RouteContext& context, const std::string& siegeId) {
  // Bots added in one catch-up can share a joined_at, so rowid settles the order by insertion.
  Statement query =
      context.db.Prepare("SELECT player FROM siege_members WHERE siege_id = ? ORDER BY joined_at, rowid");
  query.Bind(1, siegeId);
  std::vector<std::string> players;
  while (query.Step()) players.push_back(query.Text(0));
  return players;
}

// Lists the player's sieges by nearest end, beaten ones included, and keeps each for a day past
// its end: one that expires on Monday at noon drops out on Tuesday at noon.
std::vector<std::string> SiegesOf(RouteContext& context, const std::string& player, SiegeKind kind) {
  Statement query = context.db.Prepare(
      "SELECT s.id FROM sieges s JOIN siege_members m ON m.siege_id = s.id WHERE m.player = ? AND s.kind = ?"
      " AND s.expires_at > ? ORDER BY s.expires_at, s.id");
  query.Bind(1, player).Bind(2, Kind(kind)).Bind(3, (context.clock.UtcNow() - kListedAfterEnd).Ticks());
  std::vector<std::string> ids;
  while (query.Step()) ids.push_back(query.Text(0));
  return ids;
}

// Sieges the player could still join: not personal, not over, not yet joined and with a place
// free, oldest first. The pool is judged as last saved, since no bot hours are played here.
std::vector<std::string> OpenSieges(RouteContext& context, const std::string& player, SiegeKind kind) {
  Statement query = context.db.Prepare(
      "SELECT s.id FROM sieges s WHERE s.kind = ? AND s.personal = 0 AND s.hp > 0 AND s.expires_at > ? AND "
      "NOT"
      " EXISTS (SELECT 1 FROM siege_members m WHERE m.siege_id = s.id AND m.player = ?) AND (SELECT COUNT(*)"
      " FROM siege_members m WHERE m.siege_id = s.id) < s.players_limit ORDER BY s.created_at, s.id");
  query.Bind(1, Kind(kind)).Bind(2, context.clock.UtcNow().Ticks()).Bind(3, player);
  std::vector<std::string> ids;
  while (query.Step()) ids.push_back(query.Text(0));
  return ids;
}

// Adds to the player's total rather than replacing it: hits of 300 and 200 leave one row of 500.
// In the update, excluded.damage is the new hit and damage the stored sum.
void AddDamage(RouteContext& context, const std::string& siegeId, const std::string& player,
               std::int64_t damage) {
  context.db
      .Prepare(
          "INSERT INTO siege_damage (siege_id, player, damage) VALUES (?, ?, ?) ON CONFLICT(siege_id, "
          "player) DO"
          " UPDATE SET damage = damage + excluded.damage")
      .Bind(1, siegeId)
      .Bind(2, player)
      .Bind(3, damage)
      .Run();
}

// Highest damage first; equal totals are ordered by player id, so the ranking doesn't shift
// between calls.
std::vector<std::pair<std::string, std::int64_t>> Damages(RouteContext& context, const std::string& siegeId) {
  Statement query = context.db.Prepare(
      "SELECT player, damage FROM siege_damage WHERE siege_id = ? ORDER BY damage DESC, player");
  query.Bind(1, siegeId);
  std::vector<std::pair<std::string, std::int64_t>> rows;
  while (query.Step()) rows.emplace_back(query.Text(0), query.Int(1));
  return rows;
}

// Returns the refill as it stands now but doesn't store it; a caller that changes it must save it.
// A player with no row yet has all attacks.
Refill LoadRefill(RouteContext& context, const std::string& player, SiegeKind kind) {
  const std::int32_t max = RulesOf(kind).maxAttacks;
  Statement query = context.db.Prepare(
      "SELECT attacks, refill_at, updated_at FROM siege_refills WHERE player = ? AND kind = ?");
  query.Bind(1, player).Bind(2, Kind(kind));
  if (!query.Step()) return Refill{max, std::nullopt, DateTime::UnixEpoch()};
  Refill refill{static_cast<std::int32_t>(query.Int(0)), std::nullopt, DateTime(query.Int(2))};
  // Read as text only to tell a null from a time, because a null read as an integer would come out
  // as 0 and pass for a date.
  if (std::optional<std::string> at = query.OptText(1)) refill.refillAt = DateTime(query.Int(1));
  const DateTime now = context.clock.UtcNow();
  // Each step counts from the time the last attack was due, not from now, so waiting already done
  // isn't lost. With a max of 5, 2 attacks left and the due time passed by one and a half
  // intervals, the loop gives 4 attacks and a next refill half an interval ahead.
  while (refill.refillAt && *refill.refillAt <= now && refill.attacks < max) {
    ++refill.attacks;
    refill.updatedAt = *refill.refillAt;
    refill.refillAt = refill.attacks < max
                          ? std::optional(*refill.refillAt + TimeSpan::FromSeconds(kRefillSeconds))
                          : std::nullopt;
  }
  // Covers a stored count already at or above the max, where the loop never runs: a full refill
  // carries no timer.
  if (refill.attacks >= max) refill.refillAt.reset();
  return refill;
}

void SaveRefill(RouteContext& context, const std::string& player, SiegeKind kind, const Refill& refill) {
  Statement save = context.db.Prepare(
      "INSERT OR REPLACE INTO siege_refills (player, kind, attacks, refill_at, updated_at) VALUES (?, ?, ?, "
      "?, ?)");
  save.Bind(1, player).Bind(2, Kind(kind)).Bind(3, refill.attacks).Bind(5, refill.updatedAt.Ticks());
  // Null is how a refill with no timer running is stored, and LoadRefill reads it back as such.
  if (refill.refillAt)
    save.Bind(4, refill.refillAt->Ticks());
  else
    save.BindNull(4);
  save.Run();
}

// Takes attacks away without checking that there are enough: spending 3 with 2 left gives 0, so
// the caller has to check first.
void SpendAttacks(Refill& refill, std::int32_t count, std::int32_t max, const DateTime& now) {
  // This must be tested before the count drops. Only a spend from full, or with no timer, starts
  // one; a timer already running is kept, so attacking again doesn't put off the next refill.
  if (refill.attacks >= max || !refill.refillAt)
    refill.refillAt = now + TimeSpan::FromSeconds(kRefillSeconds);
  refill.attacks = std::max(0, refill.attacks - count);
  refill.updatedAt = now;
}

// Gives attacks back, up to the max. The timer is stopped only when that fills the count;
// otherwise it runs on unchanged.
void RestoreAttacks(Refill& refill, std::int32_t count, std::int32_t max, const DateTime& now) {
  refill.attacks = std::min(max, refill.attacks + count);
  if (refill.attacks >= max) refill.refillAt.reset();
  refill.updatedAt = now;
}

Json RefillJson(const Refill& refill) {
  Json json = Json::MakeObject();
  json.Set("attacks_left", refill.attacks);
  // The key is left out, not sent as null, when no refill is due.
  if (refill.refillAt) json.Set("refill_at", refill.refillAt->ToString());
  json.Set("updated_at", refill.updatedAt.ToString());
  return json;
}

std::optional<Squad> LoadSquad(RouteContext& context, const std::string& player, SiegeKind kind) {
  Statement query =
      context.db.Prepare("SELECT cards, squad_no FROM siege_squads WHERE player = ? AND kind = ?");
  query.Bind(1, player).Bind(2, Kind(kind));
  if (!query.Step()) return std::nullopt;
  return Squad{ReadPairs(query.Text(0)), static_cast<std::int32_t>(query.Int(1))};
}

// There is one row per player and kind, so saving a squad under another number replaces the
// earlier one.
void SaveSquad(RouteContext& context, const std::string& player, SiegeKind kind, const Squad& squad) {
  context.db
      .Prepare("INSERT OR REPLACE INTO siege_squads (player, kind, cards, squad_no) VALUES (?, ?, ?, ?)")
      .Bind(1, player)
      .Bind(2, Kind(kind))
      .Bind(3, generic::WriteJson(PairsJson(squad.cards)))
      .Bind(4, squad.index)
      .Run();
}

// Only the active squad is stored, yet the client's list is indexed by squad number. A default
// Json is returned when the player has no squad.
generic::Json SquadsJson(RouteContext& context, const std::string& player, SiegeKind kind) {
  const std::optional<Squad> squad = LoadSquad(context, player, kind);
  if (!squad) return generic::Json();
  generic::Json squads = generic::Json::MakeArray();
  // Empty squads fill the places before the active one: with index 2 the list becomes two empty
  // arrays and then the cards.
  for (std::int32_t index = 0; index < squad->index; ++index) squads.Push(generic::Json::MakeArray());
  // The helpers work on a list of parties, so the one squad goes in as a list of one and comes out
  // as element 0.
  squads.Push(std::move(battler::PartiesJson(battler::Cards(context, player, {squad->cards}))[0]));
  generic::Json deck = generic::Json::MakeObject();
  deck.Set("active_squad_no", squad->index);
  deck.Set("squads", std::move(squads));
  return deck;
}

// Attacks and sieges draw on the same counter, so no count serves for both.
std::string NewAttackId(RouteContext& context) { return NewSiegeId(context); }

// A plain INSERT, unlike the saves above: a stored attack isn't overwritten, and an id used twice
// breaks the primary key.
void SaveAttack(RouteContext& context, SiegeKind kind, const StoredAttack& attack) {
  context.db
      .Prepare(
          "INSERT INTO siege_attacks (id, kind, siege_id, player, boss_id, damage, battle, created_at) "
          "VALUES (?,"
          " ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, attack.id)
      .Bind(2, Kind(kind))
      .Bind(3, attack.siegeId)
      .Bind(4, attack.player)
      .Bind(5, attack.bossId)
      .Bind(6, attack.damage)
      .Bind(7, generic::WriteJson(attack.battle))
      .Bind(8, context.clock.UtcNow().Ticks())
      .Run();
}

// The kind must match as well as the id, so an attack stored under one kind is not found when
// asked for under another.
std::optional<StoredAttack> LoadAttack(RouteContext& context, SiegeKind kind, const std::string& id) {
  Statement query = context.db.Prepare(
      "SELECT siege_id, player, boss_id, damage, battle FROM siege_attacks WHERE id = ? AND kind = ?");
  query.Bind(1, id).Bind(2, Kind(kind));
  if (!query.Step()) return std::nullopt;
  return StoredAttack{id,
                      query.Text(0),
                      query.Text(1),
                      static_cast<std::int32_t>(query.Int(2)),
                      query.Int(3),
                      generic::ParseJson(query.Text(4))};
}

}  // namespace orvik::local_server::game::sieges
