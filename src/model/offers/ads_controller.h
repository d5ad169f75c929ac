// Rewarded adverts as the screens ask for them: whether one is ready, showing one, and the news that
// one paid out.
#pragma once

#include <cstdint>

#include "generic/events/enevt.h"

namespace orvik::model {

class IAdsController {
 public:
  virtual ~IAdsController() = default;
  // From the request of an advert until the game is given back.
  virtual bool ShowingAd() const = 0;
  // Raised once for every advert that paid out, with the requester's id and whether the clan science
  // asked for it.
  virtual generic::Enevt<std::int32_t, bool>& AdWatched() = 0;
  // `tryPreload` starts loading one when none is ready.
  virtual bool IsAdAvailable(bool tryPreload) = 0;
  virtual void ShowAd(bool isLimitedAd, std::int32_t watchingForLotId, bool watchingForScienceUpgrade) = 0;
};

}  // namespace orvik::model
