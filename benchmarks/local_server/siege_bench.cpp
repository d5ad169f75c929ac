// One boss siege attack on the local server over loopback: a full squad of six owned heroes fights
// the shared boss and its four escorts in the simulator, the pool and the attacker's damage are stored
// and the reply carries the battle. The attacks and the boss's hit points are given back between
// attacks, outside the timing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "generic/json/json.h"
#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/sieges/siege_store.h"
#include "local_server/server/database.h"
#include "local_server/server/local_server.h"
#include "model/heroes/hero_data.h"
#include "platform/http/http_client.h"
#include "platform/storage/gzip.h"

namespace orvik::local_server {
namespace {

// Holds what both siege benchmarks need: a running server, a second connection to its database,
// and a signed-in player with heroes, a deck and a tracked siege. The constructor does the whole
// setup, partly through the database and partly through requests. After that, Send plays the
// client and Restore undoes an attack's cost.
class Sieges {
 public:
  Sieges() {
    const char* source = std::getenv("ORVIK_SOURCE_DIR");
    _root =
        std::filesystem::temp_directory_path() / ("gloomdelver-siege-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    // This also creates the root itself, which must exist before the tables are copied into it.
    std::filesystem::create_directories(_root / "content");
    // The shipped tables with the week's boss siege in every week around the clock.
    const std::filesystem::path tables = _root / "tables";
    // Working on a copy lets the weeks file be rewritten without touching the source tree.
    std::filesystem::copy(std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables",
                          tables, std::filesystem::copy_options::recursive);
    {
      std::ofstream weeks(tables / "bb_boss_event.weeks.csv", std::ios::trunc);
      weeks << "id;week;siegeid;ishidden;isenabled\n";
      // Writes 141 rows, one for each week, with the week as its own id. The first is
      // "480;480;1;0;1": siege 1, not hidden, enabled.
      for (int week = 480; week <= 620; ++week) weeks << week << ';' << week << ";1;0;1\n";
    }
    ServerSettings settings;
    settings.dataFolder = _root / "server";
    settings.contentFolder = _root / "content";
    settings.tablesFolder = tables;
    settings.appToken = "bench-app-token";
    settings.clock = &_clock;
    RouteTable routes;
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    _server = std::make_unique<LocalServer>(settings, std::move(routes));
    _server->Start();
    // Stays open for the fixture's whole life, because Restore writes through it between attacks.
    _db = std::make_unique<Database>(settings.dataFolder / "server.sqlite");
    RouteContext context{*_db, _clock, _server->Settings()};
    const std::string account = backend::CreateAccount(context, "");
    _account = account;
    _token = backend::IssueToken(context, account);
    // The token must be set by now, since Send puts it in the headers. The session is still empty,
    // so this one request goes out without a session header.
    _session = generic::ParseJson(std::string(
        Send(platform::HttpMethod::Post, "/api/session", R"({"meta":{"bundle_id":"bench"}})")
            .BodyText()))["session_id"]
                   .AsString();
    const game::GameData& data = game::GameData::Of(context);
    std::string squad;
    for (std::int32_t battlerId = 1001; battlerId <= 1006; ++battlerId) {
      const auto hero = data.Battler().FindByBattlerId(battlerId);
      const auto card = data.Battler().GetHeroEntry(battlerId);
      // A battler that lacks a hero or an entry in the tables is passed over, leaving the squad
      // short. BossSiegeAttack checks for six before it counts an attack.
      if (!hero || !card) continue;
      model::HeroData owned;
      owned.ConfigId = hero->ID;
      owned.State = model::HeroState::Active;
      owned.Level = 10;
      // Heroes are stored before the deck is posted, so the squad names heroes that the account
      // already owns.
      game::SaveHero(context, account, owned);
      // The squad is a flat list of pairs, each a loot id followed by 1: loot ids 5 and 7 would
      // give "5,1,7,1".
      squad += (squad.empty() ? "" : ",") + std::to_string(card->LootID) + ",1";
    }
    Send(platform::HttpMethod::Post, "/api/boss_sieges/deck", R"({"squad":[)" + squad + R"(],"squad_no":1})");
    const generic::Json tracked = generic::ParseJson(
        std::string(Send(platform::HttpMethod::Post, "/api/boss_sieges/sieges/track").BodyText()));
    // With no siege in the reply the id stays empty, which BossSiegeAttack takes as a reason to
    // skip.
    if (tracked["sieges"].Size() > 0) _siege = tracked["sieges"][0]["id"].AsString();
  }
  ~Sieges() {
    // Both users of the database are closed here by hand, because the members' own destructors
    // would run only after the folder had been deleted.
    _db.reset();
    _server.reset();
    std::filesystem::remove_all(_root);
  }

  platform::HttpResult Send(platform::HttpMethod method, const std::string& path,
                            const std::string& body = "") {
    platform::HttpRequest request;
    request.method = method;
    request.url = _server->BaseUrl() + path;
    request.headers.Set("x-auth-token", _token);
    if (!_session.empty()) request.headers.Set("x-session-id", _session);
    // Counts every request, setup included: the session takes 1, the deck 2 and tracking 3, so the
    // first attack carries 4.
    request.headers.Set("x-request-counter", std::to_string(++_counter));
    // A request without a body, such as the siege read, carries no gzip headers at all.
    if (!body.empty()) {
      request.headers.Set("content-encoding", "gzip");
      request.headers.Set("content-type", "gzip/json");
      request.body = platform::GzipCompress(platform::AsBytes(body));
    }
    auto transfer = _http.Send(std::move(request));
    _http.PumpUntil([&] { return transfer->IsDone(); }, std::chrono::seconds(10));
    return transfer->Result();
  }
  // The player's attacks full again, and the boss's hit points.
  void Restore() {
    // Writes to the server's own database file through the second connection, so restoring uses up
    // no request and no counter value.
    RouteContext context{*_db, _clock, _server->Settings()};
    if (auto siege = game::sieges::LoadSiege(context, _siege)) {
      siege->hp = siege->maxHp;
      game::sieges::SaveSiege(context, *siege);
    }
    // Nothing moves the fixture's clock, so attacks can't come back with time and have to be
    // stored as full.
    game::sieges::Refill full;
    full.attacks = game::sieges::RulesOf(game::sieges::SiegeKind::Boss).maxAttacks;
    full.updatedAt = _clock.UtcNow();
    game::sieges::SaveRefill(context, _account, game::sieges::SiegeKind::Boss, full);
  }
  const std::string& Siege() const { return _siege; }

 private:
  std::filesystem::path _root;
  // Declared before the server, which keeps a pointer to it, so the clock outlives the server on
  // destruction.
  generic::VirtualClock _clock{generic::DateTime(2026, 3, 2, 9, 0)};
  std::unique_ptr<LocalServer> _server;
  std::unique_ptr<Database> _db;
  platform::HttpClient _http;
  std::string _account;
  std::string _token;
  std::string _session;
  std::string _siege;
  int _counter = 0;
};

void BossSiegeAttack(benchmark::State& state) {
  Sieges sieges;
  // Checked before the path is built, since an empty id would give an address that names no siege.
  if (sieges.Siege().empty()) {
    state.SkipWithError("no boss siege was found");
    return;
  }
  const std::string path = "/api/boss_sieges/sieges/" + sieges.Siege() + "/attack";
  int attacks = 0;
  for (auto _ : state) {
    // The timer runs only around Send. Restoring comes before it and parsing and checking after,
    // both paused, and the timer is resumed at the end of the body so that the next iteration
    // starts with it running.
    state.PauseTiming();
    sieges.Restore();
    state.ResumeTiming();
    auto result = sieges.Send(platform::HttpMethod::Post, path, R"({"power_attack":0,"refill":0})");
    state.PauseTiming();
    const generic::Json reply = generic::ParseJson(std::string(result.BodyText()));
    // The reply carries a status of its own besides the HTTP one, and both must be 200 for the
    // attack to count.
    if (result.status != 200 || reply["result"]["status"].AsInt() != 200) {
      const std::string error = "the attack was refused with " +
                                std::to_string(reply["result"]["status"].AsInt()) + " after " +
                                std::to_string(attacks);
      state.SkipWithError(error.c_str());
      break;
    }
    // A smaller squad would make a different fight, and its time wouldn't compare with that of a
    // full one.
    if (reply["result"]["battle"]["decks"]["first_deck"].Size() < 6) {
      state.SkipWithError("the squad took the field short of six");
      break;
    }
    ++attacks;
    state.ResumeTiming();
  }
}
// A fixed count keeps the library from calling the function repeatedly to find one, which would
// build a new server each time.
BENCHMARK(BossSiegeAttack)->Unit(benchmark::kMillisecond)->Iterations(50);

// The same siege read back, for the share of the loopback and the session check in an attack.
void BossSiegeRead(benchmark::State& state) {
  // Builds its own server and player, so nothing carries over from the attack benchmark.
  Sieges sieges;
  const std::string path = "/api/boss_sieges/sieges/" + sieges.Siege();
  for (auto _ : state) {
    auto result = sieges.Send(platform::HttpMethod::Get, path);
    if (result.status != 200) {
      state.SkipWithError("the siege was not found");
      break;
    }
  }
}
// Uses the same unit and count as the attack, so the two times can be set side by side: if an
// attack took 12 ms and a read 2 ms, about 10 ms would be the attack's own work.
BENCHMARK(BossSiegeRead)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
}  // namespace orvik::local_server
