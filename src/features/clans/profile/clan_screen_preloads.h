// The clan screens' rows of the preload table: the clan profile fetches its clan with the bonuses
// of its sciences, a player's profile the player (the own one through the own profile), the clan
// form the player's own profile and, for a member, the clan, and the management the player's clan,
// before they open; a failed request leaves the screen closed, and a refusal is told.
#pragma once

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"

namespace orvik::model {
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class INetworkingProfileRequests;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class PreloadSteps;
}  // namespace orvik::ui

namespace orvik::features::clans {

class ClanPlayerProfileUIMediator;
class ClanProfileUIMediator;
class CreateOrEditClanUIMediator;
class ManageClanUIMediator;
class INetworkingClanRequests;

class ClanScreenPreloads final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(ui::PreloadSteps, Steps);
  DEPENDENCY(INetworkingClanRequests, ClanRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(ClanProfileUIMediator, ClanProfile);
  DEPENDENCY(net::INetworkingProfileRequests, ProfileRequests);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(ClanPlayerProfileUIMediator, PlayerProfile);
  DEPENDENCY(CreateOrEditClanUIMediator, ClanForm);
  DEPENDENCY(ManageClanUIMediator, ManageClan);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void OnInjected() override;
};

}  // namespace orvik::features::clans
