// Runs the clicker offers: after a login that brought gold earned while away, it proposes the offer
// that shows that gold.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IOffersConfig;
}

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic

namespace orvik::model {
class IOffersHelper;
class ITutorialController;
}  // namespace orvik::model

namespace orvik::net {
class IClickerSessionController;
}

namespace orvik::features::offers {

class OffersController final : public framework::IDependent, public generic::Tracked {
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

  ~OffersController() override;
  void OnInjected() override { Please(true); }
  void OnDispose() override;

 private:
  void Please(bool subscribe);
  void OnAuthenticated();
  bool HoldsOfflineGold() const;
  generic::Steps ProposeOfflineGold(std::int32_t offerId);

  std::shared_ptr<generic::IRoutine> _offlineGoldRoutine;
};

}  // namespace orvik::features::offers
