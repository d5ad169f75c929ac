/*
 * Draws the artifacts screen: a pooled list of rows, the purchase and reroll panel, the reset
 * panel, and a layout that fits the frame to the list. The mediator hands rows to UpdateArtifacts,
 * prices them in place and calls Refresh, which copies them into the items again. Clicks travel
 * the other way, from an item to its view and from there to the mediator. The purchase panel needs
 * Show before Setup, since Setup paints the selection from the infos stored by Show. Scene parts
 * are bound by name as optional, so they are tested before being dereferenced.
 */
#include "features/artifacts/artifacts_ui_view.h"

#include <fmt/format.h>

#include <cmath>

#include "core/loot/loot_popup_extensions.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/screens/widgets/list_frame.h"
#include "ui/screens/widgets/list_widgets.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::artifacts {

using platform::SetActive;
using platform::SetText;

namespace {

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

void SetInteractable(const generic::Ref<platform::Button>& button, bool on) {
  if (auto* b = button.Get()) b->SetInteractable(on);
}

std::string Short(std::int64_t value) { return generic::BigNumber::ShortenToString(value); }

std::string PriceText(std::int64_t price, const model::ArtifactInfo& info) {
  return fmt::format("{} {}", core::loot_popup::MakeTextSprite(info.Currency.get()), Short(price));
}

}  // namespace

// One item can draw each kind of row: it carries a root for every kind and turns on the one that
// matches. Pooled items change kind between updates, so the other roots must be switched off each
// time.
void ArtifactUIItem::SetData(ArtifactUIItemData data, ArtifactsUIView* owner) {
  // Stored first, because Refresh and the click handlers read _data and not the argument.
  _data = std::move(data);
  _owner = owner;
  ArtifactBankItemType type = _data.BankItemType;
  SetActive(_itemRoot, type == ArtifactBankItemType::Artifact);
  SetActive(_normalHeaderRoot, type == ArtifactBankItemType::NormalHeader);
  SetActive(_resetButtonRoot, type == ArtifactBankItemType::ResetButtonItem);
  SetActive(_hiddenHeaderRoot, type == ArtifactBankItemType::HiddenHeader);
  SetActive(_separatorRoot, type == ArtifactBankItemType::Separator);
  // Minimum and preferred height are set alike, so the layout cannot squeeze a row below its
  // kind's height; SetDirty asks for the new height to be applied.
  if (auto* layout = OwnerNode().GetComponent<platform::LayoutElement>()) {
    layout->preferredHeight = RowHeight(type);
    layout->minHeight = RowHeight(type);
    layout->SetDirty();
  }
  // Headers, the separator and the reset row have no texts to fill.
  if (type != ArtifactBankItemType::Artifact || !_data.Info) return;
  const model::ArtifactInfo& info = *_data.Info;
  SetText(_nameText, Localized(info.NameID));
  SetText(_descriptionText, Localized(info.DescriptionID));
  SetText(_levelText, LevelText(info.CurrentLevel, info.MaxLevel));
  if (auto* icon = _artifactIcon.Get()) icon->SetSpriteName(info.IconID);
  if (auto* background = _background.Get()) {
    // The frames of artifacts are the theme's panels, which the sprite lookup of icons does not hold;
    // any other background is art that it finds.
    auto* image = background->OwnerNode().GetComponent<platform::CanvasImage>();
    if (image && platform::CanvasResources::Shared().FindSprite(info.BackgroundID))
      image->SetSpriteName(info.BackgroundID);
    else
      background->SetSpriteName(info.BackgroundID);
  }
  Refresh();
}

// Two flags decide here: the info's own flags say whether the artifact can be raised at all and
// show or hide the button, while _data.CanBeUpgraded, set by the mediator for the chosen step,
// says whether it can be pressed. A button that is shown but too dear stays visible with its
// price.
void ArtifactUIItem::Refresh() {
  if (_data.BankItemType != ArtifactBankItemType::Artifact || !_data.Info) return;
  auto* button = _upgradeButton.Get();
  if (!button) return;
  const model::ArtifactInfo& info = *_data.Info;
  bool shown = info.CanBePurchased || info.CanBeUpgraded;
  button->OwnerNode().SetActive(shown);
  button->SetInteractable(shown && _data.CanBeUpgraded);
  if (shown) SetText(_upgradeCaption, PriceText(_data.Price, info));
}

// The item takes no action itself; it passes its id to the view, if the view still lives.
void ArtifactUIItem::OnUpgradeClick() {
  if (auto* owner = _owner.Get()) owner->OnUpgradeClick(_data.ArtifactId());
}

