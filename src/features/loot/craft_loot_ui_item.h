// The loot cell that the inventory and the craft screen show: the item's icon on a frame tinted by
// its rarity, and its amount; a press reports the item.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "generic/lifetime/ref.h"
#include "model/loot/loot_ui_data.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class CanvasImage;
class Label;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::gui {
class ImageBind;
}

namespace orvik::features::loot {

class CraftLootUIItem final : public platform::RecyclingCell {
 public:
  using ClickHandler = std::function<void(std::int32_t, config::LootType)>;

  // None hides the cell's content.
  void SetData(std::shared_ptr<const model::LootUIItemData> data, ClickHandler clicked);
  const model::LootUIItemData* Data() const { return _data.get(); }
  void OnClick();
  static void Describe(platform::Fields<CraftLootUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::Label> _count;
  std::shared_ptr<const model::LootUIItemData> _data;
  ClickHandler _clicked;
};

}  // namespace orvik::features::loot
