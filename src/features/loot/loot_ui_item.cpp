/*
 * Fills one reward cell from shared loot data and passes a press on to two listeners: the handler
 * given with the data, which gets the whole record, and the public callback, which gets the id.
 */
#include "features/loot/loot_ui_item.h"

#include "gui/sprites/image_bind.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::features::loot {

void LootUIItem::SetData(std::shared_ptr<const model::LootUIItemData> data, bool isEnabled,
                         DataHandler buttonClicked) {
  _data = std::move(data);
  _buttonClicked = std::move(buttonClicked);
  Id = _data ? _data->Id : 0;
  if (auto* icon = _icon.Get()) icon->SetSpriteName(_data ? _data->Icon : std::string());
  if (auto* text = _text.Get()) {
    const bool shown = _data && !_data->Text.empty();
    // Data with an empty text hides the label's node, so a reused cell does not go on showing its
    // former amount.
    text->OwnerNode().SetActive(shown);
    if (shown) text->SetText(_data->Text);
  }
  if (auto* button = _button.Get()) button->SetInteractable(isEnabled);
}

void LootUIItem::ToggleText(bool isEnabled) {
  if (auto* root = _textRoot.Get()) root->SetActive(isEnabled);
}

void LootUIItem::OnButtonClick() {
  // Without data this handler is skipped, yet `ButtonClicked` is still told, with id 0.
  if (_buttonClicked && _data) _buttonClicked(*_data);
  if (ButtonClicked) ButtonClicked(Id);
}

void LootUIItem::Describe(platform::Fields<LootUIItem>& f) {
  f.Optional("_icon", &LootUIItem::_icon)
      .Optional("_button", &LootUIItem::_button)
      .Optional("_text", &LootUIItem::_text)
      .Optional("_textRoot", &LootUIItem::_textRoot)
      .Method("OnButtonClick", &LootUIItem::OnButtonClick);
}

}  // namespace orvik::features::loot
