#pragma once

#include <optional>

#include "generic/routines/steps.h"

namespace orvik::app {

// Loads the onboarding game of the player's account group beside the game and starts it.
class ShowTutorialTask {
 public:
  // True from the moment the onboarding scene starts loading until the hand-over clears it.
  static inline bool ShowingTutorial = false;
  // The account group that chose the game; none until one is chosen.
  static inline std::optional<int> AccountGroupOverride;
  static inline int AccountGroupId = -1;

  static generic::Steps Perform();
  // "Mindgame" for the group of the card mind-game, else "TinyClicker".
  static const char* SceneFor(int group) { return group == 101 ? "Mindgame" : "TinyClicker"; }
};

}  // namespace orvik::app
