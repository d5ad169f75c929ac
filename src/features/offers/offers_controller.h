// Runs the clicker offers: after a login that brought gold earned while away, it proposes the offer
// that shows that gold, and it carries out the purchase of an offer, here and on the server.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/offers/offers_controller.h"

namespace orvik::config {
class ILootConfig;
class IOffersConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class ILootController;
class ILootHelper;
class IOffersHelper;
class ITimeWarpHelper;
class ITutorialController;
class NetworkingParams;
class OffersProfile;
}  // namespace orvik::model

namespace orvik::net {
class IClickerSessionController;
class ICommonSessionController;
class IRequestController;
}  // namespace orvik::net

namespace orvik::features::offers {

class OffersController final : public model::IOffersController,
                               public framework::IDependent,
                               public generic::Tracked {
 public:
  // What the player is shown only after the game has settled on screen.
  static constexpr float OfflineGoldOfferDelay = 0.5F;

  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(framework::INotifier<model::IOffersEvent>, OffersNotifier);
  DEPENDENCY(config::IOffersConfig, OffersConfig);
  DEPENDENCY(model::IOffersHelper, OffersHelper);
  DEPENDENCY(net::IClickerSessionController, ClickerSessionController);
  DEPENDENCY(model::ITutorialController, TutorialController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::OffersProfile, OffersProfile);
  DEPENDENCY(model::ITimeWarpHelper, TimeWarpHelper);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(net::ICommonSessionController, CommonSessionController);
  DEPENDENCY(model::NetworkingParams, NetworkingParams);

  static constexpr const char* ConsumePath = "clicker/offers/{}/consume";

  ~OffersController() override;
  void OnInjected() override { Please(true); }
  void OnDispose() override;

  void PurchaseOffer(std::int32_t offerId, bool ads) override;
  void PurchaseLot(std::int32_t, bool) override {}

 private:
  void Please(bool subscribe);
  void OnAuthenticated();
  bool HoldsOfflineGold() const;
  generic::Steps ProposeOfflineGold(std::int32_t offerId);
  // Issues the offline gold `multiplier` - 1 more times and clears it, so it is taken once.
  void ApplyOfflineGold(std::int32_t multiplier);

  std::shared_ptr<generic::IRoutine> _offlineGoldRoutine;
};

}  // namespace orvik::features::offers
