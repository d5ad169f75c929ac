#include "local_server/world/world.h"

#include <string>
#include <vector>

#include "local_server/server/database.h"
#include "local_server/server/route_table.h"
#include "local_server/world/calendar.h"
#include "local_server/world/clan_members.h"
#include "local_server/world/clan_store.h"
#include "local_server/world/counters.h"
#include "local_server/world/letter_store.h"
#include "local_server/world/standings.h"

namespace orvik::local_server::world {

void AddWorldSchemas(RouteTable& routes) {
  Calendar::AddSchema(routes);
  AddLetterSchemas(routes);
  AddClanMemberSchemas(routes);
  AddClanStoreSchemas(routes);
  AddStandingSchemas(routes);
  AddCounterSchemas(routes);
}

namespace {

// The columns that hold a player's id, whichever table they are in.
bool NamesPlayer(const std::string& table, const std::string& column) {
  return column == "account_uid" || column == "pending_account_uid" || column == "player_id" ||
         column == "recipient" || (table == "accounts" && column == "uid");
}

// Table and column names come from the store's own catalogue, never from a request; they are quoted
// all the same.
std::string Quoted(const std::string& name) {
  std::string quoted = "\"";
  for (char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

void CanonicalIds(Database& db, const generic::DateTime&) {
  std::vector<std::pair<std::string, std::string>> columns;
  auto tables = db.Prepare(
      "SELECT m.name, p.name FROM sqlite_master AS m JOIN pragma_table_info(m.name) AS p"
      " WHERE m.type = 'table' ORDER BY m.name, p.cid");
  while (tables.Step()) {
    std::string table = tables.Text(0), column = tables.Text(1);
    if (NamesPlayer(table, column)) columns.emplace_back(table, column);
  }
  for (const auto& [table, column] : columns) {
    // Only GUIDs are rewritten; an id kept twice in both forms keeps the canonical row.
    db.Exec("UPDATE OR IGNORE " + Quoted(table) + " SET " + Quoted(column) + " = lower(" + Quoted(column) +
            ") WHERE " + Quoted(column) + " <> lower(" + Quoted(column) + ") AND length(" + Quoted(column) +
            ") = 36 AND " + Quoted(column) + " GLOB '[0-9A-Fa-f-]*'");
  }
}

}  // namespace

void AddIdMigration(RouteTable& routes) { routes.AddMigration(CanonicalIds); }

}  // namespace orvik::local_server::world
