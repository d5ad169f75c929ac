// The castles screen's mediator: it answers the view's requests from the realm's entities and the
// current realm, opens the castle or popup its opener asked for, refreshes the shown castle every
// 10 s and the shield and pretender rows every second, raises the shield, and closes the screen back
// to the world map or the game.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/realms/castles/castle_history.h"
#include "features/realms/castles/castle_send_party_mediator.h"
#include "features/realms/castles/castles_view.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/parties/entity_parties_mediator.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/realm/castles_screen.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IBattlerConfig;
}  // namespace orvik::config
namespace orvik::framework {
class ICommandRunner;
class IFactoryContainer;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
class IProfileHelper;
class IRealmEntitiesController;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::realms {

class INetworkingRealmRequests;

class CastlesMediator final : public ui::BaseMediator<CastlesView>, public model::ICastlesMediator {
 public:
  static constexpr double RefreshSeconds = 9.5;
  static constexpr double RefreshPause = 0.5;
  // How long the screen waits behind the spinner for its castles before it gives up and closes.
  static constexpr float StartWaitSeconds = 10;

  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionNotifier);
  DEPENDENCY(framework::INotifier<model::IRealmEvent>, RealmNotifier);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(INetworkingRealmRequests, RealmRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  // Told when the king's clan refuses the player its shield, the news of a kick.
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);

  std::int32_t PreloadIndex = -1;
  model::MissionId PreloadId = model::MissionId::Default();
  bool OpenMapOnClose = false;
  // The chronicle's mediator, built up with this one.
  CastleHistoryMediator History;
  // The send-party panel's mediator, built up with this one.
  CastleSendPartyMediator Send;
  // The parties panel's mediator, built up with this one.
  EntityPartiesMediator Parties;
  // The siege history's mediator, built up with this one.
  EntityBattlesHistoryMediator Battles;

  void OnInjected() override;

  void SetPreloadIndex(std::int32_t index) override { PreloadIndex = index; }
  void SetPreloadId(const model::MissionId& id) override { PreloadId = id; }
  void SetOpenMapOnClose(bool value) override { OpenMapOnClose = value; }

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  // The four castles, the main one first; empty unless the realm has exactly four.
  std::vector<CastlesView::Entity> Castles() const;
  CastlesView::Entity Castle(std::int32_t index) const;
  std::optional<std::vector<CastleUIItemData>> Datas() const;
  bool CanSetupShield() const;
  void UpdateRows();

 private:
  void Please(bool subscribe);
  void OpenPreload();
  void OpenPreloadMission();
  void OpenTarget();
  void Close();
  void OnShowPlayer(std::int32_t index);
  void OnClanClick(std::string id);
  void OnSendParty(std::int32_t index);
  void OnShowParties(std::int32_t index, bool ally);
  void OnPartiesShown();
  void OnPartiesClosed();
  void OnShowBattles(std::int32_t index);
  // Watches the running battle at the castle live.
  void OnShowBattle(std::int32_t index);
  void SwitchToBattles();
  void OnSetupShield();
  void OnRealmUpdated();
  void OnMissionsChanged(std::vector<model::MissionId> ids);
  void StopRoutines();

  generic::Steps DelayedStart();
  void StopStart();
  generic::Steps PopupUpdate();
  generic::Steps DataRefresh();
  generic::Steps ShieldRefresh();
  generic::Steps RaiseShield();

  bool _delayedStart = false;
  // The start waits behind the spinner for the realm's castles.
  bool _waitSpinner = false;
  // The target asked for is still to open: the updates so far brought no castles.
  bool _targetWaits = false;
  std::shared_ptr<generic::IRoutine> _popupUpdate, _dataRefresh, _shieldRefresh, _start;
};

}  // namespace orvik::features::realms
