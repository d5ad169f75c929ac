#include "features/bank/screens/bank_ui_view.h"

#include <algorithm>
#include <cmath>

#include <glm/vec2.hpp>

#include "config/bank/bank_item_info.h"
#include "engine/split/platform_split.h"
#include "features/bank/bank_ui_item.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/bank_confirmation_popup.h"

namespace orvik::features::bank {

bool BankUIView::ScrollEnabled() const {
  const platform::ScrollRect* scroll = _scroll.Get();
  return scroll != nullptr && scroll->Vertical();
}

void BankUIView::SetScrollEnabled(bool enabled) {
  if (platform::ScrollRect* scroll = _scroll.Get()) {
    scroll->SetVertical(enabled);
    if (!enabled) scroll->StopMovement();
  }
}

void BankUIView::OnInitialize() {
  for (std::size_t i = 0; i < PreloadedItemsCount; ++i) _items.push_back(AddItem());
  if (platform::Node* bottom = _bottomItem.Get()) bottom->SetAsLastSibling();
  if (platform::Button* restore = _restorePurchasesButton.Get()) {
    const bool shown = engine::SplitBase::RestorePurchasesPolicy() || engine::SplitBase::IsEditor();
    restore->OwnerNode().SetActive(shown);
    // Without its button the element after the last lot would only leave a blank row under it.
    if (platform::Node* bottom = _bottomItem.Get()) bottom->SetActive(shown);
    platform::WireClick(_restorePurchasesButton, true, this, &BankUIView::OnRestoreClick);
  }
}

BankUIItem* BankUIView::AddItem() {
  platform::Node* parent = _bankItemsParent.Get();
  if (parent == nullptr || !_itemTemplate) return nullptr;
  platform::Node& node = _itemTemplate.Instantiate(parent);
  auto* cell = node.GetComponent<BankUIItem>();
  if (cell == nullptr) {
    node.DestroyNow();
    return nullptr;
  }
  const generic::Ref<BankUIView> self(this);
  cell->BuyButtonClicked = [self](std::int32_t id) {
    if (BankUIView* view = self.Get()) view->OnCellBuy(id);
  };
  cell->InfoButtonClicked = [self](std::int32_t id) {
    if (BankUIView* view = self.Get()) view->OnCellInfo(id);
  };
  node.SetActive(false);
  return cell;
}

void BankUIView::RefreshItems(const std::vector<std::shared_ptr<const config::IBankItemInfo>>& bankItemInfos,
                              const std::vector<bool>& buttonStates, float scrollPosition,
                              std::function<void()> addonClicked) {
  // A cell the template could not make leaves a hole rather than a gap in the ids.
  std::erase(_items, nullptr);
  EqualizeItems(_items, bankItemInfos.size(), [this] { return AddItem(); });
  std::erase(_items, nullptr);
  _itemsByID.clear();
  for (std::size_t i = 0; i < bankItemInfos.size() && i < _items.size(); ++i) {
    const auto& info = bankItemInfos[i];
    BankUIItem* cell = _items[i];
    if (!info || !info->Entry()) {
      cell->OwnerNode().SetActive(false);
      continue;
    }
    cell->OwnerNode().SetActive(true);
    cell->SetData(*info, info->Quantity(), i < buttonStates.size() && buttonStates[i]);
    _itemsByID[info->Entry()->ID()] = cell;
    _itemIndexByID[info->Entry()->ID()] = i;
  }

  _addonClicked = std::move(addonClicked);
  platform::Node* parent = _bankItemsParent.Get();
  if (!_addonInstance && parent != nullptr && _addon) {
    platform::Node& addon = _addon.Instantiate(parent);
    if (auto* button = addon.GetComponentInChildren<platform::Button>(platform::Search::IncludeInactive))
      button->onClick.Listeners.Subscribe(this, &BankUIView::OnAddonClick);
    _addonInstance = generic::Ref<platform::Node>(&addon);
  }
  if (platform::Node* addon = _addonInstance.Get()) {
    addon->SetAsFirstSibling();
    addon->SetActive(static_cast<bool>(_addonClicked));
  }

  if (platform::Node* bottom = _bottomItem.Get()) bottom->SetAsLastSibling();
  if (platform::ScrollRect* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(scrollPosition);
}

void BankUIView::OnAddonClick() {
  if (_addonClicked) _addonClicked();
}

void BankUIView::ScrollToItem(std::int32_t itemID, float offset) {
  auto found = _itemIndexByID.find(itemID);
  if (found == _itemIndexByID.end()) return;
  _pendingScroll = std::make_pair(found->second, offset);
}

// A page of a few lots leaves no empty box under its last row: the list's frame ends under it, and the
// bank's hoard stands in the panel in the room left under the frame, where it stood in a box of its own
// under a panel cut short. A list longer than the screen scrolls in a frame of the panel's height, and
// where the room left is too short for the hoard, the list's frame takes it.
void BankUIView::FitPanel() {
  platform::Node* panel = _panel.Get();
  platform::Node* content = _bankItemsParent.Get();
  platform::Node* viewport = content != nullptr ? content->Parent() : nullptr;
  platform::Node* list = viewport != nullptr ? viewport->Parent() : nullptr;
  if (panel == nullptr || list == nullptr) return;
  platform::RectTransform& frame = platform::RectTransform::Of(*panel);
  platform::RectTransform& listFrame = platform::RectTransform::Of(*list);
  if (!_listFoot) _listFoot = listFrame.OffsetMin().y;
  // The panel's height less the viewport's, with the list's frame at its whole height.
  const float chrome = frame.Size().y - platform::RectTransform::Of(*viewport).Size().y -
                       (listFrame.OffsetMin().y - *_listFoot);
  const float room = platform::RectTransform::Of(OwnerNode()).Size().y;
  const float whole = platform::RectTransform::Of(*content).Size().y + chrome;
  platform::Node* treasury = _treasury.Get();
  const float height = treasury != nullptr ? room : std::min(room, whole);
  if (height > 0 && std::abs(frame.Size().y - height) > 0.5F)
    frame.SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, height);
  const float below = height - whole;
  const bool shown = treasury != nullptr && height > 0 && below >= MinTreasuryHeight;
  const float foot = *_listFoot + (shown ? below : 0.0F);
  if (std::abs(listFrame.OffsetMin().y - foot) > 0.5F)
    listFrame.SetOffsets({listFrame.OffsetMin().x, foot}, listFrame.OffsetMax());
  if (treasury == nullptr) return;
  if (treasury->ActiveSelf() != shown) treasury->SetActive(shown);
  platform::RectTransform& place = platform::RectTransform::Of(*treasury);
  if (shown && std::abs(place.Size().y - below) > 0.5F)
    place.SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, below);
}

