/*
 * Times three pieces of the simulated world: drawing a league's bots, drawing the members of a
 * full NPC clan, and closing a league week. The two bot benchmarks work in memory from game tables
 * loaded once per process and shared through one static. The rollover benchmark runs against a
 * real SQLite file in a temporary folder, filled once and put back to its state before the
 * boundary ahead of every timed run.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "generic/time/clock.h"
#include "local_server/game/game_data.h"
#include "local_server/game/realm/home_realm.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/bot_population.h"
#include "local_server/world/calendar.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"
#include "local_server/world/world.h"

namespace orvik::local_server {
namespace {

// Without ORVIK_SOURCE_DIR the tables are looked up under the working directory, so the benchmark
// must then start from the source root.
std::filesystem::path Tables() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source != nullptr ? source : ".") / "content" / "tables";
}

// The first call loads the tables. Each benchmark calls it before its timed loop, so the load
// never counts in a result.
const game::GameData& Data() {
  static auto data = game::GameData::Load(Tables(), std::nullopt);
  return *data;
}

// The thirty bots of a league, drawn whole: names, heroes and decks.
void LeagueBots(benchmark::State& state) {
  world::BotPopulation population(20260330, Data());
  for (auto _ : state) benchmark::DoNotOptimize(population.LeagueBots(10));
  state.counters["bots"] = static_cast<double>(population.LeagueBots(10).size());
}
BENCHMARK(LeagueBots)->Unit(benchmark::kMicrosecond);

// The members of an NPC clan of forty, the most a clan has.
void FullClanBots(benchmark::State& state) {
  // The first seed whose world has a clan of forty.
  std::uint64_t seed = 1;
  std::string clanId;
  while (clanId.empty()) {
    for (const auto& clan : world::BotPopulation(seed, Data()).Clans()) {
      if (clan.membersCount == world::BotPopulation::kMaxClanMembers) clanId = clan.id;
    }
    // The seed stays put once a clan is found, because the population below must be built from the
    // same seed for clanId to exist in it.
    if (clanId.empty()) ++seed;
  }
  world::BotPopulation population(seed, Data());
  for (auto _ : state) benchmark::DoNotOptimize(population.ClanBots(clanId));
  state.counters["bots"] = static_cast<double>(population.ClanBots(clanId).size());
}
BENCHMARK(FullClanBots)->Unit(benchmark::kMicrosecond);

// The closing of a league week of 1,000 players: the first request after the boundary freezes the
// standings among the league's bots and writes each player its letter, in the request's transaction.
void WeeklyRolloverOfAThousand(benchmark::State& state) {
  auto root =
      std::filesystem::temp_directory_path() / ("gloomdelver-world-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  ServerSettings settings;
  settings.tablesFolder = Tables();
  generic::VirtualClock clock{generic::DateTime(2026, 4, 6, 0, 30)};  // week 501 has just begun
  Database db(root / "server.sqlite");
  RouteTable routes;
  world::AddWorldSchemas(routes);
  game::realm::AddHomeRealmSchema(routes);
  // The game and backend routes are not installed here, so these two tables are created by hand;
  // no row is put in them.
  routes.AddSchema("CREATE TABLE IF NOT EXISTS game_players (account_uid TEXT PRIMARY KEY, name TEXT)");
  routes.AddSchema("CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, avatar_url TEXT)");
  for (const auto& schema : routes.Schemas()) db.Exec(schema);
  RouteContext context{db, clock, settings};
  db.Exec("BEGIN");
  for (int i = 0; i < 1000; ++i) {
    // Even players go to group 10 and odd ones to group 20. Points repeat every 200 players
    // (player 1 and player 201 both get 119), so each score is shared by five players of one group
    // and the freeze has ties to order.
    world::AddPoints(context, world::kLeagueBoard, 500, i % 2 == 0 ? 10 : 20, "player-" + std::to_string(i),
                     (i * 7919) % 200);
  }
  db.Exec("COMMIT");

  world::Calendar calendar;
  calendar.AddRollover(
      "league", world::Cadence::Weekly, [](RouteContext& context, const world::Boundary& boundary) {
        auto period = static_cast<std::int32_t>(boundary.ended);
        auto bots = world::BotPopulation::Of(context);
        std::vector<std::pair<std::string, world::Letter>> rewards;
        for (const world::Standing& row :
             world::Freeze(context, world::kLeagueBoard, period, bots.LeagueRivals(period))) {
          world::Letter letter;
          letter.type = "battler_ratings";
          letter.body.Set("place", row.place);
          letter.body.Set("league_id", std::to_string(row.group));
          rewards.emplace_back(row.playerId, std::move(letter));
        }
        world::PostLetters(context, rewards);
      });
  for (auto _ : state) {
    state.PauseTiming();
    // Undoes the previous run: with week 500 on record and the clock in week 501, CatchUp has that
    // one boundary to close again. Without this, later runs would find nothing to do.
    db.Exec(
        "DELETE FROM world_frozen_periods; DELETE FROM world_letters; DELETE FROM world_rollovers;"
        " INSERT INTO world_rollovers VALUES ('league', 500); UPDATE world_standings SET place = 0");
    state.ResumeTiming();
    // Takes SQLite's write lock at the start; the commit is timed along with the work.
    db.Exec("BEGIN IMMEDIATE");
    calendar.CatchUp(context);
    db.Exec("COMMIT");
  }
  // Letters are cleared before each run, so this counts those of the last run only.
  auto letters = db.Prepare("SELECT COUNT(*) FROM world_letters");
  letters.Step();
  state.counters["letters"] = static_cast<double>(letters.Int(0));
  std::filesystem::remove_all(root);
}
BENCHMARK(WeeklyRolloverOfAThousand)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvik::local_server
