/*
 * Keeps one row per player, cadence and name, stamped with the span it was counted in. AddCount
 * builds on CountOf, and both take the stamp from Now and the row's name from Key, so writes and
 * reads agree.
 */
#include "local_server/world/counters.h"

#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::world {

namespace {

std::int64_t Now(const RouteContext& context, Cadence cadence) {
  return cadence == Cadence::Daily ? Calendar::Day(context) : Calendar::Period(context);
}

// Daily and weekly counts of one name are apart.
std::string Key(const std::string& name, Cadence cadence) {
  return (cadence == Cadence::Daily ? "d:" : "w:") + name;
}

}  // namespace

void AddCounterSchemas(RouteTable& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS world_counters (player_id TEXT NOT NULL, name TEXT NOT NULL,"
      " span INTEGER NOT NULL, count INTEGER NOT NULL, PRIMARY KEY (player_id, name))");
}

std::int64_t CountOf(RouteContext& context, const std::string& playerId, const std::string& name,
                     Cadence cadence) {
  auto row = context.db.Prepare("SELECT span, count FROM world_counters WHERE player_id = ? AND name = ?");
  row.Bind(1, playerId).Bind(2, Key(name, cadence));
  // A row of another span stays in the table and reads as 0 until AddCount overwrites it.
  if (!row.Step() || row.Int(0) != Now(context, cadence)) return 0;
  return row.Int(1);
}

std::int64_t AddCount(RouteContext& context, const std::string& playerId, const std::string& name,
                      Cadence cadence, std::int64_t delta) {
  std::int64_t count = CountOf(context, playerId, name, cadence) + delta;
  // The upsert replaces the count rather than adding to it, since the sum already holds the old
  // one: with 4 stored on day 10, adding 1 on day 11 leaves span 11, count 1.
  context.db
      .Prepare(
          "INSERT INTO world_counters (player_id, name, span, count) VALUES (?, ?, ?, ?)"
          " ON CONFLICT (player_id, name) DO UPDATE SET span = excluded.span, count = excluded.count")
      .Bind(1, playerId)
      .Bind(2, Key(name, cadence))
      .Bind(3, Now(context, cadence))
      .Bind(4, count)
      .Run();
  return count;
}

}  // namespace orvik::local_server::world
