#include "local_server/game/chess/chess_routes.h"

#include <map>
#include <mutex>

#include "config/chess/chess_config.h"
#include "generic/csv/csv.h"
#include "local_server/battle/battle_random.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/match/match_server.h"
#include "local_server/world/bot_population.h"

namespace orvik::local_server::game::chess {

namespace {

using generic::Json;
using match::MatchContent;
using match::MatchHub;
using model::chess::Guid;

// The match money of each round and the damage a lost or drawn round deals on top of the standing
// enemy cards: the match server's own world, as the bots are.
std::string MoneyTableText() {
  std::string rows = "round;gold;win;add_damage;draw_damage\n";
  for (int round = 1; round <= 40; ++round) {
    int gold = round < 5 ? round + 1 : 5;
    int damage = round <= 3 ? 1 : 2 + round / 2;
    rows += std::to_string(round) + ";" + std::to_string(gold) + ";1;" + std::to_string(damage) + ";" +
            std::to_string(damage / 2) + "\n";
  }
  return rows;
}

// What every room of one game data deals and fights with, made once.
struct SharedContent {
  model::chess::RoundMoneyAndDmgConfigTbl table;
  std::unique_ptr<model::chess::SimpleMoneyGiver> giver;
  std::shared_ptr<MatchContent> content;
};

std::shared_ptr<const MatchContent> ContentOf(const GameData& data) {
  static std::mutex lock;
  static std::map<const GameData*, std::unique_ptr<SharedContent>> made;
  std::lock_guard guard(lock);
  auto& shared = made[&data];
  if (!shared) {
    shared = std::make_unique<SharedContent>();
    shared->table.LoadData(generic::CsvUtils::LoadTable(MoneyTableText(), false));
    shared->table.Process();
    shared->giver = std::make_unique<model::chess::SimpleMoneyGiver>(shared->table);
    shared->content = std::make_shared<MatchContent>();
    MatchContent& content = *shared->content;
    content.money = shared->giver.get();
    content.damage = &shared->table;
    content.catalogue = &data.Battles();
    if (const config::IChessConfig* chess = data.Chess()) {
      for (const auto& hero : chess->GetHeroes()) {
        if (hero->Tier < 1 || hero->Tier > 8) continue;
        content.heroes.push_back({hero->BattlerId, static_cast<model::chess::Tier>(hero->Tier)});
      }
      for (std::int32_t round = 1; round <= 3; ++round) {
        for (const auto& creature : chess->GetCreatures(round))
          content.creatures[round].push_back(creature->Id);
      }
    }
  }
  return shared->content;
}

// The player's id as a GUID: an account id is one already; anything else is hashed into one.
Guid ClientIdOf(const std::string& account) {
  if (auto parsed = Guid::TryParse(account)) return *parsed;
  std::uint64_t seed = battle::SeedFromBattleId(account);
  battle::BattleRandom random(seed);
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < 16; i += 8) {
    std::uint64_t word = random.Next();
    for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
  }
  return Guid(bytes);
}

MatchHub& HubOf(const RouteContext& context) {
  if (context.match == nullptr) throw RouteError{503, "No match server runs", "no_match_server"};
  return context.match->Hub();
}

// A participant as the match's player lists read one.
Json PlayerJson(const std::string& id, const std::string& name, const std::string& country,
                const std::string& avatar) {
  Json info = Json::MakeObject();
  info.Set("name", name);
  info.Set("country", country);
  info.Set("avatar_url", avatar);
  Json player = Json::MakeObject();
  player.Set("id", id);
  player.Set("user_info_ex", std::move(info));
  return player;
}

Json TokenReply(RouteContext& context, const MatchHub::QueueToken& token, const std::vector<Json>& bots) {
  Json queue = Json::MakeArray();
  queue.Push(PlayerJson(token.ticket.clientId.ToString(), LoadOrCreatePlayer(context, token.account).name,
                        "WOR", ""));
  for (const Json& bot : bots) queue.Push(bot);
  Json roomUser = Json::MakeObject();
  // The connect id is the seat's secret for this room alone; it goes to its own player only.
  roomUser.Set("id", token.ticket.connectSecret.ToString());
  roomUser.Set("rating_changes", Json::MakeArray());
  Json body = Json::MakeObject();
  body.Set("id", token.id);
  body.Set("queue", std::move(queue));
  body.Set("room_id", token.ticket.roomId.ToString());
  body.Set("spectator", false);
  body.Set("room_user", std::move(roomUser));
  Json reply = Json::MakeObject();
  reply.Set("queue_token", std::move(body));
  return reply;
}

std::vector<Json> BotsOfRoom(RouteContext& context, const MatchHub::QueueToken& token) {
  std::vector<Json> bots;
  auto room = HubOf(context).Snapshot(token.ticket.roomId);
  if (!room) return bots;
  world::BotPopulation population = world::BotPopulation::Of(context);
  for (const auto& client : room->Clients) {
    if (client.Id == token.ticket.clientId) continue;
    auto bot = population.Find(client.Id.ToString());
    bots.push_back(bot ? PlayerJson(client.Id.ToString(), bot->name, bot->country, bot->avatar)
                       : PlayerJson(client.Id.ToString(), "", "WOR", ""));
  }
  return bots;
}

}  // namespace

