// Builds a PvP opponent (hit points from its level or from the player's damage, armour and dodge by
// the player's progress), plans its abilities, and picks the tips and heroes shown around a run.
#pragma once

#include <array>
#include <map>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/pvp/pvp_services.h"

namespace orvik::config {
class IHeroesConfig;
class IPVPConfig;
// The underlying type must be the same as in the enum's definition, or the two declarations
// conflict.
enum class AbilityType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {
class IClickerStats;
class IDateTimeProvider;
class IHeroesProfile;
class IInfluenceController;
class IProgressProfile;
class IRandomGenerator;
class IUserProfile;
class PVPInitializedEventArgs;
}  // namespace orvik::model

namespace orvik::core {

// Apart from the count of activated abilities it keeps no state of its own; profiles and configs
// are read anew on each call.
class PVPHelper final : public model::IPVPHelper, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);
  DEPENDENCY(framework::INotifier<model::IAbilityEvent>, AbilitiesNotifier);
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IRandomGenerator, RandomGenerator);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IInfluenceController, InfluenceController);
  DEPENDENCY(model::IClickerStats, Stats);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IVersusHelper, VersusHelper);

  // Starts the listening that OnDispose ends; without it the count of activated abilities would
  // stay at 0.
  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  // The multiplier scales only the hit points; armour, dodge and the crit cap stay as drawn.
  std::shared_ptr<model::PVPObstacle> GetPVPObstacle(const model::PVPOpponentData& entry, bool isInArena,
                                                     double hpMultiplier) override;
  // The source is a result, set on either path. The cap becomes 0 for hit points by level and is
  // otherwise passed on to VersusHelper.
  generic::Quad GetPVPObstacleHP(int maxReachedLevel, model::HPSource& hpSource, float& critChanceCap,
                                 bool isInArena) override;
  // The keys are times within the fight's timer, in rising order and at least one ability duration
  // apart. The plan may be empty.
  std::multimap<double, model::PVPAbilityProcType> GetAbilityProcs(double abilitiesChance) override;
  // Returns the armour in percent, then the dodge as a fraction; both are 0 below level 50.
  std::pair<std::int32_t, double> GetPVPObstacleArmorDodgeValues() override;
  model::PVPTipType GetPVPTipType(bool isOnline) override;
  double GetDisabledHeroTimer(std::int32_t heroId) const override;
  std::int32_t SelectKilledHero() override;

  generic::Quad GetPVPObstacleHPByLevel(int maxLevel);
  generic::Quad GetPVPObstacleHPByDamage(float& critChanceCap);

  // Abilities the player activated since the last run started.
  int AbilitiesActivatedCount() const { return _abilitiesActivated; }

 private:
  void Please(bool subscribe);
  // Starting over with each run lets GetPVPTipType tell whether the player used an ability in that
  // run.
  void OnPVPInitialized(std::shared_ptr<const model::PVPInitializedEventArgs>) { _abilitiesActivated = 0; }
  void OnAbilityActivated(config::AbilityType) { ++_abilitiesActivated; }

  int _abilitiesActivated = 0;
};

}  // namespace orvik::core
