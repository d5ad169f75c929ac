#pragma once

#include <optional>

#include "generic/lifetime/tracked.h"
#include "onboarding/tiny/player_data.h"

namespace orvik::app {

// What the tasks of one start-up command hand each other; one object per command, shared by its tasks.
struct TaskArguments : generic::Tracked {
  // Set by a task that wants the command to stop after the running entry.
  bool Quit = false;
  // The loader screen has been shown in this command.
  bool ShownLoader = false;
  bool ForceProfile = false;
  bool HideAfterProfile = false;
  // The name, portrait and flag chosen in the onboarding game.
  std::optional<onboarding::PlayerData> PlayerData;
  bool CheckContentHash = false;
};

}  // namespace orvik::app
