/*
 * Binds the hero and ability interfaces to the classes that implement them, in one chain of
 * registrations on the container that the caller passes in. Nothing is kept here after the call,
 * so the set of bindings is decided wholly by that chain.
 */
#include "core/heroes/install.h"

#include "core/abilities/abilities_controller.h"
#include "core/abilities/hero_timed_abilities_controller.h"
#include "core/heroes/hero_gild_controller.h"
#include "core/heroes/hero_level_controller.h"
#include "core/heroes/hero_recycle_helper.h"
#include "core/heroes/hero_stats_controller.h"
#include "core/heroes/heroes_controller.h"
#include "core/heroes/heroes_elite_helper.h"
#include "core/heroes/heroes_helper.h"
#include "core/heroes/heroes_info_helper.h"
#include "core/heroes/heroes_networking_controller.h"
#include "core/heroes/heroes_revive_controller.h"
#include "core/heroes/infinity_gem_controller.h"
#include "framework/container/container.h"

namespace orvik::core {

// The container must be alive for the call, as it is taken by reference and changed in place.
// HeroesNetworkingController and HeroesInfoHelper are registered with no interface, under their
// own class. A new rule needs its header above and its own link in the chain.
void InstallHeroRules(framework::Container& container) {
  container.RegisterSingleton<model::IHeroesHelper, HeroesHelper>()
      .RegisterSingleton<model::IHeroesEliteHelper, HeroesEliteHelper>()
      .RegisterSingleton<model::IHeroStatsController, HeroStatsController>()
      .RegisterStandalone<model::IHeroTimedAbilitiesController, HeroTimedAbilitiesController>()
      .RegisterStandalone<model::IInfinityGemController, InfinityGemController>()
      .RegisterStandalone<model::IHeroLevelController, HeroLevelController>()
      .RegisterSingleton<model::IHeroesUpgradeHelper, HeroesUpgradeHelper>()
      .RegisterSingleton<model::IHeroGildController, HeroGildController>()
      .RegisterSingleton<model::IHeroRecycleHelper, HeroRecycleHelper>()
      .RegisterStandalone<model::IHeroesController, HeroesController>()
      .RegisterStandalone<IHeroesReviveController, HeroesReviveController>()
      .RegisterStandalone<HeroesNetworkingController>()
      .RegisterStandalone<HeroesInfoHelper>()
      .RegisterStandalone<model::IAbilitiesController, AbilitiesController>();
}

}  // namespace orvik::core
