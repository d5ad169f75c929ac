#include "local_server/game/chess/chess_decks.h"

#include <algorithm>
#include <set>

#include "config/battler/battler_config.h"
#include "config/chess/chess_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"

#include "local_server/game/game_routes.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game::chess {

namespace {

using generic::Json;

// The squad stored at that index; empty when there is none.
Json::Array StoredSquad(RouteContext& context, const std::string& account, std::size_t index) {
  Json deck = ChessDeckJson(context, account);
  if (!deck.IsObject() || !deck["squads"].IsArray() || deck["squads"].AsArray().size() <= index) return {};
  const Json& squad = deck["squads"].AsArray()[index];
  return squad.IsArray() ? squad.AsArray() : Json::Array();
}

// Whether the player may put the hero of that battle card in a squad, as the lobby's editor offers
// him: a hero card of the player's own heroes that the autochess plays.
bool MayField(RouteContext& context, const std::string& account, std::int32_t cardId) {
  const GameData& data = GameData::Of(context);
  std::shared_ptr<const config::BattlerHeroEntry> card = data.Battler().TryHeroEntry(cardId);
  if (!card || card->Type != battle_engine::CardType::Hero || card->LootID < 1) return false;
  if (data.Chess() == nullptr || !data.Chess()->GetHeroEntry(cardId)) return false;
  std::shared_ptr<const config::HeroConfigEntry> hero = data.Battler().FindByBattlerId(cardId);
  return hero && LoadHero(context, account, hero->ID).has_value();
}

// A squad as the lobby's editor makes it: at most six heroes, each once, each one the player may field;
// 0 is an empty slot. A hero the squad at that index holds already stays, though the player may no
// longer field him, as the game saves such a squad unchanged.
Json SaveSquad(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const Json* index = body.Find("index");
  const Json* squad = body.Find("squad");
  if (index == nullptr || !index->IfInt() || *index->IfInt() < 0 || *index->IfInt() >= kMaxSquads)
    Refuse(400, "The squad's index is out of range");
  if (squad == nullptr || !squad->IsArray() || squad->AsArray().size() > kSquadSize)
    Refuse(400, "A squad is a list of at most six hero ids");
  const auto at = static_cast<std::size_t>(*index->IfInt());
  const Json::Array stored = StoredSquad(context, call.accountUid, at);
  Json::Array ids;
  std::set<std::int64_t> seen;
  for (const Json& id : squad->AsArray()) {
    const std::int64_t* value = id.IfInt();
    if (value == nullptr || *value < 0 || *value > 1'000'000'000) Refuse(400, "A hero id is a whole number");
    if (*value != 0) {
      if (!seen.insert(*value).second) Refuse(400, "A squad holds a hero once");
      const bool kept =
          std::ranges::any_of(stored, [&](const Json& was) { return was.IfInt() && *was.IfInt() == *value; });
      if (!kept && !MayField(context, call.accountUid, static_cast<std::int32_t>(*value)))
        Refuse(409, "Hero " + std::to_string(*value) + " is not the player's to field");
    }
    ids.emplace_back(*value);
  }
  while (ids.size() < kSquadSize) ids.emplace_back(std::int64_t{0});
  Json deck = ChessDeckJson(context, call.accountUid);
  Json squads = deck.IsObject() && deck["squads"].IsArray() ? deck["squads"] : Json::MakeArray();
  Json::Array list = squads.AsArray();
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
