// Loot the server hands over: the drops that kills left pending, and the contents of opened chests.
#include <span>

#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "config/loot/loot_extensions.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/loot/loot_packs.h"
#include "local_server/game/player_store.h"
#include "local_server/game/request_reads.h"
#include "local_server/server/database.h"

namespace orvik::local_server::game {

using generic::Json;

namespace {

constexpr std::int64_t kMaxChests = 10000;
// The most drops one collection hands over; more wait for the next.
constexpr std::int64_t kMaxDrops = 1000;

Json ConsumeChest(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  std::int32_t id = PathId(request, 0, 1, 1'000'000'000);
  Json body = ObjectBody(request);
  std::int64_t count = ReadCount(body, "count", 1, kMaxChests);
  auto chest = GameData::Of(context).Loot().GetChest(id);
  if (!chest) Refuse(400, "Unknown chest");
  if (auto key = chest->KeyLootId()) SpendItem(context, call.accountUid, *key, count);
  SpendItem(context, call.accountUid, id, count);
  auto loot = OpenPack(context, chest->PackFormats(), count);
  for (const auto& [lootId, amount] : loot) {
    if (amount > 0) GrantItem(context, call.accountUid, lootId, amount);
  }
  Json reply = Json::MakeObject();
  reply.Set("loot", PackLootList(loot));
  return reply;
}

// What a drop can be: the random-craft materials, else any visible trash item.
std::vector<std::int32_t> DropPool(const RouteContext& context) {
  const auto& loot = GameData::Of(context).Loot();
  std::vector<std::int32_t> pool;
  for (const auto& entry : loot.GetLootForRandomCraft()) pool.push_back(entry->ID());
  if (pool.empty()) {
    for (const auto& entry : loot.GetBaseLoot()) {
      if (entry->Type() == config::LootType::Trash) pool.push_back(entry->ID());
    }
  }
  return pool;
}

// Each pending drop is one of the craft materials, drawn at random; with nothing to draw from the
// drops stay pending rather than being lost.
Json CollectPending(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  ObjectBody(request);
  std::int64_t drops = std::min(PendingDrops(context, call.accountUid), kMaxDrops);
  Json loot = Json::MakeObject();
  std::vector<std::int32_t> materials = DropPool(context);
  if (materials.empty()) drops = 0;
  if (drops > 0) {
    std::map<std::int32_t, std::int64_t> granted;
    world::WorldRandom draws = context.Draws();
    std::span<const std::int32_t> pool(materials);
    for (std::int64_t i = 0; i < drops; ++i) granted[draws.Pick(pool)] += 1;
    for (const auto& [lootId, amount] : granted) {
      GrantItem(context, call.accountUid, lootId, amount);
      loot.Set(std::to_string(lootId), amount);
    }
  }
  AddPendingDrops(context, call.accountUid, -drops);
  Json reply = Json::MakeObject();
  reply.Set("loot", std::move(loot));
  return reply;
}

}  // namespace

void InstallLootRoutes(GameRoutes& routes) {
  routes.Add("POST", "/api/profile/items/collect_pending", Access::Session, CollectPending)
      .Add("POST", "/api/profile/items/(\\d+)/consume", Access::Session, ConsumeChest);
}

}  // namespace orvik::local_server::game
