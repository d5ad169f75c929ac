/*
 * Joins the offers the server sends with the store's prices, tells listeners which can be shown,
 * drops them when their time ends and carries a purchase through to its loot. The raw list and the
 * prices arrive as separate events in either order; both handlers end in TryMakeOffers, which
 * builds nothing until it has the two. A half-second routine then removes ended offers. Buying
 * keeps one pending purchase, _buyingOffer with _buyingOfferTicketId, and a claim sent to the
 * server needs both kept until its reply has been handled.
 */
#include "features/bank/server_offers/server_offers_controller.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_set>
#include <utility>

#include "backend_sdk/core/purchases.h"
#include "backend_sdk/sdk_main.h"
#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/bank/bank_prices.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_entries.h"
#include "config/loot/loot_json.h"
#include "engine/orientation/orientation.h"
#include "features/bank/bank_popups.h"
#include "features/bank/screens/landscape_bank_mediator.h"
#include "features/bank/screens/purchase_confirmation.h"
#include "features/bank/server_offers/server_offers_mediator.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/bank_events.h"
#include "model/events/event_args.h"
#include "model/events/global_events.h"
#include "model/events/server_offers_events.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/refusal.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/sync/validation_controller.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::bank {

using config::LootType;
using generic::Json;
using model::BankEvents;
using model::ServerOffersEvents;

namespace {

// Compares byte by byte, so "Offer_A" equals "offer_a", while strings of different length such as
// "ab" and "abc" never match.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void ServerOffersController::OnInjected() {
  Please(true);
  // A check left from an earlier call is stopped first, or two would run side by side and the
  // older could no longer be stopped.
  if (_timeLimitedCheckRoutine) RoutineExecutor->StopRoutine(_timeLimitedCheckRoutine);
  _timeLimitedCheckRoutine = RoutineExecutor->StartRoutine(TimeLimitedCheck());
}

void ServerOffersController::OnDispose() {
  Please(false);
  if (_timeLimitedCheckRoutine) RoutineExecutor->StopRoutine(_timeLimitedCheckRoutine);
  _timeLimitedCheckRoutine.reset();
}

// Subscribes and unsubscribes through the same list, so a handler added here is also released in
// OnDispose.
void ServerOffersController::Please(bool subscribe) {
  ServerOffersNotifier->Please<ServerOffersEvents::OffersReceived>(subscribe, this,
                                                                   &ServerOffersController::OnOffersReceived);
  ServerOffersNotifier->Please<ServerOffersEvents::ShowOffers>(subscribe, this,
                                                               &ServerOffersController::OnShowOffers);
  ServerOffersNotifier->Please<ServerOffersEvents::ViewOffer>(subscribe, this,
                                                              &ServerOffersController::OnViewOffer);
  ServerOffersNotifier->Please<ServerOffersEvents::BuyOffer>(subscribe, this,
                                                             &ServerOffersController::OnBuyOffer);
  BankNotifier->Please<BankEvents::InAppsInitialized>(subscribe, this,
                                                      &ServerOffersController::OnInAppsInitialized);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &ServerOffersController::OnGameStopped);
}

std::vector<std::shared_ptr<model::LegacyServerOfferDto>> ServerOffersController::GetLegacyLots() const {
  std::vector<std::shared_ptr<model::LegacyServerOfferDto>> lots;
  lots.reserve(_legacyLots.size());
  for (const auto& [id, lot] : _legacyLots) lots.push_back(lot);
  return lots;
}

// Gives null for a product the store has not priced; callers must test the result before using it.
std::shared_ptr<const config::BankItemPriceInfo> ServerOffersController::GetStorePrice(
    const std::string& inappId) const {
  const auto* price = _storePrices.Find(inappId);
  return price != nullptr ? *price : nullptr;
}

// A locked account is enough to disable purchases. Otherwise the injected Store is asked, or the
// SDK's when none was injected and the SDK is up; having no store, or one not yet initialized,
// counts as disabled.
bool ServerOffersController::PurchasesDisabled() const {
  if (UserProfile->Account().ShopLocked) return true;
  ostrel::IInAppPurchaseManager* store = Store;
  if (store == nullptr && ostrel::SdkMain::Initialized()) store = &ostrel::SdkMain::IAP();
  return store == nullptr || !store->Inited();
}

