// Makes the config objects of the features beside the clicker (daily and rating bosses, weekly ratings,
// player segments, titles, chats, the bank) under their interfaces.
#pragma once

namespace orvik::config {

class GameInitializer;
class IMobsConfig;
class ILootConfig;

// `mobs` is the clicker's monsters config, which the rating bosses borrow their looks from, and
// `loot` the loot config that unpacks the rating rewards and the bank's lots.
void AddFeatureConfigs(GameInitializer& initializer, IMobsConfig* mobs, const ILootConfig* loot);

}  // namespace orvik::config