void ArtifactUIItem::OnResetClick() {
  if (auto* owner = _owner.Get()) owner->OnResetArtifactsButtonClick();
}

// The names given here are what the scene's parts and button actions are bound by, so a renamed
// member must keep its string.
void ArtifactUIItem::Describe(platform::Fields<ArtifactUIItem>& f) {
  f.Optional("_itemRoot", &ArtifactUIItem::_itemRoot)
      .Optional("_normalHeaderRoot", &ArtifactUIItem::_normalHeaderRoot)
      .Optional("_resetButtonRoot", &ArtifactUIItem::_resetButtonRoot)
      .Optional("_hiddenHeaderRoot", &ArtifactUIItem::_hiddenHeaderRoot)
      .Optional("_separatorRoot", &ArtifactUIItem::_separatorRoot)
      .Optional("_upgradeButton", &ArtifactUIItem::_upgradeButton)
      .Optional("_upgradeCaption", &ArtifactUIItem::_upgradeCaption)
      .Optional("_nameText", &ArtifactUIItem::_nameText)
      .Optional("_levelText", &ArtifactUIItem::_levelText)
      .Optional("_descriptionText", &ArtifactUIItem::_descriptionText)
      .Optional("_artifactIcon", &ArtifactUIItem::_artifactIcon)
      .Optional("_background", &ArtifactUIItem::_background)
      .Method("OnUpgradeClick", &ArtifactUIItem::OnUpgradeClick)
      .Method("OnResetClick", &ArtifactUIItem::OnResetClick);
}

void PurchaseArtifactUISubview::Awake() {
  for (std::size_t i = 0; i < _listItems.size(); ++i) {
    if (auto* item = _listItems[i].Get())
      item->OnClick.Listeners.Please(true, this, &PurchaseArtifactUISubview::OnItemClick);
  }
}

bool PurchaseArtifactUISubview::BuyEnabled() const {
  auto* button = _buyButton.Get();
  return button && button->Interactable();
}

// Fills the slots and opens the panel, leaving prices and texts to the Setup that follows.
void PurchaseArtifactUISubview::Show(std::vector<model::ArtifactInfo> infos) {
  _isShown = true;
  _infos = std::move(infos);
  SetInteractable(_buyButton, true);
  for (std::size_t i = 0; i < _listItems.size(); ++i) {
    auto* item = _listItems[i].Get();
    if (!item) continue;
    // Slots beyond the offer are hidden: with three slots and two infos, the slot at index 2
    // disappears.
    item->SetIsVisible(i < _infos.size());
    if (i < _infos.size()) item->SetIcon(_infos[i].IconID);
  }
  // A selection kept from a longer offer would point past the end: index 2 with two infos left
  // becomes -1, which means nothing selected.
  if (_selectedIndex >= static_cast<int>(_infos.size())) _selectedIndex = -1;
  SetActive(_root, true);
}

// Called again whenever a currency changes while the panel is open; repainting with the same index
// keeps the player's selection.
void PurchaseArtifactUISubview::Setup(bool canReroll, std::int64_t rerollCost,
                                      std::map<std::int32_t, std::pair<std::int64_t, bool>> costs) {
  _rerollCost = rerollCost;
  _costs = std::move(costs);
  _canReroll = canReroll;
  SwitchSelection(_selectedIndex);
}

// A second click on the selected slot clears the selection, and the panel then offers the reroll
// again.
void PurchaseArtifactUISubview::OnItemClick(int index) {
  _selectedIndex = index == _selectedIndex ? -1 : index;
  SwitchSelection(_selectedIndex);
}

// One button does two things: it buys the selected artifact, or rerolls when nothing is selected.
void PurchaseArtifactUISubview::OnBuyClick() {
  // Disabled before dispatching, so a second press cannot send the request twice. It must not move
  // below: a handler may run Show and Setup during the dispatch, and their state has to win.
  SetInteractable(_buyButton, false);
  if (_selectedIndex >= 0 && _selectedIndex < static_cast<int>(_infos.size()))
    BuyArtifactClicked.Dispatch(_infos[static_cast<std::size_t>(_selectedIndex)]);
  else
    RerollClicked.Dispatch();
}

