// The story dialogues of the world map's special levels, as the custom-level commands ask for them.
#pragma once

#include <cstdint>
#include <functional>

#include "generic/enums/enums.h"

namespace orvik::model {

// When a special level tells its story: on entering it, on finishing it, or when its timer runs out.
ORVIK_ENUM(WorldMapPopupLocation, std::int32_t, OnEnter = 0, OnExit = 1, OnTimerFail = 2)

class IDialoguesUIMediator {
 public:
  virtual ~IDialoguesUIMediator() = default;
  // Plays the sequence of the world-map event at that location, with gameplay locked, and then runs
  // `actionOnFinish`; `arg` is a hero id that counts as present (0 for none). An event without a
  // sequence there runs the action at once.
  virtual void TryShowDialogueSequence(std::int32_t customLevelID, WorldMapPopupLocation location,
                                       std::int32_t arg, std::function<void()> actionOnFinish) = 0;
};

}  // namespace orvik::model
