#include "local_server/game/chess/chess_routes.h"

#include "local_server/battle/battle_random.h"
#include "local_server/game/chess/chess_decks.h"
#include "local_server/game/chess/chess_queue.h"
#include "local_server/game/chess/chess_results.h"
#include "local_server/game/chess/private_rooms.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/match/match_server.h"
#include "local_server/server/database.h"
#include "model/chess/chess_rules.h"

namespace orvik::local_server::game::chess {

namespace {

using generic::Json;
using match::MatchHub;
using model::chess::Guid;

// The matches and waiting private rooms one account may have open at once. The game holds one token
// and asks for another only once it is done with it; a match left or given up plays on to its end, so
// a few are allowed beside the one played.
constexpr std::int64_t kOpenRoomsPerAccount = 3;

// 403, which the lobby shows as a new game being forbidden, when the account has its fill of open
// rooms: its running matches and the private room it waits in, in whichever role. A private room
// created or joined takes the place of the one it waited in (a player waits in one at a time), so
// for those `leavesWaiting` leaves it out. A match the server lost in a restart is resumed (or ended)
// first, so that it counts as it is.
void RefuseTooManyOpen(RouteContext& context, const std::string& account, bool leavesWaiting) {
  SettleMatches(context);
  auto running = context.db.Prepare(
      "SELECT m.room_id FROM chess_room_users u JOIN chess_matches m ON m.room_id = u.room_id"
      " WHERE u.account = ? AND m.state = 'running'");
  running.Bind(1, account);
  std::vector<std::string> rooms;
  while (running.Step()) rooms.push_back(running.Text(0));
  std::int64_t open = 0;
  for (const std::string& room : rooms) {
    auto id = Guid::TryParse(room);
    if (id && ReopenLostRoom(context, *id)) ++open;
  }
  auto waiting = context.db.Prepare(
      "SELECT COUNT(DISTINCT r.id) FROM chess_private_rooms r LEFT JOIN chess_private_members m ON m.room = "
      "r.id"
      " WHERE (r.owner = ? OR m.account = ?) AND (r.match_room IS NULL OR r.match_room = '')");
  waiting.Bind(1, account).Bind(2, account);
  if (!leavesWaiting && waiting.Step()) open += waiting.Int(0);
  if (open >= kOpenRoomsPerAccount) Forbidden("Too many matches are open");
}

bool FlagOf(const Json& body, const char* key) {
  const Json* value = body.Find(key);
  return value != nullptr && value->IfBool() && *value->IfBool();
}

// A random match: the room opens at once, the world's bots in the free seats.
Json RandomMatch(RouteContext& context, const GameCall& call) {
  std::string tokenId = Guid::Random().ToString();
  std::uint64_t seed = context.settings.worldSeed ^ battle::SeedFromBattleId(tokenId);
  TakeNewRoomRates(context, call.accountUid);
  auto tokens = OpenRecordedMatch(context, {call.accountUid}, {tokenId}, seed, false);
  RememberToken(context, call.accountUid, tokenId);
  return RunningTokenReply(context, tokens.at(0));
}

// The account's token of either kind; 404 for none.
Json TokenReply(RouteContext& context, const GameCall& call, const std::string& id) {
  if (auto reply = PrivateTokenReply(context, call.accountUid, id)) return *reply;
  auto token = RunningToken(context, id, call.accountUid);
  if (!token) NotFound("No such queue token");
  return RunningTokenReply(context, *token);
}

}  // namespace

void InstallChessRoutes(GameRoutes& routes) {
  AddPrivateRoomSchemas(routes);
  InstallChessDeckRoutes(routes);
  InstallChessStandingRoutes(routes);
  routes.Add("POST", "/api/autochess/queue_tokens", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall& call) -> Json {
               HubOf(context);
               RefuseAnOldClient(context, call);
               // A body that is no JSON object is refused, never a failure of the server.
               const Json body = ObjectBody(request);
               // The game opens autochess to a player who has reached its level: below it no match is
               // opened, no private room made or joined, and nothing is counted or stored.
               if (LoadOrCreatePlayer(context, call.accountUid).maxReachedLevel <
                   model::chess::ChessConstants::LobbyLevel)
                 Forbidden("Autochess opens at a higher level");
               if (const Json* key = body.Find("room_key");
                   !FlagOf(body, "private") && key != nullptr && key->IsString()) {
                 // A seat by key counts as any other: the room joined is one more once it starts.
                 return JoinPrivateRoom(context, call.accountUid, *key->IfString(),
                                        [&] { RefuseTooManyOpen(context, call.accountUid, true); });
               }
               RefuseTooManyOpen(context, call.accountUid, FlagOf(body, "private"));
               if (FlagOf(body, "private"))
                 return CreatePrivateRoom(context, call.accountUid, FlagOf(body, "spectator"));
               return RandomMatch(context, call);
             });
  // A random match past its rates is refused before it waits for the writer; a private room's seat
  // opens no room until its start.
  routes.AddBodyCheck("POST", "/api/autochess/queue_tokens",
                      [](const ServerRequest& request, RouteContext& context, const std::string& login) {
                        Json body;
                        try {
                          body = ObjectBody(request);
                        } catch (const RouteError&) {
                          return;  // the route refuses it as it is
                        }
                        if (FlagOf(body, "private")) return;
                        if (const Json* key = body.Find("room_key"); key != nullptr && key->IsString())
                          return;
                        RefuseANewRoomPastItsRates(context, login);
                      });
  routes.Add("GET", "/api/autochess/queue_tokens/([0-9a-fA-F-]{32,36})", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall& call) -> Json {
               return TokenReply(context, call, request.matches.at(0));
             });
  routes.Add("POST", "/api/autochess/queue_tokens/([0-9a-fA-F-]{32,36})/start", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall& call) -> Json {
               if (auto reply = StartPrivateRoom(context, call.accountUid, request.matches.at(0)))
                 return *reply;
               return TokenReply(context, call, request.matches.at(0));
             });
  // A host's start past his rates is refused as a random match's ask is, before it waits for the writer.
  routes.AddBodyCheck("POST", "/api/autochess/queue_tokens/([0-9a-fA-F-]{32,36})/start",
                      [](const ServerRequest& request, RouteContext& context, const std::string& login) {
                        const std::string& token = request.matches.at(0);
                        RefuseANewRoomPastItsRates(context, login, [&](const std::string& account) {
                          return HostsAWaitingRoom(context, account, token);
                        });
                      });
  routes.Add("DELETE", "/api/autochess/queue_tokens/([0-9a-fA-F-]{32,36})", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall& call) -> Json {
               const std::string& id = request.matches.at(0);
               if (LeavePrivateRoom(context, call.accountUid, id)) return Json::MakeObject();
               ForgetToken(context, call.accountUid, id);
               LeaveRecordedMatch(context, call.accountUid, id);
               if (!HubOf(context).DropToken(id, call.accountUid)) NotFound("No such queue token");
               return Json::MakeObject();
             });
  routes.Add("GET", "/api/autochess/rooms/([0-9a-fA-F-]{32,36})", Access::Session,
             [](const ServerRequest& request, RouteContext& context, const GameCall&) -> Json {
               auto id = Guid::TryParse(request.matches.at(0));
               if (id) SettleMatches(context);
               // A watcher may ask after a restart of the server, before any player came back.
               if (!id || !ReopenLostRoom(context, *id)) NotFound("No such room");
               Json room = Json::MakeObject();
               room.Set("id", id->ToString());
               room.Set("room_users", RoomPlayers(context, *id, {}));
               Json reply = Json::MakeObject();
               reply.Set("room", std::move(room));
               return reply;
             });
}

Json SessionChessJson(RouteContext& context, const std::string& account) {
  Json chess = Json::MakeObject();
  std::string token = RememberedToken(context, account);
  if (token.empty()) return chess;
  bool stands = false;
  try {
    stands = PrivateTokenReply(context, account, token).has_value() ||
             (context.match != nullptr && RunningToken(context, token, account).has_value());
  } catch (const RefusalWithData&) {
  } catch (const RouteError&) {
  }
  if (stands) chess.Set("queue_token_id", token);
  return chess;
}

}  // namespace orvik::local_server::game::chess
