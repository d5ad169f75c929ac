// The table of tapping modes that the gameplay controller switches between; each feature enters its own.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>

#include "model/gameplay/game_mode.h"
#include "model/gameplay/mode_controllers.h"
#include "model/ui/view_type.h"

namespace orvik::model {
class IWorldMapEventEntry;
}  // namespace orvik::model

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

// What a switch asked for, handed to the mode before it activates.
struct ModeSwitch {
  std::shared_ptr<const model::IWorldMapEventEntry> Entry;
  std::int32_t Setting = 0;
  model::PVPReason Reason = model::PVPReason::Undefined;
};

// One mode: the controller that plays it, the lock it answers to, its map parameters rule, and what
// the mode itself sets between the old controller's end and its own start.
struct GameModeEntry {
  model::IClickerControllerBase* Controller = nullptr;
  model::IClickerGameController* Game = nullptr;
  MapSetting Setting = MapSetting::None;
  std::function<void(const ModeSwitch&)> Prepare;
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
