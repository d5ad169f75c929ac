/*
 * Maps a login to a separate player id on each realm and keeps which realm it plays on. A
 * session's entry goes through EnterActiveRealm, which reads the stored choice, puts the realm
 * into the request context and finds or makes the player there; the caller lookups then read that
 * context. Home-realm players have no row in game_realm_players, so the lookups in both directions
 * take a missing row to mean that login and player are the same id. ChangeRealm only stores a new
 * choice and leaves the running request on its realm.
 */
#include "local_server/game/realm/realm_players.h"

#include "generic/json/json.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/game/account_deletion/account_deletion.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/world_ids.h"

namespace orvik::local_server::game::realm {

using generic::Json;

std::int32_t ActiveRealm(RouteContext& context, const std::string& login) {
  const RealmGroup& realms = ServedRealms(context);
  static const StatementText kActive("SELECT realm_id FROM game_active_realms WHERE account_uid = ?");
  auto row = context.db.Prepare(kActive);
  row.Bind(1, login);
  // A realm dropped from the group since it was chosen sends the login home.
  if (row.Step()) {
    // The stored choice is checked against the served group but not deleted, so it counts again if
    // that realm is served again.
    const auto chosen = static_cast<std::int32_t>(row.Int(0));
    if (realms.Find(chosen) != nullptr) return chosen;
  }
  return realms.home.id;
}

std::optional<std::string> PlayerOn(RouteContext& context, const std::string& login, std::int32_t realm,
                                    bool make) {
  // This must come before the query: the home player is the login itself and gets no row, even
  // with make set.
  if (realm == HomeRealm(context)) return login;
  auto row =
      context.db.Prepare("SELECT player_uid FROM game_realm_players WHERE account_uid = ? AND realm_id = ?");
  row.Bind(1, login).Bind(2, static_cast<std::int64_t>(realm));
  if (row.Step()) return row.Text(0);
  if (!make) return std::nullopt;
  const std::string player = backend::NewGuid();
  // A plain insert, since the select above found no row; the primary key rejects a second player
  // for the same login and realm.
  context.db.Prepare("INSERT INTO game_realm_players (account_uid, realm_id, player_uid) VALUES (?, ?, ?)")
      .Bind(1, login)
      .Bind(2, static_cast<std::int64_t>(realm))
      .Bind(3, player)
      .Run();
  return player;
}

std::string EnterActiveRealm(RouteContext& context, const std::string& login) {
  const std::int32_t realm = ActiveRealm(context, login);
  context.realm = realm;
  // With make set, PlayerOn returns an id on every path, so the optional is dereferenced untested.
  return *PlayerOn(context, login, realm, true);
}

std::optional<std::int32_t> NamedRealm(const ServerRequest& request) {
  if (request.matches.empty()) return std::nullopt;
  const std::optional<std::int32_t> realm = WholeInt(request.matches[0]);
  // The lower bound works out to 1 - 1 = 0, so a path naming realm 0 yields 0 and not none.
  if (!realm || *realm < kLowestRealmId - 1 || *realm > kHighestRealmId) return std::nullopt;
  return realm;
}

std::int32_t CallerRealm(const RouteContext& context) {
  return context.realm != 0 ? context.realm : HomeRealm(context);
}

const RealmRow& CallerRealmRow(const RouteContext& context) {
  const RealmGroup& realms = ServedRealms(context);
  const RealmRow* realm = realms.Find(CallerRealm(context));
  return realm != nullptr ? *realm : realms.home;
}

std::int32_t RealmOf(RouteContext& context, const std::string& player) {
  // The world's bots stand in every realm, so they are of the realm that asks.
  if (world::IsWorldVersion(player)) return CallerRealm(context);
  static const StatementText kRealm("SELECT realm_id FROM game_realm_players WHERE player_uid = ?");
  auto row = context.db.Prepare(kRealm);
  row.Bind(1, player);
  // A player without a row counts as a home player, so an id unknown to the table also gets the
  // home realm.
  return row.Step() ? static_cast<std::int32_t>(row.Int(0)) : HomeRealm(context);
}

std::string LoginOf(RouteContext& context, const std::string& player) {
  auto row = context.db.Prepare("SELECT account_uid FROM game_realm_players WHERE player_uid = ?");
  row.Bind(1, player);
  return row.Step() ? row.Text(0) : player;
}

std::vector<RealmPlayer> PlayersOf(RouteContext& context, const std::string& login) {
  std::vector<RealmPlayer> players;
  for (const RealmRow& realm : ServedRealms(context).realms) {
    // Asked without make, so that listing a login's players never creates one.
    std::optional<std::string> player = PlayerOn(context, login, realm.id, false);
    if (!player) continue;
    // A player made by a realm change has an id but no game_players row until it is started, and
    // is left out here.
    auto started = context.db.Prepare("SELECT 1 FROM game_players WHERE account_uid = ?");
    started.Bind(1, *player);
    if (started.Step()) players.push_back(RealmPlayer{realm.id, *player});
  }
  std::ranges::stable_sort(players, {}, &RealmPlayer::realm);
  return players;
}

namespace {

// PUT "/api/account": the login plays on the named realm of its group from its next session on.
Json ChangeRealm(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const auto realm =
      static_cast<std::int32_t>(ReadCount(body, "active_realm_id", kLowestRealmId, kHighestRealmId));
  if (ServedRealms(context).Find(realm) == nullptr) NotFound("No such realm");
  // The session carries the id of the current realm's player, while choices are stored by login;
  // saved under the player's id, the choice would not be found by ActiveRealm.
  const std::string login = LoginOf(context, call.accountUid);
  // A login whose deletion was asked for plays on only where it asked, and starts nowhere else.
  RefuseADeletedLogin(context, login);
  context.db
      .Prepare(
          "INSERT INTO game_active_realms (account_uid, realm_id) VALUES (?, ?)"
          " ON CONFLICT (account_uid) DO UPDATE SET realm_id = excluded.realm_id")
      .Bind(1, login)
      .Bind(2, static_cast<std::int64_t>(realm))
      .Run();
  // Run for its effect alone: the player's id exists as soon as the choice is stored, and a return
  // to a realm played before keeps the old id.
  PlayerOn(context, login, realm, true);
  Json reply = Json::MakeObject();
  reply.Set("active_realm_id", realm);
  return reply;
}

}  // namespace

void InstallRealmPlayerRoutes(GameRoutes& routes) {
  // The unique player_uid gives LoginOf and RealmOf at most one row for a player, and the primary
  // key on account_uid is the conflict target that ChangeRealm's upsert needs.
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_realm_players (account_uid TEXT NOT NULL, realm_id INTEGER NOT "
          "NULL,"
          " player_uid TEXT NOT NULL UNIQUE, PRIMARY KEY (account_uid, realm_id))")
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_active_realms (account_uid TEXT PRIMARY KEY,"
          " realm_id INTEGER NOT NULL)")
      .Add("PUT", "/api/account", Access::Session, ChangeRealm);
}

}  // namespace orvik::local_server::game::realm
