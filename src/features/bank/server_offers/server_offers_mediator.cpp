#include "features/bank/server_offers/server_offers_mediator.h"

#include <algorithm>
#include <cmath>

#include "config/bank/bank_prices.h"
#include "config/constants/global_config.h"
#include "engine/split/platform_split.h"
#include "features/bank/screens/purchase_confirmation_mediator.h"
#include "framework/events/notifier.h"
#include "generic/time/clock.h"
#include "localization/localization_interface.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/server_offers_events.h"
#include "net/session/common_session_controller.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::bank {

using config::LootType;
using model::ServerOfferKind;
using model::ServerOffersEvents;

bool ServerOffersPortraitMediator::HasCell(ServerOfferKind kind) {
  switch (kind) {
    case ServerOfferKind::NY2021:
    case ServerOfferKind::Horns:
    case ServerOfferKind::Bottles:
    case ServerOfferKind::Trader1:
    case ServerOfferKind::Trader2:
    case ServerOfferKind::Trader3:
    case ServerOfferKind::Sword:
    case ServerOfferKind::DDGirl:
      return true;
    default:
      return false;
  }
}

std::string ServerOffersPortraitMediator::DiscountText(std::int32_t discount, bool negative) {
  if (discount < 1) return {};
  return std::string(negative ? "-" : "+") + std::to_string(discount) + "%";
}

std::string ServerOffersPortraitMediator::LimitText(std::pair<std::int32_t, std::int32_t> limit) {
  if (limit.first < 1) return {};
  return std::to_string(limit.first) + "/" + std::to_string(limit.second);
}

std::int32_t ServerOffersPortraitMediator::SwordItemsLeft(double secondsToGo) {
  const double seconds = std::clamp(secondsToGo, 0.0, SwordSeconds);
  return static_cast<std::int32_t>(std::floor(seconds / SwordSeconds * 180)) + 20;
}

ServerOfferCellData ServerOffersPortraitMediator::MakeCell(model::IRealServerOfferDto& offer,
                                                           generic::DateTime now) const {
  return MakeCell(offer, now, *Localization, *MediatorHelper);
}

ServerOfferCellData ServerOffersPortraitMediator::MakeCell(model::IRealServerOfferDto& offer,
                                                           generic::DateTime now,
                                                           const localization::ILocalization& texts,
                                                           model::IBankMediatorHelper& helper) {
  ServerOfferCellData cell;
  cell.Id = offer.Id();
  cell.Title = texts.Get(offer.TitleKey());
  cell.Ticket = offer.TicketCount() > 0;
  const auto newPrice = offer.NewPrice();
  const std::string newPriceText = newPrice ? newPrice->SourcePrice : std::string();
  if (cell.Ticket) {
    cell.Price = texts.Get("OFFER_CLAIM");
    cell.OldPriceTitle = texts.Format("OFFER_UNI_TICKET_DES1", {std::to_string(offer.TicketCount())});
    cell.OldPrice = texts.Format("OFFER_UNI_TICKET_DES2", {newPriceText});
  } else {
    cell.Price = offer.PriceType() == LootType::Cash
                     ? newPriceText
                     : PurchaseConfirmationMediator::FormatPrice(offer.LootPriceCount());
    if (const auto oldPrice = offer.OldPrice(); oldPrice && !oldPrice->SourcePrice.empty()) {
      cell.OldPriceTitle = texts.Get("OFFER_NY2021_OLD_PRICE");
      cell.OldPrice = oldPrice->SourcePrice;
      cell.OldPriceStruck = true;
    }
  }
  cell.Till = offer.ActiveTill();
  cell.Discount = DiscountText(offer.Discount(), true);
  if (offer.Kind() == ServerOfferKind::Sword && offer.ActiveTill()) {
    offer.SetLimit({SwordItemsLeft((*offer.ActiveTill() - now).TotalSeconds()), 200});
  }
  if (offer.Kind() == ServerOfferKind::Trader3) {
    // The third trader's badge tells the bonus it adds, not a discount.
    if (const auto* trader = dynamic_cast<const model::TraderOfferDto*>(&offer))
      cell.Discount = DiscountText(trader->Bonus, false);
  }
  cell.Limit = LimitText(offer.Limit());
  if (offer.Loot()) cell.Loot = helper.GetPackPreview(&*offer.Loot(), std::nullopt, false).Items;
  return cell;
}

void ServerOffersPortraitMediator::SetData(std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers) {
  MediatorHelper->TryShowTicketInfo();
  _offers = std::move(offers);
}

void ServerOffersPortraitMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  ServerOffersViewPortrait* view = View.Get();
  const auto& platforms = GlobalConfig->PlatformsToShowWebLink();
  const bool showLink = platforms.contains(net::ProviderValue(engine::SplitBase::CurrentPlatform()));
  view->SetNoOffers(Localization->Get(showLink ? NoOffersWebKey : NoOffersKey), showLink,
                    Localization->Get(WebLinkKey));
  Fill();
}

void ServerOffersPortraitMediator::Remove() {
  Please(false);
  RemoveView();
}

void ServerOffersPortraitMediator::Please(bool subscribe) {
  ServerOffersNotifier->Please<ServerOffersEvents::OffersChanged>(
      subscribe, this, &ServerOffersPortraitMediator::OnOffersChanged);
  ServerOffersViewPortrait* view = View.Get();
  if (view == nullptr) return;
  view->BuyOffer.Please(subscribe, this, &ServerOffersPortraitMediator::OnBuyOffer);
  view->LootClick.Please(subscribe, this, &ServerOffersPortraitMediator::OnLootClick);
  view->CloseBtnClick.Please(subscribe, this, &ServerOffersPortraitMediator::OnCloseClick);
}

void ServerOffersPortraitMediator::Fill() {
  ServerOffersViewPortrait* view = View.Get();
  if (view == nullptr) return;
  const generic::DateTime now = Clock->UtcNow();
  std::vector<ServerOfferCellData> cells;
  for (const auto& offer : _offers)
    if (offer && HasCell(offer->Kind())) cells.push_back(MakeCell(*offer, now));
  const localization::ILocalization* texts = Localization;
  const generic::IClock* clock = Clock;
  view->SetData(
      std::move(cells), !_offers.empty(), [clock] { return clock->UtcNow(); },
      [texts](double seconds) {
        return ui::UIHelper::FormatTimer(seconds, 3,
                                         [texts](std::string_view key) { return texts->Get(key); });
      });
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
