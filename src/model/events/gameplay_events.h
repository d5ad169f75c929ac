/*
 * Declares the messages about obstacles, stats and the game mode. Obstacles travel as raw pointers
 * without ownership, while the tap's details come as a shared read-only record and the smaller
 * records are copied in by value.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/events/event.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::model {

class IObstacle;
class ObstacleTappedEventArgs;
enum class GameMode : std::int32_t;

// The events of the GameplayEvents family.
struct GameplayEvents {
  struct SwitchedGameMode : framework::Event<IGameplayEvent, GameMode> {};
  struct ObstacleDestroyed : framework::Event<IGameplayEvent, IObstacle*> {};
  struct ObstacleTapped : framework::Event<IGameplayEvent, std::shared_ptr<const ObstacleTappedEventArgs>> {};
  // Carries current and maximum values together but no obstacle, so a listener cannot tell from it
  // whose bars they are.
  struct ObstacleHealthChanged : framework::Event<IGameplayEvent, ObstacleHealthArmorChangedEventArgs> {};
  struct ObstacleChanged : framework::Event<IGameplayEvent, IObstacle*> {};
  struct StatChanged : framework::Event<IGameplayEvent, StatChangedEventArgs> {};
  struct AscendTheWorld : framework::Event<IGameplayEvent> {};
  struct DeleteAccount : framework::Event<IGameplayEvent> {};
  struct PlayCoinsFX : framework::Event<IGameplayEvent> {};
};

}  // namespace orvik::model
