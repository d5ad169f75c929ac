/*
 * Joins two advert events through a queue. A revenue event is reported to the wrappers and stored
 * with its country; a watched advert then empties the queue into server requests. Subscribing and
 * unsubscribing go through the same method, so the two always cover the same events.
 */
#include "app/wrappers/ad_revenue_sender.h"

#include <memory>

#include "app/wrappers/attribution.h"
#include "app/wrappers/crash_reports.h"
#include "model/offers/ads_controller.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::app {

using generic::Json;

// Both revenue events lead to one handler, so rewarded and interstitial impressions share one
// queue. Either dependency may be absent, and its events are then left out.
void AdRevenueAttributionSender::Please(bool subscribe) {
  if (AdMediation) {
    AdMediation->RewardedRevenuePaid.Please(subscribe, this, &AdRevenueAttributionSender::OnAdRevenuePaid);
    AdMediation->InterstitialRevenuePaid.Please(subscribe, this,
                                                &AdRevenueAttributionSender::OnAdRevenuePaid);
  }
  if (AdsController)
    AdsController->AdWatched().Please(subscribe, this, &AdRevenueAttributionSender::OnAdWatched);
}

Json AdRevenueAttributionSender::ImpressionParams(const std::string& countryCode,
                                                  const model::AdImpression& impression) {
  Json params = Json::MakeObject();
  params.Set("ad_unit", impression.adUnitId);
  params.Set("ad_type", impression.adFormat);
  params.Set("net_name", impression.networkName);
  params.Set("revenue", impression.revenue);
  params.Set("revenue_precision", impression.revenuePrecision);
  if (!impression.placement.empty()) params.Set("placement", impression.placement);
  if (!impression.networkPlacement.empty()) params.Set("net_placement", impression.networkPlacement);
  if (!countryCode.empty()) params.Set("country", countryCode);
  return params;
}

void AdRevenueAttributionSender::OnAdRevenuePaid(std::string, model::AdImpression impression) {
  // A negative revenue is dropped before any report or queueing; zero passes.
  if (impression.revenue < 0) return;
  // The country is read now and stored with the impression, so the later request carries the value
  // from the time of payment.
  std::string country = AdMediation->CountryCode();
  AdjustWrapper::LogAdRevenue(impression.networkName, impression.revenue, RevenueCurrency,
                              impression.adUnitId, impression.placement);
  FirebaseWrapper::LogAdRevenue(impression.networkName, impression.adFormat, impression.adUnitId,
                                impression.revenue, std::string(RevenueCurrency));
  _toSend.emplace_back(std::move(country), std::move(impression));
}

void AdRevenueAttributionSender::OnAdWatched(std::int32_t, bool) {
  if (_toSend.empty()) return;
  // The queue is taken over and emptied before the first send, so an impression that arrives
  // during the loop waits for the next advert and doesn't disturb the iteration.
  auto pending = std::move(_toSend);
  _toSend.clear();
  for (const auto& [country, impression] : pending) {
    auto task = std::make_shared<net::RequestTask>(net::HttpMethod::POST, ImpressionsPath,
                                                   ImpressionParams(country, impression));
    // Sent and forgotten: whatever becomes of it, the game is not told.
    task->AddErrorHandler(net::RequestTask::ErrorHandler::Closure([](const auto&) {}));
    RequestController->Send(std::move(task), false);
  }
}

}  // namespace orvik::app
