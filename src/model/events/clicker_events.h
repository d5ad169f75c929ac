/*
 * Declares the messages about levels, their objectives and their timers. Each type is empty, and
 * its template arguments fix the payload, from nothing at all to a shared record. One event group
 * ties them to one notifier. Small records travel by value, while obstacles and map entries are
 * reached through pointers.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "framework/events/event.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"

namespace orvik::config {
// The same declaration stands in event_args.h; both must name uint8_t, or the two will not compile
// together.
enum class LevelObjectiveType : std::uint8_t;
}  // namespace orvik::config

namespace orvik::model {

class ClickerLevelInitializedEventArgs;
class IWorldMapEventEntry;

// The events of the ClickerEvents family.
struct ClickerEvents {
  struct Updated : framework::Event<IClickerEvent, float, bool> {};
  struct SwitchLevel : framework::Event<IClickerEvent, std::int32_t, bool, bool> {};
  struct NewLevelReached : framework::Event<IClickerEvent, std::int32_t> {};
  struct NewMaxLevelReached : framework::Event<IClickerEvent, std::int32_t> {};
  struct NewMapEventShown : framework::Event<IClickerEvent, std::int32_t> {};
  // Holding the shared record keeps its fields readable, but its Obstacle is a raw pointer and is
  // not kept alive by it.
  struct ClickerLevelInitialized
      : framework::Event<IClickerEvent, std::shared_ptr<const ClickerLevelInitializedEventArgs>> {};
  struct SwitchedToBossLevel : framework::Event<IClickerEvent> {};
  struct RestartedBossLevel : framework::Event<IClickerEvent> {};
  struct ClickerObjectiveCompleted : framework::Event<IClickerEvent, config::LevelObjectiveType> {};
  struct ClickerObjectiveUpdated : framework::Event<IClickerEvent, ClickerObjectiveUpdatedEventArgs> {};
  struct ClickerCompletionTimerUpdated : framework::Event<IClickerEvent, float> {};
  struct MoveToNextObstacle : framework::Event<IClickerEvent> {};
  // The raw pointer gives a listener no ownership, so it may be kept only as long as the entry
  // lives.
  struct CustomLevelStarted : framework::Event<IClickerEvent, IWorldMapEventEntry*> {};
  struct CustomLevelFinished : framework::Event<IClickerEvent, IWorldMapEventEntry*> {};
  struct CustomLevelTimerFailed : framework::Event<IClickerEvent, IWorldMapEventEntry*> {};
  struct NoMoreObstacles : framework::Event<IClickerEvent> {};
  struct Deactivated : framework::Event<IClickerEvent> {};
  struct Activated : framework::Event<IClickerEvent> {};
  struct ScrollingToNext : framework::Event<IClickerEvent> {};
};

}  // namespace orvik::model
