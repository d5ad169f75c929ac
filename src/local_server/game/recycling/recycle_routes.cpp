// Recycling at the altars: spare heroes and complete shard sets given up for the packs of the altar's
// recycle level. The server checks the altar, every hero and every stock, counts the packs itself
// and refuses the whole request when anything does not hold, so nothing is lost on a refusal.
#include <algorithm>
#include <map>

#include "config/enumerations/enumerations.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/level_entries.h"
#include "config/levels/levels_config.h"
#include "config/loot/loot_extensions.h"
#include "config/loot/recycle_config.h"
#include "generic/random/random.h"
#include "local_server/game/game_data.h"
#include "local_server/game/game_routes.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "local_server/game/quests/quest_store.h"
#include "local_server/game/request_reads.h"
#include "model/formulas/hero_recycle.h"

namespace orvik::local_server::game {

using generic::Json;
using model::HeroData;
namespace recycle = model::hero_recycle;

namespace {

constexpr std::int64_t kMaxId = 1'000'000'000;
constexpr std::size_t kMaxEntries = 64;

template <class T>
bool Unique(std::vector<T> values) {
  std::ranges::sort(values);
  return std::ranges::adjacent_find(values) == values.end();
}

Json Disenchant(const ServerRequest& request, RouteContext& context, const GameCall& call) {
  Json body = ObjectBody(request);
  const auto altar = static_cast<std::int32_t>(ReadCount(body, "altar", 0, kMaxId));
  const auto heroIds = ReadCounts(body, "heroes", 1, kMaxId, kMaxEntries);
  const auto shardIds = ReadCounts(body, "shards", 1, kMaxId, kMaxEntries);
  const auto asked = ReadCount(body, "count", 0, kMaxId, 0);
  if (heroIds.empty() && shardIds.empty()) Refuse(400, "Nothing to recycle");
  if (!Unique(heroIds) || !Unique(shardIds)) Refuse(400, "An entry is named twice");

  const GameData& data = GameData::Of(context);
  const PlayerRecord player = LoadOrCreatePlayer(context, call.accountUid);
  // The altar's level is open once the player's best altar offers at least that level.
  auto best = recycle::BestAltar(data.Levels(), static_cast<std::int32_t>(player.maxReachedLevel), false);
  if (!best || best->RecycleLevel < altar) Refuse(403, "The altar is not open yet");
  auto row = data.Recycles()[altar];
  if (!row || row->Packs.Count() == 0) Refuse(409, "The altar has no packs at that level");

  std::int64_t packs = 0;
  std::vector<HeroData> heroes;
  for (std::int64_t id : heroIds) {
    auto entry = data.Heroes().GetHeroEntry(static_cast<std::int32_t>(id));
    auto hero = LoadHero(context, call.accountUid, static_cast<std::int32_t>(id));
    if (!entry || !hero || !recycle::IsListed(data.Heroes(), entry->ID) || !recycle::CanRecycleHero(*hero))
      Refuse(409, "The hero cannot be recycled");
    packs += recycle::HeroPacks(data.Heroes(), data.Global(), *entry, *hero);
    heroes.push_back(*hero);
  }
  std::vector<std::pair<std::int32_t, std::int64_t>> spends;
  for (std::int64_t id : shardIds) {
    const auto lootId = static_cast<std::int32_t>(id);
    auto entry = data.Heroes().GetHeroEntryByLootID(lootId, config::LootType::HeroShard);
    if (!entry || entry->ShardLootID != lootId || !recycle::IsListed(data.Heroes(), entry->ID))
      Refuse(409, "These shards cannot be recycled");
    const std::int64_t sets =
        recycle::CompleteSets(ItemAmount(context, call.accountUid, lootId), entry->TotalShardsCount);
    if (sets < 1) Refuse(409, "Not one complete set of shards");
    packs += recycle::ShardPacks(data.Heroes(), *entry, sets);
    spends.emplace_back(lootId, sets * entry->TotalShardsCount);
  }
  // The player saw this count before agreeing; a different one is not what was agreed to.
  if (asked != packs) Refuse(409, "The packs counted differ");

  for (const HeroData& hero : heroes) RemoveHero(context, call.accountUid, hero.ConfigId);
  for (const auto& [lootId, amount] : spends) SpendItem(context, call.accountUid, lootId, amount);
  // Every pack recycled opens each pack of the altar's level once.
  std::map<std::int32_t, std::int64_t> loot;
  generic::Random random(context.Draws().Next());
  for (std::int64_t i = 0; i < packs; ++i) {
    for (const auto& element : row->Packs) {
      for (std::int32_t k = 0; k < std::max(element.Value, 1); ++k) {
        for (const config::LootData& item :
             config::LootConfigExtensions::OpenLoot(data.Loot(), element.LootFormat, random))
          loot[item.Id()] += static_cast<std::int64_t>(item.Count());
      }
    }
  }
  Json reply = Json::MakeObject();
  Json granted = Json::MakeObject();
  for (const auto& [lootId, amount] : loot) {
    if (amount <= 0) continue;
    GrantItem(context, call.accountUid, lootId, amount);
    granted.Set(std::to_string(lootId), amount);
  }
  reply.Set("loot", std::move(granted));
  quests::AdvanceQuests(context, call.accountUid, config::QuestType::UseAltar, 1, 0);
  return reply;
}

}  // namespace

void InstallRecycleRoutes(GameRoutes& routes) {
  routes.Add("POST", "/api/profile/heroes/disenchant", Access::Session, Disenchant);
}

}  // namespace orvik::local_server::game
