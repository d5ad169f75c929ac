// Passes every paid advert impression on: at once to the attribution and analytics wrappers, and at
// the next advert that pays out to the game server, one request an impression.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "model/offers/ad_mediation.h"

namespace orvik::model {
class IAdsController;
}

namespace orvik::net {
class IRequestController;
}

namespace orvik::app {

class AdRevenueAttributionSender final : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr const char* RevenueCurrency = "USD";
  static constexpr const char* ImpressionsPath = "/max_sdk_impressions";

  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IAdsController, AdsController);
  DEPENDENCY(model::IAdMediation, AdMediation);

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // The report of one impression as the server reads it; empty placements and country left out.
  static generic::Json ImpressionParams(const std::string& countryCode,
                                        const model::AdImpression& impression);
  std::size_t Pending() const { return _toSend.size(); }

 private:
  void Please(bool subscribe);
  void OnAdRevenuePaid(std::string adUnitId, model::AdImpression impression);
  void OnAdWatched(std::int32_t, bool);

  // In arrival order, in memory only: what the application still holds when it ends is lost.
  std::vector<std::pair<std::string, model::AdImpression>> _toSend;
};

}  // namespace orvik::app
