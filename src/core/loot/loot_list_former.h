// Builds and orders the lists of held loot that the inventory, the craft screen and the collected-loot
// popup show.
#pragma once

#include "framework/container/dependent.h"
#include "model/loot/loot_describer.h"

namespace orvik::config {
class ILootConfig;
}

namespace orvik::model {
class ILootHelper;
}

namespace orvik::core {

class LootListUIFormer final : public model::ILootListUIFormer, public framework::IDependent {
 public:
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::ILootDescriber, LootDescriber);

  const std::vector<config::LootType>& DefaultCraftFilters() const override;
  const std::vector<config::LootType>& DefaultLootFilters() const override;
  const std::vector<config::LootType>& FullLootFilters() const override;
  std::vector<std::shared_ptr<const model::LootUIItemData>> GetLootUIData(
      const std::vector<config::LootType>& filters) const override;
  void Sort(std::vector<std::shared_ptr<const model::LootUIItemData>>& list) const override;
  std::int32_t GetOrder(std::int32_t id, config::LootType type) const override;
};

}  // namespace orvik::core
