/*
 * Turns a shortage of bottles into an offer of packs, and a shortage of another currency into a
 * popup that leads on to bottles. The bottle command works out what is missing from the price and
 * the current loot, picks the packs and packs them into popup arguments with a buy reaction in
 * each. The popup draws one cell per pack, and a cell's click hands its lot id back to that
 * reaction. The reaction raises the bank's purchase event and, once the result is in, resumes the
 * interrupted action if the bottles now cover the price.
 */
#include "features/bank/fast_bottles.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/loot/loot_base.h"
#include "core/loot/loot_popup_extensions.h"
#include "features/bank/bank_popups.h"
#include "framework/events/notifier.h"
#include "generic/numbers/big_number.h"
#include "generic/time/date_time.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/display_formats.h"
#include "localization/localization_interface.h"
#include "model/bank/bank_helper.h"
#include "model/events/bank_events.h"
#include "model/events/currency_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_helper.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/time/date_time_provider.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::bank {

using config::LootType;
using generic::Quad;

namespace {

// The localised text with its places filled; the text as it stands when it has none.
std::string Filled(const std::string& text, const std::string& first, const std::string& second) {
  try {
    // The text is known only at run time, so a bad one throws here instead of failing to compile.
    // Spare arguments are ignored by fmt, so a text may use just one of the two; a place such as
    // {2} has no argument and ends in the catch.
    return fmt::format(fmt::runtime(text), first, second);
  } catch (const fmt::format_error&) {
    return text;
  }
}

// A null info or one without an entry counts as 0 bottles, which lets the sort and the filter call
// this without checks of their own.
std::int64_t Bottles(const ShowBuyBottlesPopupCommand::Info& info) {
  return info && info->Entry() ? info->Entry()->PackFormats().SimpleCount() : 0;
}

}  // namespace

void FastBottlesUIItem::SetData(const FastBottlesUIItemData& data) {
  _buyButtonClicked = data.BuyButtonClicked;
  _id = data.BankLotID;
  if (auto* icon = _bankLotIcon.Get()) icon->SetSpriteName(data.Icon);
  platform::SetActive(_button, !data.VoidsMode);
  platform::SetActive(_voidButton, data.VoidsMode);
  // Just the button in view gets its state; the hidden one keeps whatever an earlier pack left in
  // it.
  const generic::Ref<platform::Button>& shown = data.VoidsMode ? _voidButton : _button;
  if (auto* button = shown.Get()) button->SetInteractable(!data.ButtonDisabled);
  if (data.VoidsMode) {
    // The void price arrives as a bare number, so the shard sprite is added here; the store's text
    // is shown as it stands.
    platform::SetText(_voidButtonText,
                      data.BankLotPrice + core::loot_popup::MakeTextSprite(LootType::VoidShard));
  } else {
    platform::SetText(_buttonText, data.BankLotPrice);
  }
  platform::SetText(_name, data.BankLotName);
  // Both count labels are written because either root may be the one in view.
  platform::SetText(_count, generic::BigNumber::Grouped(static_cast<double>(data.Count)));
  platform::SetText(_countBadged, generic::BigNumber::Grouped(static_cast<double>(data.Count)));
  platform::SetActive(_sticker, !data.Sticker.empty());
  platform::SetText(_stickerText, data.Sticker);
  // Cells are reused, so both branches set both roots; otherwise a cell could show the layout of
  // its previous pack. With a badge but ShowBadge false, the plain root is shown while the badge
  // root below is still switched on.
  if (data.Badge.empty()) {
    platform::SetActive(_rootBadged, false);
    platform::SetActive(_root, true);
  } else {
    platform::SetActive(_rootBadged, data.ShowBadge);
    platform::SetActive(_root, !data.ShowBadge);
  }
  platform::SetText(_badge, data.Badge);
  platform::SetActive(_badgeRoot, !data.Badge.empty());
}

void FastBottlesUIItem::Clicked() {
  if (_buyButtonClicked) _buyButtonClicked(_id);
}

