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

namespace orvik::model {
struct SiegeAttackData;
}
namespace orvik::net {
template <class TResult>
class HashTask;
}

namespace orvik::features::sieges {

class INetworkingLabyrinthRequests;
class INetworkingLairSiegeRequests;
using SiegeAttack = std::shared_ptr<const model::SiegeAttackData>;

// The replay and the attack that the lair and labyrinth commands share; each kind gives its requests,
// its boss's card and the way its battle is shown.
class KindSiegeBattleCommandBase : public SiegeBattleCommandBase {
 public:
  static constexpr const char* NotFoundPopupKey = "BOSS_SIEGE_NOT_FOUND_POPUP";

  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

 protected:
  virtual std::shared_ptr<net::HashTask<SiegeAttack>> ReplayTask(const std::string& attackId) = 0;
  // A replay's figures, with no total; none when the boss or its card is not in the configs.
  virtual std::optional<battler::BossSiegeHitResult> ReplayFigures(std::int64_t damage,
                                                                   std::int32_t bossConfigId) const = 0;
  // The card of the kind's boss entry; none for an entry not in the config.
  virtual std::optional<std::int32_t> BossCard(std::int32_t bossConfigId) const = 0;
  virtual void Show(std::shared_ptr<const model::BattleResult> battle,
                    battler::BossSiegeHitResult result) = 0;

  generic::Steps RequestRoutine(std::string attackId);
  generic::Steps ReplayRoutine(std::shared_ptr<const model::BattleResult> battle,
                               battler::BossSiegeHitResult result);
  // The attack fought by the server behind the spinner, its squad kept and its battle shown.
  generic::Steps AttackRoutine(std::shared_ptr<net::HashTask<SiegeAttack>> task, ui::ISpinner* spinner,
                               std::string userId);
  virtual void KeepSquad(const model::BattlerDeckParty&) {}
};

class SwitchToLairSiegeReplayCommand : public KindSiegeBattleCommandBase,
                                       public framework::ICommand<std::string> {
 public:
  // Every lair siege is fought on the one lair location.
  static constexpr std::int32_t LocationId = 8000;

  DEPENDENCY(INetworkingLairSiegeRequests, Requests);
  DEPENDENCY(config::ILairSiegeConfig, LairSiegeConfig);

  void Execute(std::string attackId) override;

  // This attack's damage and its share of the boss's hit points, with no total; none when the boss
  // or its card is not in the configs.
  static std::optional<battler::BossSiegeHitResult> CreateResultData(
      std::int64_t damage, std::int32_t bossConfigId, const config::ILairSiegeConfig& siegeConfig,
      const config::IBattlerConfig& battlerConfig, std::shared_ptr<const config::LairSiegeBossEntry>& entry);

 protected:
  std::shared_ptr<net::HashTask<SiegeAttack>> ReplayTask(const std::string& attackId) override;
  std::optional<battler::BossSiegeHitResult> ReplayFigures(std::int64_t damage,
                                                           std::int32_t bossConfigId) const override;
  std::optional<std::int32_t> BossCard(std::int32_t bossConfigId) const override;
  // A lair battle is always shown on the lair's location, whatever config it was stored with.
  void Show(std::shared_ptr<const model::BattleResult> battle, battler::BossSiegeHitResult result) override;
};

class SwitchToLairSiegeAttackCommand final : public SwitchToLairSiegeReplayCommand,
                                             public framework::ICommand<std::string, bool> {
 public:
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(ui::ISpinner, Spinner);

  using SwitchToLairSiegeReplayCommand::Execute;
  void Execute(std::string siegeId, bool isPowerAttack) override;
  void Dispose() override;
  virtual void UpdateDeck(const model::BattlerDeckParty& deck);

 protected:
  void KeepSquad(const model::BattlerDeckParty& deck) override { UpdateDeck(deck); }
};

class SwitchToLabyrinthSiegeReplayCommand : public KindSiegeBattleCommandBase,
                                            public framework::ICommand<std::string> {
 public:
  DEPENDENCY(INetworkingLabyrinthRequests, Requests);
  DEPENDENCY(config::ILabyrinthConfig, LabyrinthConfig);

  void Execute(std::string attackId) override;

  static std::optional<battler::BossSiegeHitResult> CreateResultData(
      std::int64_t damage, std::int32_t bossConfigId, const config::ILabyrinthConfig& labyrinthConfig,
      const config::IBattlerConfig& battlerConfig, std::shared_ptr<const config::LabyrinthBossEntry>& entry);

 protected:
  std::shared_ptr<net::HashTask<SiegeAttack>> ReplayTask(const std::string& attackId) override;
  std::optional<battler::BossSiegeHitResult> ReplayFigures(std::int64_t damage,
                                                           std::int32_t bossConfigId) const override;
  std::optional<std::int32_t> BossCard(std::int32_t bossConfigId) const override;
  // The labyrinth's field of the battle's own config.
  void Show(std::shared_ptr<const model::BattleResult> battle, battler::BossSiegeHitResult result) override;
};

class SwitchToLabyrinthSiegeAttackCommand final : public SwitchToLabyrinthSiegeReplayCommand,
                                                  public framework::ICommand<std::string, bool> {
 public:
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(ui::ISpinner, Spinner);

  using SwitchToLabyrinthSiegeReplayCommand::Execute;
  void Execute(std::string siegeId, bool isPowerAttack) override;
  void Dispose() override;

 protected:
  void KeepSquad(const model::BattlerDeckParty& deck) override;
};

}  // namespace orvik::features::sieges