// Paints the whole panel for one index. An index outside the infos, -1 included, means the reroll,
// so names and descriptions give way to the neutral text.
void PurchaseArtifactUISubview::SwitchSelection(int index) {
  for (std::size_t i = 0; i < _listItems.size(); ++i)
    if (auto* item = _listItems[i].Get()) item->SetIsSelected(static_cast<int>(i) == index);
  bool valid = index >= 0 && index < static_cast<int>(_infos.size());
  SetActive(_artifactNameText, valid);
  SetActive(_artifactDescriptionText, valid);
  SetActive(_neutralText, !valid);
  if (!valid) {
    SetText(_buyCaption, Localized("ARTIFACTS_BUTTON_REROLL"));
    SetText(_buyForText, Localized("ARTIFACTS_REROLL_FOR"));
    SetText(_buyCostLabel,
            fmt::format("{} {}", Short(_rerollCost), localization::TagLocalization::ReplaceTags("@soul@")));
    SetInteractable(_buyButton, _canReroll);
    return;
  }
  const model::ArtifactInfo& info = _infos[static_cast<std::size_t>(index)];
  SetText(_artifactNameText, Localized(info.NameID));
  SetText(_artifactDescriptionText, Localized(info.DescriptionID));
  SetText(_buyCaption, Localized("ARTIFACTS_BUTTON_PURCHASE"));
  SetText(_buyForText, Localized("ARTIFACTS_PURCHASE_FOR"));
  if (info.Currency) {
    // The price is looked up by currency id, not by artifact. A currency missing from _costs gets
    // a new entry of 0 and false, which leaves the button disabled.
    auto [price, affordable] = _costs[info.Currency->ID()];
    SetText(_buyCostLabel,
            fmt::format("{} {}", Short(price), core::loot_popup::MakeTextSprite(info.Currency.get())));
    SetInteractable(_buyButton, affordable);
  } else {
    SetText(_buyCostLabel, "");
  }
}

// PopupClosed is sent on each call, even when the panel was already hidden, so its listeners must
// bear repeats.
void PurchaseArtifactUISubview::Hide() {
  _isShown = false;
  SetActive(_root, false);
  PopupClosed.Dispatch();
}

void PurchaseArtifactUISubview::Describe(platform::Fields<PurchaseArtifactUISubview>& f) {
  f.Optional("_root", &PurchaseArtifactUISubview::_root)
      .Optional("_neutralText", &PurchaseArtifactUISubview::_neutralText)
      .Optional("_artifactNameText", &PurchaseArtifactUISubview::_artifactNameText)
      .Optional("_artifactDescriptionText", &PurchaseArtifactUISubview::_artifactDescriptionText)
      .Optional("_buyForText", &PurchaseArtifactUISubview::_buyForText)
      .Optional("_buyCostLabel", &PurchaseArtifactUISubview::_buyCostLabel)
      .Optional("_buyCaption", &PurchaseArtifactUISubview::_buyCaption)
      .Optional("_buyButton", &PurchaseArtifactUISubview::_buyButton)
      .Optional("_listItems", &PurchaseArtifactUISubview::_listItems)
      .Method("OnBuyClick", &PurchaseArtifactUISubview::OnBuyClick)
      .Method("Hide", &PurchaseArtifactUISubview::Hide);
}

// Shown state is read from the root node itself and not from a flag, so a panel without a root
// counts as hidden.
bool ResetArtifactsUISubview::IsShown() const {
  auto* root = _root.Get();
  return root && root->ActiveSelf();
}

// Both amounts are written before the root is turned on, so the panel never opens with the
// previous refund.
void ResetArtifactsUISubview::Show(std::int64_t souls, std::int64_t hearts) {
  SetText(_soulsText,
          fmt::format("{} {}", Short(souls), localization::TagLocalization::ReplaceTags("@soul@")));
  SetText(_heartsText,
          fmt::format("{} {}", Short(hearts), localization::TagLocalization::ReplaceTags("@heart@")));
  SetActive(_root, true);
}

void ResetArtifactsUISubview::Hide() {
  SetActive(_root, false);
  PopupClosed.Dispatch();
}

void ResetArtifactsUISubview::Describe(platform::Fields<ResetArtifactsUISubview>& f) {
  f.Optional("_root", &ResetArtifactsUISubview::_root)
      .Optional("_soulsText", &ResetArtifactsUISubview::_soulsText)
      .Optional("_heartsText", &ResetArtifactsUISubview::_heartsText)
      .Method("OnOkClick", &ResetArtifactsUISubview::OnOkClick)
      .Method("Hide", &ResetArtifactsUISubview::Hide);
}

