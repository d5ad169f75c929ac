/*
 * Matches a reusable list of widgets to a list of loot data slot by slot, making what is lacking
 * and hiding what is left over.
 */
#include "features/clans/profile/loot_rewards_helper.h"

#include "features/loot/loot_ui_item.h"
#include "generic/text/string_extensions.h"
#include "model/loot/loot_ui_data.h"
#include "platform/scene/node.h"
#include "platform/templates/template_ref.h"

namespace orvik::features::clans {

void UpdateLootRewardsList(const std::vector<std::shared_ptr<model::LootUIItemData>>& lootDatas,
                           std::vector<generic::Ref<loot::LootUIItem>>& lootRewards,
                           const platform::TemplateRef& prefab, platform::Node& root,
                           const std::function<void(std::int32_t)>& onClick) {
  for (std::size_t i = 0; i < lootDatas.size(); ++i) {
    // A slot can exist with its item gone, so an empty reference is refilled in place. With 3 data
    // and 2 live items, slots 0 and 1 are reused and slot 2 is appended.
    loot::LootUIItem* item = i < lootRewards.size() ? lootRewards[i].Get() : nullptr;
    if (item != nullptr) {
      item->OwnerNode().SetActive(true);
    } else {
      item = prefab.Instantiate(&root).GetComponent<loot::LootUIItem>();
      if (i < lootRewards.size()) {
        lootRewards[i] = generic::Ref<loot::LootUIItem>(item);
      } else {
        lootRewards.emplace_back(item);
      }
      // The slot is stored before this test so that slot i still belongs to data i; the next call
      // tries it again.
      if (item == nullptr) continue;
    }
    const auto& data = lootDatas[i];
    // Null data hides the item but keeps its slot.
    if (!data) {
      item->OwnerNode().SetActive(false);
      continue;
    }
    item->SetData(data, true);
    item->Id = data->Id;
    item->ButtonClicked = onClick;
    item->ToggleText(!generic::IsBlank(data->Text));
  }
  for (std::size_t i = lootDatas.size(); i < lootRewards.size(); ++i)
    if (loot::LootUIItem* item = lootRewards[i].Get()) item->OwnerNode().SetActive(false);
}

}  // namespace orvik::features::clans
