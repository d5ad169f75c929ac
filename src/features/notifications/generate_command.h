// Builds the player's notifications for the time the game is away: a week of idle play forecast from
// the current state, handed with a snapshot of the player to the scheduling.
#pragma once

#include <functional>
#include <map>
#include <utility>

#include "config/enumerations/enumerations.h"
#include "core/idle/idle_calculator.h"
#include "framework/commands/base_command.h"
#include "generic/time/clock.h"

namespace orvik::config {
class IGlobalConfig;
class ILevelsConfig;
class IOffersConfig;
}  // namespace orvik::config
namespace orvik::model {
class IAchievementsController;
class IClickerStats;
class IDailyBossController;
class IDateTimeProvider;
class IGameplayParams;
class IGameSettings;
class ILootHelper;
class IProgressProfile;
class IScienceController;
class IUserProfile;
class OffersProfile;
}  // namespace orvik::model

namespace orvik::features::notifications {

class LocalNotificationsController;

// The device's local time: universal time moved by the zone's offset at that moment.
generic::DateTime LocalTime(const generic::DateTime& utc);
// Replaces the zone's offset, for tests; none gives the device's back.
void SetLocalOffsetForTests(std::function<generic::TimeSpan(const generic::DateTime&)> offset);

class GenerateLocalNotificationsCommand final : public framework::Command<> {
 public:
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(config::ILevelsConfig, LevelsConfig);
  DEPENDENCY(config::IOffersConfig, OffersConfig);
  DEPENDENCY(features::notifications::LocalNotificationsController, LocalNotificationsController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IGameplayParams, GameplayParams);
  DEPENDENCY(model::IDailyBossController, DailyBossController);
  DEPENDENCY(model::IAchievementsController, AchievementsController);
  DEPENDENCY(model::IScienceController, ScienceController);
  DEPENDENCY(model::OffersProfile, OffersProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(generic::IClock, Clock);

  // The ability modifier that the forecast leaves out: the timed damage ability.
  static constexpr const char* DpsAbilityModifierKey = "DPS_INCREASE_ABILITY_MODIFIER";

  void Execute() override;

  // The damage per second by element without the timed damage ability.
  std::map<config::Element, generic::Quad> GetCleanDPS() const;
  // The running bonus offer of the type: its multiplier and seconds left; (1, 0) without one.
  std::pair<float, float> GetBonusMultiplier(config::OfferType type) const;
  // What turns the forecast's base gold into the gold the player earns: artifacts, abilities, clan science.
  generic::Quad GetGoldModifier() const;

  // The forecast's records, kept across runs and emptied at the start of each.
  static const core::idle::Stats& LastStats();
};

}  // namespace orvik::features::notifications
