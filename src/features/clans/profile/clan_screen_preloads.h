// The clan screens' rows of the preload table: the clan profile fetches its clan with the bonuses
// of its sciences before it opens; a failed request leaves it closed.
#pragma once

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"

namespace orvik::net {
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class PreloadSteps;
}  // namespace orvik::ui

namespace orvik::features::clans {

class ClanProfileUIMediator;
class INetworkingClanRequests;

class ClanScreenPreloads final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(ui::PreloadSteps, Steps);
  DEPENDENCY(INetworkingClanRequests, ClanRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(ClanProfileUIMediator, ClanProfile);

  void OnInjected() override;
};

}  // namespace orvik::features::clans
