// What the HUD's shortcuts need of the daily boss and the labyrinth.
#pragma once

#include <optional>

#include "model/records/server_records.h"

namespace orvik::model {

class IDailyBossController {
 public:
  virtual ~IDailyBossController() = default;
  // The highest level reached allows it and the player has a hero that deals damage.
  virtual bool CanAttack() const = 0;
  // The day's boss as the server last sent it; none before any session gave one.
  virtual std::optional<DailyBossData> Data() const = 0;
};

class ILabyrinthRequests {
 public:
  virtual ~ILabyrinthRequests() = default;
  virtual bool CanShowLabyrinth() const = 0;
};

}  // namespace orvik::model
