// What the rules read of the gameplay controller: the mode being played, whether play runs, and the
// interaction lock that screens and commands take and give back.
#pragma once

#include "model/gameplay/game_mode.h"

namespace orvik::model {

class IGameplayController {
 public:
  virtual ~IGameplayController() = default;
  virtual bool IsBossLevel() const = 0;
  virtual GameMode CurrentMode() const = 0;
  // The loop runs and no owner holds the interaction lock.
  virtual bool Enabled() const = 0;
  // A level transition is running.
  virtual bool Scrolling() const = 0;
  virtual void SetScrolling(bool value) = 0;
  // false locks for the owner, true unlocks for it.
  virtual void ToggleInteraction(bool enable, const void* owner) = 0;
  virtual void ResetInteraction() = 0;
  virtual void SwitchToClicker(bool scrolling) = 0;
};

}  // namespace orvik::model
