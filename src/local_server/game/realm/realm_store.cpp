/*
 * Keeps the realm map's state in the database and turns its rows into castles, mines, lairs,
 * parties, thrones, sieges and chronicle events. Castles and the day's mines come into being on
 * read: listing a realm stores those it lacks. Callers change an entity or party in memory and
 * hand it back to its save, which writes the row by id. Saving or removing a party also brings
 * home heroes that no stored party of the account holds. Castles, mines and the chronicle file the
 * home realm under 0, while thrones use the realm's own id.
 */
#include "local_server/game/realm/realm_store.h"

#include <algorithm>
#include <set>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "generic/time/clock.h"
#include "local_server/game/clans/camp_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/sieges/lair_store.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/world_ids.h"
#include "model/formulas/periods.h"

namespace orvik::local_server::game::realm {

using generic::DateTime;
using generic::Json;

namespace {

// A realm's number, which its castles' and mines' numbers and ids and the NPC clans that first hold
// them count from: its id less one, so that no realm's place in the realm table names them and a realm
// added to the table leaves every other realm's as they were. The realms 1 and 2, whose places in the
// table were 0 and 1 when the place counted, keep the numbers and ids they had.
std::int64_t RealmNumber(std::int32_t realm) { return static_cast<std::int64_t>(realm) - 1; }

// The seed of the ids of a realm whose number no group or index of the world's own ids holds: the
// world's seed drawn with the realm's number, so that each such realm's ids are a world of their own.
std::uint64_t RealmSeed(const RouteContext& context, std::int64_t realmNumber) {
  return world::KeyOf(context.settings.worldSeed, {static_cast<std::uint64_t>(realmNumber)});
}

// The first 64 realms' castles are world ids of group 0, numbered from the first realm's main castle,
// as they always were; the realms up to the 65,536th's are of a kind of their own, the group the
// realm's number, and a later realm's of that kind under the realm's own seed.
std::string EntityId(const RouteContext& context, std::int64_t realmNumber, std::int32_t slot) {
  // Realm id 3 has the number 2, so with three outposts its castles are numbered 8 to 11 and the
  // main castle is 8. A change of kOutposts would shift this count, and SlotOf would read other
  // slots out of the numbers already stored.
  const std::int64_t number = realmNumber * (kOutposts + 1) + slot;
  // The number has to fit the single byte it gets in the id. With three outposts realm number 63
  // ends at 255 and still fits, while realm number 64 starts at 256 and takes the next form. A
  // realm id below 1 gives a negative number, which this test and the next both refuse.
  if (number >= 0 && number <= UINT8_MAX)
    return world::WorldId(context.settings.worldSeed,
                          {world::WorldIdKind::RealmEntity, 0, static_cast<std::uint8_t>(number)});
  if (realmNumber >= 0 && realmNumber <= UINT16_MAX)
    return world::WorldId(context.settings.worldSeed,
                          {world::WorldIdKind::RealmCastle, static_cast<std::uint16_t>(realmNumber),
                           static_cast<std::uint8_t>(slot)});
  // The id's own fields are the same for two such realms here, so the seed alone keeps their
  // castles apart.
  return world::WorldId(RealmSeed(context, realmNumber),
                        {world::WorldIdKind::RealmCastle, 0, static_cast<std::uint8_t>(slot)});
}

// The realm a stored key names.
std::int32_t RealmOfKey(const RouteContext& context, std::int64_t key) {
  // The inverse of RealmKey: 0 stands for whichever realm is home now, and another key is the
  // realm's id itself.
  return key == 0 ? realm::HomeRealm(context) : static_cast<std::int32_t>(key);
}

// The NPC clan at `turn` round the world's clans from a realm's number.
std::size_t ClanTurn(std::int64_t realmNumber, std::size_t turn, std::size_t clans) {
  const auto size = static_cast<std::int64_t>(clans);
  // A remainder keeps the sign of a negative number in C++, so the size is added and the remainder
  // taken again: with 5 clans the realm number -1 gives 4 instead of wrapping to a huge index. The
  // caller must have ruled out an empty clan list, since the division by `clans` has no guard
  // here.
  return (static_cast<std::size_t>(((realmNumber % size) + size) % size) + turn) % clans;
}

// A castle's slot among its realm's: the main castle 0, the outposts after it.
std::int32_t SlotOf(std::int64_t number) { return static_cast<std::int32_t>(number % (kOutposts + 1)); }

// Reads the six columns that castles and mines share, in the order both column lists begin with.
// The realm's column is passed in because it comes last in each list, at 6 for castles and 10 for
// mines. The kind is worked out from the number, which holds for castles alone, so ReadMine sets
// its own afterwards.
RealmEntity ReadEntity(const RouteContext& context, const Statement& row, int realmColumn) {
  RealmEntity entity;
  entity.id = row.Text(0);
  entity.number = row.Int(1);
  entity.kind = SlotOf(entity.number) == 0 ? EntityKind::MainCastle : EntityKind::Outpost;
  entity.owner = row.Text(2);
  entity.capturedAt = DateTime(row.Int(3));
  // A null means no siege yet, and the optional then stays empty rather than holding a time of
  // zero ticks.
  if (!row.IsNull(4)) entity.latestSiegeAt = DateTime(row.Int(4));
  entity.battleId = row.Text(5);
  entity.realm = RealmOfKey(context, row.Int(realmColumn));
  return entity;
}

// The readers take columns by position, so the order here and the indexes in ReadEntity and
// ReadMine must change together. A new column belongs after the first six, and the realm index
// handed to ReadEntity moves with it.
constexpr const char* kEntityColumns = "id, number, owner, captured_at, latest_siege_at, battle_id, realm";
constexpr const char* kMineColumns =
    "id, number, owner, captured_at, latest_siege_at, battle_id, created_at, expires_at, sides, paid, realm";

// The sides are stored as one JSON array in the row, written by InsertMine and SaveEntity, and are
// rebuilt here in the order they were saved.
RealmEntity ReadMine(const RouteContext& context, const Statement& row) {
  RealmEntity mine = ReadEntity(context, row, 10);
  mine.kind = EntityKind::ClanMine;
  mine.createdAt = DateTime(row.Int(6));
  mine.expiresAt = DateTime(row.Int(7));
  const Json sides = generic::ParseJson(row.Text(8));
  for (const Json& side : sides.AsArray()) mine.sides.push_back(generic::ReadRecord<MineSide>(side));
  mine.paid = row.Int(9) != 0;
  return mine;
}

// A day's mines are world ids of group 1 and up, the day counted round the group's range: the first
// 42 realms' six after the realms numbered before them, as they always were; a later realm's of a kind
// of their own, tagged by the realm.
std::string MineId(const RouteContext& context, std::int64_t day, std::int64_t realmNumber,
                   std::int32_t slot) {
  // Adding 1 keeps group 0 free for the castles. The group runs from 1 to 65535: day 65534 gives
  // 65535, and day 65535 comes round to 1 again.
  const auto group = static_cast<std::uint16_t>(1 + day % 65535);
  const std::int64_t index = realmNumber * kMinesADay + slot;
  // With six mines a day, realm number 41 ends at index 251. Realm number 42 straddles the limit:
  // its slots 0 to 3 give 252 to 255 and take this form, while slots 4 and 5 give 256 and 257 and
  // take the realm's own seed. The two forms use different id kinds, so they don't meet.
  if (index >= 0 && index <= UINT8_MAX)
    return world::WorldId(context.settings.worldSeed,
                          {world::WorldIdKind::RealmEntity, group, static_cast<std::uint8_t>(index)});
  return world::WorldId(RealmSeed(context, realmNumber),
                        {world::WorldIdKind::RealmMine, group, static_cast<std::uint8_t>(slot)});
}

// Stores a mine as it stands at the start of its day: no siege, no battle and not yet paid,
// whatever the passed entity says of those.
void InsertMine(RouteContext& context, const RealmEntity& mine) {
  // A mine of the day made before is only read: a write here, even one that changes nothing, would
  // send every read of the realm's map to the one writer that every player's saves wait for.
  static const StatementText kHeld("SELECT 1 FROM realm_mines WHERE id = ?");
  auto held = context.db.Prepare(kHeld);
  held.Bind(1, mine.id);
  // The stored row wins over the freshly composed one, so a mine that has changed hands since the
  // morning keeps its new owner, sides and battle.
  if (held.Step()) return;
  Json sides = Json::MakeArray();
  for (const MineSide& side : mine.sides) sides.Push(generic::WriteRecord(side));
  // Should the row appear between the check above and this write, OR IGNORE leaves it as it is
  // instead of failing on its key. The placeholders skip latest_siege_at, battle_id and paid, so
  // the bind numbers don't match the places in kMineColumns.
  context.db
      .Prepare(std::string("INSERT OR IGNORE INTO realm_mines (") + kMineColumns +
               ") VALUES (?, ?, ?, ?, NULL, '', ?, ?, ?, 0, ?)")
      .Bind(1, mine.id)
      .Bind(2, mine.number)
      .Bind(3, mine.owner)
      .Bind(4, mine.capturedAt.Ticks())
      .Bind(5, mine.createdAt.Ticks())
      .Bind(6, mine.expiresAt.Ticks())
      .Bind(7, generic::WriteJson(sides))
      .Bind(8, RealmKey(context, mine.realm))
      .Run();
}

// Columns are read by their position in kPartyColumns. The side is cast straight from its stored
// number, so the numeric values of PartySide are part of the stored format and must not be
// reordered.
RealmParty ReadParty(const Statement& row) {
  RealmParty party;
  party.id = row.Text(0);
  party.entity = row.Text(1);
  party.account = row.Text(2);
  party.clan = row.Text(3);
  party.side = static_cast<PartySide>(row.Int(4));
  const Json cards = generic::ParseJson(row.Text(5));
  for (const Json& card : cards.AsArray()) party.cards.push_back(generic::ReadRecord<PartyCard>(card));
  party.arrivesAt = DateTime(row.Int(6));
  party.joined = row.Int(7) != 0;
  party.sequence = row.Int(8);
  return party;
}

// AddParty uses this list for its insert as well, so a column added here needs a value there and a
// read in ReadParty.
constexpr const char* kPartyColumns = "id, entity, account, clan, side, cards, arrives_at, joined, sequence";

// Takes a statement that is already bound and runs it to its end. The parties keep the order of
// the query.
std::vector<RealmParty> ReadParties(Statement& rows) {
  std::vector<RealmParty> parties;
  while (rows.Step()) parties.push_back(ReadParty(rows));
  return parties;
}

// Counts up a named counter and returns the new value. The first call for a name inserts 1, the
// next gives 2, and so on; names count apart, so "party", "unit" and "siege" don't disturb one
// another.
std::int64_t NextCounter(RouteContext& context, const std::string& name) {
  context.db
      .Prepare(
          "INSERT INTO realm_counters (name, value) VALUES (?, 1) ON CONFLICT (name) DO UPDATE SET"
          " value = value + 1")
      .Bind(1, name)
      .Run();
  // The write above has made sure the row exists, which is why the result of Step needs no test.
  auto row = context.db.Prepare("SELECT value FROM realm_counters WHERE name = ?");
  row.Bind(1, name);
  row.Step();
  return row.Int(0);
}

// A store kept before each realm had castles, mines and a chronicle of its own kept the home realm's
// alone: its rows are the home realm's, under 0.
void AddRealmColumns(Database& db, const DateTime&) {
  for (const char* table : {"realm_entities", "realm_mines", "realm_chronicle"}) {
    // The column is looked up first because adding one that exists is an error in SQLite. On a
    // store whose tables were created with the column this changes nothing, so the step can be run
    // again.
    auto column =
        db.Prepare(std::string("SELECT 1 FROM pragma_table_info('") + table + "') WHERE name = 'realm'");
    if (!column.Step())
      db.Exec(std::string("ALTER TABLE ") + table + " ADD COLUMN realm INTEGER NOT NULL DEFAULT 0");
  }
}

}  // namespace

// Registers the tables and indexes the rest of the code reads and writes. CREATE TABLE IF NOT
// EXISTS leaves an older table as it is, so a column added to a definition here also needs a
// migration like AddRealmColumns, or older stores won't have it.
void AddRealmSchemas(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS realm_mines (id TEXT PRIMARY KEY, number INTEGER NOT NULL UNIQUE,"
      " owner TEXT NOT NULL, captured_at INTEGER NOT NULL, latest_siege_at INTEGER,"
      " battle_id TEXT NOT NULL DEFAULT '', created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL,"
      " sides TEXT NOT NULL, paid INTEGER NOT NULL DEFAULT 0, realm INTEGER NOT NULL DEFAULT 0)");
  routes.AddSchema("CREATE INDEX IF NOT EXISTS realm_mines_unpaid ON realm_mines (paid, expires_at)");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS realm_entities (id TEXT PRIMARY KEY, number INTEGER NOT NULL UNIQUE,"
      " owner TEXT NOT NULL, captured_at INTEGER NOT NULL, latest_siege_at INTEGER,"
      " battle_id TEXT NOT NULL DEFAULT '', realm INTEGER NOT NULL DEFAULT 0)");
  // A lair's row holds its siege state and nothing more: its owner stays with the sieges code,
  // where LairEntity and SaveEntity look it up.
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS realm_lairs (id TEXT PRIMARY KEY, latest_siege_at INTEGER,"
      " battle_id TEXT NOT NULL DEFAULT '')");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS realm_parties (id TEXT PRIMARY KEY, entity TEXT NOT NULL, account TEXT NOT "
      "NULL,"
      " clan TEXT NOT NULL, side INTEGER NOT NULL, cards TEXT NOT NULL, arrives_at INTEGER NOT NULL,"
      " joined INTEGER NOT NULL DEFAULT 0, sequence INTEGER NOT NULL)");
  // Serves PartiesAt, which filters by entity and wants the parties in sequence order, so the rows
  // can be read straight from the index.
  routes.AddSchema("CREATE INDEX IF NOT EXISTS realm_parties_entity ON realm_parties (entity, sequence)");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS realm_counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL)");
  // The realm here is the realm's own id, not the 0 of RealmKey. An empty king means that no clan
  // has taken the throne, and a null shield time means that none is set.
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS realm_throne (realm INTEGER PRIMARY KEY, king TEXT NOT NULL,"
      " pretender TEXT NOT NULL, claim_until INTEGER NOT NULL, shield_until INTEGER, shield_next INTEGER)");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS realm_sieges (id TEXT PRIMARY KEY, entity TEXT NOT NULL, battle_id TEXT "
      "NOT NULL,"
      " attacker TEXT NOT NULL, top_attackers TEXT NOT NULL, success INTEGER NOT NULL,"
      " created_at INTEGER NOT NULL, finished_at INTEGER NOT NULL, steps INTEGER NOT NULL, sequence INTEGER "
      "NOT NULL)");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS realm_chronicle (id INTEGER PRIMARY KEY AUTOINCREMENT, clan TEXT NOT NULL,"
      " user TEXT NOT NULL, created_at INTEGER NOT NULL, realm INTEGER NOT NULL DEFAULT 0)");
  routes.Table().AddMigration(AddRealmColumns);
}

