/*
 * Keeps bought PvP item levels in the pvp_items table, one row per account and item. An upgrade
 * request reads the stored level, spends gold for the levels above it and writes the new one;
 * ItemLevelsJson reads the same rows back. The upsert relies on the primary key declared in the
 * schema that InstallPvpItemRoutes adds, so the two must change together.
 */
#include "local_server/game/pvp/pvp_items.h"

#include <cstdint>
#include <string>

#include "config/pvp/pvp_item_entries.h"
#include "config/pvp/pvp_items_config.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"
#include "model/formulas/pvp_item_prices.h"

namespace orvik::local_server::game::pvp {

using generic::Json;

namespace {

// An item with no row counts as level 0, so a first purchase is priced from 0.
std::int32_t LoadLevel(RouteContext& context, const std::string& account, std::int32_t itemId) {
  Statement read = context.db.Prepare("SELECT level FROM pvp_items WHERE account_uid = ? AND item_id = ?");
  read.Bind(1, account).Bind(2, itemId);
  return read.Step() ? static_cast<std::int32_t>(read.Int(0)) : 0;
}

// Several levels of one item may arrive as one request, the last level bought: each is charged as
// it was bought, one at a time. A level the server already has is a repeat and costs nothing.
Json UpgradeItem(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  const std::int32_t itemId = PathId(request, 0, 1);
  const auto entry = GameData::Of(context).PVPItems()[itemId];
  if (entry == nullptr || entry->IsHidden || !entry->IsEnabled) Refuse(404, "No such PvP item");
  const Json body = ObjectBody(request);
  // The body names the level to reach, not how many levels to add.
  const auto level = static_cast<std::int32_t>(ReadCount(body, "level", 1, entry->MaxLevel));
  const std::int32_t current = LoadLevel(context, call.accountUid, itemId);
  // With level 2 stored, a request for 5 is priced from 2 to 5 and stores 5; a request for 2 or 1
  // skips both the charge and the write.
  if (level > current) {
    // The charge comes before the write, so a level is stored only once SpendGold has returned.
    SpendGold(context, call.accountUid,
              model::pvp_item_prices::StepwiseCost(GameData::Of(context).PVPItems(), itemId, current, level));
    context.db
        .Prepare(
            "INSERT INTO pvp_items (account_uid, item_id, level) VALUES (?, ?, ?) "
            "ON CONFLICT(account_uid, item_id) DO UPDATE SET level = excluded.level")
        .Bind(1, call.accountUid)
        .Bind(2, itemId)
        .Bind(3, level)
        .Run();
  }
  Json reply = Json::MakeObject();
  // A late repeat asking for 3 when 5 is stored is answered with 5, so the reply matches the
  // table.
  reply.Set("level", level > current ? level : current);
  return reply;
}

}  // namespace

Json ItemLevelsJson(RouteContext& context, const std::string& account) {
  Statement read = context.db.Prepare(
      "SELECT item_id, level FROM pvp_items WHERE account_uid = ? AND level > 0 ORDER BY item_id");
  read.Bind(1, account);
  Json levels = Json::MakeObject();
  while (read.Step()) levels.Set(std::to_string(read.Int(0)), read.Int(1));
  return levels;
}

void InstallPvpItemRoutes(GameRoutes& routes) {
  routes
      .AddSchema(
          "CREATE TABLE IF NOT EXISTS pvp_items (account_uid TEXT NOT NULL, item_id INTEGER NOT NULL, "
          "level INTEGER NOT NULL, PRIMARY KEY (account_uid, item_id))")
      .Add("POST", "/api/pvp/abilities/(\\d+)/upgrade", Access::Session, &UpgradeItem);
}

}  // namespace orvik::local_server::game::pvp
