/*
 * Runs two sales through one shared popup and keeps in `_currentItem` which of them a buy click
 * means. Opening a sale fills the popup from the configs and shows it, which needs a view attached
 * through `Please` first. The restore lot is then bought through the bank and finished when the
 * bank reports the purchase, while the clan boss is handed on at once through `OnTrackCBClick`. A
 * networking error drops the sale in progress and closes the popup.
 */
#include "features/sieges/screens/siege_bank_mediator.h"

#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/loot/loot_config.h"
#include "config/sieges/boss_siege_config.h"
#include "features/bank/bank_ui_item.h"
#include "features/sieges/screens/siege_bank_widgets.h"
#include "features/sieges/screens/siege_ui_contracts.h"
#include "framework/events/notifier.h"
#include "model/bank/bank_helper.h"
#include "model/events/bank_events.h"
#include "model/events/request_events.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"

namespace orvik::features::sieges {

namespace {

// The enum value doubles as the bank entry's id, so the same 750 opens the lot, starts its
// purchase and recognises the bank's answer.
constexpr std::int32_t kRestoreLot =
    static_cast<std::int32_t>(SiegeBankMediator::SiegeBankItem::RestoreAttacks);

}  // namespace

SiegeBankMediator::SiegeBankMediator() = default;
SiegeBankMediator::~SiegeBankMediator() = default;

void SiegeBankMediator::OnInjected() {
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::RequestEvents::NetworkingError>(true, this,
                                                                      &SiegeBankMediator::OnNetworkingError);
}

void SiegeBankMediator::OnDispose() {
  if (NetworkingNotifier)
    NetworkingNotifier->Please<model::RequestEvents::NetworkingError>(false, this,
                                                                      &SiegeBankMediator::OnNetworkingError);
  // A purchase still awaited would otherwise leave its handler on the notifier after disposal.
  PleasePurchase(false);
}

// Attaches the popup's clicks when `initialize` is true and detaches them when it is false. A null
// view keeps the stored one in use for detaching and hiding, and it is forgotten last; cleared
// sooner, its popup would keep the handlers and stay open.
void SiegeBankMediator::Please(ISiegeUIView* view, bool initialize) {
  if (view) _view = view;
  if (_view)
    if (auto* popup = _view->BuyItemsPopup()) {
      popup->BackClicked.Please(initialize, this, &SiegeBankMediator::OnBuyItemsBackClick);
      popup->BuyClicked.Please(initialize, this, &SiegeBankMediator::OnBuyItemsBuyClick);
    }
  HidePopup();
  if (!view) _view = nullptr;
}

void SiegeBankMediator::HidePopup() {
  if (auto* popup = _view ? _view->BuyItemsPopup() : nullptr) popup->Hide();
}

void SiegeBankMediator::PleasePurchase(bool subscribe) {
  // The flag mirrors the subscription, so a second buy click during a pending purchase adds no
  // second handler, and unsubscribing when nothing is awaited does nothing.
  if (!BankNotifier || _waitingPurchase == subscribe) return;
  _waitingPurchase = subscribe;
  BankNotifier->Please<model::BankEvents::ItemPurchased>(subscribe, this,
                                                         &SiegeBankMediator::OnBankItemPurchased);
}

void SiegeBankMediator::TryToRestoreHorns() { ShowBuyItemsView(SiegeBankItem::RestoreAttacks, true); }

void SiegeBankMediator::ShowBuyItemsView(SiegeBankItem item, bool enough) {
  BossSiegeBuyItemsPopup* popup = _view ? _view->BuyItemsPopup() : nullptr;
  if (!popup || !BankConfig || !BankHelper || !LootDescriber) return;
  const auto id = static_cast<std::int32_t>(item);
  auto entry = BankConfig->GetEntry(id);
  auto info = entry ? BankHelper->GetItemInfo(id) : nullptr;
  // A found `info` implies a found `entry`, so the price can be read here without another check.
  if (!info || !entry->LootPrice) return;
  auto price =
      LootDescriber->GetLootUIItemData(entry->LootPrice->ID(), generic::Quad(entry->PriceAmount), false);
  if (!price) return;
  // Set once every lookup has succeeded, so a lot that cannot be shown leaves the earlier choice
  // as it was.
  _currentItem = item;
  popup->SetData(*info, price->SmallIcon, enough);
  popup->Show();
}

void SiegeBankMediator::TryToPurchaseDemonHorns() {
  _currentItem = SiegeBankItem::SummonClanBoss;
  BossSiegeBuyItemsPopup* popup = _view ? _view->BuyItemsPopup() : nullptr;
  if (!popup || !BossSiegeConfig || !LootConfig || !LootDescriber || !LootHelper) return;
  const std::int64_t price = BossSiegeConfig->SummonClanBossPrice();
  if (price < 1) return;
  const std::int32_t bottle = (*LootConfig)[config::LootType::Bottle];
  auto loot = LootDescriber->GetLootUIItemData(bottle, generic::Quad(price), false);
  if (!loot) return;
  const bool enough = model::loot_helper::Enough(*LootHelper, bottle, generic::Quad(price));
  const double discount = BossSiegeConfig->SummonClanBossDiscount();
  const std::string oldPrice = bank::BankUIItem::GetOldPriceText(
      config::LootType::Bottle, static_cast<double>(price), discount, nullptr);
  popup->SetData("POPUP_BTP_DEMONHORN_NAME", "POPUP_BTP_DEMONHORN_DESCR", "UI_demon_horn", price,
                 loot->SmallIcon, enough, oldPrice, discount);
  popup->Show();
}

// Closing keeps `_currentItem` and the purchase subscription, so a restore already sent to the
// bank is still honoured when its answer comes.
void SiegeBankMediator::OnBuyItemsBackClick() { HidePopup(); }

void SiegeBankMediator::OnBuyItemsBuyClick() {
  switch (_currentItem) {
    case SiegeBankItem::RestoreAttacks:
      // Subscribed before the purchase starts, so that even an immediate answer is heard.
      PleasePurchase(true);
      if (BankNotifier) model::InitialPurchasing(*BankNotifier, kRestoreLot, false);
      break;
    case SiegeBankItem::SummonClanBoss: {
      // Cleared before the dispatch, so another click on the same offer falls through to `default`
      // until the sale is opened again.
      _currentItem = SiegeBankItem::Undefined;
      const std::int32_t bottle = LootConfig ? (*LootConfig)[config::LootType::Bottle] : 0;
      auto entry = LootConfig ? (*LootConfig)[bottle] : nullptr;
      OnTrackCBClick.Dispatch(entry, BossSiegeConfig ? BossSiegeConfig->SummonClanBossPrice() : 0);
      break;
    }
    default:
      break;
  }
}

void SiegeBankMediator::OnBankItemPurchased(std::shared_ptr<const config::IBankItemInfo> info) {
  // The notifier may report other lots too; an answer counts when its id is 750 and the restore is
  // still the current item.
  if (!info || !info->Entry() || info->Entry()->Id != kRestoreLot ||
      _currentItem != SiegeBankItem::RestoreAttacks)
    return;
  PleasePurchase(false);
  OnRestoreClick.Dispatch(1);
  HidePopup();
  _currentItem = SiegeBankItem::Undefined;
}

void SiegeBankMediator::OnNetworkingError(std::shared_ptr<const model::NetworkingException>) {
  _currentItem = SiegeBankItem::Undefined;
  PleasePurchase(false);
  HidePopup();
}

}  // namespace orvik::features::sieges
