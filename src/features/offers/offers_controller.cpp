#include "features/offers/offers_controller.h"

#include "config/offers/offers_config.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/events/networking_events.h"
#include "model/events/offers_events.h"
#include "model/offers/offers_helper.h"
#include "model/tutorial/tutorial.h"
#include "net/session/clicker_session_controller.h"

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

}  // namespace orvik::features::offers
