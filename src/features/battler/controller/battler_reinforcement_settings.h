// Whether the player may send reinforcements to either side of a realm battle on screen, and what
// sending them runs; a new one allows nothing.
#pragma once

#include <functional>

namespace orvik::features::battler {

struct BattlerReinforcementSettings {
  bool AllowSendToAttackers = false;
  bool AllowSendToDefenders = false;
  std::function<void()> SendToAttackersAction;
  std::function<void()> SendToDefendersAction;
};

}  // namespace orvik::features::battler
