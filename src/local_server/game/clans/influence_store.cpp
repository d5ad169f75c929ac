/*
 * Keeps one database row of influence totals per player. A load reads the row into a plain struct
 * and a save writes the whole struct back, so a change to one number is a load, an edit and a save
 * of all three.
 */
#include "local_server/game/clans/influence_store.h"

#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game::clans {

using generic::Json;

namespace {

// The primary key on player_id is also what the save's ON CONFLICT clause relies on.
constexpr const char* kSchema = R"SQL(
CREATE TABLE IF NOT EXISTS member_influence (player_id TEXT PRIMARY KEY, points INTEGER NOT NULL,
  battles_fought INTEGER NOT NULL, battles_won INTEGER NOT NULL);
)SQL";

}  // namespace

void AddInfluenceSchemas(RouteTable& routes) { routes.AddSchema(kSchema); }

MemberInfluence LoadMemberInfluence(RouteContext& context, const std::string& playerId) {
  MemberInfluence influence;
  auto row = context.db.Prepare(
      "SELECT points, battles_fought, battles_won FROM member_influence WHERE player_id = ?");
  row.Bind(1, playerId);
  // Without a row the struct keeps its zeros, and the load writes nothing.
  if (row.Step()) {
    influence.points = row.Int(0);
    influence.battlesFought = static_cast<std::int32_t>(row.Int(1));
    influence.battlesWon = static_cast<std::int32_t>(row.Int(2));
  }
  return influence;
}

void SaveMemberInfluence(RouteContext& context, const std::string& playerId,
                         const MemberInfluence& influence) {
  // The upsert replaces the totals and does not add to them: saving 30 points over a stored 20
  // leaves 30, not 50.
  context.db
      .Prepare(
          "INSERT INTO member_influence (player_id, points, battles_fought, battles_won) VALUES (?, ?, ?, ?)"
          " ON CONFLICT (player_id) DO UPDATE SET points = excluded.points,"
          " battles_fought = excluded.battles_fought, battles_won = excluded.battles_won")
      .Bind(1, playerId)
      .Bind(2, influence.points)
      .Bind(3, influence.battlesFought)
      .Bind(4, influence.battlesWon)
      .Run();
}

Json MemberInfluenceJson(const MemberInfluence& influence) {
  Json json = Json::MakeObject();
  json.Set("points", influence.points);
  json.Set("battles_fought", influence.battlesFought);
  json.Set("battles_won", influence.battlesWon);
  return json;
}

}  // namespace orvik::local_server::game::clans
