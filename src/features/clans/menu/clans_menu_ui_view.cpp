/*
 * Shows the clans menu as rows made from a template and fits them to the panel's height. The
 * mediator clears and adds rows and says whether the player is in a clan; a click goes from a
 * row's button to the handler it was given. FollowLayout then runs on each layout pass and
 * stretches heights and gaps, measuring from the template's own sizes, which it notes before its
 * first change.
 */
#include "features/clans/menu/clans_menu_ui_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "generic/handlers/handler.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::clans {

void ClansMenuUIItem::SetData(std::string title, std::string icon, std::function<void()> onClick) {
  if (gui::ImageBind* image = _icon.Get()) image->SetSpriteName(std::move(icon));
  if (platform::Label* label = _title.Get()) label->SetText(std::move(title));
  _buttonHandler = std::move(onClick);
}

std::string ClansMenuUIItem::Title() const {
  const platform::Label* label = _title.Get();
  return label != nullptr ? std::string(label->Text()) : std::string();
}

void ClansMenuUIItem::Awake() {
  if (gui::ActionButton* button = _button.Get())
    button->Subscribe(generic::Handler<>(this, &ClansMenuUIItem::OnClick));
}

// Awake subscribed through the ActionButton, while the listener is taken off the plain button
// inside it, which may be gone by now. The handler names the same object and method as the one
// added.
void ClansMenuUIItem::OnDestroy() {
  gui::ActionButton* button = _button.Get();
  if (platform::Button* plain = button != nullptr ? button->Button() : nullptr) {
    plain->onClick.Listeners.Unsubscribe(generic::Handler<>(this, &ClansMenuUIItem::OnClick));
  }
}

void ClansMenuUIItem::OnClick() {
  if (_buttonHandler) _buttonHandler();
}

void ClansMenuUIItem::Describe(platform::Fields<ClansMenuUIItem>& f) {
  f.Required("_icon", &ClansMenuUIItem::_icon)
      .Required("_title", &ClansMenuUIItem::_title)
      .Required("_button", &ClansMenuUIItem::_button);
}

void ClansMenuUIView::ScrollToTop() {
  platform::ScrollRect* scroll = _scrollRect.Get();
  if (scroll == nullptr) return;
  // The content is laid out at once, as rows just added have not yet given it their height.
  // Vertical position 1 is the top and 0 the bottom.
  if (platform::RectTransform* content = scroll->Content())
    platform::LayoutRebuilder::ForceRebuildImmediate(*content);
  scroll->SetVerticalNormalizedPosition(1);
}

void ClansMenuUIView::ClearItems() {
  for (const auto& item : _items) {
    // A row may already be gone, so each reference is tested before its node is destroyed.
    if (ClansMenuUIItem* row = item.Get()) row->OwnerNode().DestroyNow();
  }
  _items.clear();
}

void ClansMenuUIView::AddItem(std::string title, std::string icon, std::function<void()> onClick) {
  platform::Node* root = _itemsRoot.Get();
  // Without a root or a template no row is made, and the click handler is dropped with it.
  if (root == nullptr || !_itemPrefab) return;
  platform::Node& node = _itemPrefab.Instantiate(root);
  auto* row = node.GetComponent<ClansMenuUIItem>();
  // An instance without the row component could not be filled or cleared later, as only listed
  // rows are, so it is destroyed at once.
  if (row == nullptr) {
    node.DestroyNow();
    return;
  }
  row->SetData(std::move(title), std::move(icon), std::move(onClick));
  _items.emplace_back(row);
}

// Only notes the state and switches the pictures; the sizes follow when FollowLayout next runs.
void ClansMenuUIView::ShowClan(bool inClan) {
  // A member's menu is his clan's screens, and its buttons take the panel's height; under the few
  // buttons of a player in no clan stands the clan's hall he has no seat in yet, the way to a clan.
  _inClan = inClan;
  if (platform::Node* mark = _noClanMark.Get()) mark->SetActive(!inClan);
  if (ui::PictureUnderList* under = _underList.Get()) under->SetWanted(!_inClan);
}

