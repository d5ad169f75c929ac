/*
 * Turns a pack into a tally of amounts by item id, and that tally into JSON. The pack is unpacked
 * first, then either drawn from by weight or multiplied out. Nothing is granted here: the caller
 * hands out the tally.
 */
#include "local_server/game/loot/loot_packs.h"

#include <algorithm>
#include <vector>

#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "config/loot/loot_extensions.h"
#include "generic/random/random.h"
#include "local_server/game/game_data.h"

namespace orvik::local_server::game {

using generic::Json;

std::map<std::int32_t, std::int64_t> OpenPack(const RouteContext& context, const config::PackFormats& pack,
                                              std::int64_t times) {
  const auto& loot = GameData::Of(context).Loot();
  config::PackFormats plain = config::LootConfigExtensions::UnpackLoot(loot, pack);
  std::map<std::int32_t, std::int64_t> result;
  if (plain.Count() == 0) return result;
  if (plain.IsRandom()) {
    std::vector<std::int64_t> weights;
    // In a weighted pack Value is the element's weight, not a multiplier; a negative one counts as
    // zero.
    for (const auto& element : plain) weights.push_back(std::max(0, element.Value));
    // With no positive weight there is nothing to draw, so the result is empty.
    if (std::all_of(weights.begin(), weights.end(), [](std::int64_t w) { return w <= 0; })) return result;
    world::WorldRandom draws = context.Draws();
    // Nested packs open with the loot config's own draws, seeded from this stream.
    generic::Random random(draws.Next());
    for (std::int64_t i = 0; i < times; ++i) {
      const auto& element = plain[static_cast<std::size_t>(draws.Weighted(weights))];
      if (!element.LootFormat.IsPack) {
        result[element.LootFormat.ID] += element.LootFormat.Count;
        continue;
      }
      // A pack drawn is opened: its id is no item to grant.
      for (const config::LootData& drop :
           config::LootConfigExtensions::OpenLoot(loot, element.LootFormat, random))
        if (drop.Count() > generic::Quad(0)) result[drop.Id()] += static_cast<std::int64_t>(drop.Count());
    }
    return result;
  }
  for (const auto& element : plain) {
    // Here Value multiplies, with a floor of 1: a count of 5 opened 3 times gives 15 at Value 0
    // and 30 at Value 2. Zero times still lists the ids, with amount 0.
    result[element.LootFormat.ID] += element.LootFormat.Count * std::max(1, element.Value) * times;
  }
  return result;
}

Json PackLootList(const std::map<std::int32_t, std::int64_t>& loot) {
  Json list = Json::MakeArray();
  for (const auto& [id, amount] : loot) {
    Json item = Json::MakeObject();
    item.Set("config_id", id);
    item.Set("amount", amount);
    list.Push(std::move(item));
  }
  return list;
}

}  // namespace orvik::local_server::game
