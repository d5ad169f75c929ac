/*
 * Stores one entry per mode in a fixed array indexed by the mode's value. Lookups return pointers
 * into that array, which stay valid as long as the table does, and entering a mode again changes
 * what they show.
 */
#include "core/gameplay/game_modes.h"

namespace orvik::core {

namespace {

// With a count of 7, values 0 to 6 pass.
bool InRange(model::GameMode mode, std::size_t count) {
  const auto index = static_cast<std::int32_t>(mode);
  return index >= 0 && static_cast<std::size_t>(index) < count;
}

}  // namespace

void GameModes::Enter(model::GameMode mode, const GameModeEntry& entry) {
  if (InRange(mode, kModes)) {
    _entries[static_cast<std::size_t>(mode)] = entry;
  }
}

const GameModeEntry* GameModes::Find(model::GameMode mode) const {
  if (!InRange(mode, kModes)) {
    return nullptr;
  }
  const auto& entry = _entries[static_cast<std::size_t>(mode)];
  // An empty slot is told by its null controller, so callers may use Controller of a found entry
  // unchecked.
  return entry.Controller != nullptr ? &entry : nullptr;
}

const GameModeEntry* GameModes::Playing(model::GameMode mode) const {
  return Find(mode == model::GameMode::Undefined ? model::GameMode::Clicker : mode);
}

}  // namespace orvik::core