// Gives the key under which castles, mines and the chronicle file a realm. If realm 1 is home, it
// is stored as 0 and realm 2 as 2. Queries on those tables must bind this key and not the bare id,
// or the home realm's rows won't be found.
std::int64_t RealmKey(const RouteContext& context, std::int32_t realm) {
  return realm == realm::HomeRealm(context) ? 0 : realm;
}

// Returns a realm's castles, main castle first, and creates them when the realm has none stored.
// The test is for no rows at all: a realm with some castles is returned as it stands, and missing
// ones are not filled in.
std::vector<RealmEntity> Entities(RouteContext& context, std::int32_t realm) {
  std::vector<RealmEntity> entities;
  {
    // The inner block ends the reading statement before the inserts below write to the same table.
    auto rows = context.db.Prepare(std::string("SELECT ") + kEntityColumns +
                                   " FROM realm_entities WHERE realm = ? ORDER BY number");
    rows.Bind(1, RealmKey(context, realm));
    while (rows.Step()) entities.push_back(ReadEntity(context, rows, 6));
  }
  if (!entities.empty()) return entities;
  // The castles are first held by the world's NPC clans: the realm's ruler keeps the main castle and
  // the next clans the outposts, since the realm's activities began. Each realm numbers its castles
  // after the realms before it, so that every castle of the group has an id of its own.
  const DateTime since =
      model::periods::PeriodStart(world::Calendar::Period(context), world::Calendar::Offset(context));
  const std::int64_t realmNumber = RealmNumber(realm);
  for (std::int32_t slot = 0; slot <= kOutposts; ++slot) {
    RealmEntity entity;
    // The number and the realm must be set before the owner is chosen, since FirstHolder works out
    // the clan from these two.
    entity.number = realmNumber * (kOutposts + 1) + slot;
    entity.id = EntityId(context, realmNumber, slot);
    entity.realm = realm;
    entity.kind = slot == 0 ? EntityKind::MainCastle : EntityKind::Outpost;
    // RulingClan prefers a stored king, so a realm whose throne was taken before its castles were
    // first listed starts with that king in the main castle. The outposts still go to NPC clans.
    entity.owner = slot == 0 ? RulingClan(context, realm) : FirstHolder(context, entity);
    entity.capturedAt = since;
    context.db
        .Prepare("INSERT INTO realm_entities (id, number, owner, captured_at, realm) VALUES (?, ?, ?, ?, ?)")
        .Bind(1, entity.id)
        .Bind(2, entity.number)
        .Bind(3, entity.owner)
        .Bind(4, since.Ticks())
        .Bind(5, RealmKey(context, realm))
        .Run();
    entities.push_back(std::move(entity));
  }
  return entities;
}

