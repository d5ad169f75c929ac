// Makes the config objects of the features beside the clicker (daily and rating bosses, weekly ratings,
// player segments, titles, chats, the bank, the sieges, the royal hunt and autochess) under their
// interfaces.
#pragma once

namespace orvik::config {

class GameInitializer;
class IMobsConfig;
class ILootConfig;
class IHeroesConfig;

// `mobs` is the clicker's monsters config, which the rating bosses borrow their looks from, `loot` the
// loot config that unpacks the rating rewards and the bank's lots, and `heroes` the heroes config that
// names the hero a hero lot gives.
void AddFeatureConfigs(GameInitializer& initializer, IMobsConfig* mobs, const ILootConfig* loot,
                       const IHeroesConfig* heroes);

}  // namespace orvik::config
