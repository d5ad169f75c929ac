#include "config/configure/feature_configs.h"

#include "config/chats/chats_config.h"
#include "config/configure/game_initializer.h"
#include "config/screening/screening_groups_config.h"
#include "config/titles/titles_config.h"

namespace orvik::config {

void AddFeatureConfigs(GameInitializer& initializer) {
  initializer.AddConfig<IChatsConfig, ChatsConfig>("IChatsConfig");
  initializer.AddConfig<IScreeningGroupsConfig, ScreeningGroupsConfig>("IScreeningGroupsConfig");
  initializer.AddConfig<ITitlesConfig, TitlesConfig>("ITitlesConfig");
}

}  // namespace orvik::config
