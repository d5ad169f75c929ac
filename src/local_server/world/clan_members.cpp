/*
 * Keeps players' clan memberships as rows of world_clan_members and turns them into records and
 * JSON. The player id is the primary key, so writing a membership replaces the one before it and a
 * player is in one clan at most. The newcomer flag is stored as given and its expiry worked out on
 * reading, so no later write is needed to end it.
 */
#include "local_server/world/clan_members.h"

#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/clan_store.h"

namespace orvik::local_server::world {

using generic::Json;

void AddClanMemberSchemas(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS world_clan_members (player_id TEXT PRIMARY KEY, clan_id TEXT NOT NULL,"
      " rank INTEGER NOT NULL, since INTEGER NOT NULL, newbie INTEGER NOT NULL DEFAULT 0)");
}

bool StillNewcomer(bool storedNewbie, generic::DateTime since, generic::DateTime now) {
  // With 24 hours, someone who joined at 10:00 is a newcomer until just before 10:00 the next day.
  // A flag stored as false stays false however recent the joining time is.
  return storedNewbie && now < since + generic::TimeSpan::FromHours(static_cast<double>(kNewcomerHours));
}

std::optional<ClanMembership> MembershipOf(RouteContext& context, const std::string& playerId) {
  auto row =
      context.db.Prepare("SELECT clan_id, rank, since, newbie FROM world_clan_members WHERE player_id = ?");
  row.Bind(1, playerId);
  if (!row.Step()) return std::nullopt;
  const generic::DateTime since(row.Int(2));
  return ClanMembership{row.Text(0), static_cast<model::ClanRank>(row.Int(1)), since,
                        StillNewcomer(row.Int(3) != 0, since, context.clock.UtcNow())};
}

void SetMembership(RouteContext& context, const std::string& playerId, const ClanMembership& membership) {
  // MinValue stands for "not given" and becomes the present time. To change only the rank, pass
  // back the time that MembershipOf returned, or the joining time is replaced.
  generic::DateTime since =
      membership.since == generic::DateTime::MinValue() ? context.clock.UtcNow() : membership.since;
  context.db
      .Prepare(
          "INSERT INTO world_clan_members (player_id, clan_id, rank, since, newbie) VALUES (?, ?, ?, ?, ?)"
          " ON CONFLICT (player_id) DO UPDATE SET clan_id = excluded.clan_id, rank = excluded.rank,"
          " since = excluded.since, newbie = excluded.newbie")
      .Bind(1, playerId)
      .Bind(2, membership.clanId)
      .Bind(3, static_cast<std::int64_t>(membership.rank))
      .Bind(4, since.Ticks())
      .Bind(5, static_cast<std::int64_t>(membership.newbie ? 1 : 0))
      .Run();
}

void LeaveClan(RouteContext& context, const std::string& playerId) {
  context.db.Prepare("DELETE FROM world_clan_members WHERE player_id = ?").Bind(1, playerId).Run();
}

Json MembershipJson(RouteContext& context, const ClanMembership& membership) {
  auto clan = FindClan(context, membership.clanId);
  if (!clan) return Json();
  // Asking for no details also spares the member count and ownership queries.
  Json info = ClanRecordJson(context, *clan, false);
  info.Set("clan_role", static_cast<std::int32_t>(membership.rank));
  info.Set("member_since", backend::TimeText(membership.since));
  info.Set("newbie", membership.newbie);
  return info;
}

}  // namespace orvik::local_server::world
