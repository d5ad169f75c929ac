/*
 * Fills gaps in the container with empty siege and labyrinth configs; each interface is looked up
 * separately first, so an instance already registered stays in place.
 */
#include "app/absent/siege_configs.h"

#include "framework/container/container.h"

namespace orvik::app::absent {

void RegisterSiegeConfigs(framework::Container& main) {
  if (main.TryResolve<config::IBossSiegeConfig>() == nullptr)
    main.RegisterInstance<config::IBossSiegeConfig>(std::make_unique<NoBossSieges>());
  if (main.TryResolve<config::ILabyrinthConfig>() == nullptr)
    main.RegisterInstance<config::ILabyrinthConfig>(std::make_unique<NoLabyrinths>());
}

}  // namespace orvik::app::absent
