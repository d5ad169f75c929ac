// The server list's behaviour: the realms it was handed shown with their rulers' portraits, and a
// confirmed choice of another realm moving the game there.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "features/settings/server_list/server_list_view.h"
#include "generic/routines/steps.h"
#include "model/records/server_records.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IRealmsConfig;
}
namespace orvik::framework {
class IGlobalContainer;
template <class T>
class INotifier;
struct IGlobalEvent;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IGameplayController;
class IProfileHelper;
class IRealmsController;
struct INetworkingEvent;
}  // namespace orvik::model
namespace orvik::net {
class INetworkingProfileRequests;
class IOnlineController;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::settings {

class ServerListMediator final : public ui::BaseMediator<ServerListView> {
 public:
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(net::INetworkingProfileRequests, ProfileRequests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);

  // The game's own restart on the realm now active: a new game (`createNew`) or the one already
  // there. The application sets it, since the start-up commands are its own.
  using SessionRestarter = std::function<void(bool createNew)>;
  static void SetSessionRestarter(SessionRestarter restarter);
  // The stop reason of a move: "RealmChange:{0}:{1}" with the realm and "True" or "False".
  static std::string StopReason(std::int32_t realmId, bool createNew);

  // The realm the player is on and the records to list, before the view is shown.
  void SetData(std::int32_t curRealmId, std::vector<model::RealmInfo> realmsData);
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

 private:
  void Please(bool subscribe);
  void OnMakeAction(std::int32_t realmId, bool createNew);
  void OnClose();
  generic::Steps SwitchRealm(std::int32_t realmId, bool createNew);
  void StopSwitch();

  std::int32_t _currentRealmId = 0;
  std::vector<model::RealmInfo> _realmsData;
};

}  // namespace orvik::features::settings