void ClansMenuUIView::FollowLayout() {
  platform::Node* root = _itemsRoot.Get();
  auto* column = root != nullptr ? root->GetComponent<platform::ColumnLayout>() : nullptr;
  auto* content = root != nullptr ? platform::RectTransform::Find(*root) : nullptr;
  platform::ScrollRect* scroll = _scrollRect.Get();
  auto* view = scroll != nullptr ? platform::RectTransform::Find(scroll->OwnerNode()) : nullptr;
  ui::PictureUnderList* under = _underList.Get();
  // At least two rows are needed, since the spare height is shared among count - 1 gaps and a
  // single row would divide by zero.
  if (column == nullptr || content == nullptr || view == nullptr || _items.size() < 2) return;
  // Noted once, before SetGap is first called below. Read later, it could be a gap already widened
  // here.
  if (!_itemsGap) _itemsGap = column->Gap();
  const float count = static_cast<float>(_items.size());
  const float gaps = count - 1;
  float height = 0;
  std::vector<platform::LayoutElement*> sizes;
  for (const auto& item : _items) {
    auto* size = item.Get() != nullptr ? item->OwnerNode().GetComponent<platform::LayoutElement>() : nullptr;
    // Nothing has been resized yet at this point, so leaving here never stretches only some of the
    // rows.
    if (size == nullptr) return;
    // The first row's height stands for all of them, so the rows are taken to share one template
    // height.
    if (!_itemsHeight) _itemsHeight = size->preferredHeight;
    sizes.push_back(size);
    height += size->preferredHeight;
  }
  // The height under the buttons at their own height and gap.
  const float spare = view->Size().y - (content->Size().y - gaps * (column->Gap() - *_itemsGap) -
                                        (height - count * *_itemsHeight));
  // The spare height leaves out what earlier passes added, or the rows would shrink and grow by
  // turns. Four rows of 100 with gaps of 10 in a view of 700 fill 430 and spare 270: each row
  // grows by min(67.5, 50) = 50, and each gap by min(70 / 3, 20) = 20, which fills 690. With
  // nothing to spare, both values stay the template's and undo an earlier stretch.
  float gap = *_itemsGap, tall = *_itemsHeight;
  if (spare > 0 && _inClan) {
    // A member's buttons grow taller, to half as tall again, and then stand further apart, down to the
    // panel's foot, where his clan's emblem stood enlarged under them as the room's only picture.
    tall += std::min(spare / count, *_itemsHeight * 0.5F);
    gap += std::min((spare - count * (tall - *_itemsHeight)) / gaps, *_itemsGap * 2);
  } else if (spare > 0 && under != nullptr && !under->FitsIn(spare)) {
    // Where the standard would be squeezed, the buttons stand spread over it instead.
    gap += std::min(spare / gaps, *_itemsGap * 2);
  }
  // Differences up to half a unit are left alone, so that a settled layout is not marked dirty on
  // each pass.
  for (platform::LayoutElement* size : sizes)
    if (std::abs(size->preferredHeight - tall) > 0.5F) {
      size->preferredHeight = tall;
      size->SetDirty();
    }
  if (std::abs(gap - column->Gap()) > 0.5F) column->SetGap(gap);
}

void ClansMenuUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  // The list scrolls only while the view is active.
  if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(isActive);
}

void ClansMenuUIView::Describe(platform::Fields<ClansMenuUIView>& f) {
  f.Required("_itemPrefab", &ClansMenuUIView::_itemPrefab)
      .Required("_itemsRoot", &ClansMenuUIView::_itemsRoot)
      .Required("_scrollRect", &ClansMenuUIView::_scrollRect)
      .Optional("_underList", &ClansMenuUIView::_underList)
      .Optional("_noClanMark", &ClansMenuUIView::_noClanMark);
}

}  // namespace orvik::features::clans
