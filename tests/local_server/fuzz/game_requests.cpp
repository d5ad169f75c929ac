// Mutated bodies on the game's routes: each is answered (refused or applied) and never crashes
// the server nor fails other than with a refusal; a refused request leaves the state as it was.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/database.h"

namespace {

using namespace orvik::local_server;

struct Fixture {
  orvik::generic::VirtualClock clock{orvik::generic::DateTime(2026, 3, 1, 12, 0)};
  ServerSettings settings;
  RouteTable routes;
  std::unique_ptr<Database> db;
  std::string token;
  std::string session;

  Fixture() {
    settings.dataFolder =
        std::filesystem::temp_directory_path() / ("gloomdelver-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(settings.dataFolder);
    std::filesystem::create_directories(settings.dataFolder);
    settings.clock = &clock;
    const char* root = std::getenv("ORVIK_SOURCE_DIR");
    settings.tablesFolder = std::filesystem::path(root != nullptr ? root : ".") / "content" / "tables";
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    db = std::make_unique<Database>(settings.dataFolder / "server.sqlite");
    for (const auto& schema : routes.Schemas()) db->Exec(schema);
    RouteContext context = Context();
    token = backend::IssueToken(context, backend::CreateAccount(context, ""));
    ServerRequest start = Request("POST", "/api/session", "{}");
    ServerResponse reply = Find("POST", "/api/session").handler(start, context);
    session = orvik::generic::ParseJson(reply.body)["session_id"].AsString();
  }

  RouteContext Context() { return RouteContext{*db, clock, settings}; }

  ServerRequest Request(const std::string& method, const std::string& path, std::string body) const {
    ServerRequest request;
    request.method = method;
    request.path = path;
    request.headers["x-auth-token"] = token;
    if (!session.empty()) request.headers["x-session-id"] = session;
    request.body = std::move(body);
    request.host = "127.0.0.1:1";
    return request;
  }

  const RouteTable::Route& Find(const std::string& method, const std::string& pattern) const {
    for (const auto& route : routes.Routes()) {
      if (route.method == method && route.pattern == pattern) return route;
    }
    std::abort();
  }

  // Everything the game keeps of its players, to show that a refusal changed none of it.
  std::string State() {
    std::string text;
    for (const char* sql : {"SELECT account_uid || seed || name || ifnull(snapshot, '') FROM game_players",
                            "SELECT account_uid || gold || max_reached_level FROM game_progress",
                            "SELECT account_uid || kind || item || amount FROM game_loot",
                            "SELECT session_id || metadata || last_seq FROM game_sessions"}) {
      auto rows = db->Prepare(sql);
      while (rows.Step()) text += rows.Text(0) + "\n";
    }
    return text;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  static const std::pair<const char*, const char*> kRoutes[] = {
      {"PUT", "/api/session"}, {"PUT", "/api/clicker/progress"}, {"PUT", "/api/session/metadata"},
      {"PUT", "/api/profile"}, {"POST", "/bootstrap(?:/.*)?"},
  };
  if (size == 0) return 0;
  const auto& [method, pattern] = kRoutes[data[0] % std::size(kRoutes)];
  const RouteTable::Route& route = fixture.Find(method, pattern);
  ServerRequest request =
      fixture.Request(method, pattern, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  std::string before = fixture.State();
  RouteContext context = fixture.Context();
  fixture.db->Exec("BEGIN IMMEDIATE");
  // A game route answers every body: anything thrown here would be a fault.
  ServerResponse response = route.handler(request, context);
  if (response.status >= 400) {
    fixture.db->Exec("ROLLBACK");
    if (fixture.State() != before) std::abort();
    if (response.status >= 500) std::abort();
  } else {
    fixture.db->Exec("COMMIT");
  }
  return 0;
}