void ServerOffersController::OnOffersReceived(const model::ServerOfferList& offers) {
  // Kept even while purchases are disabled, so that OnInAppsInitialized can build the offers later
  // without a new list from the server.
  _uninappedOffers = offers;
  // DisableOffers empties the prices, so the TryMakeOffers that follows settles the interstitial
  // ad switch and stops there.
  if (PurchasesDisabled()) DisableOffers();
  TryMakeOffers();
}

void ServerOffersController::OnInAppsInitialized(
    const std::vector<std::shared_ptr<const config::BankItemPriceInfo>>& prices) {
  if (PurchasesDisabled()) {
    DisableOffers();
  } else {
    // Null entries are skipped. Nothing is cleared first, so prices from an earlier call stay
    // unless this list brings the same id.
    for (const auto& price : prices)
      if (price) _storePrices.Set(price->Id, std::make_shared<config::BankItemPriceInfo>(*price));
    _storePrices.UpdateLocalizedPrices();
  }
  TryMakeOffers();
}

// Empties all that was built from the raw list but leaves _uninappedOffers alone. What was there
// is noted before the clearing, so listeners hear of a change only if they had something to lose,
// and they are told once all the collections are empty.
void ServerOffersController::DisableOffers() {
  const bool hadLegacy = !_legacyLots.empty();
  const bool hadOffers = !_offers.empty();
  _storePrices.Clear();
  _legacyLots.Clear();
  _offers.clear();
  _timeLimitedOffers.clear();
  if (hadLegacy) ServerOffersNotifier->Notify<ServerOffersEvents::LegacyLotsChanged>(GetLegacyLots());
  if (hadOffers) ServerOffersNotifier->Notify<ServerOffersEvents::OffersChanged>(_offers);
}

// Picks from the raw list the offers that can be shown now, in the server's order. Null entries
// are dropped; an offer that is neither a legacy lot nor a priced one passes unchecked.
model::ServerOfferList ServerOffersController::GetXelFilteredOffers() const {
  model::ServerOfferList kept;
  if (!_uninappedOffers) return kept;
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  for (const auto& offer : *_uninappedOffers) {
    if (!offer) continue;
    if (auto legacy = std::dynamic_pointer_cast<model::LegacyServerOfferDto>(offer)) {
      auto entry = BankConfig->GetEntry(legacy->LotId);
      if (!entry) continue;
      // A lot with an empty product id needs no store price and stays.
      if (!entry->ProductID().empty() && !_storePrices.Contains(entry->ProductID())) continue;
    } else if (auto priced = std::dynamic_pointer_cast<model::IRealServerOfferDto>(offer)) {
      if (priced->ActiveTill() && *priced->ActiveTill() <= now) continue;
      // One unpriced product drops the whole offer: with products "a" and "b" and a price for "a"
      // alone, it is left out. Empty ids do not count.
      if (std::ranges::any_of(priced->UsingInapps(), [this](const std::string& id) {
            return !id.empty() && !_storePrices.Contains(id);
          }))
        continue;
    }
    kept.push_back(offer);
  }
  return kept;
}

