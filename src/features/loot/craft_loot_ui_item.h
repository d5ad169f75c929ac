// The loot cell that the inventory, the craft screen and the loot popups show: the item's icon on a
// plate or frame tinted by its rarity, and its amount; a press reports the item.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "generic/lifetime/ref.h"
#include "model/loot/loot_ui_data.h"
#include "platform/widgets/recycling_list.h"

namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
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

  // None shows an empty slot, whose press does nothing. With `showFrame` the rarity frame is shown in
  // place of the plate.
  void SetData(std::shared_ptr<const model::LootUIItemData> data, ClickHandler clicked,
               bool showFrame = false);
  void SetText(const std::string& text);
  // Greys the icon out; the same value twice changes nothing unless forced.
  void SetDesaturated(bool value, bool force = false);
  void SetLocker(bool shown);
  void SetupBackground(bool activate);

  const model::LootUIItemData* Data() const { return _data.get(); }
  // The loot shown; -1 for an empty slot.
  std::int32_t ItemId() const { return _itemId; }
  bool IsVisible() const;
  void OnClick();
  static void Describe(platform::Fields<CraftLootUIItem>& f);

 private:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::CanvasImage> _frame;
  generic::Ref<platform::CanvasImage> _background;
  generic::Ref<platform::Label> _count;
  generic::Ref<platform::Node> _locker;
  // The outline an ingredient will fill, shown while the slot holds none.
  generic::Ref<platform::Node> _openPlace;
  std::shared_ptr<const model::LootUIItemData> _data;
  ClickHandler _clicked;
  std::int32_t _itemId = -1;
  config::LootType _itemType = config::LootType::None;
  std::optional<bool> _desaturated;
};

}  // namespace orvik::features::loot
