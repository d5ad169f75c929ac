// The commands that take the player from the boss siege screens into a siege battle and back: a
// replay of an attack made earlier, and an attack that the server fights and the client replays.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/battler/decks.h"
#include "model/events/event_groups.h"

namespace orvik::config {
class IBattlerConfig;
class IBossSiegeConfig;
struct BossSiegeBossEntry;
}  // namespace orvik::config
namespace orvik::engine {
class IGameCamera;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IDecksProfile;
class IGameSettings;
class IUserProfile;
struct BattleResult;
struct SiegeAttackData;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
class IScreenFade;
class ISpinner;
}  // namespace orvik::ui
namespace orvik::features::battler {
class IBattlerController;
struct BossSiegeHitResult;
}  // namespace orvik::features::battler

namespace orvik::features::sieges {

class INetworkingSiegeRequests;

// What the shared replay needs of every siege battle command.
class SiegeBattleCommandBase : public framework::BaseCommand {
 public:
  DEPENDENCY(framework::INotifier<model::ISettingsEvent>, SettingsNotifier);
  DEPENDENCY(framework::INotifier<model::ISoundEvent>, Sounds);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(battler::IBattlerController, BattlerController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(engine::IGameCamera, GameCamera);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(ui::IScreenFade, ScreenFade);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  virtual void Dispose() {}
  // The battle controller's exit: the way back to the screens.
  void OnExitBattler();

 protected:
  // Into the battle scene and the battle shown; `show` hands the battle to the controller.
  generic::Steps EnterRoutine(std::function<void()> show);
  void ShowPopup(std::string_view key);
  std::string Text(std::string_view key) const;
  // An attack the server turned down is told and fought nowhere: the server spent nothing of it, and
  // the siege screen stays as it was.
  void GoOnWhenRefused(net::RequestTask& attack);
  // The figures of an attack on the boss whose card is `heroId`: the damage and the total as shares
  // of its hit points (0 % for a card of none); none when the card is not in the config.
  static std::optional<battler::BossSiegeHitResult> Figures(std::int64_t damage, std::int64_t total,
                                                            std::int32_t heroId,
                                                            const config::IBattlerConfig& battlerConfig);
  // The player's total score in the siege the attack brought back; 0 without a row.
  static std::int64_t OwnScore(const model::SiegeAttackData& attack, const std::string& userId);

 private:
  generic::Steps ExitBattlerRoutine();
};

class SwitchToSiegeReplayCommand : public SiegeBattleCommandBase, public framework::ICommand<std::string> {
 public:
  DEPENDENCY(INetworkingSiegeRequests, Requests);
  DEPENDENCY(config::IBossSiegeConfig, SiegeConfig);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  void Execute(std::string attackId) override;

  // This attack's damage and its share of the boss's hit points, with no total; none when the boss
  // or its card is not in the configs. A boss of 0 hit points shows 0 %.
  static std::optional<battler::BossSiegeHitResult> CreateResultData(
      std::int64_t damage, std::int32_t bossConfigId, const config::IBossSiegeConfig& siegeConfig,
      const config::IBattlerConfig& battlerConfig, std::shared_ptr<const config::BossSiegeBossEntry>& entry);
  // The developer log's weekend line after a won attack.
  static void Joke(std::int32_t winner, const generic::DateTime& now);

 protected:
  generic::Steps ReplayRoutine(std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
                               battler::BossSiegeHitResult result);

 private:
  generic::Steps RequestRoutine(std::string attackId);
};

class SwitchToSiegeAttackCommand final : public SwitchToSiegeReplayCommand,
                                         public framework::ICommand<std::string, bool> {
 public:
  static constexpr const char* NotFoundPopupKey = "BOSS_SIEGE_NOT_FOUND_POPUP";

  DEPENDENCY(framework::INotifier<model::ISiegeEvent>, SiegeNotifier);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(ui::ISpinner, Spinner);

  using SwitchToSiegeReplayCommand::Execute;
  void Execute(std::string id, bool isPowerAttack) override;
  void Dispose() override;
  virtual void UpdateDeck(const model::BattlerDeckParty& deck);

 private:
  generic::Steps AttackRoutine(std::string id, bool isPowerAttack);
};

}  // namespace orvik::features::sieges