// Rebuilds _offers from scratch but updates _legacyLots and _timeLimitedOffers in place, so
// entries of those two that no longer hold have to be removed one by one below.
void ServerOffersController::TryMakeOffers() {
  if (!_uninappedOffers) return;
  const bool adOn = std::ranges::any_of(*_uninappedOffers, [](const model::ServerOfferPtr& offer) {
    return offer && offer->Kind() == model::ServerOfferKind::AdOn;
  });
  // Told before the price check, so the ad switch follows the server's list even when the store
  // has no prices.
  ServerOffersNotifier->Notify<ServerOffersEvents::SwitchInterstitialAd>(adOn);
  if (_storePrices.empty()) return;

  model::ServerOfferList filtered = GetXelFilteredOffers();
  std::unordered_set<std::string> seen;
  const bool hadOffers = !_offers.empty();
  _offers.clear();
  std::size_t insertAt = 0;
  bool legacyChanged = false;
  bool offersChanged = false;
  for (const auto& offer : filtered) {
    if (auto legacy = std::dynamic_pointer_cast<model::LegacyServerOfferDto>(offer)) {
      _legacyLots.Set(legacy->Id(), legacy);
      legacyChanged = true;
    } else if (auto priced = std::dynamic_pointer_cast<model::IRealServerOfferDto>(offer)) {
      // The price is written onto the offer object that _uninappedOffers also holds, so a later
      // run refreshes it. An empty product id skips the lookup; an id without a price leaves the
      // offer out.
      if (!priced->NewPriceInapp().empty()) {
        auto price = GetStorePrice(priced->NewPriceInapp());
        if (!price) continue;
        priced->SetNewPrice(price);
      }
      if (!priced->OldPriceInapp().empty()) {
        auto price = GetStorePrice(priced->OldPriceInapp());
        if (!price) continue;
        priced->SetOldPrice(price);
      }
      // Offers claimed with a ticket come first, each group in the order the server sent.
      if (priced->TicketCount() >= 1) {
        // insertAt counts the ticket offers placed so far. From A, T1, B, T2, where the Ts take
        // tickets, the list grows as A; T1 A; T1 A B; T1 T2 A B.
        _offers.insert(_offers.begin() + static_cast<std::ptrdiff_t>(insertAt++), priced);
      } else {
        _offers.push_back(priced);
      }
      offersChanged = true;
      if (priced->ActiveTill()) {
        _timeLimitedOffers.emplace_back(*priced->ActiveTill(), priced->Id());
      } else {
        // The offer may have had an end in an earlier list; that entry would otherwise still make
        // ExpireOffers remove it.
        std::erase_if(_timeLimitedOffers, [&](const auto& pair) { return pair.second == priced->Id(); });
      }
    }
    seen.insert(offer->Id());
  }
  // The ids are copied first because the loop below erases from the map it would otherwise be
  // walking.
  std::vector<std::string> keys;
  for (const auto& [id, lot] : _legacyLots) keys.push_back(id);
  for (const std::string& id : keys) {
    if (seen.contains(id)) continue;
    _legacyLots.Erase(id);
    std::erase_if(_timeLimitedOffers, [&](const auto& pair) { return pair.second == id; });
    legacyChanged = true;
  }
  // The loop above marks a change only when it adds an offer, so a list that has just become empty
  // must be caught here, or the old offers would stay on screen.
  offersChanged = offersChanged || (hadOffers && _offers.empty());
  if (legacyChanged) ServerOffersNotifier->Notify<ServerOffersEvents::LegacyLotsChanged>(GetLegacyLots());
  if (offersChanged) {
    ServerOffersNotifier->Notify<ServerOffersEvents::OffersChanged>(_offers);
    // The earliest end last, where the expiry looks.
    std::ranges::stable_sort(_timeLimitedOffers,
                             [](const auto& a, const auto& b) { return a.first > b.first; });
  }
}

// Takes ended offers from the back, where TryMakeOffers sorts the earliest end, and stops at the
// first still running. With ends at 12:00, 11:00 and 10:00 and the time 11:30, the last two go and
// 12:00 stays. Listeners are told once, however many were removed.
bool ServerOffersController::ExpireOffers() {
  const generic::DateTime now = DateTimeProvider->OnlineSyncTime();
  bool removed = false;
  while (!_timeLimitedOffers.empty() && _timeLimitedOffers.back().first < now) {
    const std::string id = _timeLimitedOffers.back().second;
    std::erase_if(_offers, [&](const auto& offer) { return offer->Id() == id; });
    _timeLimitedOffers.pop_back();
    removed = true;
  }
  if (removed) ServerOffersNotifier->Notify<ServerOffersEvents::OffersChanged>(_offers);
  return removed;
}

// Never finishes by itself; it runs until OnDispose or a new OnInjected stops it. The wait comes
// first, so nothing is checked at the moment of starting.
generic::Steps ServerOffersController::TimeLimitedCheck() {
  while (true) {
    co_yield generic::Wait::Seconds(0.5F);
    ExpireOffers();
  }
}

