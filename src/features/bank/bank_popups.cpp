/*
 * Three bank popups fill themselves from an args object in OnShow, pass clicks to handlers taken
 * from it, and act on their main buttons only while their state is Opened. The first reports
 * missing currency, the second shows what was bought as a picture or a list, and the third lists a
 * pack's lines in groups before the purchase. Bound parts may be absent, so the code tests them or
 * hands them to helpers. InstallComponents makes these popups, and the bank's other components,
 * known to the registry.
 */
#include "features/bank/bank_popups.h"

#include "features/bank/screens/bank_ui_view.h"
#include "features/bank/screens/button_shade.h"
#include "features/bank/screens/purchase_confirmation_view.h"
#include "features/bank/server_offers/server_offers_view.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/offers/offer_entry.h"
#include "core/loot/loot_popup_extensions.h"
#include "engine/extensions/color_extensions.h"
#include "features/bank/bank_landscape_ui_item.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/fast_bottles.h"
#include "features/bank/screens/bank_landscape_popup.h"
#include "features/bank/screens/landscape_bank_ui_view.h"
#include "features/loot/loot_list_container.h"
#include "features/loot/pack_popups.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "localization/tag_localization.h"
#include "model/offers/server_offers.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/canvas/layout_rebuilder.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/widgets/hero_avatar_setter.h"
#include "ui/screens/widgets/list_frame.h"

namespace orvik::features::bank {

using config::LootType;
using generic::Quad;
namespace texts = ui::popup_texts;

void NotEnoughCurrencyUIPopup::OnShow(std::shared_ptr<NotEnoughCurrencyPopupArgs> args) {
  // Null args end the call before anything is placed or shown, and the earlier reaction stays as
  // it was.
  if (!args) return;
  _reactionOnBuy = args->OnBuyReaction;
  const std::string bottle =
      localization::TagLocalization::ReplaceTags(localization::TagLocalization::TagBottle);
  // The amounts are already text in the args; only the bottle's tag is resolved here.
  platform::SetText(_needBottlesText, args->BottlesCount + " " + bottle);
  platform::SetText(_needCountText, args->CurrencyCount + " " + args->CurrencySprite);
  platform::SetText(_currentCountText, args->CurrencyEnough + " " + args->CurrencySprite);
  // Placement needs both the content and the dialog; with either one unbound it is skipped, and
  // the content is shown all the same.
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, _backdrop.Get());
  ShowContent(true);
}

void NotEnoughCurrencyUIPopup::Buy() {
  if (CurrentState() != State::Opened) return;
  // The reaction runs from a local copy, so it may replace the member without destroying the
  // function being run. It is called before Close, while this popup is still open.
  if (auto reaction = _reactionOnBuy) reaction();
  Close();
}

void NotEnoughCurrencyUIPopup::OnBackClick() {
  if (CurrentState() == State::Opened) Close();
}

void NotEnoughCurrencyUIPopup::Describe(platform::Fields<NotEnoughCurrencyUIPopup>& f) {
  f.Optional("_needCountText", &NotEnoughCurrencyUIPopup::_needCountText)
      .Optional("_currentCountText", &NotEnoughCurrencyUIPopup::_currentCountText)
      .Optional("_needBottlesText", &NotEnoughCurrencyUIPopup::_needBottlesText)
      .Optional("_dialog", &NotEnoughCurrencyUIPopup::_dialog)
      .Optional("_backdrop", &NotEnoughCurrencyUIPopup::_backdrop)
      .Method("Buy", &NotEnoughCurrencyUIPopup::Buy)
      .Method("OnBackClick", &NotEnoughCurrencyUIPopup::OnBackClick);
}

