#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game {

// Who made a game request: the account of its auth token and, once a session is open, its session.
struct GameCall {
  std::string accountUid;
  std::string sessionId;  // empty before the session has started
};

// A game route's work: the reply object, to which "backend_time" and the reply keys are added.
using GameHandler = std::function<generic::Json(const ServerRequest&, RouteContext&, const GameCall&)>;
// Adds keys to every game reply of an account (a feature's counters, a pending notice).
using ReplyKeys = std::function<void(generic::Json& reply, RouteContext&, const GameCall&)>;

// Who may call a route.
enum class Access : std::uint8_t {
  Public,   // no token: the bootstrap, the content and the ping
  Account,  // a valid auth token: the session start
  Session,  // a valid token and the account's current session
};

// The game server's routes over a route table: each is checked, kept to its own account, answered
// in the game's reply form, and replayed rather than applied twice when the client retries it.
class GameRoutes {
 public:
  explicit GameRoutes(RouteTable& routes);

  GameRoutes& Add(const std::string& method, const std::string& path, Access access, GameHandler handler);
  GameRoutes& AddSchema(std::string sql);
  GameRoutes& AddReplyKeys(ReplyKeys keys);
  RouteTable& Table() { return _routes; }

 private:
  RouteTable& _routes;
  std::shared_ptr<std::vector<ReplyKeys>> _replyKeys;
};

// The whole game server: start-up, the session and play, each feature's routes from its own file.
void InstallGame(RouteTable& routes);

void InstallStartupRoutes(GameRoutes& routes);
void InstallSessionRoutes(GameRoutes& routes);
void InstallProgressRoutes(GameRoutes& routes);
void InstallHeroRoutes(GameRoutes& routes);
void InstallRecycleRoutes(GameRoutes& routes);
void InstallAbilityRoutes(GameRoutes& routes);
void InstallArtifactRoutes(GameRoutes& routes);
void InstallLootRoutes(GameRoutes& routes);
void InstallCraftRoutes(GameRoutes& routes);
void InstallQuestRoutes(GameRoutes& routes);

// Makes the artifact the account's at level 1 with nothing spent, unless it is owned already.
void GrantArtifact(RouteContext& context, const std::string& account, std::int32_t configId);
// The account's artifacts in the session reply's form.
generic::Json ArtifactsJson(RouteContext& context, const std::string& account);

// The account's quest records, as the "quests" lists of replies hold them.
generic::Json QuestsJson(RouteContext& context, const std::string& account);

// The game's error reply, {"error": text}, with "backend_time".
ServerResponse GameError(int status, const std::string& text, const RouteContext& context);

}  // namespace orvik::local_server::game
