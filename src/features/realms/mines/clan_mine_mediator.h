// The clan mine screen's mediator: it answers the view from the realm's entities and the player's
// clan, opens the mine's panel once the mine is known, keeps it fresh while it is shown, and drives
// the siege history, parties and send-party panels through their own mediators.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/realm/realm_battle_data.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/mines/clan_mine_view.h"
#include "features/realms/parties/entity_parties_mediator.h"
#include "features/realms/parties/entity_send_party_mediator.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/missions/mission_id.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IMissionsConfig;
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
struct IUIEvent;
class IDateTimeProvider;
class IRealmEntitiesController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::realms {

// The clan mine's send-party panel: one of the screen's states, whose back returns to the state
// before it.
class ClanMineSendPartyMediator final : public EntitySendPartyMediator {
 public:
  ClanMineView* MainView = nullptr;

  void Please(ClanMineView* mainView, bool initialize);
  void Show(Entity entity) override;

 private:
  void Close();
  void ShowLootInfo(std::int32_t lootId);
};

class ClanMineMediator final : public ui::BaseMediator<ClanMineView> {
 public:
  static constexpr double RefreshSeconds = 9.5;
  static constexpr double RefreshPause = 0.5;
  // How long the screen waits behind the spinner for its mine before it gives up and closes.
  static constexpr float StartWaitSeconds = 10;

  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IMissionEvent>, MissionNotifier);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(config::IMissionsConfig, MissionsConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);

  // The mine to show, set by the opener before every opening.
  model::MissionId ClanMineId = model::MissionId::Default();
  // The siege history's, parties' and send-party panels' mediators, built up with this one.
  EntityBattlesHistoryMediator Battles;
  EntityPartiesMediator Parties;
  ClanMineSendPartyMediator Send;
  // Watches the mine's running battle; the live battle's command, handed in by the game when it is
  // installed. Without it the battle button opens nothing.
  std::function<void(const battler::RealmBattleData& data)> WatchBattle;

  void OnInjected() override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  ClanMineView::Entity Mine() const;
  // What the player's clan has earned at the mine so far; none without a side of its own.
  std::optional<config::LootData> Reward() const;

 private:
  void Please(bool subscribe);
  void Close();
  void OnSendParty(std::int32_t parameter);
  void OnShowParties(std::int32_t parameter, bool ally);
  void OnShowBattle(std::int32_t parameter);
  void OnShowBattles(std::int32_t parameter);
  void OnClanClick(std::string id);
  void SwitchToBattles();
  void OnPartiesShown();
  void OnPartiesClosed();
  void OnMissionsChanged(std::vector<model::MissionId> ids);
  void StopRoutines();

  generic::Steps DelayedStart();
  generic::Steps PopupUpdate();
  generic::Steps DataRefresh();

  bool _delayedStart = false;
  std::shared_ptr<generic::IRoutine> _popupUpdate, _dataRefresh, _start;
};

}  // namespace orvik::features::realms
