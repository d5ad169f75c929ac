// The table of tapping modes that the gameplay controller switches between; each feature enters its own.
#pragma once

#include <array>
#include <cstddef>

#include "model/gameplay/game_mode.h"
#include "model/gameplay/mode_controllers.h"

namespace orvik::core {

// How a switch to a mode sets the map parameters.
enum class MapSetting : std::int32_t {
  // No world-map entry, and the clicker's own level setting.
  ClickerLevel = 0,
  // No entry and no level setting.
  None = 1,
  // No entry, and the setting that the switch gives.
  Given = 2,
  // The world-map entry and the setting that the switch gives.
  EntryAndGiven = 3,
};

// One mode: the controller that plays it, the lock it answers to, and its map parameters rule.
struct GameModeEntry {
  model::IClickerControllerBase* Controller = nullptr;
  model::IClickerGameController* Game = nullptr;
  MapSetting Setting = MapSetting::None;
};

// Modes by value. A mode that no feature has entered has no controller, and a switch to it is refused.
class GameModes {
 public:
  void Enter(model::GameMode mode, const GameModeEntry& entry);
  // The entry of a mode; none for a mode not entered or out of range.
  const GameModeEntry* Find(model::GameMode mode) const;
  // The clicker stands in for Undefined, as it does before the first switch.
  const GameModeEntry* Playing(model::GameMode mode) const;

 private:
  static constexpr std::size_t kModes = 7;
  std::array<GameModeEntry, kModes> _entries{};
};

}  // namespace orvik::core
