#include "features/loot/craft_loot_ui_item.h"

#include "gui/sprites/image_bind.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/templates/fields.h"

namespace orvik::features::loot {

void CraftLootUIItem::SetData(std::shared_ptr<const model::LootUIItemData> data, ClickHandler clicked) {
  _data = std::move(data);
  _clicked = std::move(clicked);
  if (auto* count = _count.Get()) count->SetText(_data ? _data->Text : std::string());
  if (auto* icon = _icon.Get()) {
    icon->OwnerNode().SetActive(_data != nullptr);
    if (_data) icon->SetSpriteName(_data->Icon);
  }
  if (auto* frame = _frame.Get()) {
    generic::Color tint =
        _data && _data->Rarity ? _data->Rarity->GetColorise() : model::LootRarityEntry::DefaultColorise;
    frame->SetColor(tint);
  }
}

void CraftLootUIItem::OnClick() {
  if (_data && _clicked) _clicked(_data->Id, _data->Type);
}

void CraftLootUIItem::Describe(platform::Fields<CraftLootUIItem>& f) {
  f.Optional("_icon", &CraftLootUIItem::_icon)
      .Optional("_frame", &CraftLootUIItem::_frame)
      .Optional("_count", &CraftLootUIItem::_count)
      .Method("OnClick", &CraftLootUIItem::OnClick);
}

}  // namespace orvik::features::loot