std::vector<RealmEntity> Entities(RouteContext& context) { return Entities(context, CallerRealm(context)); }

// Goes through the served realms one by one, so it also creates the castles of a realm that nobody
// has listed yet.
std::vector<RealmEntity> AllEntities(RouteContext& context) {
  std::vector<RealmEntity> all;
  for (const RealmRow& row : realm::ServedRealms(context).realms)
    for (RealmEntity& entity : Entities(context, row.id)) all.push_back(std::move(entity));
  return all;
}

// The NPC clan that holds a castle before anyone captures it, found from its realm and slot alone,
// so the answer is the same whoever owns it now while the clan list stays the same. With 10 clans
// the first outpost of realm 3 goes to index 2 + 1 = 3. Returns an empty id when the world has no
// clans.
std::string FirstHolder(RouteContext& context, const RealmEntity& entity) {
  const auto clans = world::BotPopulation::Of(context).Clans();
  if (clans.empty()) return {};
  return clans[ClanTurn(RealmNumber(entity.realm), static_cast<std::size_t>(SlotOf(entity.number)),
                        clans.size())]
      .id;
}

// Adds today's mines if they are missing, then lists the realm's stored ones, those of earlier
// days included. Without NPC clans no new mines are made, but stored ones are still listed.
std::vector<RealmEntity> Mines(RouteContext& context, std::int32_t realm) {
  const std::int32_t offset = world::Calendar::Offset(context);
  const std::int64_t today = world::Calendar::Day(context);
  const std::int64_t realmNumber = RealmNumber(realm);
  // Today's six of the realm, each held first by an NPC clan against the next one, the day and the
  // realm's place turning the clans.
  const auto clans = world::BotPopulation::Of(context).Clans();
  if (!clans.empty())
    for (std::int32_t index = 0; index < kMinesADay; ++index) {
      RealmEntity mine;
      mine.kind = EntityKind::ClanMine;
      mine.realm = realm;
      mine.id = MineId(context, today, realmNumber, index);
      // The column is UNIQUE, so realms and days must not share numbers. With six mines a day, day
      // 20000 and index 2 add 120002 to the start of the realm's block, and the highest offset is
      // 99999 * 6 + 5 = 599999. kMineNumbersARealm must therefore stay above that, or one realm's
      // block runs into the next.
      mine.number = kFirstMine + realmNumber * kMineNumbersARealm + (today % 100000) * kMinesADay + index;
      mine.createdAt = model::periods::DayStart(today, offset);
      // The end is a day's start under the calendar's offset, like the beginning, so a day's mines
      // expire together.
      mine.expiresAt = model::periods::DayStart(today + kMineDays, offset);
      // With 10 clans, realm number 2, day 100 and index 1 give (2 + 101) % 10 = 3, so clan 3
      // holds the mine against clan 4. The next day the same mine slot moves on to clan 4 against
      // clan 5.
      const std::size_t first = ClanTurn(realmNumber, static_cast<std::size_t>(today + index), clans.size());
      mine.owner = clans[first].id;
      mine.capturedAt = mine.createdAt;
      mine.sides = {{clans[first].id, 0}, {clans[(first + 1) % clans.size()].id, 0}};
      InsertMine(context, mine);
    }
  // An expired mine stays in the list until it is marked paid, so the code that settles it can
  // still find it here. Callers that want running mines have to look at expiresAt themselves.
  auto rows = context.db.Prepare(
      std::string("SELECT ") + kMineColumns +
      " FROM realm_mines WHERE realm = ? AND (expires_at > ? OR paid = 0) ORDER BY number");
  rows.Bind(1, RealmKey(context, realm)).Bind(2, context.clock.UtcNow().Ticks());
  std::vector<RealmEntity> mines;
  while (rows.Step()) mines.push_back(ReadMine(context, rows));
  return mines;
}

