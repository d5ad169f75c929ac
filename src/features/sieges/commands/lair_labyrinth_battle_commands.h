// The commands that take the player into the battles of the royal hunt's lair sieges and of the
// labyrinth: a replay of an attack made earlier, and an attack that the server fights and the client
// replays. They follow the boss siege commands; what differs is the kind's requests, config, deck and
// the way the battle is shown.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "features/sieges/commands/siege_battle_commands.h"

namespace orvik::config {
class ILabyrinthConfig;
class ILairSiegeConfig;
struct LabyrinthBossEntry;
struct LairSiegeBossEntry;
}  // namespace orvik::config

namespace orvik::features::sieges {

class INetworkingLabyrinthRequests;
class INetworkingLairSiegeRequests;

class SwitchToLairSiegeReplayCommand : public SiegeBattleCommandBase,
                                       public framework::ICommand<std::string> {
 public:
  // Every lair siege is fought on the one lair location.
  static constexpr std::int32_t LocationId = 8000;

  DEPENDENCY(INetworkingLairSiegeRequests, Requests);
  DEPENDENCY(config::ILairSiegeConfig, LairSiegeConfig);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  void Execute(std::string attackId) override;

  // This attack's damage and its share of the boss's hit points, with no total; none when the boss
  // or its card is not in the configs.
  static std::optional<battler::BossSiegeHitResult> CreateResultData(
      std::int64_t damage, std::int32_t bossConfigId, const config::ILairSiegeConfig& siegeConfig,
      const config::IBattlerConfig& battlerConfig, std::shared_ptr<const config::LairSiegeBossEntry>& entry);

 protected:
  generic::Steps ReplayRoutine(std::shared_ptr<const model::BattleResult> battle,
                               battler::BossSiegeHitResult result);

 private:
  generic::Steps RequestRoutine(std::string attackId);
};

class SwitchToLairSiegeAttackCommand final : public SwitchToLairSiegeReplayCommand,
                                             public framework::ICommand<std::string, bool> {
 public:
  static constexpr const char* NotFoundPopupKey = "BOSS_SIEGE_NOT_FOUND_POPUP";

  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(ui::ISpinner, Spinner);

  using SwitchToLairSiegeReplayCommand::Execute;
  void Execute(std::string siegeId, bool isPowerAttack) override;
  void Dispose() override;
  virtual void UpdateDeck(const model::BattlerDeckParty& deck);

 private:
  generic::Steps AttackRoutine(std::string siegeId, bool isPowerAttack);
};

class SwitchToLabyrinthSiegeReplayCommand : public SiegeBattleCommandBase,
                                            public framework::ICommand<std::string> {
 public:
  DEPENDENCY(INetworkingLabyrinthRequests, Requests);
  DEPENDENCY(config::ILabyrinthConfig, LabyrinthConfig);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  void Execute(std::string attackId) override;

  static std::optional<battler::BossSiegeHitResult> CreateResultData(
      std::int64_t damage, std::int32_t bossConfigId, const config::ILabyrinthConfig& labyrinthConfig,
      const config::IBattlerConfig& battlerConfig, std::shared_ptr<const config::LabyrinthBossEntry>& entry);

 protected:
  generic::Steps ReplayRoutine(std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
                               battler::BossSiegeHitResult result);

 private:
  generic::Steps RequestRoutine(std::string attackId);
};

class SwitchToLabyrinthSiegeAttackCommand final : public SwitchToLabyrinthSiegeReplayCommand,
                                                  public framework::ICommand<std::string, bool> {
 public:
  static constexpr const char* NotFoundPopupKey = "BOSS_SIEGE_NOT_FOUND_POPUP";

  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(ui::ISpinner, Spinner);

  using SwitchToLabyrinthSiegeReplayCommand::Execute;
  void Execute(std::string siegeId, bool isPowerAttack) override;
  void Dispose() override;

 private:
  generic::Steps AttackRoutine(std::string siegeId, bool isPowerAttack);
};

}  // namespace orvik::features::sieges
