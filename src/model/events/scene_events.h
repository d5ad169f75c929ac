#pragma once

#include "framework/events/event.h"
#include "model/events/event_groups.h"

namespace orvik::model {

// The events of the clicker scene.
struct SceneEvents {
  // The floor has moved one obstacle on and the next obstacle stands at the fighting spot.
  struct ScrollToNextObstacleFinished : framework::Event<ISceneEvent> {};
};

}  // namespace orvik::model
