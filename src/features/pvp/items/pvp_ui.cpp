/*
 * Runs the main PvP screen: a header with nickname, portrait and four stats above a recycling list
 * whose cell 0 is the hero panel and whose other cells are items. The mediator listens to stat,
 * hero and gold events, builds fresh data from the profiles and the config, and hands it to the
 * view. The view keeps that data, because the list asks for cells when it needs them and each cell
 * is filled again from the stored copy. Clicks go the other way, through callbacks carried in the
 * cell data, and end in the mediator, which sends a notification or changes a setting.
 */
#include "features/pvp/items/pvp_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "config/pvp/pvp_item_entries.h"
#include "config/pvp/pvp_items_config.h"
#include "core/heroes/heroes_info_helper.h"
#include "engine/preferences/cached_preferences.h"
#include "features/pvp/items/pvp_item_expanded_ui.h"
#include "features/pvp/items/pvp_item_infos.h"
#include "generic/numbers/big_number.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "model/events/currency_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/heroes_events.h"
#include "model/events/networking_events.h"
#include "model/events/pvp_items_events.h"
#include "model/formulas/hero_prices.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/players/login_or_edit_profile_controller.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/settings/game_settings.h"
#include "model/stats/clicker_stats.h"
#include "model/ui/view_type.h"
#include "net/features/profile_requests.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/widgets/player_portrait.h"