std::vector<RealmEntity> Mines(RouteContext& context) { return Mines(context, CallerRealm(context)); }

std::vector<RealmEntity> AllMines(RouteContext& context) {
  std::vector<RealmEntity> all;
  for (const RealmRow& row : realm::ServedRealms(context).realms)
    for (RealmEntity& mine : Mines(context, row.id)) all.push_back(std::move(mine));
  return all;
}

namespace {

// Joins a lair, whose owner comes from the sieges code, with its siege state from realm_lairs. A
// lair without a row there has had no battle saved, and its siege time and battle id stay empty.
// The number, realm and capture time are left at their defaults.
RealmEntity LairEntity(RouteContext& context, const sieges::Lair& lair) {
  RealmEntity entity;
  entity.id = lair.id;
  entity.kind = EntityKind::Lair;
  entity.owner = lair.owner;
  auto row = context.db.Prepare("SELECT latest_siege_at, battle_id FROM realm_lairs WHERE id = ?");
  row.Bind(1, lair.id);
  if (row.Step()) {
    if (!row.IsNull(0)) entity.latestSiegeAt = DateTime(row.Int(0));
    entity.battleId = row.Text(1);
  }
  return entity;
}

}  // namespace

std::vector<RealmEntity> LairEntities(RouteContext& context) {
  std::vector<RealmEntity> lairs;
  for (const sieges::Lair& lair : sieges::Lairs(context)) lairs.push_back(LairEntity(context, lair));
  return lairs;
}