// The panels' own nodes are kept on; what the player sees is switched through each panel's _root
// by Show and Hide.
void ArtifactsUIView::OnInitialize() {
  if (auto* purchase = _purchaseArtifactsUISubview.Get()) purchase->OwnerNode().SetActive(true);
  if (auto* reset = _resetArtifactsUISubview.Get()) reset->OwnerNode().SetActive(true);
}

// Returns null without a prefab, or when the prefab's node carries no ArtifactUIItem. Without a
// content node the row hangs under the view itself.
ArtifactUIItem* ArtifactsUIView::MakeItem() {
  platform::Node* parent = _content.Get() ? _content.Get() : &OwnerNode();
  if (!_artifactItemPrefab) return nullptr;
  platform::Node& node = _artifactItemPrefab.Instantiate(parent);
  return node.GetComponent<ArtifactUIItem>();
}

// Items are reused by position and the pool only grows as needed. Going from 7 rows to 4 turns
// items 4 to 6 off and keeps them for a later, longer list.
void ArtifactsUIView::UpdateArtifacts(std::vector<ArtifactUIItemData> rows) {
  _dataList = std::move(rows);
  // References to items that no longer exist are dropped first, since the loops below use each
  // item without testing it.
  std::erase(_artifactItems, nullptr);
  for (std::size_t i = _artifactItems.size(); i < _dataList.size(); ++i) {
    ArtifactUIItem* item = MakeItem();
    // If no item can be made, the remaining rows stay undrawn; the bounds of the later loops allow
    // for fewer items than rows.
    if (!item) break;
    _artifactItems.push_back(item);
  }
  for (std::size_t i = 0; i < _artifactItems.size(); ++i)
    _artifactItems[i]->OwnerNode().SetActive(i < _dataList.size());
  // Positions are handed out anew on every update, so an old entry could lead to an item that now
  // shows another artifact.
  _artifactItemsDict.clear();
  for (std::size_t i = 0; i < _dataList.size() && i < _artifactItems.size(); ++i) {
    _artifactItems[i]->SetData(_dataList[i], this);
    if (_dataList[i].Info) _artifactItemsDict[_dataList[i].ArtifactId()] = _artifactItems[i];
  }
}

// Each item holds its own copy of its row, so prices changed in the view's rows reach the screen
// only through this SetData.
void ArtifactsUIView::Refresh() {
  for (std::size_t i = 0; i < _dataList.size() && i < _artifactItems.size(); ++i) {
    _artifactItems[i]->SetData(_dataList[i], this);
  }
}

void ArtifactsUIView::SetActiveSoulsText(const std::string& text) { SetText(_activeSoulsText, text); }
void ArtifactsUIView::SetInactiveSoulsText(const std::string& text) { SetText(_inactiveSoulsText, text); }
void ArtifactsUIView::SetHeartsText(const std::string& text) { SetText(_heartsText, text); }
void ArtifactsUIView::SetShardsText(const std::string& text) { SetText(_shardsText, text); }
void ArtifactsUIView::SetNoArtifactsTextVisible(bool visible) { SetActive(_noArtifactsText, visible); }

void ArtifactsUIView::FollowLayout() {
  // The list's frame ends under the artifacts and the artifacts' ring is drawn large in the height it
  // leaves; a longer list keeps the frame and scrolls. With none owned the frame keeps its whole height,
  // the line that says so standing in it under a picture of its own.
  auto* scroll = _scroll.Get();
  auto* content = _content ? platform::RectTransform::Find(*_content.Get()) : nullptr;
  auto* frame = scroll != nullptr ? platform::RectTransform::Find(scroll->OwnerNode()) : nullptr;
  // A frame with no height has not been laid out yet, and its offsets must not be remembered as
  // the full ones.
  if (frame == nullptr || content == nullptr || frame->Size().y <= 0) return;
  // Taken once, before the first raise. Reading it again later would take an already raised frame
  // as the full one, and the frame would creep upwards.
  if (!_fullOffsetMin) _fullOffsetMin = frame->OffsetMin();
  const bool none = _noArtifactsText && _noArtifactsText->OwnerNode().ActiveSelf();
  // A raise of 0 puts the bottom back at its full offset, undoing any earlier fit.
  if (none)
    ui::RaiseFrameBottom(*frame, *_fullOffsetMin, 0);
  else
    ui::FitFrameToContent(*frame, *_fullOffsetMin, *scroll, content->Size().y);
  auto* under = _underList.Get();
  if (under != nullptr) under->SetWanted(!none);
  // A height under the list too short for the ring would stand bare between the list and its buttons:
  // the buttons follow the list instead, and the screen's ground ends under them.
  const float raise = ui::FrameRaise(*frame, *_fullOffsetMin);
  // Runs on every pass, also with 0, so buttons raised for an earlier list come down again once
  // the ring fits or the list is empty.
  RaiseTheFoot(!none && under != nullptr && !under->FitsIn(raise) ? raise : 0.0F);
}

