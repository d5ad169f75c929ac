#include "local_server/game/realm/home_realm.h"

#include <stdexcept>
#include <string>

#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/server/database.h"
#include "local_server/server/route_table.h"

namespace orvik::local_server::game::realm {

namespace {

// One row at most: the realm that the store keeps as home.
constexpr const char* kHomeRealmTable =
    "CREATE TABLE IF NOT EXISTS game_home_realm (id INTEGER PRIMARY KEY CHECK (id = 1),"
    " realm_id INTEGER NOT NULL)";

std::int32_t RecordedHomeRealm(const RouteContext& context) {
  if (context.homeRealm != 0) return context.homeRealm;
  static const StatementText kRecorded("SELECT realm_id FROM game_home_realm WHERE id = 1");
  auto row = context.db.Prepare(kRecorded);
  // A store that records none is one that has not started since: the table's first row is its home.
  context.homeRealm =
      row.Step() ? static_cast<std::int32_t>(row.Int(0)) : GameData::Of(context).FirstRealm().id;
  return context.homeRealm;
}

[[noreturn]] void RefuseLostHome(std::int32_t home) {
  throw std::runtime_error("The realm table has no realm " + std::to_string(home) +
                           ", the home realm of this store: its players, clans, castles, mines, chronicle "
                           "and titles would pass to another realm. Put the realm's row back in the table");
}

void RecordHomeRealm(RouteContext& context) {
  // The server program reads the game's tables before it listens and stops when they do not load, so
  // it never comes here without them; a server built of some routes over a content without the tables
  // (the start-up's tests) has no realms to record, and its store records its home at a start that has.
  const GameData* loaded = nullptr;
  try {
    loaded = &GameData::Of(context);
  } catch (const std::runtime_error&) {
    return;
  }
  const GameData& data = *loaded;
  // Without a realm table the content has one realm, which nothing can be put above.
  if (!data.HasRealmTable()) return;
  auto recorded = context.db.Prepare("SELECT realm_id FROM game_home_realm WHERE id = 1");
  if (!recorded.Step()) {
    context.db.Prepare("INSERT INTO game_home_realm (id, realm_id) VALUES (1, ?)")
        .Bind(1, static_cast<std::int64_t>(data.FirstRealm().id))
        .Run();
    return;
  }
  const auto home = static_cast<std::int32_t>(recorded.Int(0));
  if (data.RealmsHomedAt(home) == nullptr) RefuseLostHome(home);
}

}  // namespace

const RealmGroup& ServedRealms(const RouteContext& context) {
  const std::int32_t home = RecordedHomeRealm(context);
  const RealmGroup* group = GameData::Of(context).RealmsHomedAt(home);
  if (group == nullptr) RefuseLostHome(home);
  return *group;
}

std::int32_t HomeRealm(const RouteContext& context) { return ServedRealms(context).home.id; }

void AddHomeRealmSchema(RouteTable& routes) { routes.AddSchema(kHomeRealmTable); }

void InstallHomeRealm(GameRoutes& routes) {
  routes.AddSchema(kHomeRealmTable);
  routes.Table().AddStartWork(RecordHomeRealm);
}

}  // namespace orvik::local_server::game::realm
