// The commands that put the daily boss in front of the player: its popup with the chance of beating it,
// the attack and the purchase of a new boss; the victory popup with its hidden rarity point; and the
// defeat popup with the heroes lost. Each leads back to the clicker when it is done.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "features/heroes/rarity_popups.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "model/events/ads_events.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/records/server_records.h"

namespace orvik::config {
class IActiveAbilitiesConfig;
class IHeroesConfig;
class IMobsConfig;
}  // namespace orvik::config

namespace orvik::model {
class IDailyBossController;
class IDateTimeProvider;
class IGameplayController;
class IGameplayParams;
class IClickerStats;
class ILootController;
class IMagicBottlesHelper;
class IProgressProfile;
class IRandomGenerator;
class IRealmsController;
}  // namespace orvik::model

namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::daily_boss {

// What the chance estimate reads of the player's strength.
struct VictoryChanceInputs {
  generic::Quad ClickDamage, DPS, CritMultiplier;
  float CritChance = 0;
  std::int32_t BossTimer = 0;
  double AutoClicks = 0, CritIncrease = 0, ClickDamageIncrease = 0;
};

// One of nine texts from "100%" to "< 1%": certain wins first, then a tap a second, then the abilities'
// taps, each against the boss's armour, whose share of the damage grows hit by hit.
std::string EstimateVictoryChance(const VictoryChanceInputs& in, generic::Quad hp, std::int32_t armor,
                                  model::IRandomGenerator& random);

// Bound to the map's and the hints' daily boss event: fetches the boss when it is not today's and shows it.
class ShowDailyBossPopupCommand final : public framework::Command<> {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IDailyBossController, DailyBossController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IMagicBottlesHelper, MagicBottlesHelper);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(config::IMobsConfig, MobsConfig);
  DEPENDENCY(config::IActiveAbilitiesConfig, ActiveAbilitiesConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  void Execute() override;
  std::string GetBossVictoryChance(std::int32_t bossID, generic::Quad hp, std::int32_t armor);
  // The seconds left of the server's day and the price of a new boss now.
  std::pair<float, std::int32_t> GetBossTimer() const;

 private:
  void Show(std::optional<model::DailyBossData> data);
  void Attack();
  void SkipBoss();
  void ClosePopup();
};

// Run by the fight after a reported victory, with the record the fight was against.
class ShowDailyBossWonPopupCommand final : public heroes::ShowSelectRarityPopupCommand,
                                           public framework::ICommand<model::DailyBossData> {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IDailyBossController, DailyBossController);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(framework::INotifier<model::IAdsEvent>, AdsNotifier);

  using heroes::ShowSelectRarityPopupCommand::Execute;
  void Execute(model::DailyBossData data) override;
  void UpgradeRarityAction(std::int32_t heroId) override;

 private:
  void ExitLevel();
};

// Run by the fight after a reported defeat, with the record and the heroes it took.
class ShowDailyBossLosePopupCommand final
    : public framework::Command<model::DailyBossData, std::vector<std::int32_t>> {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(model::IDailyBossController, DailyBossController);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  void Execute(model::DailyBossData data, std::vector<std::int32_t> lostHeroes) override;

 private:
  void ExitLevel();
};

}  // namespace orvik::features::daily_boss