void FastBottlesUIItem::Describe(platform::Fields<FastBottlesUIItem>& f) {
  using I = FastBottlesUIItem;
  f.Optional("_bankLotIcon", &I::_bankLotIcon)
      .Optional("_name", &I::_name)
      .Optional("_count", &I::_count)
      .Optional("_countBadged", &I::_countBadged)
      .Optional("_rootBadged", &I::_rootBadged)
      .Optional("_root", &I::_root)
      .Optional("_badge", &I::_badge)
      .Optional("_badgeRoot", &I::_badgeRoot)
      .Optional("_stickerText", &I::_stickerText)
      .Optional("_sticker", &I::_sticker)
      .Optional("_button", &I::_button)
      .Optional("_buttonText", &I::_buttonText)
      .Optional("_voidButton", &I::_voidButton)
      .Optional("_voidButtonText", &I::_voidButtonText)
      .Method("Clicked", &I::Clicked);
}

// Refills the cells made by earlier shows before creating more. After an offer of three packs, an
// offer of two rewrites cells 0 and 1 and hides cell 2.
void FastBottlesUIPopup::OnShow(std::shared_ptr<FastBottlesPopupArgs> args) {
  if (!args) return;
  platform::SetText(_titleText, args->Title);
  platform::SetText(_subtitleText, args->Subtitle);
  platform::Node* root = _itemsRoot.Get();
  std::size_t used = 0;
  for (const FastBottlesUIItemData& data : args->BankLotsDatas) {
    if (root == nullptr || !_itemTemplate) break;
    // A slot needs a new cell when the list is too short or when its reference has gone empty. The
    // second case is filled in place, so that slot and pack keep the same index.
    if (used == _items.size() || !_items[used]) {
      platform::Node& node = _itemTemplate.Instantiate(root);
      generic::Ref<FastBottlesUIItem> made(node.GetComponent<FastBottlesUIItem>());
      if (used == _items.size()) {
        _items.push_back(made);
      } else {
        _items[used] = made;
      }
    }
    // The reference is empty when the template's node carries no such component; the slot still
    // counts as used.
    if (auto* cell = _items[used].Get()) {
      cell->OwnerNode().SetActive(true);
      cell->SetData(data);
    }
    ++used;
  }
  // Cells beyond this offer wait hidden for a longer one.
  for (std::size_t i = used; i < _items.size(); ++i)
    if (auto* cell = _items[i].Get()) cell->OwnerNode().SetActive(false);
  // Placing the dialog needs both nodes, while the backdrop may be null.
  if (platform::Node* content = Content(), *dialog = _dialog.Get(); content != nullptr && dialog != nullptr)
    _stand.Stand(*content, *dialog, _backdrop.Get(), _wideScale);
}

void FastBottlesUIPopup::OnBackClick() {
  // Back has no effect unless the popup is fully opened.
  if (CurrentState() == State::Opened) Close();
}

void FastBottlesUIPopup::Describe(platform::Fields<FastBottlesUIPopup>& f) {
  using P = FastBottlesUIPopup;
  f.Required("_itemTemplate", &P::_itemTemplate)
      .Required("_itemsRoot", &P::_itemsRoot)
      .Optional("_titleText", &P::_titleText)
      .Optional("_subtitleText", &P::_subtitleText)
      .Optional("_dialog", &P::_dialog)
      .Optional("_backdrop", &P::_backdrop)
      .Optional("_wideScale", &P::_wideScale)
      .Method("OnBackClick", &P::OnBackClick);
}

void ShowBuyBottlesPopupCommand::Execute(std::int64_t price, std::function<void()> onSuccess) {
  // Both values must be stored before the arguments are built, because GetFastBottlesPopupArgs
  // reads them from the fields.
  _price = price;
  _onSuccess = std::move(onSuccess);
  if (auto args = GetFastBottlesPopupArgs()) {
    PopupManager->ShowPopup<FastBottlesUIPopup>(std::move(args), {}, true);
    return;
  }
  // With no pack of bottles on sale, as in an edition that sells none, the player is told what is
  // missing, where the button he pressed did nothing.
  const Quad lacking = Quad(_price) - model::loot_helper::Count(*LootHelper, LootType::Bottle);
  // Null arguments also come back when the bottles suffice; this line tells that case apart and
  // ends without a popup.
  if (!(lacking > Quad::Zero)) return;
  auto message = std::make_shared<ui::MessagePopupArgs>();
  message->Title = Localization->Get("FAST_BOTTLES_TITLE");
  message->Text = Filled(Localization->Get(NoPackOnSaleKey), Quad(_price).ToString(), lacking.ToString());
  PopupManager->ShowPopup<ui::MessagePopup>(std::move(message), {}, true);
}