ItemPurchasedUIPopupArgs::ItemPurchasedUIPopupArgs(const config::IBankItemInfo& item, Quad offlineGold,
                                                   std::vector<model::PackInfoUIItemData> contents,
                                                   loot::ViewItemHandler onLootClicked)
    : OfflineGold(offlineGold), Quantity(item.Quantity()) {
  // A lot without an entry keeps the default type, name and icons; the quantity is read from the
  // item itself and is set either way.
  if (const auto& entry = item.Entry()) {
    BankItemType = entry->BankItemType;
    NameID = entry->NameID;
    Icon = entry->IconID;
    AnimatedIcon = entry->AnimatedIcon;
  }
  SetCommonFields(std::move(contents), std::move(onLootClicked));
}

ItemPurchasedUIPopupArgs::ItemPurchasedUIPopupArgs(const config::OfferEntry& offer, Quad offlineGold)
    : OfflineGold(offlineGold), NameID(offer.NameID), Icon(offer.BonusIcon) {
  // Only these three offer types have a matching lot type, which later decides the currency line.
  // Any other leaves BankItemType at its default. No contents are set here, unlike in the other
  // two constructors.
  switch (offer.Type) {
    case config::OfferType::TimeWarp:
      BankItemType = config::BankItemType::TimeWarp;
      break;
    case config::OfferType::CooldownsReset:
      BankItemType = config::BankItemType::CooldownsReset;
      break;
    case config::OfferType::GoldPack:
      BankItemType = config::BankItemType::GoldPack;
      break;
    default:
      break;
  }
}

// Setting Offer is what sends OnShow down the server offer branch. The name is not copied: it is
// read from the offer when the popup is shown.
ItemPurchasedUIPopupArgs::ItemPurchasedUIPopupArgs(std::shared_ptr<const model::IRealServerOfferDto> offer,
                                                   std::vector<model::PackInfoUIItemData> contents,
                                                   loot::ViewItemHandler onLootClicked)
    : Offer(std::move(offer)) {
  SetCommonFields(std::move(contents), std::move(onLootClicked));
}

void ItemPurchasedUIPopupArgs::SetCommonFields(std::vector<model::PackInfoUIItemData> contents,
                                               loot::ViewItemHandler onLootClicked) {
  Contents = std::move(contents);
  OnLootClicked = std::move(onLootClicked);
}

namespace {

// Puts a localized name into a localized pattern: "{} bought" with the name "Chest" gives "Chest
// bought". A name with no text falls back to its key, so the gap is never filled with an empty
// string unless the key is empty too.
std::string Named(std::string_view key, const std::string& nameKey) {
  const std::string text = texts::Localized(key);
  const std::string name = texts::Localized(nameKey);
  try {
    // The pattern is known only at run time, so fmt checks it here and throws on a bad one, such
    // as "{1}" with a single argument. The catch then returns the pattern unformatted instead of
    // letting the exception leave OnShow.
    return fmt::format(fmt::runtime(text), name.empty() ? nameKey : name);
  } catch (const fmt::format_error&) {
    return text;
  }
}

}  // namespace

void ItemPurchasedUIPopup::OnShow(std::shared_ptr<ItemPurchasedUIPopupArgs> args) {
  // Taken before the null check below, so a show without args also drops the handler of the
  // previous one.
  _onClose = args ? args->OnClose : nullptr;
  ShowContent(true);
  // Over the bank in the right panel's place it stands in that place, before its rows are laid out
  // at the width it takes there; in the middle of the wide screen it is drawn at its wide scale.
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, _backdrop.Get(), _wideScale);
  if (!args) return;
  if (args->Offer)
    ShowServerOffer(*args);
  else
    ShowBankItem(*args);
}

// The list and the picture exclude each other: showing one hides the other's root. The list is
// made active before it gets its data, and a hidden list is not refilled.
void ItemPurchasedUIPopup::ShowList(const ItemPurchasedUIPopupArgs& args, bool shown) {
  auto* list = _lootListContainer.Get();
  if (list) list->OwnerNode().SetActive(shown);
  if (shown && list) list->SetData(args.Contents, _heightLimit, args.OnLootClicked);
  platform::SetActive(_iconRoot, !shown);
}

