/*
 * Feeds the purchase popup with either a server offer or a bank lot and turns its clicks into
 * purchase events. SetData has to come before Initialize, which sets up the view, subscribes and
 * fills it; Remove unsubscribes and drops the data. Real-money offers go straight to the buy
 * button, while loot prices pass through ShowLootPrice, which weighs the price against the
 * player's holdings and picks one of three button states. A finished purchase returns through
 * OnItemPurchased, which works from the current holdings again.
 */
#include "features/bank/screens/purchase_confirmation_mediator.h"

#include <fmt/format.h>

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/bank/bank_prices.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/price_marks.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/bank_events.h"
#include "model/events/server_offers_events.h"
#include "model/loot/loot_helper.h"
#include "model/offers/server_offers.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::bank {

namespace {

using config::LootType;
using ui::popup_texts::Localized;

// A localised text filled with its arguments; the text as it stands when it has no such places.
template <class... Args>
std::string Formatted(const std::string& text, const Args&... args) {
  // fmt::runtime takes a pattern known only at run time, so a malformed one throws here instead of
  // failing to compile. "Price {}" with 300 gives "Price 300", while "Price {" throws and comes
  // back unchanged.
  try {
    return fmt::format(fmt::runtime(text), args...);
  } catch (const fmt::format_error&) {
    return text;
  }
}

// Taken by value, so the erasing works on this function's own rows. ShowForBankLot uses it to list
// just the certain contents; ShowForOffer shows its preview unfiltered.
std::vector<model::PackInfoUIItemData> AlwaysDropped(std::vector<model::PackInfoUIItemData> rows) {
  std::erase_if(rows, [](const model::PackInfoUIItemData& row) {
    return row.LootInfo.Type() != config::LootPackType::AlwaysLoot;
  });
  return rows;
}

}  // namespace

std::string PurchaseConfirmationMediator::FormatPrice(std::int64_t count) {
  return std::to_string(count) + " " + VoidShardButtonMark();
}

// Stores the data without drawing anything; Fill reads it later, during Initialize. If a bank lot
// is set as well, the offer wins.
void PurchaseConfirmationMediator::SetData(std::shared_ptr<model::IRealServerOfferDto> offer,
                                           bool canClaimOffer) {
  _offer = std::move(offer);
  _canClaimOffer = canClaimOffer;
}

void PurchaseConfirmationMediator::SetData(std::shared_ptr<const config::IBankItemInfo> bankLot) {
  _bankLot = std::move(bankLot);
}

// Subscribing comes before filling, and both need the view, so a failed InitializeView ends the
// opening here with nothing subscribed.
void PurchaseConfirmationMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  Fill();
}

// Please(false) has to run before RemoveView, because it reaches the popup's events through View.
void PurchaseConfirmationMediator::Remove() {
  Please(false);
  RemoveView();
  // Every opening needs its data handed over again.
  _offer.reset();
  // A leftover offer would take precedence over a bank lot set for the next opening, so both
  // pointers are cleared, not just the one in use.
  _bankLot.reset();
  _canClaimOffer = false;
}

// One method both subscribes and unsubscribes, which keeps the two lists the same. The bank event
// is handled before the view check, so it is released even when the view is already gone.
void PurchaseConfirmationMediator::Please(bool subscribe) {
  BankNotifier->Please<model::BankEvents::ItemPurchased>(subscribe, this,
                                                         &PurchaseConfirmationMediator::OnItemPurchased);
  PurchaseConfirmationView* view = View.Get();
  if (view == nullptr) return;
  view->LootClicked.Please(subscribe, this, &PurchaseConfirmationMediator::OnLootClicked);
  view->BuyCurrency.Please(subscribe, this, &PurchaseConfirmationMediator::OnBuyCurrency);
  view->CloseBtnClick.Please(subscribe, this, &PurchaseConfirmationMediator::OnCloseBtnClick);
  view->BuyProduct.Please(subscribe, this, &PurchaseConfirmationMediator::OnBuyProduct);
}

void PurchaseConfirmationMediator::Fill() {
  if (_offer) {
    ShowForOffer();
  } else if (_bankLot) {
    ShowForBankLot();
  }
}

void PurchaseConfirmationMediator::ShowForOffer() {
  PurchaseConfirmationView* view = View.Get();
  if (view == nullptr || !_offer) return;
  const auto rows = _offer->Loot()
                        ? MediatorHelper->GetPackPreview(&*_offer->Loot(), std::nullopt, false).Items
                        : std::vector<model::PackInfoUIItemData>{};
  const std::string title = Localized(_offer->TitleKey());
  // A cash price has no holdings to compare with, so the button is ready at once. A claimable
  // offer shows the claim text in place of a price and passes the ticket type.
  if (_offer->PriceType() == LootType::Cash) {
    view->SetCommonData(rows, title,
                        Localized(_canClaimOffer ? "OFFER_UNFINISHED_DESCR" : "BANK_CONFIRM_DIS"));
    if (_canClaimOffer) {
      view->SetReadyToBuy(_offer->Id(), Localized("OFFER_CLAIM"), LootType::InappTicket);
    } else {
      // An offer without price information gets an empty caption, but its button still works.
      const auto price = _offer->NewPrice();
      view->SetReadyToBuy(_offer->Id(), price ? price->SourcePrice : std::string(), LootType::Cash);
    }
    return;
  }
  // Runs before SetCommonData because its result chooses the description. When the player is
  // short, the empty text hides the info group and leaves the room to the currency description.
  const bool enough = ShowLootPrice(_offer->Id(), _offer->PriceType(), _offer->LootPriceCount());
  view->SetCommonData(rows, title, enough ? Localized("BANK_CONFIRM_DIS") : std::string());
}