// Entries that pass IsReal take precedence, and packs priced in void shards are collected only
// when there are none, so one offer never mixes the two. The choice is reported through
// `voidsMode`, which is written on both paths.
std::vector<ShowBuyBottlesPopupCommand::Info> ShowBuyBottlesPopupCommand::SearchInfos(bool& voidsMode) {
  auto sorted = [](std::vector<Info> infos) {
    // The stable sort leaves packs of equal size in the helper's order.
    std::ranges::stable_sort(infos, [](const Info& x, const Info& y) { return Bottles(x) < Bottles(y); });
    return infos;
  };
  std::vector<Info> real;
  for (const Info& info : BankHelper->GetBottlesItemInfos())
    if (info && info->Entry() && config::bank_entry_extensions::IsReal(*info->Entry())) real.push_back(info);
  voidsMode = real.empty();
  if (!voidsMode) return sorted(std::move(real));
  std::vector<Info> voids;
  for (const Info& info : BankHelper->GetBottlesItemInfos())
    if (info && info->Entry() && info->Entry()->LootPrice &&
        info->Entry()->LootPrice->Type() == LootType::VoidShard)
      voids.push_back(info);
  return sorted(std::move(voids));
}

// With packs of 100, 500, 1000 and 5000 and a limit of 3, a lack of 400 gives 500, 1000 and 5000.
// A lack of 900 gives just 1000 and 5000, since smaller packs never fill the free place. A lack of
// 6000 is covered by none, so the three largest are kept.
std::vector<ShowBuyBottlesPopupCommand::Info> ShowBuyBottlesPopupCommand::FilterBottlesItemInfos(
    std::vector<Info> sorted, const Quad& lacking, std::size_t countLimit) {
  if (sorted.empty()) return sorted;
  // The last pack is the largest, so this one comparison settles whether any pack covers the lack.
  if (Quad(Bottles(sorted.back())) < lacking) {
    if (sorted.size() > countLimit)
      sorted.erase(sorted.begin(), sorted.end() - static_cast<std::ptrdiff_t>(countLimit));
    return sorted;
  }
  // The search cannot fail here: the last pack is already known to reach `lacking`. A pack of
  // exactly the missing amount qualifies.
  auto first =
      std::ranges::find_if(sorted, [&](const Info& info) { return !(Quad(Bottles(info)) < lacking); });
  const auto available = static_cast<std::size_t>(sorted.end() - first);
  return {first, first + static_cast<std::ptrdiff_t>(std::min(countLimit, available))};
}

std::shared_ptr<FastBottlesPopupArgs> ShowBuyBottlesPopupCommand::GetFastBottlesPopupArgs() {
  const Quad lacking = Quad(_price) - model::loot_helper::Count(*LootHelper, LootType::Bottle);
  if (!(lacking > Quad::Zero)) return nullptr;
  bool voidsMode = false;
  std::vector<Info> kept = FilterBottlesItemInfos(SearchInfos(voidsMode), lacking, LotsCountLimit);
  if (kept.empty()) return nullptr;
  // The shard balance is needed only to decide which buttons to disable, so it is not read for
  // store packs.
  const Quad voids = voidsMode ? model::loot_helper::Count(*LootHelper, LootType::VoidShard) : Quad::Zero;
  auto args = std::make_shared<FastBottlesPopupArgs>();
  // The buy reaction outlives this command: it keeps the services and its own copy of the price and
  // the action.
  const Purchase purchase{BankNotifier, GameplayController, DateTimeProvider, LootHelper, PopupManager,
                          _price,       _onSuccess};
  for (const Info& info : kept) {
    const config::BankEntry& entry = *info->Entry();
    FastBottlesUIItemData data;
    data.BankLotID = entry.Id;
    data.BankLotName = Localization->Get(entry.NameID);
    data.BankLotPrice = voidsMode ? fmt::format("{}", info->Price()) : info->SourcePrice();
    data.Count = Bottles(info);
    data.Icon = entry.IconID;
    // A discount of 20 becomes "-20%"; with 0 the sticker stays empty and the cell hides it.
    if (entry.Discount > 0) data.Sticker = "-" + fmt::format("{}", entry.Discount) + "%";
    if (entry.Badge.Type == config::BadgeType::Bottles) data.Badge = "+" + entry.Badge.Value;
    data.ShowBadge = entry.Badge.Count == 0;
    data.VoidsMode = voidsMode;
    // A void pack the player cannot pay for stays in the offer with its button disabled. Store
    // packs are never disabled here.
    data.ButtonDisabled = voidsMode && voids < Quad(info->Price());
    data.BuyButtonClicked = [purchase](std::int32_t id) { BuyBottlesPack(purchase, id); };
    args->BankLotsDatas.push_back(std::move(data));
  }
  args->Title = Localization->Get("FAST_BOTTLES_TITLE");
  args->Subtitle =
      Filled(Localization->Get("FAST_BOTTLES_SUBTITLE"), Quad(_price).ToString(), lacking.ToString());
  return args;
}

