// Each player's blacklist: the caller's own list only, of players and bots that exist, never itself.
#include "local_server/backend/backend_auth.h"
#include "local_server/game/chat/chat_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/realm/realm_players.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/client_rate.h"
#include "local_server/server/database.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"

namespace orvik::local_server::game::chat {

using generic::Json;

namespace {

bool PlayerExists(RouteContext& context, const std::string& id) {
  auto player = context.db.Prepare("SELECT 1 FROM game_players WHERE account_uid = ?");
  player.Bind(1, id);
  return player.Step();
}

// The blocked player as the blacklist screen reads it.
Json BlockedJson(RouteContext& context, const world::BotPopulation& population, const std::string& id) {
  Json user = Json::MakeObject();
  user.Set("id", id);
  user.Set("role", static_cast<std::int32_t>(model::PlayerFlag::None));
  user.Set("realm_id", realm::RealmOf(context, id));
  std::string clanId;
  if (auto bot = population.Find(id)) {
    user.Set("name", bot->name);
    user.Set("avatar_url", bot->avatar);
    clanId = bot->clanId;
  } else {
    auto player = context.db.Prepare("SELECT name FROM game_players WHERE account_uid = ?");
    player.Bind(1, id);
    SetShownName(user, context, id, player.Step() ? player.Text(0) : std::string());
    user.Set("avatar_url", LoadAvatar(context, id));
    if (auto membership = world::MembershipOf(context, id)) clanId = membership->clanId;
  }
  if (!clanId.empty()) {
    if (auto clan = world::FindClan(context, clanId)) {
      Json tag = Json::MakeObject();
      tag.Set("prefix", clan->prefix);
      user.Set("clan", std::move(tag));
    }
  }
  return user;
}

GameReply List(const ServerRequest&, RouteContext& context, const GameCall& call) {
  auto population = world::BotPopulation::Of(context);
  auto rows = context.db.Prepare("SELECT blocked FROM chat_blacklist WHERE owner = ? ORDER BY seq");
  rows.Bind(1, call.accountUid);
  Json list = Json::MakeArray();
  while (rows.Step()) {
    Json entry = Json::MakeObject();
    entry.Set("blocked_user", BlockedJson(context, population, rows.Text(0)));
    list.Push(std::move(entry));
  }
  return GameReply::List(std::move(list));
}

// The most players one blacklist keeps: its list, at a few hundred bytes a player, stays far under the
// 32 MB of an answer that the game reads.
constexpr std::int64_t kMaxBlocked = 1000;

// The players one client address's accounts may add to their blacklists, whatever its accounts: each
// list is bounded, but not the lists one address's fresh accounts make, each row some 175 bytes kept
// for good; thirty of a stranger's new accounts wrote 16,610 rows in 17 s before. A player blocks a
// few players he meets; the address's share is a thousand players' whole day of blocking, 1.75 MB of
// rows a day, and past it every account of standing keeps its part (`TakeAddressShare`).
const ClientRate kBlockedRows{"blacklist_rows", 2'000, generic::TimeSpan::FromMinutes(10)};
const ClientRate kBlockedRowsADay{"blacklist_rows_day", 10'000, generic::TimeSpan::FromHours(24)};

Json Block(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const Json body = ObjectBody(request);
  const std::string* id = body["user_id"].IfString();
  if (id == nullptr || id->empty()) Refuse(400, "Whom to block?");
  if (*id == call.accountUid) Refuse(400, "A player can't block itself");
  if (!world::BotPopulation::Of(context).Find(*id) && !PlayerExists(context, *id)) NotFound("No such player");
  if (IsBlocked(context, call.accountUid, *id)) return Json::MakeObject();
  auto count = context.db.Prepare("SELECT COUNT(*) FROM chat_blacklist WHERE owner = ?");
  count.Bind(1, call.accountUid);
  count.Step();
  if (count.Int(0) >= kMaxBlocked) Conflict("The blacklist is full");
  TakeAddressShare(context, kBlockedRows, request.address, call.loginUid);
  TakeAddressShare(context, kBlockedRowsADay, request.address, call.loginUid);
  context.db
      .Prepare(
          "INSERT INTO chat_blacklist (owner, blocked) VALUES (?, ?) ON CONFLICT (owner, blocked) DO NOTHING")
      .Bind(1, call.accountUid)
      .Bind(2, *id)
      .Run();
  return Json::MakeObject();
}

Json Unblock(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::string id = request.matches.empty() ? std::string() : request.matches[0];
  auto found = context.db.Prepare("SELECT 1 FROM chat_blacklist WHERE owner = ? AND blocked = ?");
  found.Bind(1, call.accountUid).Bind(2, id);
  if (!found.Step()) NotFound("The player is not on your blacklist");
  context.db.Prepare("DELETE FROM chat_blacklist WHERE owner = ? AND blocked = ?")
      .Bind(1, call.accountUid)
      .Bind(2, id)
      .Run();
  return Json::MakeObject();
}

}  // namespace

bool IsBlocked(RouteContext& context, const std::string& owner, const std::string& player) {
  auto found = context.db.Prepare("SELECT 1 FROM chat_blacklist WHERE owner = ? AND blocked = ?");
  found.Bind(1, owner).Bind(2, player);
  return found.Step();
}

void InstallBlacklistRoutes(GameRoutes& routes) {
  routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS chat_blacklist (seq INTEGER PRIMARY KEY AUTOINCREMENT, owner TEXT NOT NULL,"
      " blocked TEXT NOT NULL, UNIQUE (owner, blocked))");
  routes.AddReply("GET", "/api/profile/blacklist/?", Access::Session, List)
      .Add("POST", "/api/profile/blacklist/?", Access::Session, Block)
      .Add("DELETE", "/api/profile/blacklist/([^/]+)", Access::Session, Unblock);
}

}  // namespace orvik::local_server::game::chat
