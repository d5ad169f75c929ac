/*
 * Reads the weak element from the boss at each call, so the obstacle must still be alive then.
 */
#include "model/events/clicker_event_args.h"

#include "model/obstacles/obstacle_models.h"

namespace orvik::model {

config::Element RatingBossFightInitializedEventArgs::WeakElement() const {
  return Obstacle != nullptr ? Obstacle->WeakElement() : config::Element::Unknown;
}

}  // namespace orvik::model