// A fight in one of the three listed modes is surrendered before the purchase is raised, so it
// stays lost even if the purchase then fails.
void ShowBuyBottlesPopupCommand::BuyBottlesPack(const Purchase& purchase, std::int32_t id) {
  switch (purchase.gameplay->CurrentMode()) {
    case model::GameMode::PVP:
    case model::GameMode::Arena:
    case model::GameMode::RatingBoss:
      purchase.gameplay->SurrenderCurrentFight();
      break;
    default:
      break;
  }
  // The deadline is fixed when the purchase starts and uses the synchronised online time at both
  // ends. A purchase begun at 12:00:00 must have its result before 12:01:00; exactly 12:01:00 is
  // too late.
  const generic::DateTime deadline =
      purchase.time->OnlineSyncTime() + generic::TimeSpan::FromSeconds(IssueActionTimeout);
  model::BankEvents::PurchasingParams params;
  params.LotId = id;
  params.OnResult = [purchase, deadline](bool success) {
    // The bottles are counted again because one pack may not cover the whole price: with a price
    // of 500, a balance of 499 does not resume the action and 500 does. The popup closes in either
    // case, after a failed purchase too.
    if (success && purchase.time->OnlineSyncTime() < deadline &&
        !(model::loot_helper::Count(*purchase.loot, LootType::Bottle) < Quad(purchase.price)) &&
        purchase.onSuccess)
      purchase.onSuccess();
    purchase.popups->ClosePopup<FastBottlesUIPopup>(true, false);
  };
  purchase.bank->Notify<model::BankEvents::InitialPurchasing>(std::move(params));
}

void ShowNotEnoughCurrencyPopupCommand::Execute(std::tuple<LootType, Quad, Quad> data,
                                                std::function<void()> onSuccess) {
  const auto& [currency, needed, bottles] = data;
  const Quad have = model::loot_helper::Count(*LootHelper, currency);
  auto args = std::make_shared<NotEnoughCurrencyPopupArgs>();
  args->CurrencyEnough = gui::count_extensions::LootCountString(have, currency);
  args->CurrencySprite = core::loot_popup::MakeTextSprite(currency);
  args->CurrencyCount = gui::count_extensions::LootCountString(needed, currency);
  args->BottlesCount = gui::count_extensions::LootCountString(bottles, LootType::Bottle);
  model::IMagicBottlesHelper* helper = MagicBottlesHelper;
  // The helper takes a whole number of bottles, so any fraction in the Quad is cut off.
  const auto price = static_cast<std::int64_t>(bottles);
  // The lambda captures the helper's pointer and copies of the values instead of `this`, so it
  // does not need the command to be alive when the player presses buy. The helper itself must
  // still exist then.
  args->OnBuyReaction = [helper, price, onSuccess] { helper->CheckBottlesOrShowPopup(price, onSuccess); };
  PopupManager->ShowPopup<NotEnoughCurrencyUIPopup>(std::move(args));
}

void BindCurrencyCommands(framework::INotifier<model::ICurrencyEvent>& currency) {
  currency.Bind<model::CurrencyEvents::NotEnoughBottles, ShowBuyBottlesPopupCommand>();
  currency.Bind<model::CurrencyEvents::NotEnoughCurrency, ShowNotEnoughCurrencyPopupCommand>();
}

}  // namespace orvik::features::bank
