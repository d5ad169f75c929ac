#include "config/configure/feature_configs.h"

#include "config/chats/chats_config.h"
#include "config/configure/game_initializer.h"

namespace orvik::config {

void AddFeatureConfigs(GameInitializer& initializer) {
  initializer.AddConfig<IChatsConfig, ChatsConfig>("IChatsConfig");
}

}  // namespace orvik::config