void ArtifactsUIView::RaiseTheFoot(float raise) {
  // The target is counted from the remembered offset and not from the present one, so repeated
  // calls do not add up. With a full offset of 20, a raise of 40 gives 60 however often it is
  // asked, and a raise of 0 brings back 20.
  const auto lift = [raise](platform::Node* node, std::optional<glm::vec2>& full) {
    auto* rect = node != nullptr ? platform::RectTransform::Find(*node) : nullptr;
    if (rect == nullptr) return;
    if (!full) full = rect->OffsetMin();
    const float y = full->y + raise;
    // Differences of half a unit or less are ignored, which spares the layout needless changes.
    if (std::abs(rect->OffsetMin().y - y) <= 0.5F) return;
    // A row of fixed height keeps its height: both its edges rise.
    const bool fixed = rect->AnchorMin().y == rect->AnchorMax().y;
    // Equal vertical anchors mean a fixed height, so a bottom moving from 20 to 60 takes the top
    // up by 40 as well. A stretched node keeps its top and only becomes shorter.
    const float grow = y - rect->OffsetMin().y;
    rect->SetOffsets({rect->OffsetMin().x, y}, rect->OffsetMax() + glm::vec2(0, fixed ? grow : 0.0F));
  };
  lift(_buttonsRow.Get(), _buttonsOffsetMin);
  lift(_ground.Get(), _groundOffsetMin);
}

// Enabled here means visible; whether the button can be pressed depends on the lock alone. A
// refresh during a purchase can therefore show it without freeing it.
void ArtifactsUIView::SetPurchaseArtifactsButtonEnabled(bool enabled) {
  if (auto* button = _purchaseArtifactsButton.Get()) {
    button->OwnerNode().SetActive(enabled);
    button->SetInteractable(!_locked);
  }
}

void ArtifactsUIView::SetScrollEnabled(bool enabled) {
  if (auto* scroll = _scroll.Get()) scroll->SetVertical(enabled);
}

void ArtifactsUIView::SetMultiplierButtonState(const std::string& caption) {
  SetText(_multiplierCaption, caption);
}

// The lock is remembered as well as applied, because SetPurchaseArtifactsButtonEnabled sets the
// button's state again on every refresh.
void ArtifactsUIView::LockButtons(bool locked) {
  _locked = locked;
  SetInteractable(_purchaseArtifactsButton, !locked);
}

void ArtifactsUIView::Describe(platform::Fields<ArtifactsUIView>& f) {
  f.Optional("_activeSoulsText", &ArtifactsUIView::_activeSoulsText)
      .Optional("_inactiveSoulsText", &ArtifactsUIView::_inactiveSoulsText)
      .Optional("_heartsText", &ArtifactsUIView::_heartsText)
      .Optional("_shardsText", &ArtifactsUIView::_shardsText)
      .Optional("_noArtifactsText", &ArtifactsUIView::_noArtifactsText)
      .Optional("_multiplierCaption", &ArtifactsUIView::_multiplierCaption)
      .Optional("_purchaseArtifactsButton", &ArtifactsUIView::_purchaseArtifactsButton)
      .Optional("_multiplierButton", &ArtifactsUIView::_multiplierButton)
      .Optional("_scroll", &ArtifactsUIView::_scroll)
      .Optional("_content", &ArtifactsUIView::_content)
      .Optional("_underList", &ArtifactsUIView::_underList)
      .Optional("_buttonsRow", &ArtifactsUIView::_buttonsRow)
      .Optional("_ground", &ArtifactsUIView::_ground)
      .Optional("_artifactItemPrefab", &ArtifactsUIView::_artifactItemPrefab)
      .Optional("_purchaseArtifactsUISubview", &ArtifactsUIView::_purchaseArtifactsUISubview)
      .Optional("_resetArtifactsUISubview", &ArtifactsUIView::_resetArtifactsUISubview)
      .Method("OnPurchaseClick", &ArtifactsUIView::OnPurchaseClick)
      .Method("OnMultiplierClick", &ArtifactsUIView::OnMultiplierClick);
}

}  // namespace orvik::features::artifacts
