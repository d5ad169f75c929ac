/*
 * Shows one PvP item with its stat, price and ability rows, and asks for its next level when the
 * player buys. The mediator takes the item's id from the cached preferences, builds the info from
 * config and profile, and hands it to the view, which only displays it. After a purchase the info
 * is built anew and the whole view filled again, while a change of gold only switches the buy
 * button. Ability rows are kept and reused from one fill to the next.
 */
#include "features/pvp/items/pvp_item_expanded_ui.h"

#include <fmt/format.h>

#include "config/pvp/pvp_item_entries.h"
#include "engine/preferences/cached_preferences.h"
#include "features/pvp/items/pvp_item_infos.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "model/events/currency_events.h"
#include "model/events/pvp_items_events.h"
#include "model/loot/loot_helper.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::pvp {

using platform::SetActive;
using platform::SetText;

namespace {

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

// An unbound image is passed over, so a template may do without it.
void SetSprite(const generic::Ref<gui::ImageBind>& bind, std::string name) {
  if (auto* image = bind.Get()) image->SetSpriteName(std::move(name));
}

}  // namespace

// --- the ability row

void PVPItemAbilityUIItem::SetData(const config::PVPItemAbilityEntry& entry, std::int32_t levelRequirement,
                                   std::int32_t currentLevel) {
  SetText(_name, Localized(entry.NameID));
  SetText(_description, Localized(entry.DescriptionID));
  SetSprite(_icon, entry.IconID);
  // An ability that requires level 5 is locked at level 4 and open from level 5 on.
  _locked = currentLevel < levelRequirement;
  SetActive(_lockedFrame, _locked);
  // The number is joined directly to the localized text, so any space between them has to come
  // from that text. An open row leaves the label as it was.
  if (_locked)
    SetText(_levelRequired, Localized("PVP_ITEM_ABILITY_LEVEL_REQUIRED") + std::to_string(levelRequirement));
}

void PVPItemAbilityUIItem::Describe(platform::Fields<PVPItemAbilityUIItem>& f) {
  f.Optional("_name", &PVPItemAbilityUIItem::_name)
      .Optional("_description", &PVPItemAbilityUIItem::_description)
      .Optional("_levelRequired", &PVPItemAbilityUIItem::_levelRequired)
      .Optional("_icon", &PVPItemAbilityUIItem::_icon)
      .Optional("_lockedFrame", &PVPItemAbilityUIItem::_lockedFrame);
}

// --- the view

void PVPItemExpandedUIView::OnInitialize() {
  InteractableView::OnInitialize();
  // Counts from the rows already there, so it only tops them up to the preloaded number. They stay
  // hidden until SetItem needs them.
  for (int i = static_cast<int>(_rows.size()); i < PreloadedItemsCount; ++i) {
    if (auto* row = MakeRow()) row->OwnerNode().SetActive(false);
  }
}

// Returns null when there is no template or the template carries no row component. Only real rows
// enter the list, which is why SetItem can use its entries without a test. Without a content node,
// the rows hang under the view itself.
PVPItemAbilityUIItem* PVPItemExpandedUIView::MakeRow() {
  if (!_abilityTemplate) return nullptr;
  platform::Node* parent = _abilitiesContent.Get() ? _abilitiesContent.Get() : &OwnerNode();
  auto* row = _abilityTemplate.Instantiate(parent).GetComponent<PVPItemAbilityUIItem>();
  if (row != nullptr) _rows.push_back(row);
  return row;
}

