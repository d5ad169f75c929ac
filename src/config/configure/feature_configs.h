// Makes the config objects of the features beside the clicker (chats, player segments, titles, rating bosses)
// under their interfaces.
#pragma once

namespace orvik::config {

class GameInitializer;
class IMobsConfig;

// `mobs` is the clicker's monsters config, which the rating bosses borrow their looks from.
void AddFeatureConfigs(GameInitializer& initializer, IMobsConfig* mobs);

}  // namespace orvik::config
