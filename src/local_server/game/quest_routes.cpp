// Quest progress that the client counts (kills, taps, crits, skills) and reports in batches. Progress
// never goes back, so a late or repeated batch cannot undo a later one.
#include "generic/time/clock.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"

namespace orvik::local_server::game {

using generic::Json;

namespace {

// Quests one batch may name; UpdateMany doubles it for the reader's limit, since a quest takes two
// numbers, so 512 quests are 1024 values.
constexpr std::size_t kMaxQuests = 512;
constexpr std::int64_t kActive = 1;
constexpr std::int64_t kFinalized = 10;

}  // namespace

// An account with no rows gets an empty array, not an error.
Json QuestsJson(RouteContext& context, const std::string& account) {
  Json list = Json::MakeArray();
  auto rows = context.db.Prepare(
      "SELECT config_id, progress, state, created_at FROM game_quests WHERE account_uid = ? ORDER BY "
      "config_id");
  rows.Bind(1, account);
  while (rows.Step()) {
    Json quest = Json::MakeObject();
    // The config id doubles as the record's id, as text here and as a number below; the table's
    // key allows one row for an account and config id, so it is unique within the list.
    quest.Set("id", std::to_string(rows.Int(0)));
    quest.Set("config_id", rows.Int(0));
    quest.Set("progress", rows.Int(1));
    quest.Set("state", rows.Int(2));
    quest.Set("created_at", generic::DateTime(rows.Int(3)).ToString());
    list.Push(std::move(quest));
  }
  return list;
}

namespace {

Json Reply(RouteContext& context, const std::string& account) {
  Json reply = Json::MakeObject();
  reply.Set("quests", QuestsJson(context, account));
  return reply;
}

Json GetQuests(const ServerRequest&, RouteContext& context, const GameCall& call) {
  return Reply(context, call.accountUid);
}

Json UpdateMany(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  auto datas = ReadCounts(body, "datas", 0, INT32_MAX, kMaxQuests * 2);
  if (datas.size() % 2 != 0) Refuse(400, "The quest progress is not pairs");
  // The list is flat, a config id followed by its count: [7, 3, 9, 1] reports 3 for quest 7 and 1
  // for quest 9.
  for (std::size_t i = 0; i < datas.size(); i += 2) {
    if (datas[i] <= 0) Refuse(400, "The quest progress names no quest");
    // The first report creates the row as active; a later one touches progress alone, so state and
    // created_at keep their stored values even for a finalized quest. With 8 stored, a report of 5
    // leaves 8 and a report of 11 makes it 11.
    context.db
        .Prepare(
            "INSERT INTO game_quests (account_uid, config_id, progress, state, created_at) VALUES (?, ?, ?, "
            "?, ?)"
            " ON CONFLICT (account_uid, config_id) DO UPDATE SET progress = max(progress, excluded.progress)")
        .Bind(1, call.accountUid)
        .Bind(2, datas[i])
        .Bind(3, datas[i + 1])
        .Bind(4, kActive)
        .Bind(5, context.clock.UtcNow().Ticks())
        .Run();
  }
  return Reply(context, call.accountUid);
}

Json Complete(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, INT32_MAX);
  ObjectBody(request);
  context.db.Prepare("UPDATE game_quests SET state = ? WHERE account_uid = ? AND config_id = ?")
      .Bind(1, kFinalized)
      .Bind(2, call.accountUid)
      .Bind(3, static_cast<std::int64_t>(id))
      .Run();
  // No changed row means that this account has never reported the quest. A quest already finalized
  // still matches the update, so repeating the call gets the same reply again.
  if (context.db.Changes() == 0) Refuse(409, "The quest is not yours");
  Json reply = Reply(context, call.accountUid);
  reply.Set("loot", Json::MakeArray());
  return reply;
}

}  // namespace

void InstallQuestRoutes(GameRoutes& routes) {
  // The composite key is what the ON CONFLICT clause in UpdateMany names; without it that
  // statement would fail.
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS game_quests (account_uid TEXT NOT NULL, config_id INTEGER NOT NULL,"
          " progress INTEGER NOT NULL, state INTEGER NOT NULL, created_at INTEGER NOT NULL,"
          " PRIMARY KEY (account_uid, config_id))")
      .Add("GET", "/api/profile/quests", Access::Session, GetQuests)
      .Add("POST", "/api/profile/quests/update_many", Access::Session, UpdateMany)
      .Add("POST", "/api/profile/quests/(\\d+)/complete", Access::Session, Complete);
}

}  // namespace orvik::local_server::game
