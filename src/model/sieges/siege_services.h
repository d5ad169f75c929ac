// What the HUD, the map and the daily boss's screens need of the daily boss and the labyrinth.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "model/records/server_records.h"
#include "model/sieges/daily_boss_info.h"

namespace orvik::model {

// The client's copy of the player's daily boss and the five requests that change it on the server.
class IDailyBossController {
 public:
  // Every callback may be empty; none stands for a refused or failed operation.
  using DataCallback = std::function<void(std::optional<DailyBossData>)>;
  using LoseCallback =
      std::function<void(std::optional<DailyBossData>, std::optional<std::vector<std::int32_t>>)>;

  virtual ~IDailyBossController() = default;
  // The highest level reached allows it and the player has a hero that deals damage.
  virtual bool CanAttack() const = 0;
  // The day's boss as the server last sent it; none before any session gave one.
  virtual std::optional<DailyBossData> Data() const = 0;
  // The record with its config row and mob; none when there is no record or either is unknown. An
  // absent record means the current one.
  virtual std::optional<DailyBossInfo> GetInfo(
      const std::optional<DailyBossData>& data = std::nullopt) const = 0;
  // Fetches the current boss.
  virtual void Request(DataCallback callback) = 0;
  // Tells the server that the fight begins; needs a record.
  virtual void Start(DataCallback callback) = 0;
  // Reports a victory in a started fight; the callback takes the record held before the request.
  virtual void Win(DataCallback callback) = 0;
  // Takes the boss's toll of heroes out of play at once and reports the defeat of a started fight;
  // the callback takes the record held before the request and the heroes lost.
  virtual void Lose(LoseCallback callback) = 0;
  // Buys a new boss for the record's price in magic bottles, spent once the server agreed.
  virtual void Skip(DataCallback callback) = 0;
};

class ILabyrinthRequests {
 public:
  virtual ~ILabyrinthRequests() = default;
  virtual bool CanShowLabyrinth() const = 0;
};

}  // namespace orvik::model
