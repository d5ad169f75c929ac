/*
 * Wires the loot, artifact and recipe classes into one container through a single chained call, so
 * that later lookups find each rule by its registered type.
 */
#include "core/loot/install.h"

#include "core/artifacts/artifacts_controller.h"
#include "core/artifacts/artifacts_helper.h"
#include "core/artifacts/idle_artifacts.h"
#include "core/loot/loot_controller.h"
#include "core/loot/loot_helper.h"
#include "core/loot/loot_stats.h"
#include "core/loot/magic_bottles_helper.h"
#include "core/recipes/recipe_controller.h"
#include "framework/container/container.h"

namespace orvik::core {

// The loot controller is registered under its own type: the game container gives it its interface.
void InstallLootRules(framework::Container& container) {
  // With two types, the first is the one other code asks for and the second is the class that
  // serves it. With one type, the class is asked for directly.
  container.RegisterSingleton<model::ILootStats, LootStats>()
      .RegisterStandalone<ArtifactsController>()
      .RegisterSingleton<LootController>()
      .RegisterSingleton<model::ILootHelper, LootHelper>()
      .RegisterSingleton<model::IArtifactsHelper, ArtifactsHelper>()
      .RegisterSingleton<model::IMagicBottlesHelper, MagicBottlesHelper>()
      .RegisterSingleton<RecipeController>()
      .RegisterStandalone<IIdleArtifactsController, IdleArtifactsController>();
}

}  // namespace orvik::core
