// The in-game tutorial as the rest of the game sees it: the controller that plays its stages, one
// stage's contract, and the tutorial screen that the stages drive.
#pragma once

#include <cstdint>

#include "generic/routines/steps.h"

namespace orvik::model {

class ITutorialController {
 public:
  virtual ~ITutorialController() = default;
  // Starts the first stage whose conditions hold, unless a stage is running.
  virtual void ActivateCurrentStage() = 0;
  // A stage is on screen.
  virtual bool IsShown() const = 0;
};

// One scripted stage: whether it should start now, the routine that plays it whole, and the steps
// that undo what it did to the game.
class ITutorialStage {
 public:
  virtual ~ITutorialStage() = default;
  // Reads game state only.
  virtual bool Check() const = 0;
  virtual generic::Steps Routine() = 0;
  // Hides the tutorial screen's step and gives back interaction, scrolling and the left panel; no waits.
  virtual generic::Steps Reset() = 0;
};

// The tutorial screen: the visuals of one step at a time.
class ITutorialUIMediator {
 public:
  virtual ~ITutorialUIMediator() = default;
  // Whether the step's visuals were found and shown.
  virtual bool ShowStageUI(std::int32_t globalStage, std::int32_t stage, std::int32_t substage) = 0;
  virtual void HideStageUI() = 0;
};

}  // namespace orvik::model
