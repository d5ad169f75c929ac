// The clicker offers as the screens read them: the offers made now, one offer's view record and the
// bonus that runs.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "generic/numbers/quad.h"

namespace orvik::config {
struct OfferEntry;
enum class OfferType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

// One offer as a screen shows it; built on request and never stored.
struct OfferInfo {
  std::shared_ptr<const config::OfferEntry> Entry;
  // Adverts still allowed today; 0 for an offer without an advert price.
  std::int32_t AdsLeft = 0;
  bool CanMultiplyOfflineGold = false;
  // The offline gold of a multiplying offer, the gold of a gold pack, else 0.
  generic::Quad GoldValue;
};

// The questions about clicker offers that need the rules but change nothing.
class IOffersHelper {
 public:
  virtual ~IOffersHelper() = default;
  // The offers made now, in the profile's order.
  virtual std::vector<OfferInfo> GetActive() const = 0;
  virtual std::shared_ptr<const OfferInfo> GetInfo(std::int32_t offerId) const = 0;
  // The bonus offer of that kind one rung above the running bonus `currentId` (the lowest with none
  // running, `currentId` below 1); -1 for none.
  virtual std::int32_t GetNextBonusOffer(std::int32_t currentId, config::OfferType type) const = 0;
  // The id of the offer whose bonus of that kind runs (0 for none) and its seconds left.
  virtual std::pair<std::int32_t, double> GetCurrentBonus(config::OfferType type) const = 0;
  // The chance of an offer of that kind after a kill, as the player's screening group sets it.
  virtual float GetOfferProb(config::OfferType type) const = 0;
  // A bank offer that may be made now, drawn at random among those that fit; only time warps when
  // `forceTimeWarp` and a warp can be made. -1 for none.
  virtual std::int32_t FindBankOffer(bool forceTimeWarp) const = 0;
  // Whether the offer may be made now: its levels hold and no offer of its group is pending.
  virtual bool CheckConditions(std::int32_t offerId) const = 0;
  // Adverts still allowed today for offers, never below 0.
  virtual std::int32_t GetAvailableAdsCount() const = 0;
};

}  // namespace orvik::model
