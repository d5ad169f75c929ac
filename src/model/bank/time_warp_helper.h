#pragma once

#include <cstdint>
#include <functional>

#include "generic/routines/steps.h"

namespace orvik::model {

// Runs the time warp purchases: each returned routine is one warp, which the caller starts.
class ITimeWarpHelper {
 public:
  virtual ~ITimeWarpHelper() = default;
  // The clicker offer `offerId`; `ads` when the player paid by watching an advert. `notApplied` runs
  // once the warp ended without being applied (the server turned it down, or the game lost it), after
  // its price came back, so that the offer's caller may put back what the tap took.
  virtual generic::Steps ProcessOfferTimeWarp(std::int32_t offerId, bool ads, bool showPopup,
                                              std::function<void()> notApplied) = 0;
  // The time-warp lot `entryId` of the bank.
  virtual generic::Steps ProcessBankTimeWarp(std::int32_t entryId, bool showPopup) = 0;
};

}  // namespace orvik::model