void InstallChessRoutes(GameRoutes& routes) {
  routes.Add("POST", "/api/autochess/queue_tokens", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall& call) -> Json {
               MatchHub& hub = HubOf(context);
               Json body = request.body.empty() ? Json::MakeObject() : generic::ParseJson(request.body);
               if (const Json* isPrivate = body.Find("private");
                   isPrivate && isPrivate->IfBool() && *isPrivate->IfBool()) {
                 throw RouteError{403, "Private rooms are not offered", "no_private_rooms"};
               }
               std::string tokenId = Guid::Random().ToString();
               std::uint64_t seed = context.settings.worldSeed ^ battle::SeedFromBattleId(tokenId);
               // The world's bots take the free seats, drawn from the room's seed.
               world::BotPopulation population = world::BotPopulation::Of(context);
               std::vector<Guid> pool;
               for (const auto& clan : population.Clans()) {
                 for (const auto& bot : population.ClanBots(clan.id)) {
                   if (auto id = Guid::TryParse(bot.id)) pool.push_back(*id);
                 }
               }
               battle::BattleRandom random(seed);
               std::vector<Guid> bots;
               while (bots.size() + 1 < MatchHub::kRoomSize && !pool.empty()) {
                 auto at = static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(pool.size())));
                 bots.push_back(pool[at]);
                 pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
               }
               auto tickets = hub.OpenRoom({ClientIdOf(call.accountUid)}, bots, random.Next(),
                                           ContentOf(GameData::Of(context)));
               MatchHub::QueueToken token{tokenId, call.accountUid, tickets.at(0)};
               hub.KeepToken(token);
               return TokenReply(context, token, BotsOfRoom(context, token));
             });
  auto known = [](RouteContext& context, const GameCall& call, const std::string& id) {
    auto token = HubOf(context).Token(id, call.accountUid);
    if (!token) throw RouteError{404, "No such queue token", "not_found"};
    return *token;
  };
  routes.Add("GET", "/api/autochess/queue_tokens/([0-9a-fA-F-]{32,36})", Access::Session,
             [known](const ServerRequest& request, RouteContext& context, const GameCall& call) -> Json {
               auto token = known(context, call, request.matches.at(0));
               return TokenReply(context, token, BotsOfRoom(context, token));
             });
  routes.Add("POST", "/api/autochess/queue_tokens/([0-9a-fA-F-]{32,36})/start", Access::Session,
             [known](const ServerRequest& request, RouteContext& context, const GameCall& call) -> Json {
               auto token = known(context, call, request.matches.at(0));
               return TokenReply(context, token, BotsOfRoom(context, token));
             });
  routes.Add("DELETE", "/api/autochess/queue_tokens/([0-9a-fA-F-]{32,36})", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall& call) -> Json {
               if (!HubOf(context).DropToken(request.matches.at(0), call.accountUid)) {
                 throw RouteError{404, "No such queue token", "not_found"};
               }
               return Json::MakeObject();
             });
}

}  // namespace orvik::local_server::game::chess
