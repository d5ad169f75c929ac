// The hero bonuses that grow the longer the player stays on one level: one for the hero's own damage,
// one for the damage per second of the whole party, raised every five seconds of play.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/heroes/hero_services.h"

namespace orvik::config {
class IHeroesConfig;
class IHeroAbilitiesConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IClickerStats;
class IGameplayController;
}  // namespace orvik::model

namespace orvik::core {

class HeroTimedAbilitiesController final : public model::IHeroTimedAbilitiesController,
                                           public framework::IDependent,
                                           public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IHeroesEvent>, HeroesNotifier);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(config::IHeroAbilitiesConfig, HeroAbilitiesConfig);
  DEPENDENCY(model::IHeroStatsController, HeroStatsController);
  DEPENDENCY(model::IClickerStats, ClickerStats);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);

  static constexpr float UpdateInterval = 5.0f;
  static constexpr const char* GlobaAbilityKey = "timed_global_ability";

  void OnInjected() override;
  void OnDispose() override;

  void RegisterHeroAbility(std::int32_t heroId, std::int32_t abilityId) override;
  double GetIndividualAccumulatedMultiplier(std::int32_t heroId) const override;
  void RemoveIndividualAbilitiesForHero(std::int32_t heroId) override;
  void RemoveHeroAbility(std::int32_t heroId, std::int32_t abilityId) override;
  void Clear() override;
  void ResetTimer() override;

  // One frame of the update routine.
  void Step(float deltaTime);
  double CurrentBonus(std::int32_t abilityId) const;

 private:
  generic::Steps UpdateRoutine();
  void IncreaseBonuses();
  void UpdateStats();
  static std::string GlobalKey(std::int32_t abilityId);

  std::map<std::int32_t, std::set<std::int32_t>> _heroToAbilities;
  std::set<std::int32_t> _globalBuffAbilities;
  std::map<std::int32_t, double> _currentBonuses;
  std::shared_ptr<generic::IRoutine> _updateRoutine;
  float _timeElapsed = 0;
};

}  // namespace orvik::core
