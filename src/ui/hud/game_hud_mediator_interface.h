// What commands and screens call of the game HUD's mediator.
#pragma once

#include "generic/routines/steps.h"

namespace orvik::ui {

class IGameHUDMediator {
 public:
  virtual ~IGameHUDMediator() = default;
  virtual void ToggleChatPreview(bool enable) = 0;
  // Shows or hides the obstacle's information panel; the switch commands hide it while the scene changes.
  virtual void ToggleMobInfo(bool on) = 0;
  virtual void HideAnimations() = 0;
  // Runs the PvP banner and ends with it; ends at once without a view.
  virtual generic::Steps ShowPVPMessage() = 0;
};

}  // namespace orvik::ui