// Looks for an id among the caller's castles, then stored castles of any realm, then mines, then
// lairs. The first step creates the caller's castles if needed. A mine or another realm's castle
// is found once a listing has stored it; this lookup doesn't create those.
std::optional<RealmEntity> FindEntity(RouteContext& context, const std::string& id) {
  for (RealmEntity& entity : Entities(context))
    if (entity.id == id) return std::move(entity);
  {
    auto row =
        context.db.Prepare(std::string("SELECT ") + kEntityColumns + " FROM realm_entities WHERE id = ?");
    row.Bind(1, id);
    if (row.Step()) return ReadEntity(context, row, 6);
  }
  auto row = context.db.Prepare(std::string("SELECT ") + kMineColumns + " FROM realm_mines WHERE id = ?");
  row.Bind(1, id);
  if (row.Step()) return ReadMine(context, row);
  if (std::optional<sieges::Lair> lair = sieges::FindLair(context, id)) return LairEntity(context, *lair);
  return std::nullopt;
}

// Writes back what a battle can change: owner, times, battle and, for a mine, its sides and
// payment. The number, the realm and a mine's lifetime are not written. Castles and mines are
// updated by id, so their row must exist already, while a lair's row is created on its first save.
void SaveEntity(RouteContext& context, const RealmEntity& entity) {
  if (entity.kind == EntityKind::Lair) {
    auto statement = context.db.Prepare(
        "INSERT INTO realm_lairs (id, latest_siege_at, battle_id) VALUES (?, ?, ?) ON CONFLICT (id) DO UPDATE"
        " SET latest_siege_at = excluded.latest_siege_at, battle_id = excluded.battle_id");
    statement.Bind(1, entity.id);
    if (entity.latestSiegeAt)
      statement.Bind(2, entity.latestSiegeAt->Ticks());
    else
      statement.BindNull(2);
    // The siege state is written before the handover below, which compares the entity's owner with
    // the one the lair has now. Saving a lair whose owner hasn't changed therefore captures
    // nothing.
    statement.Bind(3, entity.battleId).Run();
    // A won battle hands the lair over, which its store writes into the lair's timeline.
    if (std::optional<sieges::Lair> lair = sieges::FindLair(context, entity.id);
        lair && lair->owner != entity.owner)
      sieges::CaptureLair(context, *lair, entity.owner);
    return;
  }
  // The two statements share their first four parameters. After those a mine binds its sides, paid
  // mark and id as 5, 6 and 7, and a castle its id as 5.
  const bool mine = entity.kind == EntityKind::ClanMine;
  auto statement = context.db.Prepare(mine ? "UPDATE realm_mines SET owner = ?, captured_at = ?, "
                                             "latest_siege_at = ?, battle_id = ?, sides = ?,"
                                             " paid = ? WHERE id = ?"
                                           : "UPDATE realm_entities SET owner = ?, captured_at = ?, "
                                             "latest_siege_at = ?, battle_id = ? WHERE id = ?");
  statement.Bind(1, entity.owner).Bind(2, entity.capturedAt.Ticks());
  if (entity.latestSiegeAt)
    statement.Bind(3, entity.latestSiegeAt->Ticks());
  else
    statement.BindNull(3);
  statement.Bind(4, entity.battleId);
  if (mine) {
    Json sides = Json::MakeArray();
    for (const MineSide& side : entity.sides) sides.Push(generic::WriteRecord(side));
    statement.Bind(5, generic::WriteJson(sides)).Bind(6, static_cast<std::int64_t>(entity.paid ? 1 : 0));
    statement.Bind(7, entity.id).Run();
  } else {
    statement.Bind(5, entity.id).Run();
  }
}

// The parties at one entity in the order they were created, which the growing sequence gives
// whatever their arrival times are.
std::vector<RealmParty> PartiesAt(RouteContext& context, const std::string& entity) {
  auto rows = context.db.Prepare(std::string("SELECT ") + kPartyColumns +
                                 " FROM realm_parties WHERE entity = ? ORDER BY sequence");
  rows.Bind(1, entity);
  return ReadParties(rows);
}

std::vector<RealmParty> PartiesOf(RouteContext& context, const std::string& account) {
  auto rows = context.db.Prepare(std::string("SELECT ") + kPartyColumns +
                                 " FROM realm_parties WHERE account = ? ORDER BY sequence");
  rows.Bind(1, account);
  return ReadParties(rows);
}

namespace {

// The clicker hero whose battle card a party's hero card is, if the tables know him.
std::optional<std::int32_t> HeroOfCard(RouteContext& context, const PartyCard& card) {
  // The card names its hero by loot id, so two lookups are needed: from the loot id to the battle
  // entry, and from that entry's id to the hero's own config. A unit card, or a miss in either
  // lookup, gives nothing.
  if (!card.hero) return std::nullopt;
  const auto& battler = GameData::Of(context).Battler();
  std::shared_ptr<const config::BattlerHeroEntry> entry = battler.FindByLootId(card.lootId);
  if (!entry) return std::nullopt;
  std::shared_ptr<const config::HeroConfigEntry> hero = battler.FindByBattlerId(entry->ID);
  if (!hero) return std::nullopt;
  return hero->ID;
}

// The sender's own hero of a card: none for a hero lent by a clanmate.
std::optional<std::int32_t> OwnHeroOfCard(RouteContext& context, const PartyCard& card) {
  if (!card.lender.empty()) return std::nullopt;
  return HeroOfCard(context, card);
}

}  // namespace

