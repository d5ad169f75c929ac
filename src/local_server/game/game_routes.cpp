#include "local_server/game/game_routes.h"

#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/ability_store.h"
#include "local_server/game/content_files.h"
#include "local_server/game/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/server/database.h"

namespace orvik::local_server::game {

using generic::Json;

namespace {

// The game's replies are small; anything larger is not a request the client makes.
constexpr std::size_t kMaxBody = 1u << 20;

// A token the backend no longer knows, or one that has expired, is refused with the answer that
// tells the client to refresh its account and send the request again.
constexpr const char* kRefreshToken = "Invalid credentials. You need to refresh xel token";

std::string RequireGameAccount(const ServerRequest& request, RouteContext& context) {
  auto token = request.Header("x-auth-token");
  if (!token || token->empty()) throw RouteError{401, "Authentication required", "unauthorized"};
  auto found = context.db.Prepare("SELECT account_uid, expires_at FROM tokens WHERE token_hash = ?");
  found.Bind(1, backend::HashSecret(*token));
  if (!found.Step() || found.Int(1) <= backend::NowTicks(context))
    throw RouteError{401, kRefreshToken, "unauthorized"};
  return found.Text(0);
}

// The request's session must be the account's current one: an older session, or one of another
// account, has been superseded by a start elsewhere.
std::string RequireCurrentSession(const ServerRequest& request, RouteContext& context,
                                  const std::string& account) {
  auto session = request.Header("x-session-id");
  if (!session || session->empty()) throw RouteError{401, "No session", "no_session"};
  auto current = context.db.Prepare("SELECT session_id FROM game_current_sessions WHERE account_uid = ?");
  current.Bind(1, account);
  if (!current.Step() || current.Text(0) != *session) {
    throw RouteError{491, "The session was started on another device", "another_device"};
  }
  return *session;
}

std::optional<ServerResponse> StoredReply(RouteContext& context, const GameCall& call,
                                          const std::string& counter) {
  auto stored =
      context.db.Prepare("SELECT status, body FROM game_replies WHERE session_id = ? AND counter = ?");
  stored.Bind(1, call.sessionId).Bind(2, counter);
  if (!stored.Step()) return std::nullopt;
  ServerResponse response;
  response.status = static_cast<int>(stored.Int(0));
  response.body = stored.Text(1);
  return response;
}

}  // namespace

ServerResponse GameError(int status, const std::string& text, const RouteContext& context) {
  Json body = Json::MakeObject();
  body.Set("error", text);
  body.Set("backend_time", backend::NowText(context));
  return ServerResponse::Json(body, status);
}

GameRoutes::GameRoutes(RouteTable& routes)
    : _routes(routes), _replyKeys(std::make_shared<std::vector<ReplyKeys>>()) {
  _routes.AddSchema(
      "CREATE TABLE IF NOT EXISTS game_replies (session_id TEXT NOT NULL, counter TEXT NOT NULL,"
      " status INTEGER NOT NULL, body TEXT NOT NULL, PRIMARY KEY (session_id, counter))");
}

GameRoutes& GameRoutes::AddSchema(std::string sql) {
  _routes.AddSchema(std::move(sql));
  return *this;
}

GameRoutes& GameRoutes::AddReplyKeys(ReplyKeys keys) {
  _replyKeys->push_back(std::move(keys));
  return *this;
}

GameRoutes& GameRoutes::Add(const std::string& method, const std::string& path, Access access,
                            GameHandler handler) {
  auto replyKeys = _replyKeys;
  _routes.Add(
      method, path,
      [access, handler = std::move(handler), replyKeys](const ServerRequest& request, RouteContext& context) {
        try {
          if (request.body.size() > kMaxBody) throw RouteError{413, "The request is too large", "too_large"};
          GameCall call;
          if (access != Access::Public) call.accountUid = RequireGameAccount(request, context);
          auto counter = request.Header("x-request-counter");
          if (access == Access::Session) {
            call.sessionId = RequireCurrentSession(request, context, call.accountUid);
            // A retry of a request that was applied gets the same reply and changes nothing again.
            if (counter && !counter->empty()) {
              if (auto stored = StoredReply(context, call, *counter)) {
                AddContentHeaders(*stored, ListContent(context.settings.contentFolder));
                return *stored;
              }
            }
          }
          Json reply = handler(request, context, call);
          if (!reply.IsObject())
            throw std::logic_error("A game route answered something other than an object");
          if (access != Access::Public) {
            for (const auto& keys : *replyKeys) keys(reply, context, call);
          }
          reply.Set("backend_time", backend::NowText(context));
          ServerResponse response = ServerResponse::Json(reply);
          if (access == Access::Session && counter && !counter->empty()) {
            context.db
                .Prepare("INSERT INTO game_replies (session_id, counter, status, body) VALUES (?, ?, ?, ?)")
                .Bind(1, call.sessionId)
                .Bind(2, *counter)
                .Bind(3, static_cast<std::int64_t>(response.status))
                .Bind(4, response.body)
                .Run();
          }
          // Every reply says which content is in force, so that content published during play reaches
          // the players who are in the game.
          AddContentHeaders(response, ListContent(context.settings.contentFolder));
          return response;
        } catch (const RouteError& error) {
          return GameError(error.status, error.message, context);
        }
      });
  return *this;
}

void InstallGame(RouteTable& table) {
  GameRoutes routes(table);
  AddPlayerSchemas(table);
  AddHeroSchemas(table);
  AddAbilitySchemas(table);
  InstallStartupRoutes(routes);
  InstallSessionRoutes(routes);
  InstallProgressRoutes(routes);
  InstallHeroRoutes(routes);
  InstallRecycleRoutes(routes);
  InstallAbilityRoutes(routes);
  InstallArtifactRoutes(routes);
  InstallLootRoutes(routes);
  InstallCraftRoutes(routes);
  InstallQuestRoutes(routes);
  // Anything else is no route of ours: a logged 404, never a success. This comes last, after every
  // table that the program installs before the game's.
  auto unknown = [](const ServerRequest&, RouteContext& context) {
    return GameError(404, "No such route", context);
  };
  for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"}) table.Add(method, ".*", unknown);
}

}  // namespace orvik::local_server::game
