/*
 * Times how long BringUp takes to work through a siege's backlog, calling the game's code directly
 * on a database with no server or HTTP between. The setup queues 600 parties that all arrive at
 * the start time, then moves the virtual clock 500 step lengths ahead. Each iteration resolves the
 * backlog inside a transaction and rolls it back, so the next one meets the same backlog.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "generic/time/clock.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/realm/realm_battles.h"
#include "local_server/game/realm/realm_store.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server {
namespace {

std::filesystem::path Tables() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables";
}

// A siege left alone while 500 of its steps came due: a long queue of weak parties against an
// outpost's garrison, all brought up to the clock by the one read that finds them.
void FiveHundredPendingSteps(benchmark::State& state) {
  auto root =
      std::filesystem::temp_directory_path() / ("gloomdelver-realm-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  ServerSettings settings;
  settings.tablesFolder = Tables();
  const generic::DateTime start(2026, 4, 6, 12, 0);
  generic::VirtualClock clock{start};
  Database db(root / "server.sqlite");
  RouteTable routes;
  // The backend's tables too: a siege's news goes into the clans' chat channels.
  backend::InstallBackend(routes);
  game::InstallGame(routes);
  // No LocalServer is started here, so the tables have to be created by hand from the schemas that
  // the installed routes brought along.
  for (const auto& schema : routes.Schemas()) db.Exec(schema);
  RouteContext context{db, clock, settings};
  // One transaction around all the inserts saves a commit for each party.
  db.Exec("BEGIN");
  const std::string outpost = game::realm::Entities(context)[1].id;
  for (int i = 0; i < 600; ++i) {
    game::realm::RealmParty party;
    party.entity = outpost;
    // Spreads the 600 parties over 20 accounts of one clan, 30 parties each: i = 0, 20, 40 and so
    // on belong to player-0.
    party.account = "player-" + std::to_string(i % 20);
    party.clan = "c1a7b6e4-0000-4000-8000-000000000001";
    for (int card = 0; card < 5; ++card) {
      game::realm::PartyCard unit;
      unit.card.configId = 2007;
      unit.card.unitId = game::realm::NextUnitId(context);
      party.cards.push_back(unit);
    }
    party.arrivesAt = start;
    game::realm::AddParty(context, party);
  }
  db.Exec("COMMIT");
  clock.Advance(generic::TimeSpan::FromSeconds(500.0 * static_cast<double>(game::realm::kStepSeconds)));
  std::int64_t steps = 0, bytes = 0;
  for (auto _ : state) {
    db.Exec("BEGIN");
    game::realm::BringUp(context);
    // Counting and rolling back stay off the clock. The count must come before the rollback, which
    // discards the steps just written.
    state.PauseTiming();
    auto count = db.Prepare("SELECT COUNT(*), SUM(LENGTH(body)) FROM realm_battle_steps");
    count.Step();
    steps = count.Int(0);
    bytes = count.Int(1);
    db.Exec("ROLLBACK");
    state.ResumeTiming();
  }
  state.counters["steps"] = static_cast<double>(steps);
  // The counters hold the last iteration's figures, here the mean body length of a step, or 0 when
  // no step was written.
  state.counters["step_bytes"] = steps > 0 ? static_cast<double>(bytes) / static_cast<double>(steps) : 0;
  std::filesystem::remove_all(root);
}
BENCHMARK(FiveHundredPendingSteps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::local_server