// Fills everything from the info handed in and may be called again for the same item or another
// one. The canBuy answer matters only below the level cap, since at the cap the button is hidden.
void PVPItemExpandedUIView::SetItem(const model::PVPItemInfo& info, bool canBuy) {
  _info = info;
  SetText(_name, Localized(info.NameID));
  SetText(_description, Localized(info.DescriptionID));
  SetSprite(_icon, info.IconID);
  const std::string statIcon = ui::UIHelper::GetPVPItemBonusTypeIcon(info.BonusType);
  SetSprite(_statIcon, statIcon);
  SetSprite(_nextStatIcon, statIcon);
  SetText(_statCaption, Localized(BonusNameKey(info.BonusType)));
  const bool capped = info.IsLevelCapped();
  // Level 3 of 10 reads "3/10"; a capped item at level 10 reads just "10".
  SetText(_levelText, capped ? std::to_string(info.CurrentLevel)
                             : fmt::format("{}/{}", info.CurrentLevel, info.MaxLevel));
  SetText(_currentBonus, FormatStatValue(info.CurrentLevelBonusValue, info.BonusType));
  SetActive(_nextBonusRoot, !capped);
  if (auto* button = _buyButton.Get()) button->OwnerNode().SetActive(!capped);
  // At the cap there is no next level to describe, so the next bonus, caption and price keep their
  // old text behind hidden parts.
  if (!capped) {
    SetText(_nextBonus, FormatStatValue(info.NextLevelBonusValue, info.BonusType));
    SetText(_buyCaption, Localized(info.IsUpgradable() ? "PVP_ITEM_UPGRADE" : "PVP_ITEM_BUY"));
    SetText(_buyPrice, fmt::format("{} {}", localization::TagLocalization::ReplaceTags("@coins@"),
                                   generic::BigNumber::ShortenToString(info.NextUpgradeCost, false)));
    SetBuyEnabled(canBuy);
  }
  // The map keeps its unlock levels in ascending order.
  std::size_t index = 0;
  // The index counts rows in use, not map entries. With abilities at levels 1, 5 and 10 and a null
  // one at 5, rows 0 and 1 are filled and no gap is left.
  for (const auto& [unlock, ability] : info.Abilities) {
    if (ability == nullptr) continue;
    // A new row is appended to the list, and the index then equals the old size, so the row lands
    // exactly at this index.
    PVPItemAbilityUIItem* row = index < _rows.size() ? _rows[index] : MakeRow();
    // No row can be made, so the abilities that found one stay and the rest are left out.
    if (row == nullptr) break;
    row->OwnerNode().SetActive(true);
    row->SetData(*ability, unlock, info.CurrentLevel);
    ++index;
  }
  // Hides what an item with more abilities left behind: with five rows and two in use, rows 2, 3
  // and 4 go.
  for (; index < _rows.size(); ++index) _rows[index]->OwnerNode().SetActive(false);
}

// The button stays in sight and only stops answering; hiding it is up to SetItem.
void PVPItemExpandedUIView::SetBuyEnabled(bool enabled) {
  if (auto* button = _buyButton.Get()) button->SetInteractable(enabled);
}

bool PVPItemExpandedUIView::BuyShown() const {
  const auto* button = _buyButton.Get();
  return button != nullptr && button->OwnerNode().ActiveSelf();
}

bool PVPItemExpandedUIView::BuyEnabled() const {
  const auto* button = _buyButton.Get();
  return button != nullptr && button->Interactable();
}

// The vertical position runs up to 1 at the top. The mediator calls this on opening but not after
// a purchase, so an upgrade does not move the list under the player.
void PVPItemExpandedUIView::ScrollToTop() {
  if (auto* scroll = _abilitiesScroll.Get()) scroll->SetNormalizedPosition({0, 1});
}

void PVPItemExpandedUIView::Describe(platform::Fields<PVPItemExpandedUIView>& f) {
  f.Optional("_name", &PVPItemExpandedUIView::_name)
      .Optional("_description", &PVPItemExpandedUIView::_description)
      .Optional("_levelText", &PVPItemExpandedUIView::_levelText)
      .Optional("_statCaption", &PVPItemExpandedUIView::_statCaption)
      .Optional("_currentBonus", &PVPItemExpandedUIView::_currentBonus)
      .Optional("_nextBonus", &PVPItemExpandedUIView::_nextBonus)
      .Optional("_buyCaption", &PVPItemExpandedUIView::_buyCaption)
      .Optional("_buyPrice", &PVPItemExpandedUIView::_buyPrice)
      .Optional("_icon", &PVPItemExpandedUIView::_icon)
      .Optional("_statIcon", &PVPItemExpandedUIView::_statIcon)
      .Optional("_nextStatIcon", &PVPItemExpandedUIView::_nextStatIcon)
      .Optional("_nextBonusRoot", &PVPItemExpandedUIView::_nextBonusRoot)
      .Optional("_abilitiesContent", &PVPItemExpandedUIView::_abilitiesContent)
      .Optional("_buyButton", &PVPItemExpandedUIView::_buyButton)
      .Optional("_abilitiesScroll", &PVPItemExpandedUIView::_abilitiesScroll)
      .Optional("_abilityTemplate", &PVPItemExpandedUIView::_abilityTemplate)
      .Method("OnBuyClick", &PVPItemExpandedUIView::OnBuyClick)
      .Method("OnCloseClick", &PVPItemExpandedUIView::OnCloseClick);
}