void ItemPurchasedUIPopup::ShowBankItem(const ItemPurchasedUIPopupArgs& args) {
  using config::BankItemType;
  platform::SetText(_message, Named(MessageLocalizationKey, args.NameID));
  std::string amount;
  LootType sprite = LootType::None;
  // The sprite doubles as the switch for the currency line: None hides it. A time warp shows the
  // offline gold worked out by the caller, while the other two cases show the lot's quantity, so a
  // gold pack with Quantity 500 shows 500 with the gold sprite.
  switch (args.BankItemType) {
    case BankItemType::TimeWarp:
      amount = gui::count_extensions::LootCountString(args.OfflineGold, LootType::Gold);
      sprite = LootType::Gold;
      break;
    case BankItemType::SoulsTransfer:
      amount = gui::count_extensions::LootCountString(args.Quantity, LootType::None);
      sprite = LootType::Soul;
      break;
    case BankItemType::GoldPack:
      amount = gui::count_extensions::LootCountString(args.Quantity, LootType::None);
      sprite = LootType::Gold;
      break;
    default:
      break;
  }
  platform::SetActive(_currencyRoot, sprite != LootType::None);
  if (sprite != LootType::None)
    platform::SetText(_currencyText, texts::Localized(CurrencyReceivedLocalizationKey) + " " +
                                         engine::color_extensions::Colorize(amount, _currencyValueColor) +
                                         " " + core::loot_popup::MakeTextSprite(sprite));
  // One content line is left to the picture; the list appears from two lines up.
  ShowList(args, args.Contents.size() > 1);
  auto* avatar = _animatedAvatar.Get();
  // The portrait is used only when it is bound and knows the name; otherwise the plain icon takes
  // its place. This also means avatar is not null wherever animated is true.
  const bool animated = avatar != nullptr && avatar->IsValidAvatarName(args.AnimatedIcon);
  if (avatar) avatar->OwnerNode().SetActive(animated);
  if (auto* icon = _itemIcon.Get()) {
    icon->OwnerNode().SetActive(!animated);
    if (!animated) icon->SetSpriteName(args.Icon);
  }
  if (animated) avatar->SetAvatar(args.AnimatedIcon);
}

// Needs a non-null Offer, which OnShow checks before calling. The list is shown even for a single
// line, and since that hides the picture's root, the icon and portrait are left untouched.
void ItemPurchasedUIPopup::ShowServerOffer(const ItemPurchasedUIPopupArgs& args) {
  platform::SetText(_message, Named(MessageLocalizationKey, args.Offer->TitleKey()));
  platform::SetActive(_currencyRoot, false);
  ShowList(args, true);
}

void ItemPurchasedUIPopup::OnOkClick() {
  if (CurrentState() == State::Opened) Close();
}

void ItemPurchasedUIPopup::OnClose() {
  // Moving the handler out first means a close reached again from inside it finds nothing to run
  // twice. A moved-from std::function has an unspecified state, hence the explicit reset on the
  // next line.
  if (auto onClose = std::move(_onClose)) onClose();
  _onClose = nullptr;
  ShowContent(false);
}

void ItemPurchasedUIPopup::Describe(platform::Fields<ItemPurchasedUIPopup>& f) {
  using P = ItemPurchasedUIPopup;
  // The strings are the names that fields are bound by, separate from the members: heightLimit and
  // currencyValueColor have no leading underscore, though their members do. Renaming a member does
  // not change its string.
  f.Optional("_itemIcon", &P::_itemIcon)
      .Optional("_message", &P::_message)
      .Optional("_animatedAvatar", &P::_animatedAvatar)
      .Optional("_iconRoot", &P::_iconRoot)
      .Optional("_lootListContainer", &P::_lootListContainer)
      .Optional("heightLimit", &P::_heightLimit)
      .Optional("_currencyRoot", &P::_currencyRoot)
      .Optional("_currencyText", &P::_currencyText)
      .Optional("_dialog", &P::_dialog)
      .Optional("_backdrop", &P::_backdrop)
      .Optional("currencyValueColor", &P::_currencyValueColor)
      .Optional("_wideScale", &P::_wideScale)
      .Method("OnOkClick", &P::OnOkClick);
}

