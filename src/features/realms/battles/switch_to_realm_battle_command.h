// Watches a realm battle the server fights step by step: live, following the new steps as they fall
// due, with buttons to reinforce a side, or as a replay from a chosen step with the rewinder. It takes
// the game into the battle scene, hands the steps to the battle controller one at a time, shows the
// whole battle's result and brings the screens back when the player leaves or the connection drops.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "features/battler/controller/battler_reinforcement_settings.h"
#include "features/battler/realm/realm_battle_data.h"
#include "framework/commands/base_command.h"
#include "framework/commands/command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/battler/battle_state.h"
#include "model/events/event_groups.h"
#include "model/realm/realm_entities.h"

namespace orvik::engine {
class IGameCamera;
}
namespace orvik::framework {
class ICommandRunner;
class IFactoryContainer;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class BattleStep;
class IDateTimeProvider;
class IRealmEntitiesController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
class IScreenFade;
}  // namespace orvik::ui
namespace orvik::features::battler {
class IBattlerController;
class IBattlerSceneController;
}  // namespace orvik::features::battler

namespace orvik::features::realms {

class BattlePartyWidget;
class BattleRecallPartiesMediator;
class BattleSendParty;
class BattleSendPartyMediator;
class BattlerLogDaemon;
class INetworkingRealmRequests;

class SwitchToRealmBattleCommand final : public framework::BaseCommand,
                                         public framework::ICommand<battler::RealmBattleData>,
                                         public framework::ICommand<battler::RealmBattleData, std::int64_t> {
 public:
  static constexpr const char* UnavailableKey = "BATTLER_BATTLE_UNAVAILABLE";
  static constexpr const char* Ambient = "common_add_ambient_base_btl";
  static constexpr float FadeSeconds = 0.333F;
  // A step not followed by the next one this long shows the waiting widget.
  static constexpr double WaitingDelaySeconds = 0.5;
  static constexpr float WaitingFadeSeconds = 0.2F;
  // The battle's send-party panel, made in the overlay's place for it the first time it is needed.
  static constexpr const char* SendPartyTemplate = "realms/battle_send_party";
  // The popup of a tapped unit's party, made in the overlay's place for it in the same way.
  static constexpr const char* PartyWidgetTemplate = "realms/battle_party_widget";

  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::ISoundEvent>, Sounds);
  DEPENDENCY(engine::IGameCamera, GameCamera);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(battler::IBattlerController, BattlerController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(INetworkingRealmRequests, NetworkingRealmRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(battler::IBattlerSceneController, BattlerSceneController);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IRealmEntitiesController, RealmEntitiesController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);

  // Set while a realm battle is being watched: a second watch is not started meanwhile.
  static bool Processing() { return _processing; }

  // Opens the send-party dialog for the entity fought over; while none is set, no reinforcement
  // buttons are offered. A live watch sets it to the battle's own panel when the overlay has a place
  // for one.
  std::function<void(const model::RealmEntityDataList::Entity&)> ShowSendParty;

  SwitchToRealmBattleCommand();
  ~SwitchToRealmBattleCommand() override;

  // Watches the battle live.
  void Execute(battler::RealmBattleData data) override;
  // Replays the battle from `step`.
  void Execute(battler::RealmBattleData data, std::int64_t step) override;
  // The player left the battle, or the connection was lost.
  void Finish();
  void Continue() { _playing = false; }
  void ResetToStep(std::int64_t step);
  void SendReinforcementToAttackers() { SendReinforcement(true); }
  void SendReinforcementToDefenders() { SendReinforcement(false); }

  bool Finished() const { return _finished; }
  bool IsReplay() const { return _isReplay; }
  bool AllowReinforcement() const { return _allowReinforcement; }
  const std::optional<battler::BattlerReinforcementSettings>& Reinforcement() const { return _reinforcement; }
  BattlerLogDaemon* Daemon() const { return _daemon.get(); }
  BattleSendPartyMediator* SendPartyMediator() const { return _sendParty.get(); }
  BattleRecallPartiesMediator* RecallMediator() const { return _recall.get(); }
  // Opens the party of a unit of the step on the field; false for a unit of no known party.
  bool ShowPartyWidget(std::int32_t unitId);
  // The side the player's clan fights on: true attacking, false defending, none for neither.
  std::optional<bool> OwnSide() const;

 private:
  void ExecuteImpl(const battler::RealmBattleData& data, bool fromStart);
  void SendReinforcement(bool attackers);
  generic::Steps SwitchToBattler(std::string battleId);
  generic::Steps AutoFinishRoutine();
  generic::Steps FromBattle();
  void IntoBattle();
  void ShowWaiting(const model::BattleState& state);
  void HideWaiting();
  // Binds the battle's send-party panel to a mediator of its own; nothing without a place for it.
  void PrepareSendParty();
  void ReleaseSendParty();
  // Binds the popup of a tapped party and its recall; nothing without a place for it.
  void PreparePartyWidget();
  void ReleasePartyWidget();
  void OnPartyWidgetClosed();

  static inline bool _processing = false;

  std::optional<battler::RealmBattleData> _data;
  std::unique_ptr<BattlerLogDaemon> _daemon;
  std::unique_ptr<BattleSendPartyMediator> _sendParty;
  std::unique_ptr<BattleRecallPartiesMediator> _recall;
  // The step on the field, whose units' parties a tap opens.
  std::shared_ptr<model::BattleStep> _shownStep;
  std::optional<battler::BattlerReinforcementSettings> _reinforcement;
  std::int64_t _stepSkip = -1;
  bool _finished = false;
  bool _playing = false;
  bool _isReplay = false;
  bool _allowReinforcement = false;
  bool _battleNotFound = false;
};

// Watches the battle with a new command: live without a step, else replayed from it.
void WatchRealmBattle(framework::ICommandRunner& runner, const battler::RealmBattleData& data,
                      std::optional<std::int64_t> fromStep = std::nullopt);

}  // namespace orvik::features::realms
