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
#include "ui/clans/clan_logo_image.h"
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
  if (platform::RectTransform* content = scroll->Content())
    platform::LayoutRebuilder::ForceRebuildImmediate(*content);
  scroll->SetVerticalNormalizedPosition(1);
}

void ClansMenuUIView::ClearItems() {
  for (const auto& item : _items) {
    if (ClansMenuUIItem* row = item.Get()) row->OwnerNode().DestroyNow();
  }
  _items.clear();
}

void ClansMenuUIView::AddItem(std::string title, std::string icon, std::function<void()> onClick) {
  platform::Node* root = _itemsRoot.Get();
  if (root == nullptr || !_itemPrefab) return;
  platform::Node& node = _itemPrefab.Instantiate(root);
  auto* row = node.GetComponent<ClansMenuUIItem>();
  if (row == nullptr) {
    node.DestroyNow();
    return;
  }
  row->SetData(std::move(title), std::move(icon), std::move(onClick));
  _items.emplace_back(row);
}

void ClansMenuUIView::ShowEmblem(const std::optional<model::ClanBaseData>& clan) {
  if (ui::ClanLogoImage* emblem = _emblem.Get()) {
    if (!_emblemReady) {
      emblem->Initialize();
      _emblemReady = true;
    }
    emblem->OwnerNode().SetActive(clan.has_value());
    if (clan) emblem->UpdateLogo(clan->Logo, clan->Privacy);
  }
  if (platform::Node* mark = _noClanMark.Get()) mark->SetActive(!clan.has_value());
  if (ui::PictureUnderList* under = _underList.Get()) under->SetWanted(true);
}

void ClansMenuUIView::FollowLayout() {
  platform::Node* root = _itemsRoot.Get();
  auto* column = root != nullptr ? root->GetComponent<platform::ColumnLayout>() : nullptr;
  auto* content = root != nullptr ? platform::RectTransform::Find(*root) : nullptr;
  platform::ScrollRect* scroll = _scrollRect.Get();
  auto* view = scroll != nullptr ? platform::RectTransform::Find(scroll->OwnerNode()) : nullptr;
  ui::PictureUnderList* under = _underList.Get();
  if (column == nullptr || content == nullptr || view == nullptr || under == nullptr || _items.size() < 2)
    return;
  if (!_itemsGap) _itemsGap = column->Gap();
  // The height under the buttons at their own gap. Where the emblem has room in it, it takes it; where
  // it would be squeezed (a leader's long menu across the wide screen), the buttons stand spread over
  // it, a little further apart, where they stood over an empty band at the panel's foot.
  const float gaps = static_cast<float>(_items.size() - 1);
  const float spare = view->Size().y - (content->Size().y - gaps * (column->Gap() - *_itemsGap));
  float gap = *_itemsGap;
  if (spare > 0 && !under->FitsIn(spare)) gap += std::min(spare / gaps, *_itemsGap * 2);
  if (std::abs(gap - column->Gap()) > 0.5F) column->SetGap(gap);
}

void ClansMenuUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(isActive);
}

void ClansMenuUIView::Describe(platform::Fields<ClansMenuUIView>& f) {
  f.Required("_itemPrefab", &ClansMenuUIView::_itemPrefab)
      .Required("_itemsRoot", &ClansMenuUIView::_itemsRoot)
      .Required("_scrollRect", &ClansMenuUIView::_scrollRect)
      .Optional("_underList", &ClansMenuUIView::_underList)
      .Optional("_emblem", &ClansMenuUIView::_emblem)
      .Optional("_noClanMark", &ClansMenuUIView::_noClanMark);
}

}  // namespace orvik::features::clans
