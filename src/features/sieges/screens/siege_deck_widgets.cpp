/*
 * Turns a tap on a deck tab into an event with the tab's index, and repaints the tabs and the
 * chosen deck's marker on request. Neither widget stores which deck is current, so the caller
 * passes the index again after a change. A deck is matched to its button or image by position in
 * the list, and an empty reference is skipped without shifting the others.
 */
#include "features/sieges/screens/siege_deck_widgets.h"

#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::features::sieges {

void BossSiegeTabsWidget::Awake() {
  for (std::size_t i = 0; i < _tabButtons.size(); ++i)
    if (auto* button = _tabButtons[i].Get()) {
      const auto tab = static_cast<std::int32_t>(i);
      button->Subscribe(generic::Handler<>::Closure(this, [this, tab] { CardsTabClicked.Dispatch(tab); }));
    }
}

void BossSiegeTabsWidget::UpdateCardsTabs(std::int32_t currentTab, bool partyChanged) {
  for (std::size_t i = 0; i < _tabButtons.size(); ++i) {
    const bool current = static_cast<std::int32_t>(i) == currentTab;
    auto* button = _tabButtons[i].Get();
    if (!button) continue;
    if (auto* caption = button->OwnerNode().Find("caption"))
      if (auto* text = caption->GetComponent<platform::Label>())
        text->SetColor(current ? _activeColor : _inactiveColor);
    // With tab 1 shown and edits unsaved, tabs 0 and 2 are locked while tab 1 stays enabled.
    button->SetInteractable(current || !partyChanged);
  }
}

void BossSiegeTabsWidget::Describe(platform::Fields<BossSiegeTabsWidget>& f) {
  f.Required("_tabButtons", &BossSiegeTabsWidget::_tabButtons)
      .Optional("_inactiveColor", &BossSiegeTabsWidget::_inactiveColor)
      .Optional("_activeColor", &BossSiegeTabsWidget::_activeColor);
}

void SiegeDeckButtonWidget::SetSelectedDeck(std::int32_t index, bool hasUnits) {
  // A call while the widget is inactive is dropped, not remembered, so the marker must be set
  // again once it is active.
  if (!OwnerNode().ActiveInHierarchy()) return;
  for (std::size_t i = 0; i < _images.size(); ++i) {
    auto* image = _images[i].Get();
    if (!image) continue;
    const bool shown = static_cast<std::int32_t>(i) == index;
    image->OwnerNode().SetActive(shown);
    if (shown) image->SetSpriteName(hasUnits ? WithUnitsImg : SelectedImage);
  }
}

void SiegeDeckButtonWidget::Describe(platform::Fields<SiegeDeckButtonWidget>& f) {
  f.Required("_images", &SiegeDeckButtonWidget::_images);
}

}  // namespace orvik::features::sieges