void BankUIView::Update(const platform::FrameTime&) {
  FitPanel();
  platform::ScrollRect* scroll = _scroll.Get();
  if (scroll == nullptr) return;
  if (_pendingScroll) {
    const auto [index, offset] = *_pendingScroll;
    _pendingScroll.reset();
    if (platform::RectTransform* content = scroll->Content()) {
      const glm::vec2 at = content->AnchoredPosition();
      scroll->StopMovement();
      content->SetAnchoredPosition({at.x, offset + static_cast<float>(index) * BankItemHeight});
    }
  }
  const float position = scroll->VerticalNormalizedPosition();
  if (position != _scrollPosition) {
    _scrollPosition = position;
    ScrollPositionChanged.Dispatch(position);
  }
}

void BankUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  if (platform::ScrollRect* scroll = _scroll.Get()) scroll->SetEnabled(isActive);
}

void BankUIView::OnDestroy() {
  platform::WireClick(_restorePurchasesButton, false, this, &BankUIView::OnRestoreClick);
}

void BankUIView::Describe(platform::Fields<BankUIView>& f) {
  f.Required("_itemTemplate", &BankUIView::_itemTemplate)
      .Required("_bankItemsParent", &BankUIView::_bankItemsParent)
      .Required("_scroll", &BankUIView::_scroll)
      .Optional("_addon", &BankUIView::_addon)
      .Optional("_bottomItem", &BankUIView::_bottomItem)
      .Optional("_confirmationPopup", &BankUIView::_confirmationPopup)
      .Optional("_restorePurchasesButton", &BankUIView::_restorePurchasesButton)
      .Optional("_panel", &BankUIView::_panel)
      .Optional("_treasury", &BankUIView::_treasury);
}

}  // namespace orvik::features::bank