// The wide bank needs both landscape and its mediator; without either, the popup is used. The tab
// or the data is set before the view opens, and OffersViewed is sent both ways.
void ServerOffersController::OnShowOffers() {
  if (engine::OR::Landscape() && LandscapeBankMediator) {
    // The wide bank lists the offers on a tab of its own.
    LandscapeBankMediator->SetCurrentTab(model::BankTab::Offers);
    ScreenManager->OpenPanelByView(model::ViewType::LandscapeBankView);
  } else {
    PortraitOffersMediator->SetData(_offers);
    ScreenManager->ShowPopup(model::ViewType::ServerOffersView);
  }
  ServerOffersNotifier->Notify<ServerOffersEvents::OffersViewed>(_offers);
}

void ServerOffersController::OnViewOffer(const std::string& id) {
  auto found = std::ranges::find_if(_offers, [&](const auto& offer) { return offer->Id() == id; });
  // The offer may have expired or been replaced since the caller got its id, so the player is told
  // it is gone.
  if (found == _offers.end()) {
    ShowOfferGone();
    return;
  }
  PurchaseConfirmationMediator->SetData(*found, (*found)->TicketCount() > 0);
  ScreenManager->ShowPopup(model::ViewType::PurchaseConfirmation);
}

// Also turns the spinner off, because it is reached from a failed claim, where the spinner is
// still on.
void ServerOffersController::ShowOfferGone() {
  SpinnerOn(false);
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = Localization->Get("INFO_OFFER_GONE_TITLE");
  args->Info = Localization->Get("INFO_OFFER_GONE_DESCR");
  args->AvatarIconName = "UI_hero_event_hero_03";
  PopupManager->ShowPopup<ui::InfoPopup>(std::move(args));
}

void ServerOffersController::SpinnerOn(bool on) { Spinner->Toggle(on, this); }

void ServerOffersController::ClearPurchase() {
  _buyingOffer.reset();
  // -1 means no ticket; OnOfferPurchased spends one only for an id above zero.
  _buyingOfferTicketId = -1;
}

// Starts a purchase by one of three ways. A price in loot is claimed from the server at once; a
// cash price with a matching ticket is claimed with that ticket, bought first if none is held; any
// other cash price goes through the bank as an ordinary lot.
void ServerOffersController::OnBuyOffer(std::shared_ptr<model::IRealServerOfferDto> offer) {
  if (!offer) return;
  SpinnerOn(true);
  _buyingOffer = offer;
  _buyingOfferTicketId = -1;
  if (offer->PriceType() != LootType::Cash) {
    SendOfferBought();
    return;
  }
  auto entry = BankConfig->FindEntryByProductID(offer->NewPriceInapp());
  if (!entry) {
    _buyingOffer.reset();
    SpinnerOn(false);
    return;
  }
  std::shared_ptr<const config::InappTicketEntry> ticket;
  for (const auto& each : LootConfig->GetInappTickets())
    if (each && SameIgnoringCase(each->InappId(), offer->NewPriceInapp())) {
      ticket = each;
      break;
    }
  // The callbacks below hold this reference and test it, since an answer may come after the
  // controller is gone.
  generic::Ref<ServerOffersController> self(this);
  BankEvents::PurchasingParams params;
  params.LotId = entry->ID();
  if (ticket) {
    if (LootHelper->Count(LootType::InappTicket, ticket->ID(), model::LootStorageType::Default) >
        generic::Quad::Zero) {
      _buyingOfferTicketId = ticket->ID();
      SendOfferBought();
      return;
    }
    // The ticket is bought first, then the offer is claimed with it.
    params.ShowPopup = false;
    // Success runs OnBuyOffer again for the same offer. That second pass claims it only if the new
    // ticket is already counted in the player's loot when success is told.
    params.OnResult = [self, offer](bool success) {
      auto* controller = self.Get();
      if (controller == nullptr) return;
      if (success) {
        controller->OnBuyOffer(offer);
        return;
      }
      controller->SpinnerOn(false);
      controller->ClearPurchase();
    };
  } else {
    params.ShowPopup = true;
    params.OnResult = [self](bool success) {
      auto* controller = self.Get();
      if (controller == nullptr) return;
      controller->_buyingOffer.reset();
      controller->ScreenManager->HideView(model::ViewType::PurchaseConfirmation);
      if (!success) {
        controller->SpinnerOn(false);
        return;
      }
      // On success the spinner stays on until the flush reports back, whatever its result.
      controller->RoutineExecutor->StartRoutine(controller->ValidationController->Flush(
          true,
          [self](bool) {
            if (auto* again = self.Get()) again->SpinnerOn(false);
          },
          true));
    };
  }
  BankNotifier->Notify<BankEvents::InitialPurchasing>(std::move(params));
}