void BuyPackConfirmationUIPopup::OnShow(std::shared_ptr<BuyPackConfirmPopupArgs> args) {
  if (!args) return;
  _packId = args->LotId;
  // Stands in when the args bring no pack info, so the code below needs no null checks. It is
  // static because info refers to it for the rest of the call.
  static const loot::PackInfoPopupArgs none;
  const loot::PackInfoPopupArgs& info = args->PackInfoArgs ? *args->PackInfoArgs : none;
  platform::SetText(_title, info.TitleString);
  // A price pattern that fmt rejects is shown as it stands, so the label still gets text.
  const std::string price = texts::Localized(PriceKey);
  try {
    platform::SetText(_price, fmt::format(fmt::runtime(price), args->Price));
  } catch (const fmt::format_error&) {
    platform::SetText(_price, price);
  }
  // The grouped lines go on as pointers, which AddItems reads during this call only; args keeps
  // the pack info alive until then.
  const loot::PackGroups parts = loot::GroupPackLines(info.Data);
  for (std::size_t i = 0; i < kGroups; ++i) AddItems(i, parts.groups[i]);
  platform::SetActive(_packsTitleGroup, parts.packed);
  if (parts.packed) {
    const std::string title = texts::Localized(PacksTitleKey);
    try {
      platform::SetText(_packsTitle, fmt::format(fmt::runtime(title), info.PacksCount));
    } catch (const fmt::format_error&) {
      platform::SetText(_packsTitle, title);
    }
  }
  // By now the rows are filled and the unused groups hidden, so the fitting below measures the
  // final set.
  ShowContent(true);
  if (auto* size = _scrollSize.Get()) {
    auto& rect = platform::RectTransform::Of(*size);
    if (auto* layout = _scrollLayout.Get()) {
      platform::Node* grids[kGroups];
      for (std::size_t i = 0; i < kGroups; ++i) grids[i] = ItemsRoot(i);
      // Width is fitted before height, because the height of a grid depends on how many cells fit
      // across. The height then gets _heightLimit as its bound.
      _width.Fit(grids, *layout, *size);
      ui::FitBoxToContent(*layout, rect, _heightLimit);
    } else
      platform::LayoutRebuilder::ForceRebuildImmediate(rect);
  }
  // Set after the box has its size, so each show starts from the same position instead of where
  // the last one was left.
  if (auto* scroll = _scroll.Get()) scroll->SetVerticalNormalizedPosition(1.0F);
  _viewItemHandler = info.ViewItem;
  _buyHandler = args->BuyItemHandler;
}

platform::Node* BuyPackConfirmationUIPopup::Root(std::size_t group) const {
  // The order is shared: the same index picks the group here, in ItemsRoot, in _groups and in the
  // result of GroupPackLines. Moving an entry in one place alone would put rows under the wrong
  // heading.
  const generic::Ref<platform::Node>* roots[] = {&_alwaysRoot,       &_equipRoot,      &_heroesRoot,
                                                 &_commonShardsRoot, &_rareShardsRoot, &_veryRareShardsRoot};
  return group < kGroups ? roots[group]->Get() : nullptr;
}

platform::Node* BuyPackConfirmationUIPopup::ItemsRoot(std::size_t group) const {
  const generic::Ref<platform::Node>* roots[] = {&_alwaysItemsRoot,     &_equipItemsRoot,
                                                 &_heroesItemsRoot,     &_commonShardsItemsRoot,
                                                 &_rareShardsItemsRoot, &_veryRareShardsItemsRoot};
  return group < kGroups ? roots[group]->Get() : nullptr;
}

