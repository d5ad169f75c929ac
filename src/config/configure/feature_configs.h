// Makes the config objects of the features beside the clicker (chats, player segments, titles) under their
// interfaces.
#pragma once

namespace orvik::config {

class GameInitializer;

void AddFeatureConfigs(GameInitializer& initializer);

}  // namespace orvik::config