namespace orvik::features::pvp {

using config::StatType;
using generic::Quad;
using model::HeroUpgradeStep;
using platform::SetActive;
using platform::SetText;

namespace {

std::string Localized(std::string_view key) { return localization::Localization::Shared().GetOrKey(key); }

std::string Coins(const Quad& amount) {
  return fmt::format("{} {}", localization::TagLocalization::ReplaceTags("@coins@"),
                     generic::BigNumber::ShortenToString(amount, false));
}

std::string ColorHex(platform::Color color) {
  const auto byte = [](float channel) {
    // Clamping keeps each channel within two hex digits, and lround rounds halves up here: a
    // colour of 1, 0.5, 0, 1 gives 255, 128, 0, 255 and so "#FF8000FF".
    return static_cast<int>(std::lround(std::clamp(channel, 0.0F, 1.0F) * 255));
  };
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

std::string LevelText(std::int32_t level, platform::Color color) {
  // Only the number stands inside the colour tag; the caption before it keeps the label's own
  // colour.
  return fmt::format("{} <color={}>{}</color>", Localized("HERO_EXPANDED_CURRENT_LVL"), ColorHex(color),
                     level);
}

// Switches the whole node that owns the button, so its caption and price go with it when they are
// its children. Both BuyShown methods read the same flag back.
void SetButtonShown(const generic::Ref<platform::Button>& button, bool shown) {
  if (auto* b = button.Get()) b->OwnerNode().SetActive(shown);
}

// A stored number may match no step at all, so it is compared with the listed values before anyone
// casts it. Undefined is a listed value but is refused too.
bool IsDefinedStep(std::int32_t value) {
  for (HeroUpgradeStep step : generic::EnumValues<HeroUpgradeStep>()) {
    if (static_cast<std::int32_t>(step) == value) return step != HeroUpgradeStep::Undefined;
  }
  return false;
}

}  // namespace

// --- the hero panel

void PVPHeroInfoPanel::SetData(const PVPHeroPanelData& data) {
  // The callbacks are taken before the null test, so a reused panel never keeps those of earlier
  // data. HeroInfo is null until the first SetHeroPanel, and stays so when the mediator has no
  // HeroesInfoHelper, while the list still asks for cell 0; the labels are then left as they are.
  _onBuy = data.BuyHeroButtonClicked;
  _onMultiplier = data.MultiplierButtonClicked;
  if (data.HeroInfo == nullptr) return;
  const model::HeroInfo& info = *data.HeroInfo;
  SetText(_currentDamage, data.CurrentLevelStat);
  const bool capped = info.IsLevelCapped();
  SetActive(_nextDamageRoot, !capped);
  SetButtonShown(_buyButton, !capped);
  SetButtonShown(_multiplierButton, !capped);
  // At the level cap the next damage, price and captions are hidden rather than cleared. That is
  // enough, since all of them are written again whenever the parts are shown.
  if (!capped) {
    SetText(_nextDamage, "+" + data.NextLevelStat);
    SetText(_buyCaption, Localized(info.IsUpgradable ? "HERO_LEVEL_UP" : "HERO_HIRE"));
    if (auto* price = _buyPrice.Get()) {
      price->SetText(Coins(info.CostForUpgrade.second));
      // The colour tells three cases apart: white when the hero can't be bought, otherwise the
      // upgrade colour for a hero that is already upgradable and the hire colour for one that is
      // not.
      price->SetColor(info.CanBuy ? (info.IsUpgradable ? _upgradeColor : _hireColor)
                                  : platform::Color{1, 1, 1, 1});
    }
    if (auto* button = _buyButton.Get()) button->SetInteractable(info.CanBuy);
    SetText(_multiplierCaption, data.MultiplierButtonState);
  }
  SetText(_levelText, LevelText(info.CurrentLevel, _levelColor));
}

void PVPHeroInfoPanel::OnBuyClick() {
  // The callback is empty until SetHeroPanel has supplied one, and calling an empty std::function
  // would throw.
  if (_onBuy) _onBuy();
}

void PVPHeroInfoPanel::OnMultiplierClick() {
  if (_onMultiplier) _onMultiplier();
}

bool PVPHeroInfoPanel::BuyShown() const {
  const auto* button = _buyButton.Get();
  return button != nullptr && button->OwnerNode().ActiveSelf();
}

void PVPHeroInfoPanel::Describe(platform::Fields<PVPHeroInfoPanel>& f) {
  // Each string is the key a member is bound under, separate from its C++ name, so renaming a
  // member leaves its key unchanged. The methods above test each reference before use, so a layout
  // may lack any of these parts.
  f.Optional("_currentDamage", &PVPHeroInfoPanel::_currentDamage)
      .Optional("_nextDamage", &PVPHeroInfoPanel::_nextDamage)
      .Optional("_levelText", &PVPHeroInfoPanel::_levelText)
      .Optional("_buyCaption", &PVPHeroInfoPanel::_buyCaption)
      .Optional("_buyPrice", &PVPHeroInfoPanel::_buyPrice)
      .Optional("_multiplierCaption", &PVPHeroInfoPanel::_multiplierCaption)
      .Optional("_nextDamageRoot", &PVPHeroInfoPanel::_nextDamageRoot)
      .Optional("_buyButton", &PVPHeroInfoPanel::_buyButton)
      .Optional("_multiplierButton", &PVPHeroInfoPanel::_multiplierButton)
      .Optional("_hireColor", &PVPHeroInfoPanel::_hireColor)
      .Optional("_upgradeColor", &PVPHeroInfoPanel::_upgradeColor)
      .Optional("_levelColor", &PVPHeroInfoPanel::_levelColor)
      .Method("OnBuyClick", &PVPHeroInfoPanel::OnBuyClick)
      .Method("OnMultiplierClick", &PVPHeroInfoPanel::OnMultiplierClick);
}

// --- the item cell

void PVPItemUIItem::SetData(const PVPItemUIItemData& data) {
  const model::PVPItemInfo& info = data.Info;
  // Cells are reused for other items, so the id and both handlers are replaced together; a click
  // then reports the item that the cell shows now.
  _itemId = info.ID;
  _onBuy = data.BuyButtonClickHandler;
  _onExpand = data.ExpandButtonClickHandler;
  SetText(_name, Localized(info.NameID));
  SetText(_levelText, LevelText(info.CurrentLevel, _levelColor));
  if (auto* icon = _statIcon.Get())
    icon->SetSpriteName(ui::UIHelper::GetPVPItemBonusTypeIcon(info.BonusType));
  SetText(_statCaption, Localized(BonusNameKey(info.BonusType)));
  SetText(_statValue, FormatStatValue(info.CurrentLevelBonusValue, info.BonusType));
  if (auto* icon = _itemIcon.Get()) icon->SetSpriteName(info.IconID);
  const bool capped = info.IsLevelCapped();
  SetButtonShown(_buyButton, !capped);
  if (!capped) {
    SetText(_buyCaption, Localized(info.IsUpgradable() ? "PVP_ITEM_UPGRADE" : "PVP_ITEM_BUY"));
    SetText(_buyPrice, Coins(info.NextUpgradeCost));
  }
  // Set outside the block above so that a capped item also turns the button off, even if the
  // player has the gold.
  if (auto* button = _buyButton.Get()) button->SetInteractable(data.CanPurchase && !capped);
  SetActive(_topChain, true);
  SetActive(_bottomChain, false);

  // The unlocked abilities in their slots, then the first locked one apart with its level.
  std::vector<std::pair<std::int32_t, std::shared_ptr<const config::PVPItemAbilityEntry>>> abilities;
  // Null entries are dropped first, so that the index of an ability is also the index of its slot
  // and no gap appears in the row.
  for (const auto& [unlock, ability] : info.Abilities)
    if (ability != nullptr) abilities.emplace_back(unlock, ability);
  // Zero stands for "no locked ability to show", and the last line of this method hides the extra
  // icon on it.
  _extraLevel = 0;
  std::vector<platform::Node*> slots;
  if (auto* row = _abilityIcons.Get())
    for (std::size_t i = 0; i < row->ChildCount(); ++i) slots.push_back(&row->Child(i));
  // Once the first locked ability is met, all later slots are switched off and the extra icon is
  // not written again. At level 7 with unlocks 1, 5, 10 and 20, slots 0 and 1 are lit, slot 2 sets
  // the extra icon to level 10, and 20 is passed over. This needs the abilities in rising order of
  // unlock level, and a slot in the row for the locked one as well, because the loop runs over
  // slots.
  bool lockedSeen = false;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    platform::Node& slot = *slots[i];
    const bool unlocked = !lockedSeen && i < abilities.size() && info.CurrentLevel >= abilities[i].first;
    if (!lockedSeen && i < abilities.size() && !unlocked) {
      lockedSeen = true;
      _extraLevel = abilities[i].first;
      if (auto* extra = _extraIcon.Get()) extra->SetSpriteName(abilities[i].second->IconID);
      // The locked ability's level says what it is: the level at which the item unlocks it.
      SetText(_extraIconLevel,
              Localized("PVP_ITEM_ABILITY_LEVEL_REQUIRED") + std::to_string(abilities[i].first));
    }
    // Written for every slot, locked and spare ones included, since a reused cell may still have
    // them lit from another item.
    slot.SetActive(unlocked);
    if (unlocked)
      if (auto* bind = slot.GetComponentInChildren<gui::ImageBind>())
        bind->SetSpriteName(abilities[i].second->IconID);
  }
  SetActive(_extraIconRoot, _extraLevel > 0);
}

// Reads the icons back from the scene rather than from the data. A lit slot without an ImageBind
// adds an empty string, so the size of the result is still the number of lit slots.
std::vector<std::string> PVPItemUIItem::ShownAbilityIcons() {
  std::vector<std::string> shown;
  if (auto* row = _abilityIcons.Get()) {
    for (std::size_t i = 0; i < row->ChildCount(); ++i) {
      const platform::Node& slot = row->Child(i);
      if (!slot.ActiveSelf()) continue;
      auto* bind = slot.GetComponentInChildren<gui::ImageBind>();
      shown.push_back(bind != nullptr ? bind->SpriteName() : std::string());
    }
  }
  return shown;
}

void PVPItemUIItem::OnBuyClick() {
  if (_onBuy) _onBuy(_itemId);
}

void PVPItemUIItem::OnAbilityClick() {
  if (_onExpand) _onExpand(_itemId);
}

bool PVPItemUIItem::BuyShown() const {
  const auto* button = _buyButton.Get();
  return button != nullptr && button->OwnerNode().ActiveSelf();
}

void PVPItemUIItem::Describe(platform::Fields<PVPItemUIItem>& f) {
  f.Optional("_name", &PVPItemUIItem::_name)
      .Optional("_levelText", &PVPItemUIItem::_levelText)
      .Optional("_statCaption", &PVPItemUIItem::_statCaption)
      .Optional("_statValue", &PVPItemUIItem::_statValue)
      .Optional("_buyCaption", &PVPItemUIItem::_buyCaption)
      .Optional("_buyPrice", &PVPItemUIItem::_buyPrice)
      .Optional("_extraIconLevel", &PVPItemUIItem::_extraIconLevel)
      .Optional("_statIcon", &PVPItemUIItem::_statIcon)
      .Optional("_itemIcon", &PVPItemUIItem::_itemIcon)
      .Optional("_extraIcon", &PVPItemUIItem::_extraIcon)
      .Optional("_extraIconRoot", &PVPItemUIItem::_extraIconRoot)
      .Optional("_abilityIcons", &PVPItemUIItem::_abilityIcons)
      .Optional("_topChain", &PVPItemUIItem::_topChain)
      .Optional("_bottomChain", &PVPItemUIItem::_bottomChain)
      .Optional("_buyButton", &PVPItemUIItem::_buyButton)
      .Optional("_abilityButton", &PVPItemUIItem::_abilityButton)
      .Optional("_levelColor", &PVPItemUIItem::_levelColor)
      .Method("OnBuyClick", &PVPItemUIItem::OnBuyClick)
      .Method("OnAbilityClick", &PVPItemUIItem::OnAbilityClick);
}

// --- the view

void PVPUIView::OnInitialize() {
  InteractableView::OnInitialize();
  // From here on the list gets its cells from NumberOfCells, CellSize and CellAt of this view,
  // which work even before any data has come: one hero panel and no items.
  if (auto* list = _list.Get()) list->SetSource(this);
  // The edit button stays hidden until RefreshHeroPanel has found out whether the profile can be
  // edited.
  SetEditAvailable(false);
}

void PVPUIView::OnToggle(bool isActive) {
  InteractableView::OnToggle(isActive);
  SetActive(_portraitRoot, isActive);
  // The ScrollRect sits on the list's own node; it is disabled with the view, so the list scrolls
  // only while the view is active.
  if (auto* list = _list.Get())
    if (auto* scroll = list->OwnerNode().GetComponent<platform::ScrollRect>()) scroll->SetEnabled(isActive);
}

void PVPUIView::SetNickname(const std::string& name) {
  // Another player may have chosen it: it shows as it stands, never as markup.
  SetText(_nickname, ui::UIHelper::Literal(name));
}

void PVPUIView::SetPortrait(const model::IAvatar* avatar, bool crown) {
  if (auto* portrait = _portrait.Get()) portrait->Setup(avatar, crown, true);
}

void PVPUIView::SetEditAvailable(bool available) { SetButtonShown(_editButton, available); }

void PVPUIView::SetStatText(StatType stat, const std::string& text) {
  switch (stat) {
    case StatType::PVPHealth:
      SetText(_healthText, text);
      break;
    case StatType::PVPMultiplier:
      SetText(_multiplierText, text);
      break;
    case StatType::PVPArmor:
      SetText(_armorText, text);
      break;
    case StatType::PVPDodge:
      SetText(_dodgeText, text);
      break;
    // Stats without a label in the header are ignored, so a caller need not filter them.
    default:
      break;
  }
}

std::string PVPUIView::StatText(StatType stat) const {
  // The mapping must stay the same as in SetStatText. A stat without a label, or a label missing
  // from the layout, gives an empty string.
  const generic::Ref<platform::Label>* label = stat == StatType::PVPHealth       ? &_healthText
                                               : stat == StatType::PVPMultiplier ? &_multiplierText
                                               : stat == StatType::PVPArmor      ? &_armorText
                                               : stat == StatType::PVPDodge      ? &_dodgeText
                                                                                 : nullptr;
  return label != nullptr && label->Get() != nullptr ? std::string(label->Get()->Text()) : std::string();
}

void PVPUIView::SetHeroPanel(PVPHeroPanelData data) {
  // The callbacks are copied into the stored data and the cell, so they hold a Ref and test it at
  // each click instead of relying on a bare pointer. Any callbacks already in the data are
  // overwritten.
  generic::Ref<PVPUIView> self(this);
  data.BuyHeroButtonClicked = [self] {
    if (auto* view = self.Get()) view->BuyHeroButtonClicked.Dispatch();
  };
  data.MultiplierButtonClicked = [self] {
    if (auto* view = self.Get()) view->MultiplierButtonClicked.Dispatch();
  };
  _heroPanel = std::move(data);
  if (auto* list = _list.Get()) list->RefreshCell(0);
}

void PVPUIView::SetMultiplierState(const std::string& caption) {
  // Changes the caption alone and leaves the other stored hero data, so it also works before the
  // first SetHeroPanel or when no hero data can be built.
  _heroPanel.MultiplierButtonState = caption;
  if (auto* list = _list.Get()) list->RefreshCell(0);
}

void PVPUIView::SetItems(std::vector<PVPItemUIItemData> items) {
  _items = std::move(items);
  _itemIndex.clear();
  // Maps an item id to its place in _items for UpdateItems. If an id came twice, the later place
  // would win and only that entry would be updated. The map has to be rebuilt with the vector, or
  // its indexes would point at other items.
  for (std::size_t i = 0; i < _items.size(); ++i) _itemIndex[_items[i].Info.ID] = i;
  if (auto* list = _list.Get()) list->ReloadData(true);
}

bool PVPUIView::UpdateItems(const std::vector<PVPItemUIItemData>& items) {
  // Writes into the existing entries without reloading the list, so it can't add, remove or
  // reorder items. The first unknown id ends it with false: entries before it are already updated,
  // but no cell is redrawn. An empty argument only redraws.
  for (const auto& item : items) {
    const auto found = _itemIndex.find(item.Info.ID);
    if (found == _itemIndex.end()) return false;
    _items[found->second].UpdateFieldsFrom(item);
  }
  RedrawCells();
  return true;
}

void PVPUIView::RedrawCells() {
  if (auto* list = _list.Get()) list->RefreshActiveCells();
}

// The extra one is the hero panel, so the list has a cell even without items.
int PVPUIView::NumberOfCells(platform::RecyclingList&) { return static_cast<int>(_items.size()) + 1; }

float PVPUIView::CellSize(platform::RecyclingList&, int index) {
  return index == 0 ? HeroPanelHeight : ItemCellHeight;
}

platform::RecyclingCell& PVPUIView::CellAt(platform::RecyclingList& list, int index) {
  if (index == 0) {
    // The cast is unchecked: _heroPanelTemplate must produce a PVPHeroInfoPanel, and _itemTemplate
    // below a PVPItemUIItem.
    auto& panel = static_cast<PVPHeroInfoPanel&>(list.TakeCell(_heroPanelTemplate));
    panel.SetData(_heroPanel);
    return panel;
  }
  auto& cell = static_cast<PVPItemUIItem&>(list.TakeCell(_itemTemplate));
  // Cell 0 is the hero panel, so cell 1 shows _items[0]. An index past the items throws from at()
  // instead of reading outside the vector.
  cell.SetData(_items.at(static_cast<std::size_t>(index - 1)));
  return cell;
}

void PVPUIView::Describe(platform::Fields<PVPUIView>& f) {
  f.Optional("_list", &PVPUIView::_list)
      .Optional("_itemTemplate", &PVPUIView::_itemTemplate)
      .Optional("_heroPanelTemplate", &PVPUIView::_heroPanelTemplate)
      .Optional("_nickname", &PVPUIView::_nickname)
      .Optional("_healthText", &PVPUIView::_healthText)
      .Optional("_multiplierText", &PVPUIView::_multiplierText)
      .Optional("_armorText", &PVPUIView::_armorText)
      .Optional("_dodgeText", &PVPUIView::_dodgeText)
      .Optional("_portrait", &PVPUIView::_portrait)
      .Optional("_portraitRoot", &PVPUIView::_portraitRoot)
      .Optional("_editButton", &PVPUIView::_editButton)
      .Method("OnEditClick", &PVPUIView::OnEditClick);
}

// --- the mediator

void PVPUIMediator::Initialize(const std::vector<std::any>& initParams) {
  // When no view could be set up, nothing has been subscribed yet and there is nothing to undo.
  if (!InitializeView(initParams)) return;
  View->Initialize();
  Please(true);
  // The notifier tells of changes only, so the current values are sent through the same handler
  // once. The PVPMultiplier turn already fills the hero panel; the call at the end does it again
  // after the items are in.
  for (StatType stat : {StatType::PVPMultiplier, StatType::PVPHealth, StatType::PVPDodge, StatType::PVPArmor})
    OnStatChanged(
        {stat, ClickerStats->GetStatValue(stat, config::Element::Neutral), config::Element::Neutral});
  View->SetMultiplierState(model::hero_upgrade_step::MakeString(MultButtonState()));
  View->SetItems(MakeItems());
  RefreshHeroPanel();
}

void PVPUIMediator::Remove() {
  // Must come before RemoveView, because the three button events are reached through View and
  // could not be unsubscribed once it is gone.
  Please(false);
  RemoveView();
}

// Subscribes and unsubscribes through one list, so the two can't drift apart. The notifiers are
// handled outside the view test and are released even if the view has already gone.
void PVPUIMediator::Please(bool subscribe) {
  using namespace model;
  if (auto* view = View.Get()) {
    view->MultiplierButtonClicked.Please(subscribe, this, &PVPUIMediator::OnMultiplierButtonClicked);
    view->BuyHeroButtonClicked.Please(subscribe, this, &PVPUIMediator::OnBuyHeroButtonClicked);
    view->EditHeroButtonClicked.Please(subscribe, this, &PVPUIMediator::OnEditHeroButtonClicked);
  }
  GameplayNotifier->Please<GameplayEvents::StatChanged>(subscribe, this, &PVPUIMediator::OnStatChanged);
  HeroesNotifier->Please<HeroesEvents::HeroesAreChanged>(subscribe, this, &PVPUIMediator::OnHeroesChanged);
  CurrencyNotifier->Please<CurrencyEvents::GoldChanged>(subscribe, this, &PVPUIMediator::OnGoldChanged);
}

void PVPUIMediator::OnEditHeroButtonClicked() {
  if (!LoginOrEditProfileController) return;
  // The popup may close after this mediator has gone, so the callback holds a Ref and does nothing
  // when it is empty.
  generic::Ref<PVPUIMediator> self(this);
  LoginOrEditProfileController->ShowEditProfile([self] {
    if (PVPUIMediator* mediator = self.Get()) mediator->OnEditHeroPopupClosed();
  });
}

void PVPUIMediator::OnEditHeroPopupClosed() {
  // The panel shows the edited profile at once, without waiting for the request below.
  RefreshHeroPanel();
  auto task = net::profile_requests::SendUpdateProfile(UserProfile->Nickname(), UserProfile->PlayerIcon(),
                                                       UserProfile->PlayerLocation());
  if (RequestController && NetworkingNotifier && LoginOrEditProfileController) {
    generic::Ref<PVPUIMediator> self(this);
    // Set up before the task is sent, so the handling of a refusal is in place when the answer
    // comes. Its callback draws the panel again from the profile as it then stands.
    net::profile_requests::TakeBackWhenRefused(*task, *LoginOrEditProfileController, *RequestController,
                                               *NetworkingNotifier, [self] {
                                                 if (auto* mediator = self.Get())
                                                   mediator->RefreshHeroPanel();
                                               });
  }
  if (RequestController)
    net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  // Sent without waiting for the answer, and also when there is no RequestController to send the
  // request with.
  if (NetworkingNotifier) NetworkingNotifier->Notify<model::NetworkingEvents::ProfileUpdated>();
}

HeroUpgradeStep PVPUIMediator::MultButtonState() const {
  const std::int32_t stored = GameSettings->MultButtonState();
  // A stored value that names no usable step counts as One, so the caption, the price and the
  // purchase all work with the same valid step.
  return IsDefinedStep(stored) ? static_cast<HeroUpgradeStep>(stored) : HeroUpgradeStep::One;
}

void PVPUIMediator::OnStatChanged(model::StatChangedEventArgs args) {
  if (!View) return;
  using gui::percentage_extensions::FormatPercentage;
  switch (args.StatType) {
    case StatType::ClickDamage:
      RefreshHeroPanel();
      break;
    case StatType::PVPMultiplier:
      // The stat is a whole factor, so one is taken off to show the gain: 1.125 becomes "+12.5%".
      // An item's own multiplier bonus is already held as the part above one and skips this step.
      View->SetStatText(args.StatType, "+" + FormatPercentage(args.Value - Quad::One, 1, true));
      RefreshHeroPanel();
      break;
    case StatType::PVPHealth:
    case StatType::PVPArmor:
      View->SetStatText(args.StatType, generic::BigNumber::ShortenToString(args.Value, false));
      break;
    case StatType::PVPDodge:
      View->SetStatText(args.StatType, FormatPercentage(args.Value, 2, true));
      break;
    default:
      break;
  }
}

void PVPUIMediator::OnHeroesChanged(std::vector<std::int32_t> ids) {
  if (std::find(ids.begin(), ids.end(), HeroId) != ids.end()) RefreshHeroPanel();
}

void PVPUIMediator::OnGoldChanged() {
  // Gold decides whether the hero and each item can be bought, so both are worked out again. The
  // set of items doesn't depend on gold, which is why UpdateItems is enough.
  RefreshHeroPanel();
  if (View) View->UpdateItems(MakeItems());
}

void PVPUIMediator::OnMultiplierButtonClicked() {
  const HeroUpgradeStep step = model::hero_upgrade_step::Next(MultButtonState());
  // Stored first, because RefreshHeroPanel reads the step back from GameSettings to work out the
  // price and the next level. The caption is set on its own since that refresh returns early
  // without a HeroesInfoHelper.
  GameSettings->SetMultButtonState(static_cast<std::int32_t>(step));
  if (View) View->SetMultiplierState(model::hero_upgrade_step::MakeString(step));
  RefreshHeroPanel();
}

void PVPUIMediator::OnBuyHeroButtonClicked() {
  using model::HeroesEvents;
  // Three cases: a hero with no data yet is created, one at level 0 is activated, and one above it
  // is upgraded by the chosen step. Nothing is redrawn here; the panel follows through
  // OnHeroesChanged and OnGoldChanged.
  if (const model::HeroData* hero = HeroesProfile->GetHeroData(HeroId)) {
    if (hero->Level > 0) {
      HeroesNotifier->Notify<HeroesEvents::DoHeroUpgrade>(HeroId, MultButtonState());
    } else {
      HeroesNotifier->Notify<HeroesEvents::DoHeroActivation>(HeroId);
    }
  } else {
    HeroesNotifier->Notify<HeroesEvents::CreateBaseHero>(HeroId);
  }
}

void PVPUIMediator::RefreshHeroPanel() {
  if (!View || !HeroesInfoHelper) return;
  const Quad gold = model::loot_helper::Count(*LootHelper, config::LootType::Gold);
  // A new object for each refresh, so a cell that still holds the previous one isn't changed under
  // it. The gold is applied before the view gets it, because the panel reads CanBuy.
  auto info =
      std::make_shared<model::HeroInfo>(HeroesInfoHelper->GetHeroInfo(HeroId, MultButtonState(), true));
  info->UpdateBuyableState(gold);
  _heroInfo = info;
  const Quad current = info->CurrentMainStat;
  const Quad next = info->MainStatForUpgrade.second;
  const Quad clickDamage = ClickerStats->GetStatValue(StatType::ClickDamage, config::Element::Neutral);
  // The panel shows the gain in click damage, not the hero's own. If the hero's stat goes from 100
  // to 130, 30 is tried as an additive modifier; if that takes click damage from 500 to 560, the
  // panel shows "+60". A result that isn't higher shows as zero, never as a negative number.
  const Quad nextDamage = ClickerStats->PrecalculateStat(StatType::ClickDamage, model::ModifierType::Additive,
                                                         next - current, config::Element::Neutral);
  PVPHeroPanelData data;
  data.HeroInfo = info;
  data.Price = generic::BigNumber::ShortenToString(info->CostForUpgrade.second, false);
  data.CurrentLevelStat = generic::BigNumber::ShortenToString(clickDamage, false);
  data.NextLevelStat = generic::BigNumber::ShortenToString(
      nextDamage > clickDamage ? nextDamage - clickDamage : Quad::Zero, false);
  data.MultiplierButtonState = model::hero_upgrade_step::MakeString(MultButtonState());
  View->SetHeroPanel(std::move(data));
  const model::PlayerInfo player = ProfileHelper->PlayerProfileInfo(nullptr, true);
  // Editing needs both a controller to open the popup and a current player that is not an Npc.
  View->SetEditAvailable(LoginOrEditProfileController &&
                         UserProfile->CurrentPlayer().PlayerType != model::PlayerFlag::Npc);
  View->SetNickname(player.Nickname.empty() ? UserProfile->Nickname() : player.Nickname);
  View->SetPortrait(player.Avatar.get(), UserProfile->ClanData().Rank == model::ClanRank::Leader);
}

std::optional<PVPItemUIItemData> PVPUIMediator::MakeItem(std::int32_t itemId) {
  std::optional<model::PVPItemInfo> info = ItemExpandedMediator->GetInfo(itemId);
  if (!info) return std::nullopt;
  PVPItemUIItemData data;
  // Must be worked out before the next line moves the info away.
  data.CanPurchase =
      model::loot_helper::Enough(*LootHelper, config::LootType::Gold, info->NextUpgradeCost, -1);
  data.Info = std::move(*info);
  data.BuyButtonClickHandler = [this](std::int32_t id) { OnItemBuy(id); };
  data.ExpandButtonClickHandler = [this](std::int32_t id) { OnItemExpand(id); };
  return data;
}

std::vector<PVPItemUIItemData> PVPUIMediator::MakeItems() {
  std::vector<PVPItemUIItemData> items;
  for (const auto& entry : PVPItemsConfig->Items()) {
    // The filter depends on config flags alone, so later calls give the same ids that SetItems
    // indexed as long as the config stays the same, and UpdateItems finds them all.
    if (entry == nullptr || entry->IsHidden || !entry->IsEnabled) continue;
    if (auto item = MakeItem(entry->ID)) items.push_back(std::move(*item));
  }
  return items;
}

void PVPUIMediator::OnItemBuy(std::int32_t itemId) {
  PvpItemsNotifier->Notify<model::PVPItemsEvents::DoItemUpgrade>(itemId);
  if (!View) return;
  // Built after the notification, so the cell shows the level and price that the profile holds by
  // then. Only this item is rebuilt, though UpdateItems redraws all active cells.
  if (auto item = MakeItem(itemId)) View->UpdateItems({std::move(*item)});
}

void PVPUIMediator::OnItemExpand(std::int32_t itemId) {
  // The open call below passes no parameters, so the id travels through this preference and has to
  // be written before the details screen opens.
  engine::PlayerPrefsWithCache::Shared().SetInt(ExpandedEntryIndexKey, itemId);
  // The details stand over the PvP screen, which stays under their dim: in the wide layout in its place
  // beside the fight, in the tall one in the middle, where the screen went and left them on black.
  if (ScreenManager) ScreenManager->OpenPanelByView(model::ViewType::PVPItemExpandedView, {}, true, false);
}

}  // namespace orvik::features::pvp
