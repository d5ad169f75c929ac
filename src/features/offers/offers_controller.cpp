#include "features/offers/offers_controller.h"

#include <fmt/format.h>

#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/offers/offer_entry.h"
#include "config/offers/offers_config.h"
#include "framework/core/logger.h"
#include "generic/random/random.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/bank/time_warp_helper.h"
#include "model/events/networking_events.h"
#include "model/events/offers_events.h"
#include "model/formulas/bank_item_params.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_helper.h"
#include "model/loot/offers_profile.h"
#include "model/networking/networking_params.h"
#include "model/offers/offers_helper.h"
#include "model/tutorial/tutorial.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/common_session_controller.h"
#include "net/session/split.h"

namespace orvik::features::offers {

OffersController::~OffersController() = default;

void OffersController::OnDispose() {
  Please(false);
  if (RoutineExecutor) generic::RoutineExtensions::Stop(*RoutineExecutor, _offlineGoldRoutine);
}

void OffersController::Please(bool subscribe) {
  NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(subscribe, this,
                                                                     &OffersController::OnAuthenticated);
}

bool OffersController::HoldsOfflineGold() const {
  return ClickerSessionController->OfflineGold().Offline > generic::Quad::Zero;
}

void OffersController::OnAuthenticated() {
  if (!HoldsOfflineGold()) return;
  for (const auto& entry : OffersConfig->Offers()) {
    if (entry->Type != config::OfferType::MultiplyOfflineGold || !OffersHelper->CheckConditions(entry->ID))
      continue;
    generic::RoutineExtensions::Restart(*RoutineExecutor, ProposeOfflineGold(entry->ID), _offlineGoldRoutine);
    return;
  }
}

generic::Steps OffersController::ProposeOfflineGold(std::int32_t offerId) {
  co_yield generic::Wait::ScaledSeconds(OfflineGoldOfferDelay);
  // The offer is never stored: it lasts as long as the session holds the gold.
  if (HoldsOfflineGold() && !TutorialController->IsShown())
    OffersNotifier->Notify<model::OffersEvents::OfflineGoldOfferGenerated>(offerId);
}

void OffersController::PurchaseOffer(std::int32_t offerId, bool ads) {
  auto entry = (*OffersConfig)[offerId];
  if (!entry || (ads ? entry->AdsPrice : entry->Price) <= 0) return;
  using config::OfferType;
  // Bonus, gold-pack and cooldown offers are not made in this game yet: nothing is taken for them.
  if (entry->Type != OfferType::MultiplyOfflineGold && entry->Type != OfferType::TimeWarp) {
    framework::Logger::LogError(
        fmt::format("[OffersController] The offer {} of kind {} cannot be bought here", offerId,
                    generic::EnumName(entry->Type)));
    return;
  }
  if (!ads && !LootHelper->Spend(config::LootType::Bottle, generic::Quad(entry->Price), -1)) return;
  OffersProfile->RemoveOffer(offerId);
  if (entry->Type == OfferType::TimeWarp) {
    // The warp sends its own consume and shows its own popup.
    RoutineExecutor->StartRoutine(TimeWarpHelper->ProcessOfferTimeWarp(offerId, ads, true));
  } else {
    const std::int32_t split = offerId > 1 ? generic::random_utils::Range(1, offerId) : 1;
    const auto item = model::bank_item_params::Encode(offerId, NetworkingParams->SessionId,
                                                      CommonSessionController->Seed(), split);
    generic::Json params = generic::Json::MakeObject();
    params.Set("task", item.task);
    params.Set("stat", item.stat);
    params.Set("ads", net::Split::IsAdsSupported() ? 1 : 0);
    params.Set("currency", (*LootConfig)[ads ? config::LootType::Advertisement : config::LootType::Bottle]);
    auto task = std::make_shared<net::DictTask>(
        net::HttpMethod::POST,
        net::RequestPath(ConsumePath, {std::to_string(static_cast<std::int32_t>(entry->Type))}),
        std::move(params));
    task->Sync = net::RequestSync::AllWithMaybeValidation;
    task->Process = [](const generic::Json&) { return true; };
    RequestController->Send(std::move(task), true);
    // The gold is the game's to issue, at once, before the server answers.
    ApplyOfflineGold(entry->Value);
  }
  OffersNotifier->Notify<model::OffersEvents::OfferExpired>(offerId, true);
}

void OffersController::ApplyOfflineGold(std::int32_t multiplier) {
  const model::GoldData held = ClickerSessionController->OfflineGold();
  if (multiplier > 1 && held.Offline > generic::Quad::Zero) {
    auto loot = config::LootConfigExtensions::Single(*LootConfig, config::LootType::Gold, held.Offline);
    for (std::int32_t i = 1; i < multiplier; ++i)
      LootController->Issue(loot, model::LootIssueSource::CustomOffer);
  }
  ClickerSessionController->SetOfflineGold(model::GoldData());
}

}  // namespace orvik::features::offers
