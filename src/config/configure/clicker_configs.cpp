/*
 * Registers the clicker's config objects with the initializer, each under its interface and that
 * interface's name, and then points three of them at others they read. No table is read here; the
 * objects are filled later, by the configure pass.
 */
#include "config/configure/clicker_configs.h"

#include "config/abilities/ability_configs.h"
#include "config/abilities/hero_abilities_config.h"
#include "config/artifacts/artifacts_config.h"
#include "config/caves/caves_config.h"
#include "config/configure/game_initializer.h"
#include "config/constants/global_config.h"
#include "config/craft/craft_config.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/level_rewards_config.h"
#include "config/levels/levels_config.h"
#include "config/loot/eviction_config.h"
#include "config/loot/loot_config.h"
#include "config/networking/networking_config.h"

namespace orvik::config {

// The name strings matter: the configure pass looks an object up by its step's key, and a name
// that differs from the key ends in a "not found" error. References are kept just for the objects
// that take part in a link.
void AddClickerConfigs(GameInitializer& initializer) {
  auto& heroes = initializer.AddConfig<IHeroesConfig, HeroesConfig>("IHeroesConfig");
  initializer.AddConfig<INetworkingConfig, NetworkingConfig>("INetworkingConfig");
  auto& mobs = initializer.AddConfig<IMobsConfig, MobsConfig>("IMobsConfig");
  initializer.AddConfig<IArtifactsConfig, ArtifactsConfig>("IArtifactsConfig");
  auto& levels = initializer.AddConfig<ILevelsConfig, LevelsConfig>("ILevelsConfig");
  initializer.AddConfig<ICavesConfig, CavesConfig>("ICavesConfig");
  initializer.AddConfig<IActiveAbilitiesConfig, ActiveAbilitiesConfig>("IActiveAbilitiesConfig");
  initializer.AddConfig<ILevelRewardsConfig, LevelRewardsConfig>("ILevelRewardsConfig");
  initializer.AddConfig<IElementsConfig, ElementsConfig>("IElementsConfig");
  auto& heroAbilities =
      initializer.AddConfig<IHeroAbilitiesConfig, HeroAbilitiesConfig>("IHeroAbilitiesConfig");
  auto& loot = initializer.AddConfig<ILootConfig, LootConfig>("ILootConfig");
  initializer.AddConfig<ICraftConfig, CraftConfig>("ICraftConfig");
  initializer.AddConfig<IGlobalConfig, GlobalConfig>("IGlobalConfig");
  initializer.AddConfig<IInfinityGemConfig, InfinityGemConfig>("IInfinityGemConfig");
  auto& eviction = initializer.AddConfig<IEvictionConfig, EvictionConfig>("IEvictionConfig");

  // Links come last because both ends must exist: the hero abilities, for one, are registered well
  // after the heroes. They are plain pointers that own nothing, so the objects must live equally
  // long.
  heroes.HeroAbilitiesConfig = &heroAbilities;
  levels.MobsConfig = &mobs;
  loot.EvictionConfig = &eviction;
}

}  // namespace orvik::config
