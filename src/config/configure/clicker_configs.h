// Makes the config objects of the clicker, heroes, abilities, levels, loot and artifacts under their
// interfaces, and links those that read each other.
#pragma once

namespace orvik::config {

class GameInitializer;

// The start-up still hands the levels their obstacle table, the constants the launch switches and
// the networking settings the HTTP client.
void AddClickerConfigs(GameInitializer& initializer);

}  // namespace orvik::config