// Claims _buyingOffer from the server. A ticket's id is not put in the request; it is kept in
// _buyingOfferTicketId for the local spending afterwards.
void ServerOffersController::SendOfferBought() {
  if (!_buyingOffer) return;
  auto task = std::make_shared<net::HashTask<std::optional<std::vector<config::LootData>>>>(
      net::HttpMethod::POST, net::RequestPath(PurchasePathPattern, {_buyingOffer->Id()}), Json(),
      std::vector<net::CustomHeader>{}, [](net::RequestTask&, const Json& reply) {
        // The outer optional is always filled here. An inner one without a value makes
        // OnOfferPurchased stop after turning the spinner off.
        return std::optional<std::optional<std::vector<config::LootData>>>(
            config::loot_json::ParseList(reply["loot"], false));
      });
  generic::Ref<ServerOffersController> self(this);
  task->Process = [self](const std::optional<std::vector<config::LootData>>& loot) {
    auto* controller = self.Get();
    if (controller == nullptr) return true;
    // Must run before ClearPurchase, as it reads the offer and the ticket id that ClearPurchase
    // resets.
    controller->OnOfferPurchased(loot);
    controller->ClearPurchase();
    return true;
  };
  task->AddErrorHandler(
      net::RequestTask::ErrorHandler::Closure(this, [self](const model::NetworkingException& error) {
        auto* controller = self.Get();
        if (controller == nullptr) return;
        if (error.StatusCode == 404) {
          controller->ScreenManager->HideView(model::ViewType::PurchaseConfirmation);
          controller->ShowOfferGone();
          return;
        }
        // Any other refusal (the shards or the ticket short, the server's trouble) bought nothing:
        // the price is spent only on the server's answer, so the confirmation closes and play goes on.
        if (net::GoesOnFrom(error)) {
          controller->SpinnerOn(false);
          controller->ScreenManager->HideView(model::ViewType::PurchaseConfirmation);
          controller->ClearPurchase();
          net::TellRefusal(*controller->NetworkingNotifier, error);
          return;
        }
        // The spinner and the pending purchase are left as they are from here on; OnGameStopped
        // resets both when GameStopped comes.
        if (net::StoppedWithTheOthers(error)) return;
        controller->RequestController->Abort(error, true);
      }));
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
}

void ServerOffersController::OnOfferPurchased(const std::optional<std::vector<config::LootData>>& loot) {
  // Comes before the check below, so a reply without loot cannot leave the spinner running.
  SpinnerOn(false);
  if (!loot || !_buyingOffer) return;
  ScreenManager->HideView(model::ViewType::PurchaseConfirmation);
  // The server has applied the purchase; the game's own copy follows it.
  if (_buyingOffer->PriceType() != LootType::Cash) {
    LootHelper->Spend(_buyingOffer->PriceType(), generic::Quad(_buyingOffer->LootPriceCount()), -1);
  } else if (_buyingOfferTicketId > 0) {
    // A cash price gets here with a ticket id only when the offer was claimed with a held ticket,
    // and a claim costs exactly one.
    LootHelper->Spend(LootType::InappTicket, generic::Quad::One, _buyingOfferTicketId);
  }
  LootController->Issue(*loot, model::LootIssueSource::Bank);
  model::PackInfoItemsData preview = BankMediatorHelper->GetPackPreview(&*loot, std::nullopt, false);
  auto args = std::make_shared<ItemPurchasedUIPopupArgs>(_buyingOffer, std::move(preview.Items),
                                                         loot::ViewItemHandler{});
  PopupManager->ShowPopup<ItemPurchasedUIPopup>(std::move(args));
}

// Forgets the pending purchase, so a claim's reply handled after this finds no _buyingOffer and
// neither spends nor issues anything.
void ServerOffersController::OnGameStopped(const model::StopArgs&) {
  SpinnerOn(false);
  ClearPurchase();
}

}  // namespace orvik::features::bank
