// What the clicker's modes need of the caves controller, which keeps the level progress of every
// world-map event and the state of the currency caves.
#pragma once

#include <cstdint>
#include <optional>

#include "config/enumerations/enumerations.h"

namespace orvik::model {

struct WorldMapEventState;

// A gold or bottles cave: the level it is played at, and whether it is done for now.
struct CurrencyCaveState {
  std::int32_t Level = 0;
  bool IsCompleted = false;
  bool IsVisible = false;
};

// The level progress of world-map events, and the currency caves.
class ICavesController {
 public:
  virtual ~ICavesController() = default;

  // The event's state; none when it has none.
  virtual const WorldMapEventState* operator[](std::int32_t eventId) const = 0;
  // The state of a currency cave.
  virtual CurrencyCaveState operator[](config::WorldMapEventType type) const = 0;
  // Creates the state (level 1, maximum level 1, no progress) and answers true when it had none.
  virtual bool StartEvent(std::int32_t eventId) = 0;
  // Sets each value given, for an event with a state whose entry is not an infinity event.
  virtual void UpdateEvent(std::int32_t eventId, std::optional<std::int32_t> level,
                           std::optional<std::int32_t> maxLevel, std::optional<std::int32_t> progress) = 0;
  virtual bool IsEventFinished(std::int32_t eventId, std::int32_t level) const = 0;
};

}  // namespace orvik::model
