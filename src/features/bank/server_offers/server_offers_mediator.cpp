/*
 * Joins the portrait offers screen to the offer events. Offers enter through SetData, which keeps
 * them with previews computed at the same index, and Fill passes both lists to the view. SetData
 * may run with no view present; the lists then wait until Initialize binds the view, and each
 * OffersChanged event replaces and refills them. Taps go the other way, from the view's events to
 * a notification, an info popup or the screen manager.
 */
#include "features/bank/server_offers/server_offers_mediator.h"

#include "config/bank/bank_prices.h"
#include "config/constants/global_config.h"
#include "engine/split/platform_split.h"
#include "framework/events/notifier.h"
#include "generic/time/clock.h"
#include "localization/localization_interface.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/server_offers_events.h"
#include "model/time/date_time_provider.h"
#include "net/session/common_session_controller.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::bank {

using model::ServerOffersEvents;

ServerOfferCellContextPtr ServerOffersPortraitMediator::MakeCellContext(
    const generic::IClock& device, const model::IDateTimeProvider* synced,
    const localization::ILocalization& texts) {
  auto context = std::make_shared<ServerOfferCellContext>();
  const generic::IClock* clock = &device;
  // The choice is made at each call, so a countdown begun on the device's clock moves to server
  // time once the provider is initialized. The context holds plain pointers, so the clock, the
  // provider and the texts must outlive it.
  context->Now = [clock, synced] {
    return synced != nullptr && synced->Initialized() ? synced->OnlineSyncTime() : clock->UtcNow();
  };
  context->Texts = &texts;
  return context;
}

std::vector<std::vector<model::PackInfoUIItemData>> ServerOffersPortraitMediator::Contents(
    const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers,
    model::IBankMediatorHelper& helper) {
  std::vector<std::vector<model::PackInfoUIItemData>> contents;
  contents.reserve(offers.size());
  for (const auto& offer : offers) {
    // A null offer or one without loot still takes an empty entry, because the view pairs by
    // index: with offers A, null, C, skipping the null would put C's preview at index 1.
    if (offer && offer->Loot())
      contents.push_back(helper.GetPackPreview(&*offer->Loot(), std::nullopt, false).Items);
    else
      contents.emplace_back();
  }
  return contents;
}

void ServerOffersPortraitMediator::SetData(std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers) {
  MediatorHelper->TryShowTicketInfo();
  _offers = std::move(offers);
  // Reads _offers, as the parameter has just been moved from.
  _contents = Contents(_offers, *MediatorHelper);
}

void ServerOffersPortraitMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  ServerOffersViewPortrait* view = View.Get();
  const auto& platforms = GlobalConfig->PlatformsToShowWebLink();
  const bool showLink = platforms.contains(net::ProviderValue(engine::SplitBase::CurrentPlatform()));
  // Context and link flag go in before Fill: the view gives its context to a cell only when the
  // cell is new, and the empty message reads both at the moment it is shown.
  view->SetContext(MakeCellContext(*Clock, DateTimeProvider, *Localization));
  view->SetShowWebLink(showLink);
  Fill();
}

void ServerOffersPortraitMediator::Remove() {
  // Goes before RemoveView, because Please reaches the view's events through View.
  Please(false);
  RemoveView();
}

void ServerOffersPortraitMediator::Please(bool subscribe) {
  // Handled ahead of the null check, so this subscription is dropped even when there is no view.
  ServerOffersNotifier->Please<ServerOffersEvents::OffersChanged>(
      subscribe, this, &ServerOffersPortraitMediator::OnOffersChanged);
  ServerOffersViewPortrait* view = View.Get();
  if (view == nullptr) return;
  view->BuyOffer.Please(subscribe, this, &ServerOffersPortraitMediator::OnBuyOffer);
  view->LootClick.Please(subscribe, this, &ServerOffersPortraitMediator::OnLootClick);
  view->CloseBtnClick.Please(subscribe, this, &ServerOffersPortraitMediator::OnCloseClick);
}

void ServerOffersPortraitMediator::Fill() {
  if (ServerOffersViewPortrait* view = View.Get()) view->SetData(_offers, _contents);
}

void ServerOffersPortraitMediator::OnOffersChanged(
    const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& offers) {
  SetData(offers);
  Fill();
}

void ServerOffersPortraitMediator::OnBuyOffer(std::string offerId) {
  ServerOffersNotifier->Notify<ServerOffersEvents::ViewOffer>(offerId);
}

void ServerOffersPortraitMediator::OnLootClick(std::int32_t id, config::LootType type) {
  ui::popup_callbacks::ViewInfo(*HeroesInfoHelper, *LootDescriber, id, type);
}

void ServerOffersPortraitMediator::OnCloseClick() {
  ScreenManager->HideView(model::ViewType::ServerOffersView);
}

}  // namespace orvik::features::bank