// Rows are kept between shows and reused. A first show with 3 lines creates 3 rows; a next one
// with 1 line fills row 0 and hides the other two; one with 5 lines then creates 2 more.
void BuyPackConfirmationUIPopup::AddItems(std::size_t index,
                                          const std::vector<const model::PackInfoUIItemData*>& data) {
  Group& group = _groups[index];
  platform::Node* parent = ItemsRoot(index);
  // Before the group has rows of its own, whatever the template left under the parent is removed.
  // It goes from the last child back, and the loop ends only because DestroyNow lowers the child
  // count at once.
  if (group.rows.empty() && parent)
    while (parent->ChildCount() > 0) parent->Child(parent->ChildCount() - 1).DestroyNow();
  while (group.rows.size() < data.size() && _rowPrefab && parent) {
    auto* row = _rowPrefab.Instantiate(parent).GetComponent<loot::PackInfoUIItem>();
    // Without this break a prefab lacking the component would never add to group.rows, and the
    // loop would not end.
    if (!row) break;
    row->SetViewInfoButton(true);
    // The row calls the popup, not the handler itself. OnViewItem reads the current handler at
    // click time, so a reused row follows the args of the latest show.
    row->ViewItemClick = [this](std::int32_t id, config::LootType type) { OnViewItem(id, type); };
    group.rows.emplace_back(row);
  }
  group.shown = 0;
  for (std::size_t i = 0; i < group.rows.size(); ++i) {
    auto* row = group.rows[i].Get();
    // A row that no longer exists is passed over and not counted in shown.
    if (!row) continue;
    row->OwnerNode().SetActive(i < data.size());
    if (i < data.size()) {
      row->SetData(*data[i]);
      ++group.shown;
    }
  }
  // The heading follows the data, not the rows made: it shows for a non-empty group even if no row
  // could be created.
  platform::SetActive(Root(index), !data.empty());
}

// Hands the lot's id to the handler and leaves the popup open; closing is not done here.
void BuyPackConfirmationUIPopup::OnBuyButtonClick() {
  if (CurrentState() != State::Opened) return;
  if (auto buy = _buyHandler) buy(_packId);
}

void BuyPackConfirmationUIPopup::OnCancelClick() {
  if (CurrentState() == State::Opened) Close();
}

void BuyPackConfirmationUIPopup::OnViewItem(std::int32_t id, config::LootType type) {
  // Runs from a copy, since the handler may lead to OnClose, which clears the member. After a
  // close the member is empty and a click does nothing.
  if (auto view = _viewItemHandler) view(id, type);
}

bool BuyPackConfirmationUIPopup::GroupShown(std::size_t group) const {
  auto* root = Root(group);
  // Reads the node's own flag, so it can be true while the popup's content is hidden.
  return root != nullptr && root->ActiveSelf();
}

bool BuyPackConfirmationUIPopup::PacksTitleShown() const {
  auto* title = _packsTitleGroup.Get();
  return title != nullptr && title->ActiveSelf();
}

void BuyPackConfirmationUIPopup::OnClose() {
  // Dropping both handlers releases whatever they captured. The rows stay for the next show.
  _viewItemHandler = nullptr;
  _buyHandler = nullptr;
  ShowContent(false);
}

