// Mutated bodies on the game's routes: each is answered (refused or applied) and never crashes
// the server nor fails other than with a refusal; a refused request leaves the state as it was.
#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "generic/time/clock.h"
#include "local_server/backend/backend_auth.h"
#include "local_server/backend/backend_routes.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/server/database.h"

namespace {

using namespace orvik::local_server;

// Holds a server's state without a network: the routes are looked up in the table and their
// handlers called directly. settings keeps a pointer to clock, so the clock must outlive its users
// and the object must stay where it was built, which the one static instance below ensures.
struct Fixture {
  orvik::generic::VirtualClock clock{orvik::generic::DateTime(2026, 3, 1, 12, 0)};
  ServerSettings settings;
  RouteTable routes;
  std::unique_ptr<Database> db;
  std::string token;
  std::string session;

  Fixture() {
    // The process id keeps fuzzers that run side by side out of each other's store. An earlier
    // process may have had the same id, so whatever it left is removed before the folder is made
    // again.
    settings.dataFolder =
        std::filesystem::temp_directory_path() / ("gloomdelver-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(settings.dataFolder);
    std::filesystem::create_directories(settings.dataFolder);
    settings.clock = &clock;
    // Without ORVIK_SOURCE_DIR the tables are looked up from the working directory, so the fuzzer
    // must then be started at the root of the sources.
    const char* root = std::getenv("ORVIK_SOURCE_DIR");
    settings.tablesFolder = std::filesystem::path(root != nullptr ? root : ".") / "content" / "tables";
    backend::InstallBackend(routes);
    game::InstallGame(routes);
    db = std::make_unique<Database>(settings.dataFolder / "server.sqlite");
    // The schemas and migrations are read from the route table, so both installs must have run by
    // now. The tables are created before any migration touches them.
    for (const auto& schema : routes.Schemas()) db->Exec(schema);
    for (const auto& migration : routes.Migrations()) migration(*db, clock.UtcNow());
    RouteContext context = Context();
    token = backend::IssueToken(context, backend::CreateAccount(context, ""));
    // The token is set by now and session is still empty, so Request sends the first header and
    // leaves out the second, as for a player who has no session yet.
    ServerRequest start = Request("POST", "/api/session", "{}");
    ServerResponse reply = Find("POST", "/api/session").handler(start, context);
    session = orvik::generic::ParseJson(reply.body)["session_id"].AsString();
    // Comes last because it takes the account from game_players, and AccountOf aborts when that
    // table has no row.
    Stock();
  }

  // Dereferences db, so it must not be called before the constructor has opened the database.
  RouteContext Context() { return RouteContext{*db, clock, settings}; }

  // A player with something of everything, so that mutated requests reach the paths that spend.
  void Stock() {
    RouteContext context = Context();
    std::string account = AccountOf(context);
    orvik::local_server::game::PlayerRecord player =
        orvik::local_server::game::LoadOrCreatePlayer(context, account);
    player.gold = orvik::generic::Quad(1'000'000);
    orvik::local_server::game::SavePlayer(context, player);
    // Item 90 is the one that the consume target names. Applied requests are committed and nothing
    // refills the stock, so the large amounts keep the spending paths within reach for many
    // inputs.
    for (std::int32_t item : {10, 30, 31, 45, 65, 67, 90, 100, 101, 102, 103, 2020, 5000})
      orvik::local_server::game::GrantItem(context, account, item, 1000);
    // Heroes 2 and 3 are the ones that the upgrade and rune targets name. The targets for heroes 4
    // and 20 name heroes that get no record here.
    for (std::int32_t hero : {2, 3}) {
      orvik::model::HeroData record;
      record.ConfigId = hero;
      record.State = orvik::model::HeroState::Active;
      record.Level = 10;
      orvik::local_server::game::SaveHero(context, account, record);
    }
  }

  // Takes the first row without naming an account, which is enough because the setup creates a
  // single one.
  std::string AccountOf(RouteContext& context) {
    auto row = context.db.Prepare("SELECT account_uid FROM game_players");
    if (!row.Step()) std::abort();
    return row.Text(0);
  }

  // Leaves matches empty: no router runs here to fill it from the path, so the caller sets it.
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

  // Compares the pattern as text and does not apply it as an expression, so a target must spell it
  // just as the route was registered. A route that was renamed or removed stops the run instead of
  // dropping out of it unnoticed.
  const RouteTable::Route& Find(const std::string& method, const std::string& pattern) const {
    for (const auto& route : routes.Routes()) {
      if (route.method == method && route.pattern == pattern) return route;
    }
    std::abort();
  }

  // Everything the game keeps of its players, to show that a refusal changed none of it.
  std::string State() {
    std::string text;
    // Each row is joined into one text. In SQL, joining with NULL gives NULL, so a column that may
    // be null needs ifnull, or the rest of its row would be lost to the comparison. A new table or
    // column of player state has to be added here to be compared.
    for (const char* sql :
         {"SELECT account_uid || seed || name || ifnull(snapshot, '') FROM game_players",
          "SELECT account_uid || gold || max_reached_level FROM game_progress",
          "SELECT account_uid || kind || item || amount FROM game_loot",
          "SELECT session_id || metadata || last_seq FROM game_sessions",
          "SELECT account_uid || config_id || record FROM game_heroes",
          "SELECT account_uid || type || created_at || expires_at FROM game_abilities",
          "SELECT account_uid || antient_bonus || ifnull(last_ascension_at, '') FROM game_ascension",
          "SELECT account_uid || config_id || level || currency_spent FROM game_artifacts",
          "SELECT account_uid || ids || can_reroll FROM game_artifact_offers",
          "SELECT account_uid || drops FROM game_pending_loot",
          "SELECT account_uid || recipe_id || favorite FROM game_recipes",
          "SELECT account_uid || quest_id || config_id || progress || state FROM quest_records",
          "SELECT account_uid || cycle || expires_at || rewarded FROM quest_cycles"}) {
      auto rows = db->Prepare(sql);
      while (rows.Step()) text += rows.Text(0) + "\n";
    }
    return text;
  }
};

}  // namespace

// A route of the game, with the address and path groups that the mutated body is sent to.
struct Target {
  const char* method;
  const char* pattern;
  const char* path;
  // The groups that pattern would capture from path, in order: "/api/profile/heroes/(\\d+)" with
  // "/api/profile/heroes/20" gives {"20"}. The group in the bootstrap pattern does not capture, so
  // that target has none. Nothing checks that the three fields agree.
  std::vector<std::string> matches;
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Built on the first call and kept for the whole process, so applied requests pile up and the
  // result of an input can depend on those before it.
  static Fixture fixture;
  // The order matters to saved inputs: their first byte, modulo the 23 entries, picks the target.
  // A byte of 25 gives index 2, the session metadata; adding or moving an entry sends old inputs
  // to other routes.
  static const std::vector<Target> kRoutes = {
      {"PUT", "/api/session", "/api/session", {}},
      {"PUT", "/api/clicker/progress", "/api/clicker/progress", {}},
      {"PUT", "/api/session/metadata", "/api/session/metadata", {}},
      {"PUT", "/api/profile", "/api/profile", {}},
      {"POST", "/bootstrap(?:/.*)?", "/bootstrap", {}},
      {"POST", "/api/profile/heroes/upgrade_levels", "/api/profile/heroes/upgrade_levels", {}},
      {"POST", "/api/profile/heroes/revive_many", "/api/profile/heroes/revive_many", {}},
      {"POST", "/api/profile/heroes/(\\d+)", "/api/profile/heroes/20", {"20"}},
      {"POST", "/api/profile/heroes/(\\d+)/activate", "/api/profile/heroes/4/activate", {"4"}},
      {"POST", "/api/profile/heroes/(\\d+)/upgrade_rarity", "/api/profile/heroes/2/upgrade_rarity", {"2"}},
      {"POST", "/api/profile/heroes/(\\d+)/upgrade_valor", "/api/profile/heroes/2/upgrade_valor", {"2"}},
      {"POST", "/api/profile/heroes/(\\d+)/upgrade_guild", "/api/profile/heroes/2/upgrade_guild", {"2"}},
      {"POST",
       "/api/profile/heroes/(\\d+)/upgrade_guild_hidden",
       "/api/profile/heroes/3/upgrade_guild_hidden",
       {"3"}},
      {"POST", "/api/profile/heroes/(\\d+)/insert_rune", "/api/profile/heroes/2/insert_rune", {"2"}},
      {"POST", "/api/profile/heroes/(\\d+)/remove_rune", "/api/profile/heroes/2/remove_rune", {"2"}},
      {"POST",
       "/api/profile/heroes/(\\d+)/upgrade_blessing",
       "/api/profile/heroes/2/upgrade_blessing",
       {"2"}},
      {"POST", "/api/profile/heroes/(\\d+)/upgrade_talent", "/api/profile/heroes/2/upgrade_talent", {"2"}},
      {"POST", "/api/clicker/abilities/(\\d+)/activate", "/api/clicker/abilities/9/activate", {"9"}},
      {"POST", "/api/clicker/abilities/(\\d+)/activate", "/api/clicker/abilities/6/activate", {"6"}},
      {"POST", "/api/profile/artifacts/(\\d+)/upgrade", "/api/profile/artifacts/20000/upgrade", {"20000"}},
      {"POST", "/api/profile/items/(\\d+)/consume", "/api/profile/items/90/consume", {"90"}},
      {"POST", "/api/profile/recipes/craft", "/api/profile/recipes/craft", {}},
      {"POST", "/api/profile/quests/update_many", "/api/profile/quests/update_many", {}},
  };
  // An empty input has no byte to pick a target with, and size - 1 would wrap round to a huge
  // length.
  if (size == 0) return 0;
  const Target& target = kRoutes[data[0] % kRoutes.size()];
  const RouteTable::Route& route = fixture.Find(target.method, target.pattern);
  ServerRequest request = fixture.Request(target.method, target.path,
                                          std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  request.matches = target.matches;
  // Taken before the transaction opens and compared after the rollback, so a difference means that
  // something got past it, such as a handler that committed by itself.
  std::string before = fixture.State();
  RouteContext context = fixture.Context();
  // The handler runs inside a transaction that is opened here, and its status decides below
  // whether the changes are kept.
  fixture.db->Exec("BEGIN IMMEDIATE");
  // A game route answers every body: anything thrown here would be a fault.
  ServerResponse response = route.handler(request, context);
  if (response.status >= 400) {
    fixture.db->Exec("ROLLBACK");
    // abort is what makes libFuzzer report the input and save it. The state is compared for every
    // refusal, and a status of 500 or more is a failure even when nothing changed.
    if (fixture.State() != before) std::abort();
    if (response.status >= 500) std::abort();
  } else {
    fixture.db->Exec("COMMIT");
  }
  return 0;
}
