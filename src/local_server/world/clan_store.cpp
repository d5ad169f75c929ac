/*
 * Serves NPC clans, taken from the bot population, and players' clans, kept in world_clans,
 * through one ClanRecord type. Lookups and searches convert both sources to that record first, so
 * filtering, sorting and JSON work the same way on either. Member lists and counts add the player
 * rows of world_clan_members to an NPC clan's bots. Two small tables beside the clans hold the
 * last change of ownership and the time until which a player may not join.
 */
#include "local_server/world/clan_store.h"

#include <algorithm>
#include <cctype>

#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/game_data.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/server/database.h"
#include "local_server/server/name_folding.h"
#include "local_server/server/route_table.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"

namespace orvik::local_server::world {

using generic::DateTime;
using generic::Json;

namespace {

// The most clans one search returns, whatever limit it asks for.
constexpr std::int64_t kMaxLimit = 100;

// Names and tags are compared as Unicode folds them, in the store as here.
std::string Folded(std::string_view text) { return FoldedName(text); }

// The minimum influence and science and the realm keep their defaults of 0. The npc flag matters
// later: RealmOfClan and MembersCount branch on it.
ClanRecord FromNpc(const NpcClan& npc) {
  ClanRecord clan;
  clan.id = npc.id;
  clan.name = npc.name;
  clan.prefix = npc.prefix;
  clan.description = npc.description;
  clan.country = npc.country;
  clan.emblem = npc.emblem;
  clan.privacy = model::ClanPrivacy::Npc;
  clan.minLevel = npc.minLevel;
  clan.maxMembers = npc.maxMembers;
  clan.createdAt = npc.createdAt;
  clan.influencePoints = npc.influencePoints;
  clan.sciencePoints = npc.sciencePoints;
  clan.npc = true;
  return clan;
}

// The order here is shared by ReadClan, which reads by position from 0, and SaveClan, which binds
// from 1: realm is column 14 when read and parameter 15 when written. A new column has to be added
// in all three places, along with a placeholder in SaveClan.
constexpr const char* kColumns =
    "id, name, prefix, description, country, emblem, privacy, min_level, min_influence, min_science,"
    " max_users, science_points, influence_points, created_at, realm";

// The realm is kept as stored, so 0 still means the home realm here; RealmOfClan resolves it. The
// npc flag stays false, as only players' clans are read from the table.
ClanRecord ReadClan(const Statement& row) {
  ClanRecord clan;
  clan.id = row.Text(0);
  clan.name = row.Text(1);
  clan.prefix = row.Text(2);
  clan.description = row.Text(3);
  clan.country = row.Text(4);
  clan.emblem = row.Text(5);
  clan.privacy = static_cast<model::ClanPrivacy>(row.Int(6));
  clan.minLevel = static_cast<std::int32_t>(row.Int(7));
  clan.minInfluence = row.Int(8);
  clan.minScience = row.Int(9);
  clan.maxMembers = static_cast<std::int32_t>(row.Int(10));
  clan.sciencePoints = row.Int(11);
  clan.influencePoints = row.Int(12);
  clan.createdAt = DateTime(row.Int(13));
  clan.realm = static_cast<std::int32_t>(row.Int(14));
  return clan;
}

// A store kept before clans had realms kept every clan as the home realm's, under 0.
void AddClanRealms(Database& db, const DateTime&) {
  // A table created with the current schema already has the column, and SQLite refuses to add a
  // column twice, so its presence is checked first.
  if (!db.Prepare("SELECT 1 FROM pragma_table_info('world_clans') WHERE name = 'realm'").Step())
    db.Exec("ALTER TABLE world_clans ADD COLUMN realm INTEGER NOT NULL DEFAULT 0");
}

std::int32_t PlayersIn(RouteContext& context, std::string_view clanId) {
  auto row = context.db.Prepare("SELECT count(*) FROM world_clan_members WHERE clan_id = ?");
  row.Bind(1, clanId);
  // A count without grouping yields exactly one row even when nothing matches, so an unknown clan
  // gives 0.
  row.Step();
  return static_cast<std::int32_t>(row.Int(0));
}

// How the clans' table keeps a realm: the home realm under 0, as a store kept before clans had realms
// wrote every clan.
std::int64_t StoredRealm(const RouteContext& context, std::int32_t realm) {
  // If the home realm is 3, then 3 is kept as 0 and 5 as 5. Writing and searching both go through
  // this, otherwise a search for the home realm would miss its clans.
  return realm == game::realm::HomeRealm(context) ? 0 : realm;
}

// A name decides the match by itself: once it is given, the country, member and point filters are
// not looked at, so a search for a name with at least 10 members can still list a clan of 2.
// Limits are inclusive. The member count is passed in because the record does not carry it.
bool Matches(const ClanRecord& clan, std::int32_t members, const ClanSearch& search) {
  if (clan.privacy == model::ClanPrivacy::Dead) return false;
  if (search.name) return Folded(clan.name).find(Folded(*search.name)) != std::string::npos;
  if (search.country && clan.country != *search.country) return false;
  if (search.minMembers && members < *search.minMembers) return false;
  if (search.maxMembers && members > *search.maxMembers) return false;
  if (search.minInfluence && clan.influencePoints < *search.minInfluence) return false;
  if (search.minScience && clan.sciencePoints < *search.minScience) return false;
  return true;
}

// Looks only at privacy and room: with 40 places, a clan of 39 is joinable and one of 40 is not.
// The clan's minimum level, influence and science and the player's own join lock are not
// considered.
bool Joinable(const ClanRecord& clan, std::int32_t members) {
  return (clan.privacy == model::ClanPrivacy::Any || clan.privacy == model::ClanPrivacy::Npc) &&
         members < clan.maxMembers;
}

}  // namespace

void AddClanStoreSchemas(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS world_clans (id TEXT PRIMARY KEY, name TEXT NOT NULL, prefix TEXT NOT NULL,"
      " description TEXT NOT NULL, country TEXT NOT NULL, emblem TEXT NOT NULL, privacy INTEGER NOT NULL,"
      " min_level INTEGER NOT NULL, min_influence INTEGER NOT NULL, min_science INTEGER NOT NULL,"
      " max_users INTEGER NOT NULL, science_points INTEGER NOT NULL DEFAULT 0,"
      " influence_points INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL,"
      " realm INTEGER NOT NULL DEFAULT 0)");
  // CREATE TABLE IF NOT EXISTS leaves an existing table as it is, so an older store gains the
  // realm column only through this migration.
  routes.AddMigration(AddClanRealms);
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS world_clan_join_locks (player_id TEXT PRIMARY KEY, until INTEGER NOT "
      "NULL)");
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS world_clan_ownership (clan_id TEXT PRIMARY KEY, changed_at INTEGER NOT "
      "NULL)");
}

std::optional<DateTime> OwnershipChangedAt(RouteContext& context, std::string_view clanId) {
  auto row = context.db.Prepare("SELECT changed_at FROM world_clan_ownership WHERE clan_id = ?");
  row.Bind(1, clanId);
  if (!row.Step()) return std::nullopt;
  return DateTime(row.Int(0));
}

// One row per clan, replaced each time, so only the latest change is kept. Until the first call
// there is no row, and ClanRecordJson shows the founding time instead.
void MarkOwnershipChanged(RouteContext& context, std::string_view clanId, DateTime at) {
  context.db.Prepare("INSERT OR REPLACE INTO world_clan_ownership (clan_id, changed_at) VALUES (?, ?)")
      .Bind(1, clanId)
      .Bind(2, at.Ticks())
      .Run();
}

std::optional<ClanRecord> FindClan(RouteContext& context, std::string_view clanId) {
  // The NPC clans are asked first, so an NPC clan wins if a stored clan has the same id. The
  // stored lookup does not filter on privacy, so a dead clan is still found by its id.
  if (auto npc = BotPopulation::Of(context).Clan(clanId)) return FromNpc(*npc);
  auto row = context.db.Prepare(std::string("SELECT ") + kColumns + " FROM world_clans WHERE id = ?");
  row.Bind(1, clanId);
  if (!row.Step()) return std::nullopt;
  return ReadClan(row);
}

// The whole row is replaced, so the record must be complete: change one that FindClan returned
// rather than filling in only the new values.
void SaveClan(RouteContext& context, const ClanRecord& clan) {
  context.db
      .Prepare(std::string("INSERT OR REPLACE INTO world_clans (") + kColumns +
               ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, clan.id)
      .Bind(2, clan.name)
      .Bind(3, clan.prefix)
      .Bind(4, clan.description)
      .Bind(5, clan.country)
      .Bind(6, clan.emblem)
      .Bind(7, static_cast<std::int64_t>(clan.privacy))
      .Bind(8, static_cast<std::int64_t>(clan.minLevel))
      .Bind(9, clan.minInfluence)
      .Bind(10, clan.minScience)
      .Bind(11, static_cast<std::int64_t>(clan.maxMembers))
      .Bind(12, clan.sciencePoints)
      .Bind(13, clan.influencePoints)
      .Bind(14, clan.createdAt.Ticks())
      .Bind(15, StoredRealm(context, RealmOfClan(context, clan)))
      .Run();
}

std::int32_t RealmOfClan(const RouteContext& context, const ClanRecord& clan) {
  if (clan.npc) return game::realm::CallerRealm(context);
  return clan.realm == 0 ? game::realm::HomeRealm(context) : clan.realm;
}

namespace {

// The column is joined into the SQL text and so must be a fixed column name, as in the two callers
// below; the value itself is bound. Leaving out exceptId lets a clan keep its own name when
// edited, and leaving out dead clans frees their names for reuse. The NPC clans are checked
// without any exception.
bool Taken(RouteContext& context, const char* column, std::string_view value, std::string_view exceptId,
           std::string NpcClan::* field) {
  for (const NpcClan& npc : BotPopulation::Of(context).Clans())
    if (Folded(npc.*field) == Folded(value)) return true;
  auto row = context.db.Prepare(std::string("SELECT 1 FROM world_clans WHERE folded(") + column +
                                ") = ? AND id <> ? AND privacy <> ?");
  row.Bind(1, Folded(value)).Bind(2, exceptId).Bind(3, static_cast<std::int64_t>(model::ClanPrivacy::Dead));
  return row.Step();
}

}  // namespace

bool NameTaken(RouteContext& context, std::string_view name, std::string_view exceptId) {
  return Taken(context, "name", name, exceptId, &NpcClan::name);
}

bool PrefixTaken(RouteContext& context, std::string_view prefix, std::string_view exceptId) {
  return Taken(context, "prefix", prefix, exceptId, &NpcClan::prefix);
}

std::vector<ClanMemberEntry> ClanMembersOf(RouteContext& context, std::string_view clanId) {
  std::vector<ClanMemberEntry> members;
  // Bots are never newcomers, so their flag is a plain false.
  for (const Bot& bot : BotPopulation::Of(context).ClanBots(clanId))
    members.push_back(ClanMemberEntry{bot.id, true, bot.rank, bot.memberSince, false});
  auto rows = context.db.Prepare(
      "SELECT player_id, rank, since, newbie FROM world_clan_members WHERE clan_id = ? ORDER BY since, "
      "player_id");
  rows.Bind(1, clanId);
  // Read once, so every member's newcomer state is judged at the same instant.
  const DateTime now = context.clock.UtcNow();
  while (rows.Step()) {
    const DateTime since(rows.Int(2));
    members.push_back(ClanMemberEntry{rows.Text(0), false, static_cast<model::ClanRank>(rows.Int(1)), since,
                                      StillNewcomer(rows.Int(3) != 0, since, now)});
  }
  return members;
}

// An NPC clan with 30 bots and 2 player rows counts 32. For a stored clan only the player rows
// count.
std::int32_t MembersCount(RouteContext& context, const ClanRecord& clan) {
  std::int32_t bots = 0;
  if (clan.npc) {
    if (auto npc = BotPopulation::Of(context).Clan(clan.id)) bots = npc->membersCount;
  }
  return bots + PlayersIn(context, clan.id);
}

// Each clan is gathered together with its member count, so the count is queried once and then
// serves the filters, the room check and the sort. Sorting comes before the cut to the limit, as
// the leading clans are not known until all matches are in.
std::vector<ClanRecord> SearchClans(RouteContext& context, const ClanSearch& search) {
  std::vector<std::pair<ClanRecord, std::int32_t>> found;
  auto keep = [&](ClanRecord clan) {
    const std::int32_t members = MembersCount(context, clan);
    if (!Matches(clan, members, search)) return;
    if (search.availableToJoin && !Joinable(clan, members)) return;
    found.emplace_back(std::move(clan), members);
  };
  // The realm filter is not applied here, so NPC clans can appear whichever realm is asked for.
  for (const NpcClan& npc : BotPopulation::Of(context).Clans()) keep(FromNpc(npc));
  // The realm and the name narrow the stored clans in the store itself; the other filters are applied
  // as above.
  std::string sql = std::string("SELECT ") + kColumns + " FROM world_clans WHERE privacy <> ?";
  if (search.realm) sql += " AND realm = ?";
  if (search.name) sql += " AND instr(folded(name), ?) > 0";
  auto rows = context.db.Prepare(sql);
  // Parameters are numbered as their conditions were appended: the name is parameter 3 when a
  // realm is given and 2 when it is not. A new condition must be bound in the same place in the
  // sequence as it is added to the SQL.
  int next = 1;
  rows.Bind(next++, static_cast<std::int64_t>(model::ClanPrivacy::Dead));
  if (search.realm) rows.Bind(next++, StoredRealm(context, *search.realm));
  if (search.name) rows.Bind(next++, Folded(*search.name));
  while (rows.Step()) keep(ReadClan(rows));

  // An unknown sort column gives every clan the key 0, and the stable sort then leaves them as
  // gathered, with NPC clans before stored ones.
  auto key = [&](const std::pair<ClanRecord, std::int32_t>& entry) -> std::int64_t {
    if (search.sortColumn == "nb_users") return entry.second;
    if (search.sortColumn == "max_users") return entry.first.maxMembers;
    if (search.sortColumn == "science_points") return entry.first.sciencePoints;
    if (search.sortColumn == "influence_points") return entry.first.influencePoints;
    return 0;
  };
  const bool byName = search.sortColumn == "name";
  // Descending order swaps the two sides instead of negating the result. Negation would make two
  // equal clans each come before the other, which a sort comparison must not do. Ties keep the
  // gathered order in both directions.
  std::ranges::stable_sort(found, [&](const auto& a, const auto& b) {
    if (byName) {
      std::string left = Folded(a.first.name), right = Folded(b.first.name);
      return search.descending ? right < left : left < right;
    }
    return search.descending ? key(b) < key(a) : key(a) < key(b);
  });
  // Clamped while still signed: -1 becomes 1 and 500 becomes 100. Converted first, -1 would turn
  // into a huge unsigned limit.
  const auto limit = static_cast<std::size_t>(std::clamp<std::int64_t>(search.limit, 1, kMaxLimit));
  std::vector<ClanRecord> clans;
  for (std::size_t i = 0; i < found.size() && i < limit; ++i) clans.push_back(std::move(found[i].first));
  return clans;
}

// Without details the JSON is built from the record alone; with them the member count and the
// ownership time are queried as well, which adds up when called for a long list.
Json ClanRecordJson(RouteContext& context, const ClanRecord& clan, bool details) {
  Json json = Json::MakeObject();
  json.Set("id", clan.id);
  json.Set("name", clan.name);
  json.Set("prefix", clan.prefix);
  json.Set("emblem", clan.emblem);
  json.Set("privacy", static_cast<std::int32_t>(clan.privacy));
  if (details) {
    json.Set("description", clan.description);
    json.Set("country", clan.country);
    json.Set("min_level", clan.minLevel);
    json.Set("min_influence", clan.minInfluence);
    json.Set("min_science", clan.minScience);
    json.Set("max_users", clan.maxMembers);
    json.Set("nb_users", MembersCount(context, clan));
    json.Set("science_points", clan.sciencePoints);
    json.Set("influence_points", clan.influencePoints);
    json.Set("created_at", backend::TimeText(clan.createdAt));
    // A clan whose lead never passed on has had it since its founding.
    json.Set("ownership_changed_at",
             backend::TimeText(OwnershipChangedAt(context, clan.id).value_or(clan.createdAt)));
    // The resolved realm goes out, not the record's field: a stored 0 becomes the home realm's
    // number, and an NPC clan shows the caller's realm.
    json.Set("realm_id", RealmOfClan(context, clan));
  }
  return json;
}

std::optional<DateTime> JoinLockedUntil(RouteContext& context, const std::string& playerId) {
  auto row = context.db.Prepare("SELECT until FROM world_clan_join_locks WHERE player_id = ?");
  row.Bind(1, playerId);
  if (!row.Step()) return std::nullopt;
  DateTime until(row.Int(0));
  // A lock until 12:00 holds at 11:59 and is over at 12:00 exactly. The expired row is left in the
  // table and simply reads as free.
  if (until <= context.clock.UtcNow()) return std::nullopt;
  return until;
}

// The new time replaces the old one even when it is earlier, so a caller can shorten a lock as
// well as extend it.
void LockJoining(RouteContext& context, const std::string& playerId, DateTime until) {
  context.db
      .Prepare(
          "INSERT INTO world_clan_join_locks (player_id, until) VALUES (?, ?)"
          " ON CONFLICT (player_id) DO UPDATE SET until = excluded.until")
      .Bind(1, playerId)
      .Bind(2, until.Ticks())
      .Run();
}

}  // namespace orvik::local_server::world