// Finds the clan's earliest party that carries a given hero of a given lender. The lender has to
// be compared too, since two clanmates can lend the same hero. A card whose hero the tables don't
// know never matches.
std::optional<RealmParty> PartyHoldingLent(RouteContext& context, const std::string& clan,
                                           const std::string& lender, std::int32_t heroId) {
  auto rows = context.db.Prepare(std::string("SELECT ") + kPartyColumns +
                                 " FROM realm_parties WHERE clan = ? ORDER BY sequence");
  rows.Bind(1, clan);
  for (RealmParty& party : ReadParties(rows))
    for (const PartyCard& card : party.cards)
      if (card.hero && card.lender == lender && HeroOfCard(context, card) == heroId) return party;
  return std::nullopt;
}

std::optional<RealmParty> FindParty(RouteContext& context, const std::string& id) {
  auto rows = context.db.Prepare(std::string("SELECT ") + kPartyColumns + " FROM realm_parties WHERE id = ?");
  rows.Bind(1, id);
  if (!rows.Step()) return std::nullopt;
  return ReadParty(rows);
}

// Stores a new party and returns it with the id and sequence it was given; those passed in are
// overwritten. The id is the sequence as text, so the seventh party has the id "7".
RealmParty AddParty(RouteContext& context, RealmParty party) {
  party.sequence = NextCounter(context, "party");
  party.id = std::to_string(party.sequence);
  // The row starts with no cards, as '[]', because SaveParty just below writes them. That way a
  // new party goes through the same release of heroes and settling of lends as a changed one.
  context.db
      .Prepare(std::string("INSERT INTO realm_parties (") + kPartyColumns +
               ") VALUES (?, ?, ?, ?, ?, '[]', ?, ?, ?)")
      .Bind(1, party.id)
      .Bind(2, party.entity)
      .Bind(3, party.account)
      .Bind(4, party.clan)
      .Bind(5, static_cast<std::int64_t>(party.side))
      .Bind(6, party.arrivesAt.Ticks())
      .Bind(7, static_cast<std::int64_t>(party.joined ? 1 : 0))
      .Bind(8, party.sequence)
      .Run();
  SaveParty(context, party);
  return party;
}

namespace {

// Brings home every hero of the account who stands at a realm entity while none of his parties holds
// him any more: one who left active is active again, one who went through a dark ritual meanwhile
// comes home inactive.
void ReleaseHeroes(RouteContext& context, const std::string& account) {
  // The heroes held are gathered from the parties as stored, over all entities, so a change to a
  // party must be in the table before this runs. A hero moved from one party to another is still
  // in the set and stays away.
  std::set<std::int32_t> held;
  for (const RealmParty& party : PartiesOf(context, account))
    for (const PartyCard& card : party.cards)
      if (std::optional<std::int32_t> hero = OwnHeroOfCard(context, card)) held.insert(*hero);
  for (model::HeroData hero : LoadHeroes(context, account)) {
    // Heroes in other states are left alone, so one who is busy elsewhere isn't called back by a
    // change to a party.
    const bool away =
        hero.State == model::HeroState::Entiting || hero.State == model::HeroState::EntitingInactive;
    if (!away || held.contains(hero.ConfigId)) continue;
    hero.State = hero.State == model::HeroState::EntitingInactive ? model::HeroState::Inactive
                                                                  : model::HeroState::Active;
    // The mission is cleared together with the state, or the hero would be home while still
    // pointing at the entity.
    hero.MisssionId = {};
    hero.MissionTill.reset();
    SaveHero(context, account, hero);
  }
}

// The main castle and the outposts share one mission type, so a hero's mission doesn't tell which
// of the two he stands at; the entity id beside it does.
config::RealmEntityType MissionTypeOf(EntityKind kind) {
  switch (kind) {
    case EntityKind::ClanMine:
      return config::RealmEntityType::ClanMine;
    case EntityKind::Lair:
      return config::RealmEntityType::Lair;
    case EntityKind::MainCastle:
    case EntityKind::Outpost:
      break;
  }
  return config::RealmEntityType::DarkCastle;
}

}  // namespace

// Marks the sender's own heroes on the party's cards as standing at the entity. Lent heroes and
// units are passed over, as is a hero the account doesn't have. The party's cards must be stored
// before the account's next release, or ReleaseHeroes finds no party holding these heroes and
// sends them home.
void PlacePartyHeroes(RouteContext& context, const RealmParty& party, EntityKind kind) {
  for (const PartyCard& card : party.cards) {
    std::optional<std::int32_t> id = OwnHeroOfCard(context, card);
    if (!id) continue;
    std::optional<model::HeroData> hero = LoadHero(context, party.account, *id);
    if (!hero) continue;
    hero->State = model::HeroState::Entiting;
    hero->MisssionId = model::MissionId::Realm(party.entity, MissionTypeOf(kind));
    // The stay has no set end: the hero comes home when his party lets him go, not when a time
    // runs out.
    hero->MissionTill.reset();
    SaveHero(context, party.account, *hero);
  }
}

