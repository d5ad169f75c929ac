/*
 * Fills a swatch with one palette entry and turns a click on it into an event carrying the entry's
 * index. SetData stores that index beside the colour or sprite, Awake ties the button to OnClick,
 * and OnDestroy unties it. The selected state lives in the active state of the mark's node, and a
 * click alone does not change it.
 */
#include "ui/clans/clan_swatches.h"

#include "generic/handlers/handler.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/image_graphic.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::ui {

// Reads the mark itself, so a swatch without one reports false even after SetSelected(true).
bool ClanSwatchUIItem::Selected() const {
  const platform::Node* selection = _selection.Get();
  return selection != nullptr && selection->ActiveSelf();
}

void ClanSwatchUIItem::SetSelected(bool selected) {
  if (platform::Node* selection = _selection.Get()) selection->SetActive(selected);
}

void ClanSwatchUIItem::Awake() {
  if (gui::ActionButton* button = _button.Get())
    button->Subscribe(generic::Handler<>(this, &ClanSwatchUIItem::OnClick));
}

void ClanSwatchUIItem::OnDestroy() {
  if (gui::ActionButton* button = _button.Get()) {
    // The handler is built anew from the same object and method as in Awake; the two must keep
    // naming the same pair.
    if (platform::Button* b = button->Button())
      b->onClick.Listeners.Unsubscribe(generic::Handler<>(this, &ClanSwatchUIItem::OnClick));
  }
}

void ClanSwatchUIItem::OnClick() { ButtonClicked.Dispatch(_index); }

void ClanColorUIItem::SetData(int index, platform::Color color) {
  _index = index;
  if (platform::CanvasImage* image = _colorImage.Get()) image->SetColor(color);
}

void ClanColorUIItem::Describe(platform::Fields<ClanColorUIItem>& f) {
  // An inherited member named this way has a pointer type of the base class, so the cast turns it
  // into one of ClanColorUIItem, the class these fields describe.
  f.Optional("_selection",
             static_cast<generic::Ref<platform::Node> ClanColorUIItem::*>(&ClanColorUIItem::_selection))
      .Required("_colorImage", &ClanColorUIItem::_colorImage)
      .Required("_button",
                static_cast<generic::Ref<gui::ActionButton> ClanColorUIItem::*>(&ClanColorUIItem::_button));
}

void ClanImageUIItem::SetData(int index, const platform::Sprite* sprite) {
  _index = index;
  if (platform::CanvasImage* image = _image.Get()) image->SetSprite(sprite);
}

void ClanImageUIItem::Describe(platform::Fields<ClanImageUIItem>& f) {
  f.Optional("_selection",
             static_cast<generic::Ref<platform::Node> ClanImageUIItem::*>(&ClanImageUIItem::_selection))
      .Required("_image", &ClanImageUIItem::_image)
      .Required("_button",
                static_cast<generic::Ref<gui::ActionButton> ClanImageUIItem::*>(&ClanImageUIItem::_button));
}

}  // namespace orvik::ui
