// Fills a list of loot items that only grows: the clan's and a player's medals and badges.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "generic/lifetime/ref.h"

namespace orvik::features::loot {
class LootUIItem;
}  // namespace orvik::features::loot
namespace orvik::model {
struct LootUIItemData;
}  // namespace orvik::model
namespace orvik::platform {
class Node;
class TemplateRef;
}  // namespace orvik::platform

namespace orvik::features::clans {

// Item i shows data i, made from `prefab` under `root` when the list is short of it; a tap tells
// `onClick` the item's loot id. Items beyond the data are hidden and kept for later.
void UpdateLootRewardsList(const std::vector<std::shared_ptr<model::LootUIItemData>>& lootDatas,
                           std::vector<generic::Ref<loot::LootUIItem>>& lootRewards,
                           const platform::TemplateRef& prefab, platform::Node& root,
                           const std::function<void(std::int32_t)>& onClick);

}  // namespace orvik::features::clans
