// The switch into a clan arena fight: the arena's mode on the PvP base setting, then the fight.
#pragma once

#include "framework/commands/command.h"
#include "ui/clicker/fight_switch_commands.h"

namespace orvik::features::arena {

class ClanArenaController;

// Executed from the arena screen's attack; a member the arena has locked does not start.
class SwitchToArenaModeCommand final : public ui::clicker::SwithcToClickerPvpCommand,
                                       public framework::ICommand<> {
 public:
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(ClanArenaController, ArenaController);

  void Execute() override { Start(); }

 protected:
  generic::Steps SwitchToPvp() override;
};

}  // namespace orvik::features::arena