// Writes the party's side, cards, arrival, joined mark and clan. Its entity, account and sequence
// are fixed when it is added and are not updated here.
void SaveParty(RouteContext& context, const RealmParty& party) {
  Json cards = Json::MakeArray();
  for (const PartyCard& card : party.cards) cards.Push(generic::WriteRecord(card));
  context.db
      .Prepare(
          "UPDATE realm_parties SET side = ?, cards = ?, arrives_at = ?, joined = ?, clan = ? WHERE id = ?")
      .Bind(1, static_cast<std::int64_t>(party.side))
      .Bind(2, generic::WriteJson(cards))
      .Bind(3, party.arrivesAt.Ticks())
      .Bind(4, static_cast<std::int64_t>(party.joined ? 1 : 0))
      .Bind(5, party.clan)
      .Bind(6, party.id)
      .Run();
  // This has to follow the update: a hero just taken off the cards would otherwise still count as
  // held and stay away.
  ReleaseHeroes(context, party.account);
  clans::SettleLeftLends(context, party.clan);
}

// Writes the arrival without touching the cards. No hero can leave the party through this, so it
// skips the release and settling that SaveParty does; use SaveParty when cards have changed.
void SavePartyArrival(RouteContext& context, const RealmParty& party) {
  context.db.Prepare("UPDATE realm_parties SET side = ?, joined = ? WHERE id = ?")
      .Bind(1, static_cast<std::int64_t>(party.side))
      .Bind(2, static_cast<std::int64_t>(party.joined ? 1 : 0))
      .Bind(3, party.id)
      .Run();
}

void RemoveParty(RouteContext& context, const std::string& id) {
  // The party is read before it is deleted, because its account and clan are needed afterwards.
  // The release then runs without the row, so the party's heroes no longer count as held. An
  // unknown id changes nothing.
  std::optional<RealmParty> party = FindParty(context, id);
  context.db.Prepare("DELETE FROM realm_parties WHERE id = ?").Bind(1, id).Run();
  if (!party) return;
  ReleaseHeroes(context, party->account);
  clans::SettleLeftLends(context, party->clan);
}

// Unit ids come from one counter shared by all realms and parties, starting at 1.
std::int32_t NextUnitId(RouteContext& context) {
  return static_cast<std::int32_t>(NextCounter(context, "unit"));
}

// A realm without a row gives a default throne, with no shield times. RulingClan and the castles'
// creation rely on that for a realm nobody has claimed.
Throne LoadThrone(RouteContext& context, std::int32_t realm) {
  auto row = context.db.Prepare(
      "SELECT king, pretender, claim_until, shield_until, shield_next FROM realm_throne WHERE realm = ?");
  row.Bind(1, static_cast<std::int64_t>(realm));
  Throne throne;
  if (!row.Step()) return throne;
  throne.king = row.Text(0);
  throne.pretender = row.Text(1);
  throne.claimUntil = DateTime(row.Int(2));
  if (!row.IsNull(3)) throne.shieldUntil = DateTime(row.Int(3));
  if (!row.IsNull(4)) throne.shieldNext = DateTime(row.Int(4));
  return throne;
}

Throne LoadThrone(RouteContext& context) { return LoadThrone(context, CallerRealm(context)); }

// Replaces the whole row, so a caller that changes one field must load the throne first and save
// it back. An empty shield time is written as null and clears the stored one.
void SaveThrone(RouteContext& context, std::int32_t realm, const Throne& throne) {
  auto statement = context.db.Prepare(
      "INSERT INTO realm_throne (realm, king, pretender, claim_until, shield_until, shield_next)"
      " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (realm) DO UPDATE SET king = excluded.king,"
      " pretender = excluded.pretender, claim_until = excluded.claim_until,"
      " shield_until = excluded.shield_until, shield_next = excluded.shield_next");
  statement.Bind(1, static_cast<std::int64_t>(realm))
      .Bind(2, throne.king)
      .Bind(3, throne.pretender)
      .Bind(4, throne.claimUntil.Ticks());
  if (throne.shieldUntil)
    statement.Bind(5, throne.shieldUntil->Ticks());
  else
    statement.BindNull(5);
  if (throne.shieldNext)
    statement.Bind(6, throne.shieldNext->Ticks());
  else
    statement.BindNull(6);
  statement.Run();
}

void SaveThrone(RouteContext& context, const Throne& throne) {
  SaveThrone(context, CallerRealm(context), throne);
}

// The clan that rules a realm: the stored king if there is one, else the NPC clan at the realm's
// number. With 10 clans realm 1 falls to index 0 and realm 11 to index 0 as well. The fallback is
// not saved, so the throne stays open. Returns an empty id when there are neither king nor clans.
std::string RulingClan(RouteContext& context, std::int32_t realm) {
  Throne throne = LoadThrone(context, realm);
  if (!throne.king.empty()) return throne.king;
  auto clans = world::BotPopulation::Of(context).Clans();
  if (clans.empty()) return {};
  // The realm of id 1, every store's home before realms had ids of their own, keeps the world's first NPC
  // clan as it always had.
  return clans[ClanTurn(RealmNumber(realm), 0, clans.size())].id;
}

std::string RulingClan(RouteContext& context) { return RulingClan(context, CallerRealm(context)); }

