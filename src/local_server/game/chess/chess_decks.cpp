#include "local_server/game/chess/chess_decks.h"

#include "local_server/game/game_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game::chess {

namespace {

using generic::Json;

Json SaveSquad(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const Json* index = body.Find("index");
  const Json* squad = body.Find("squad");
  if (index == nullptr || !index->IfInt() || *index->IfInt() < 0 || *index->IfInt() >= kMaxSquads)
    Refuse(400, "The squad's index is out of range");
  if (squad == nullptr || !squad->IsArray() || squad->AsArray().size() > kSquadSize)
    Refuse(400, "A squad is a list of at most six hero ids");
  Json::Array ids;
  for (const Json& id : squad->AsArray()) {
    const std::int64_t* value = id.IfInt();
    if (value == nullptr || *value < 0 || *value > 1'000'000'000) Refuse(400, "A hero id is a whole number");
    ids.emplace_back(*value);
  }
  while (ids.size() < kSquadSize) ids.emplace_back(std::int64_t{0});
  Json deck = ChessDeckJson(context, call.accountUid);
  Json squads = deck.IsObject() && deck["squads"].IsArray() ? deck["squads"] : Json::MakeArray();
  Json::Array list = squads.AsArray();
  const auto at = static_cast<std::size_t>(*index->IfInt());
  // Saving past the stored squads adds empty squads up to it.
  while (list.size() <= at) {
    Json::Array empty(kSquadSize, Json(std::int64_t{0}));
    list.emplace_back(Json(std::move(empty)));
  }
  list[at] = Json(std::move(ids));
  context.db
      .Prepare(
          "INSERT INTO chess_decks (account, squads, active) VALUES (?, ?, ?)"
          " ON CONFLICT (account) DO UPDATE SET squads = excluded.squads, active = excluded.active")
      .Bind(1, call.accountUid)
      .Bind(2, generic::WriteJson(Json(std::move(list))))
      .Bind(3, *index->IfInt())
      .Run();
  Json reply = Json::MakeObject();
  reply.Set("autochess_deck", ChessDeckJson(context, call.accountUid));
  return reply;
}

}  // namespace

void InstallChessDeckRoutes(GameRoutes& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS chess_decks (account TEXT PRIMARY KEY, squads TEXT NOT NULL,"
          " active INTEGER NOT NULL)")
      .Add("POST", "/api/autochess/deck", Access::Session, SaveSquad)
      .Add("PUT", "/api/autochess/deck", Access::Session, SaveSquad);
}

Json ChessDeckJson(RouteContext& context, const std::string& account) {
  auto read = context.db.Prepare("SELECT squads, active FROM chess_decks WHERE account = ?");
  read.Bind(1, account);
  if (!read.Step()) return Json();
  Json deck = Json::MakeObject();
  deck.Set("active_squad_no", read.Int(1));
  deck.Set("squads", generic::ParseJson(read.Text(0)));
  return deck;
}

}  // namespace orvik::local_server::game::chess
