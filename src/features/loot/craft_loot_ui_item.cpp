/*
 * Draws one loot cell from a shared display record, or an empty slot when there is none, and hands
 * presses to the stored handler. SetData rewrites the item, its colours and the click target,
 * while the lock and the greyed icon keep their state until their own setters are called.
 */
#include "features/loot/craft_loot_ui_item.h"

#include "gui/sprites/image_bind.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::features::loot {

// A cell may have shown another item or an empty slot before, so each branch switches the icon and
// count nodes explicitly.
void CraftLootUIItem::SetData(std::shared_ptr<const model::LootUIItemData> data, ClickHandler clicked,
                              bool showFrame) {
  _data = std::move(data);
  _clicked = std::move(clicked);
  generic::Color color{0.5F, 0.5F, 0.5F, 1};
  if (_data) {
    color = _data->Rarity ? _data->Rarity->Color : generic::Color{1, 1, 1, 1};
    if (auto* icon = _icon.Get()) {
      // A record without an icon leaves the last one in place.
      if (!_data->Icon.empty()) {
        icon->OwnerNode().SetActive(true);
        icon->SetSpriteName(_data->Icon);
      }
    }
    if (auto* count = _count.Get()) {
      count->SetText(_data->Text);
      count->OwnerNode().SetActive(true);
    }
    // The plate takes the rarity's Color, or white without a rarity, whereas the frame below takes
    // GetColorise.
    if (auto* background = _background.Get()) background->SetColor(color);
    _itemId = _data->Id;
    _itemType = _data->Type;
  } else {
    if (auto* background = _background.Get()) background->SetColor({0, 0, 0, 1});
    if (auto* icon = _icon.Get()) icon->OwnerNode().SetActive(false);
    if (auto* count = _count.Get()) count->OwnerNode().SetActive(false);
    // The negative id is what makes OnClick ignore an empty slot; 0 still counts as an item.
    _itemId = -1;
    _itemType = config::LootType::None;
  }
  if (auto* background = _background.Get()) background->OwnerNode().SetActive(!showFrame);
  if (auto* open = _openPlace.Get()) open->SetActive(!_data);
  // The cell's frame carries the rarity; an empty slot's stays grey.
  if (auto* frame = _frame.Get()) {
    generic::Color tint = !_data          ? color
                          : _data->Rarity ? _data->Rarity->GetColorise()
                                          : model::LootRarityEntry::DefaultColorise;
    frame->SetColor(tint);
  }
  // Even an empty slot switches the cell on, so IsVisible tells whether the cell is active, not
  // whether it holds an item.
  OwnerNode().SetActive(true);
}

// Replaces the amount until the next SetData with a record. It does not activate the label, so on
// an empty slot the text stays hidden.
void CraftLootUIItem::SetText(const std::string& text) {
  if (auto* count = _count.Get()) count->SetText(text);
}

void CraftLootUIItem::SetDesaturated(bool value, bool force) {
  // The remembered value starts unset, so the first call goes through even for false.
  if (_desaturated && *_desaturated == value && !force) return;
  _desaturated = value;
  if (auto* icon = _icon.Get())
    if (auto* image = icon->OwnerNode().GetComponent<platform::CanvasImage>())
      image->SetDesaturate(value ? 1.0F : 0.0F);
}

void CraftLootUIItem::SetLocker(bool shown) {
  if (auto* locker = _locker.Get()) locker->SetActive(shown);
}

// Overrides the plate's visibility only until the next SetData, which sets it again from
// `showFrame`.
void CraftLootUIItem::SetupBackground(bool activate) {
  if (auto* background = _background.Get()) background->OwnerNode().SetActive(activate);
}

bool CraftLootUIItem::IsVisible() const { return OwnerNode().ActiveSelf(); }

void CraftLootUIItem::OnClick() {
  if (_itemId >= 0 && _clicked) _clicked(_itemId, _itemType);
}

void CraftLootUIItem::Describe(platform::Fields<CraftLootUIItem>& f) {
  f.Optional("_icon", &CraftLootUIItem::_icon)
      .Optional("_frame", &CraftLootUIItem::_frame)
      .Optional("_background", &CraftLootUIItem::_background)
      .Optional("_count", &CraftLootUIItem::_count)
      .Optional("_locker", &CraftLootUIItem::_locker)
      .Optional("_openPlace", &CraftLootUIItem::_openPlace)
      .Method("OnClick", &CraftLootUIItem::OnClick);
}

}  // namespace orvik::features::loot
