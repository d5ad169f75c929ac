// Makes the config objects of the features beside the clicker (daily and rating bosses, player segments,
// titles, chats) under their interfaces.
#pragma once

namespace orvik::config {

class GameInitializer;
class IMobsConfig;

// `mobs` is the clicker's monsters config, which the rating bosses borrow their looks from.
void AddFeatureConfigs(GameInitializer& initializer, IMobsConfig* mobs);

}  // namespace orvik::config