void PurchaseConfirmationMediator::ShowForBankLot() {
  PurchaseConfirmationView* view = View.Get();
  if (view == nullptr || !_bankLot || !_bankLot->Entry()) return;
  const config::BankEntry& entry = *_bankLot->Entry();
  // Lots with no loot price, or priced in anything but void shards, are not drawn by this popup.
  if (!entry.LootPrice || entry.LootPrice->Type() != LootType::VoidShard) return;
  auto rows = AlwaysDropped(MediatorHelper->GetPackPreview(&entry.PackFormats(), std::nullopt, false).Items);
  std::string info = BankUIItem::GetDescriptionText(entry, _bankLot->Quantity());
  if (info.empty()) info = Localized("BANK_CONFIRM_DIS");
  view->SetCommonData(rows, Localized(entry.NameID), info);
  // The lot ID travels through the view as decimal text; OnBuyProduct makes the same conversion to
  // recognise it.
  ShowLootPrice(std::to_string(entry.ID()), LootType::VoidShard, entry.Price());
}

bool PurchaseConfirmationMediator::ShowLootPrice(const std::string& productId, LootType lootType,
                                                 std::int64_t neededCount) {
  PurchaseConfirmationView* view = View.Get();
  if (view == nullptr) return false;
  // Zero or negative means the player holds enough. With a price of 500 and 380 held the shortfall
  // is 120; with 500 held it is 0 and the button is ready.
  const generic::Quad shortfall =
      generic::Quad(neededCount) - model::loot_helper::Count(*LootHelper, lootType);
  if (!(shortfall > generic::Quad(0))) {
    view->SetReadyToBuy(productId, FormatPrice(neededCount), lootType);
    return true;
  }
  // The void-shard lot with the largest amount that the shortfall still covers; the first of equals.
  std::shared_ptr<const config::IBankItemInfo> proposal;
  std::int64_t proposed = 0;
  // For a shortfall of 120 and lots of 50, 100 and 300, the 300 is skipped as too large and 100
  // replaces 50. For a shortfall of 10 none of them fits, so the button cannot buy.
  for (const auto& info : BankHelper->GetVoidItemInfos()) {
    if (!info || !info->Entry()) continue;
    const config::PackFormats& formats = info->Entry()->PackFormats();
    if (formats.Count() == 0) continue;
    // The first pack format alone stands for the lot's amount, so a lot without formats is skipped
    // above.
    const std::int64_t amount = formats[0].LootFormat.Count;
    if (generic::Quad(amount) > shortfall) continue;
    if (!proposal || amount > proposed) {
      proposal = info;
      proposed = amount;
    }
  }
  const std::string descr = Localized(LackingCurrencyVoidDescrKey);
  const std::string price = Formatted(Localized(CurrencyPriceKey), neededCount);
  if (proposal) {
    view->SetBuyCurrency(proposal->Entry()->ID(), proposal->SourcePrice(), LootType::Cash, descr, price,
                         Formatted(Localized(CurrencyNeedKey), shortfall.ToString()),
                         Formatted(Localized(CurrencyCanBuyKey), proposed));
  } else {
    view->SetCantBuy(FormatPrice(neededCount), LootType::VoidShard);
  }
  return false;
}

// The ID that comes back from the view is checked against the data now held; one that matches
// neither the offer nor the lot starts nothing.
void PurchaseConfirmationMediator::OnBuyProduct(std::string productId) {
  if (_offer && _offer->Id() == productId) {
    OffersNotifier->Notify<model::ServerOffersEvents::BuyOffer>(_offer);
  } else if (_bankLot && _bankLot->Entry() && std::to_string(_bankLot->Entry()->ID()) == productId) {
    model::InitialPurchasing(*BankNotifier, _bankLot->Entry()->ID(), true);
  }
}

void PurchaseConfirmationMediator::OnBuyCurrency(std::int32_t lotId) {
  model::InitialPurchasing(*BankNotifier, lotId, true);
}

void PurchaseConfirmationMediator::OnCloseBtnClick() {
  ScreenManager->HideView(model::ViewType::PurchaseConfirmation, false);
}

void PurchaseConfirmationMediator::OnLootClicked(std::int32_t id, LootType type) {
  ui::popup_callbacks::ViewInfo(*HeroesInfoHelper, *LootDescriber, id, type);
}

// The bought item is ignored, since any purchase can change the holdings on which the button
// depends.
void PurchaseConfirmationMediator::OnItemPurchased(std::shared_ptr<const config::IBankItemInfo>) {
  if (!View) return;
  if (_offer) {
    ShowForOffer();
    return;
  }
  if (!_bankLot || !_bankLot->Entry()) return;
  const config::BankEntry& entry = *_bankLot->Entry();
  // The purchase may have used up what the lot's restrictions allow, in which case the popup
  // closes instead of offering it again.
  if (!BankHelper->CheckRestrictions(entry.ID())) {
    OnCloseBtnClick();
    return;
  }
  // Being short closes the popup only when void shards cannot be bought either. With a price of
  // 300 and 120 held, it stays open while they can, and ShowForBankLot works out the shortfall of
  // 180.
  if (entry.LootPrice && entry.LootPrice->Type() == LootType::VoidShard && !BankHelper->CanPurchaseVoids() &&
      !model::loot_helper::Enough(*LootHelper, LootType::VoidShard, generic::Quad(entry.Price()),
                                  entry.LootPrice->ID())) {
    OnCloseBtnClick();
    return;
  }
  ShowForBankLot();
}

}  // namespace orvik::features::bank