// Records a finished siege under the next value of the "siege" counter, which is what the paging
// in Sieges goes by. The id is the table's primary key, so a siege can be recorded once.
void AddSiege(RouteContext& context, const Siege& siege) {
  Json top = Json::MakeArray();
  for (const std::string& clan : siege.topAttackers) top.Push(clan);
  context.db
      .Prepare(
          "INSERT INTO realm_sieges (id, entity, battle_id, attacker, top_attackers, success, created_at,"
          " finished_at, steps, sequence) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, siege.id)
      .Bind(2, siege.entity)
      .Bind(3, siege.battleId)
      .Bind(4, siege.attacker)
      .Bind(5, generic::WriteJson(top))
      .Bind(6, static_cast<std::int64_t>(siege.success ? 1 : 0))
      .Bind(7, siege.createdAt.Ticks())
      .Bind(8, siege.finishedAt.Ticks())
      .Bind(9, siege.steps)
      .Bind(10, NextCounter(context, "siege"))
      .Run();
}

// A page of an entity's sieges, newest first. The next page is asked for with the id of the last
// siege received: if an entity has the sequences 3, 5 and 9, passing the id of 9 gives 5 and then
// 3.
std::vector<Siege> Sieges(RouteContext& context, const std::string& entity, std::int64_t count,
                          const std::optional<std::string>& before) {
  std::int64_t below = INT64_MAX;
  if (before) {
    // The reference must belong to the same entity. An id that is unknown or from another entity
    // gives an empty page instead of starting again from the newest.
    auto reference = context.db.Prepare("SELECT sequence FROM realm_sieges WHERE id = ? AND entity = ?");
    reference.Bind(1, *before).Bind(2, entity);
    if (!reference.Step()) return {};
    below = reference.Int(0);
  }
  auto rows = context.db.Prepare(
      "SELECT id, entity, battle_id, attacker, top_attackers, success, created_at, finished_at, steps"
      " FROM realm_sieges WHERE entity = ? AND sequence < ? ORDER BY sequence DESC LIMIT ?");
  rows.Bind(1, entity).Bind(2, below).Bind(3, count);
  std::vector<Siege> sieges;
  while (rows.Step()) {
    Siege siege{rows.Text(0),     rows.Text(1),          rows.Text(2),          rows.Text(3), {},
                rows.Int(5) != 0, DateTime(rows.Int(6)), DateTime(rows.Int(7)), rows.Int(8)};
    const Json top = generic::ParseJson(rows.Text(4));
    for (const Json& clan : top.AsArray()) siege.topAttackers.push_back(clan.AsString());
    sieges.push_back(std::move(siege));
  }
  return sieges;
}

// The event's own id is not written: the table assigns it, growing with each row, and Chronicle
// returns it for paging.
void AddChronicleEvent(RouteContext& context, std::int32_t realm, const ChronicleEvent& event) {
  context.db.Prepare("INSERT INTO realm_chronicle (clan, user, created_at, realm) VALUES (?, ?, ?, ?)")
      .Bind(1, event.clan)
      .Bind(2, event.user)
      .Bind(3, event.createdAt.Ticks())
      .Bind(4, RealmKey(context, realm))
      .Run();
}

// Pages by the row id itself, newest first. The ids are shared by all realms, so a realm's own
// events can have gaps between them, and the last id received is the value to pass next.
std::vector<ChronicleEvent> Chronicle(RouteContext& context, std::int32_t realm, std::int64_t count,
                                      std::int64_t before) {
  auto rows = context.db.Prepare(
      "SELECT id, clan, user, created_at FROM realm_chronicle WHERE realm = ? AND id < ?"
      " ORDER BY id DESC LIMIT ?");
  // Zero or a negative `before` starts from the newest event, since any row id is below INT64_MAX.
  rows.Bind(1, RealmKey(context, realm)).Bind(2, before > 0 ? before : INT64_MAX).Bind(3, count);
  std::vector<ChronicleEvent> events;
  while (rows.Step()) events.push_back({rows.Int(0), rows.Text(1), rows.Text(2), DateTime(rows.Int(3))});
  return events;
}

// Gives a default Json value for an empty id or an unknown clan, so a castle without a holder can
// be written without a check by the caller.
Json ClanJson(RouteContext& context, const std::string& clanId) {
  if (clanId.empty()) return Json();
  std::optional<world::ClanRecord> clan = world::FindClan(context, clanId);
  if (!clan) return Json();
  return world::ClanRecordJson(context, *clan, false);
}

// An empty string means that the clan has no member with the leader's rank.
std::string LeaderOf(RouteContext& context, const std::string& clanId) {
  for (const world::ClanMemberEntry& member : world::ClanMembersOf(context, clanId))
    if (member.rank == model::ClanRank::Leader) return member.id;
  return {};
}

// Lists the clan's leader and admins, each with the profile of the user and the clan rank. The
// outer "role" is that rank, while the "role" inside a player's "user" is a player flag.
Json ClanAdminsJson(RouteContext& context, const std::string& clanId) {
  const auto population = world::BotPopulation::Of(context);
  const std::int32_t period = world::Calendar::Period(context);
  Json admins = Json::MakeArray();
  std::vector<world::ClanMemberEntry> members = world::ClanMembersOf(context, clanId);
  // Moves the leader to the front. The sort is stable and compares nothing else, so the others
  // keep the order in which the clan lists them.
  std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
    return (a.rank == model::ClanRank::Leader) > (b.rank == model::ClanRank::Leader);
  });
  for (const world::ClanMemberEntry& member : members) {
    if (member.rank != model::ClanRank::Leader && member.rank != model::ClanRank::Admin) continue;
    Json user = Json::MakeObject();
    if (member.bot) {
      // A bot's profile is made from the population for the current period. If the bot isn't found
      // there, the entry is still listed, with an empty user object.
      if (auto bot = population.Find(member.id)) user = population.ProfileJson(*bot, period);
    } else {
      user.Set("id", member.id);
      user.Set("name", LoadOrCreatePlayer(context, member.id).name);
      user.Set("avatar_url", LoadAvatar(context, member.id));
      user.Set("role", static_cast<std::int32_t>(model::PlayerFlag::None));
    }
    Json admin = Json::MakeObject();
    admin.Set("user", std::move(user));
    admin.Set("role", static_cast<std::int32_t>(member.rank));
    admins.Push(std::move(admin));
  }
  return admins;
}

}  // namespace orvik::local_server::game::realm
