#pragma once

#include <cstdint>

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the OffersEvents family: clicker offers appearing and ending, and their bonuses.
struct OffersEvents {
  struct OfferGenerated : framework::Event<IOffersEvent, std::int32_t> {};
  struct OfferExpired : framework::Event<IOffersEvent, std::int32_t, bool> {};
  struct DPSBonusChangedState : framework::Event<IOffersEvent, bool, std::int32_t> {};
  struct GoldBonusChangedState : framework::Event<IOffersEvent, bool, std::int32_t> {};
  struct OfflineGoldOfferGenerated : framework::Event<IOffersEvent, std::int32_t> {};
};

}  // namespace orvik::model