// --- the mediator

std::optional<model::PVPItemInfo> PVPItemExpandedUIMediator::GetInfo(std::int32_t itemId) const {
  // The result is a snapshot, so it has to be fetched again after the level changes. It is empty
  // when the item cannot be built.
  return BuildItemInfo(*PVPItemsConfig, *PVPProfile, itemId);
}

void PVPItemExpandedUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  View->Initialize();
  Please(true);
  // Whoever opens this screen must store the item's id under this key first; with nothing stored,
  // id 0 is looked up.
  _info = GetInfo(engine::PlayerPrefsWithCache::Shared().GetInt(ExpandedEntryIndexKey, 0));
  Show();
  View->ScrollToTop();
}

// Unsubscribing comes first, because Please reaches the view's events through View.
void PVPItemExpandedUIMediator::Remove() {
  Please(false);
  RemoveView();
}

// One method for both directions keeps the two lists of handlers the same; a subscription added
// elsewhere would not be undone by Remove.
void PVPItemExpandedUIMediator::Please(bool subscribe) {
  if (auto* view = View.Get()) {
    view->BuyButtonClicked.Please(subscribe, this, &PVPItemExpandedUIMediator::OnBuyButtonClick);
    view->CloseClicked.Please(subscribe, this, &PVPItemExpandedUIMediator::OnCloseClicked);
  }
  if (CurrencyNotifier)
    CurrencyNotifier->Please<model::CurrencyEvents::GoldChanged>(subscribe, this,
                                                                 &PVPItemExpandedUIMediator::OnGoldChanged);
}

bool PVPItemExpandedUIMediator::CanPay(const model::PVPItemInfo& info) const {
  return model::loot_helper::Enough(*LootHelper, config::LootType::Gold, info.NextUpgradeCost, -1);
}

void PVPItemExpandedUIMediator::Show() {
  // An item the data no longer has leaves the screen as it was.
  if (View && _info) View->SetItem(*_info, CanPay(*_info));
}

// The id is copied first, since the info is replaced below. Gold is not checked here, so that is
// left to whoever handles the event.
void PVPItemExpandedUIMediator::OnBuyButtonClick() {
  if (!_info) return;
  const std::int32_t id = _info->ID;
  PvpItemsNotifier->Notify<model::PVPItemsEvents::DoItemUpgrade>(id);
  // Read back after the event, so an upgrade made while it was being handled shows at once, and
  // one that was not made shows the same level again.
  _info = GetInfo(id);
  Show();
}

// As the back key does: the details give way to the PvP screen. In the wide layout the PvP screen
// opens beside the details instead of in their place, so they are put away first.
void PVPItemExpandedUIMediator::OnCloseClicked() {
  if (!ScreenManager) return;
  // Hidden only if it is still active, as this handler does not rely on the details being open.
  if (ScreenManager->ViewActive(model::ViewType::PVPItemExpandedView))
    ScreenManager->HideView(model::ViewType::PVPItemExpandedView);
  ScreenManager->OpenPanelByView(model::ViewType::PVPView);
}

// Gold changes neither the level nor the cost, so the stored info still holds and only the button
// is switched. A capped item has its button hidden and is skipped.
void PVPItemExpandedUIMediator::OnGoldChanged() {
  if (View && _info && !_info->IsLevelCapped()) View->SetBuyEnabled(CanPay(*_info));
}

}  // namespace orvik::features::pvp
