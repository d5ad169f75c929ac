#pragma once

#include <cstdint>

#include "generic/routines/steps.h"

namespace orvik::model {

// Runs the time warp purchases: each returned routine is one warp, which the caller starts.
class ITimeWarpHelper {
 public:
  virtual ~ITimeWarpHelper() = default;
  // The clicker offer `offerId`; `ads` when the player paid by watching an advert.
  virtual generic::Steps ProcessOfferTimeWarp(std::int32_t offerId, bool ads, bool showPopup) = 0;
  // The time-warp lot `entryId` of the bank.
  virtual generic::Steps ProcessBankTimeWarp(std::int32_t entryId, bool showPopup) = 0;
};

}  // namespace orvik::model