void BuyPackConfirmationUIPopup::Describe(platform::Fields<BuyPackConfirmationUIPopup>& f) {
  using P = BuyPackConfirmationUIPopup;
  // Only the row prefab is required; the other parts may be missing from a template.
  f.Optional("_alwaysRoot", &P::_alwaysRoot)
      .Optional("_alwaysItemsRoot", &P::_alwaysItemsRoot)
      .Optional("_equipRoot", &P::_equipRoot)
      .Optional("_equipItemsRoot", &P::_equipItemsRoot)
      .Optional("_heroesRoot", &P::_heroesRoot)
      .Optional("_heroesItemsRoot", &P::_heroesItemsRoot)
      .Optional("_commonShardsRoot", &P::_commonShardsRoot)
      .Optional("_commonShardsItemsRoot", &P::_commonShardsItemsRoot)
      .Optional("_rareShardsRoot", &P::_rareShardsRoot)
      .Optional("_rareShardsItemsRoot", &P::_rareShardsItemsRoot)
      .Optional("_veryRareShardsRoot", &P::_veryRareShardsRoot)
      .Optional("_veryRareShardsItemsRoot", &P::_veryRareShardsItemsRoot)
      .Optional("_packsTitleGroup", &P::_packsTitleGroup)
      .Optional("_packsTitle", &P::_packsTitle)
      .Optional("_title", &P::_title)
      .Optional("_price", &P::_price)
      .Optional("_scroll", &P::_scroll)
      .Optional("_scrollLayout", &P::_scrollLayout)
      .Optional("_scrollSize", &P::_scrollSize)
      .Optional("heightLimit", &P::_heightLimit)
      .Required("_rowPrefab", &P::_rowPrefab)
      .Method("OnBuyButtonClick", &P::OnBuyButtonClick)
      .Method("OnCancelClick", &P::OnCancelClick);
}

void InstallComponents(platform::ComponentRegistry& registry) {
  // The first popup serves as the mark for the whole list: once it is found, nothing below is
  // registered again. Registering it elsewhere beforehand would therefore skip all the others.
  if (registry.Find(typeid(NotEnoughCurrencyUIPopup)) != nullptr) return;
  registry.Register<NotEnoughCurrencyUIPopup, ui::Popup>("NotEnoughCurrencyUIPopup");
  registry.Register<ItemPurchasedUIPopup, ui::Popup>("ItemPurchasedUIPopup");
  registry.Register<BuyPackConfirmationUIPopup, ui::Popup>("BuyPackConfirmationUIPopup");
  registry.Register<BankUIItem>("BankUIItem");
  registry.Register<FastBottlesUIPopup, ui::Popup>("FastBottlesUIPopup");
  registry.Register<FastBottlesUIItem>("FastBottlesUIItem");
  registry.Register<BankUIView, ui::BaseView>("BankUIView");
  registry.Register<BankLandscapeUIItem>("BankLandscapeUIItem");
  registry.Register<BankLandscapePopup>("BankLandscapePopup");
  registry.Register<LandscapeBankUIView, ui::BaseView>("LandscapeBankUIView");
  registry.Register<PurchaseConfirmationView, ui::BaseView>("PurchaseConfirmationView");
  registry.Register<ButtonShade>("ButtonShade");
  registry.Register<ServerOffersViewPortrait, ui::BaseView>("ServerOffersViewPortrait");
  registry.Register<ServerOfferBuyBtn>("ServerOfferBuyBtn");
  registry.Register<ServerOfferDiscount>("ServerOfferDiscount");
  registry.Register<ServerOfferLimit>("ServerOfferLimit");
  registry.Register<ServerOfferOldPrice>("ServerOfferOldPrice");
  registry.Register<ServerOfferTimer>("ServerOfferTimer");
  registry.Register<NoOffersWidget>("NoOffersWidget");
  // The standard and NY2021 items below name this type as their base, so it comes ahead of them.
  registry.Register<ServerOfferScrollItem, platform::RecyclingCell>("ServerOfferScrollItem");
  registry.Register<ServerOfferStandardItem, ServerOfferScrollItem>("ServerOfferStandardItem");
  registry.Register<ServerOfferItemNY2021, ServerOfferScrollItem>("ServerOfferItemNY2021");
  registry.Register<ServerOfferSwordItem>("ServerOfferSwordItem");
  registry.Register<ServerOfferTraderItemVar2>("ServerOfferTraderItemVar2");
}

}  // namespace orvik::features::bank
