// A 24-hour time warp on the local server, as the bank's warp lot asks for it: the farming of a day at
// the player's pace and the whole new state it answers with, for a player far into the game.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "generic/json/json.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/time_warp.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"

namespace orvik::local_server {
namespace {

class Warps {
 public:
  Warps() {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    _root = std::filesystem::temp_directory_path() / ("gloomdelver-warp-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "content");
    ServerSettings settings;
    settings.dataFolder = _root / "server";
    settings.contentFolder = _root / "content";
    settings.tablesFolder = std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables";
    settings.appToken = "bench-app-token";
    settings.clock = &_clock;
    RouteTable routes;
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    _server = std::make_unique<LocalServer>(settings, std::move(routes));
    _server->Start();
    _db = std::make_unique<Database>(settings.dataFolder / "server.sqlite");
    _context = std::make_unique<RouteContext>(RouteContext{*_db, _clock, _server->Settings()});
    _account = backend::CreateAccount(*_context, "");
    game::PlayerRecord player = game::LoadOrCreatePlayer(*_context, _account);
    player.maxReachedLevel = 1200;
    game::SavePlayer(*_context, player);
    game::PlayerActivity activity = game::LoadActivity(*_context, _account);
    activity.secondsPerKill = 1.5;
    game::SaveActivity(*_context, _account, activity);
  }
  ~Warps() {
    _context.reset();
    _db.reset();
    _server.reset();
    std::filesystem::remove_all(_root);
  }

  // One warp, rolled back so that every run starts from the same state.
  generic::Json Warp(double seconds) {
    _db->Exec("BEGIN");
    generic::Json reply = game::TimeWarp(*_context, _account, seconds);
    _db->Exec("ROLLBACK");
    return reply;
  }

 private:
  std::filesystem::path _root;
  generic::VirtualClock _clock{generic::DateTime(2026, 3, 1, 12, 0)};
  std::unique_ptr<LocalServer> _server;
  std::unique_ptr<Database> _db;
  std::unique_ptr<RouteContext> _context;
  std::string _account;
};

void TimeWarpOfADay(benchmark::State& state) {
  static Warps warps;
  for (auto _ : state) {
    generic::Json reply = warps.Warp(24 * 3600.0);
    if (!reply.IsObject()) state.SkipWithError("the warp answered nothing");
    benchmark::DoNotOptimize(reply);
  }
}

BENCHMARK(TimeWarpOfADay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::local_server
