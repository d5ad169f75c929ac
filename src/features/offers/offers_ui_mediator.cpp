#include "features/offers/offers_ui_mediator.h"

#include <fmt/format.h>

#include "config/enumerations/enum_rules.h"
#include "config/offers/offer_entry.h"
#include "engine/orientation/orientation.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/global_events.h"
#include "model/events/offers_events.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/offers/ads_controller.h"
#include "model/offers/offers_controller.h"
#include "model/offers/offers_helper.h"
#include "ui/client/networking_helper.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::offers {

using config::OfferType;
using model::ViewType;

namespace {

constexpr const char* AdNotAvailableKey = "OFFER_AD_NOT_AVAILABLE_2";

// In the wide layout every view stays beside the game, and the side panel is the player's: opening
// the offers screen leaves it open, and going back only closes the offers screen, since opening the
// game screen there folds the panel and would take the heroes list from a player who only collected
// his gold.
bool Wide() { return engine::OR::Landscape(); }

}  // namespace

OffersUIMediator::~OffersUIMediator() = default;

void OffersUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams) || !_currentInfo) return;
  Please(true);
  View->SetData(_currentInfo, false);
  generic::RoutineExtensions::Restart(*RoutineExecutor, Refresh(), _refreshRoutine);
}

void OffersUIMediator::Remove() {
  Please(false);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _refreshRoutine);
  // A running advert is left to finish, and its routine gives the spinner back.
  RemoveView();
}

void OffersUIMediator::Please(bool subscribe) {
  OffersNotifier->Please<model::OffersEvents::OfferExpired>(subscribe, this,
                                                            &OffersUIMediator::OnOfferExpired);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &OffersUIMediator::OnGameStopped);
  // An advert that ends once the screen is gone buys nothing.
  if (AdsController) AdsController->AdWatched().Please(subscribe, this, &OffersUIMediator::OnAdWatched);
  if (OffersUIView* view = View.Get()) {
    view->BuyButtonClicked.Please(subscribe, this, &OffersUIMediator::OnBuyButtonClicked);
    view->WatchAdClicked.Please(subscribe, this, &OffersUIMediator::OnWatchAdClicked);
    view->BackButtonClicked.Please(subscribe, this, &OffersUIMediator::OnBackButtonClicked);
  }
}

void OffersUIMediator::OnOfferExpired(std::int32_t offerId, bool) {
  if (!_currentInfo || !_currentInfo->Entry) return;
  if (offerId != _currentInfo->Entry->ID) {
    if (!OffersHelper->CheckConditions(_currentInfo->Entry->ID)) ReturnToHud();
    return;
  }
  if (_currentInfo->Entry->Type == OfferType::TimeWarp) {
    ReturnToHud();
    return;
  }
  if (OffersUIView* view = View.Get()) view->SetData(_currentInfo, true);
}

void OffersUIMediator::OnGameStopped(model::StopArgs) {
  generic::RoutineExtensions::Stop(*RoutineExecutor, _refreshRoutine);
  generic::RoutineExtensions::Stop(*RoutineExecutor, _adRoutine);
  Spinner->Toggle(false, this);
}

void OffersUIMediator::OnBuyButtonClicked() {
  if (_currentInfo && _currentInfo->Entry) Buy(*_currentInfo->Entry, false);
}

void OffersUIMediator::Buy(const config::OfferEntry& entry, bool ads) {
  if ((ads ? entry.AdsPrice : entry.Price) <= 0 || !OffersController) return;
  const std::int32_t id = entry.ID;
  if (ads) {
    OffersController->PurchaseOffer(id, true);
    return;
  }
  // The shortfall's bottle shop calls back once a pack has made the bottles enough.
  MagicBottlesHelper->CheckBottlesOrShowPopup(entry.Price, [self = generic::Ref<OffersUIMediator>(this), id] {
    if (OffersUIMediator* mediator = self.Get())
      if (mediator->OffersController) mediator->OffersController->PurchaseOffer(id, false);
  });
}

void OffersUIMediator::OnWatchAdClicked() {
  if (!_currentInfo || !_currentInfo->Entry) return;
  if (AdsController->IsAdAvailable(true)) {
    generic::RoutineExtensions::Restart(*RoutineExecutor, WatchAd(_currentInfo->Entry->ID), _adRoutine);
    return;
  }
  ui::ShowMessagePopup(*PopupManager, fmt::format(fmt::runtime(ui::popup_texts::Localized(AdNotAvailableKey)),
                                                  ui::NetworkingHelper::GetSupportUrl()));
}

void OffersUIMediator::OnAdWatched(std::int32_t offerId, bool isScienceUpgrade) {
  if (isScienceUpgrade || !View.Get() || !OffersController) return;
  auto info = OffersHelper->GetInfo(offerId);
  if (info && info->Entry) Buy(*info->Entry, true);
}

void OffersUIMediator::OnBackButtonClicked() {
  ScreenManager->HideView(ViewType::OffersView, false);
  ReturnToHud();
}

void OffersUIMediator::ReturnToHud() {
  if (Wide()) {
    if (ScreenManager->ViewActive(ViewType::OffersView)) ScreenManager->HideView(ViewType::OffersView, false);
    return;
  }
  ScreenManager->OpenPanelByView(ViewType::GameHUDView, {}, true, true);
}

generic::Steps OffersUIMediator::Refresh() {
  while (true) {
    if (!_currentInfo || !_currentInfo->Entry) {
      co_yield generic::Wait::Seconds(1.0F);
      continue;
    }
    if (config::OfferTypeExtensions::IsBonus(_currentInfo->Entry->Type)) {
      // The time left of the bonus of the same kind that runs, under the offered one.
      const auto [running, seconds] = OffersHelper->GetCurrentBonus(_currentInfo->Entry->Type);
      if (OffersUIView* view = View.Get())
        if (OffersBonusPopup* bonus = view->Bonus())
          bonus->UpdateBonusTimer(running != 0 ? _currentInfo.get() : nullptr, running != 0 ? seconds : 0);
      co_yield generic::Wait::Seconds(1.0F);
    } else if (_currentInfo->Entry->Type == OfferType::MultiplyOfflineGold) {
      if (OffersUIView* view = View.Get())
        if (OffersGoldPopup* gold = view->Gold())
          gold->UpdateOfflineGoldButton(AdsController->IsAdAvailable(false));
      co_yield generic::Wait::Seconds(1.0F);
    }
    co_yield generic::NextFrame();
  }
}

generic::Steps OffersUIMediator::WatchAd(std::int32_t offerId) {
  auto info = OffersHelper->GetInfo(offerId);
  if (!info || !info->Entry) co_return;
  Spinner->Toggle(true, this);
  // The advert that multiplies the offline gold does not count against the day's allowance.
  AdsController->ShowAd(info->Entry->Type != OfferType::MultiplyOfflineGold, offerId, false);
  while (AdsController->ShowingAd()) co_yield generic::NextFrame();
  Spinner->Toggle(false, this);
}

void ShowOfflineGoldPopupCommand::Execute(std::int32_t offerId) {
  auto offer = OffersHelper->GetInfo(offerId);
  if (!offer || offer->GoldValue <= generic::Quad::Zero) return;
  OffersUIMediator->SetupOffer(offer);
  ScreenManager->OpenPanelByView(ViewType::OffersView, {}, true, !Wide());
}

}  // namespace orvik::features::offers
