/*
 * Puts the gameplay on the arena with the PvP config's base setting, then waits until the
 * controller's fight has begun.
 */
#include "features/arena/arena_switch_command.h"

#include "config/pvp/pvp_config.h"
#include "features/arena/clan_arena_controller.h"
#include "model/gameplay/gameplay_controller.h"

namespace orvik::features::arena {

generic::Steps SwitchToArenaModeCommand::SwitchToPvp() {
  GameplayController->SwitchToArena(PVPConfig->ArenaBaseSettingID());
  co_yield ArenaController->StartBattle();
}

}  // namespace orvik::features::arena
