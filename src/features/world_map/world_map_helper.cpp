/*
 * Tests an event's show and unlock conditions and picks the block and point where it stands on the
 * map. Both tests look the event up through Entry, which throws for an unknown id, and share
 * Check. Placement writes straight into the record it is given and consults the other records to
 * find a free point.
 */
#include "features/world_map/world_map_helper.h"

#include <stdexcept>
#include <string>

#include "model/profiles/progress_profile_interface.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_config.h"

namespace orvik::features::world_map {

using config::WorldMapEventType;
using model::WorldMapConditionType;

// The division drops the remainder, so the result moves on every five levels: level 12 gives 37 /
// 5 + 1 = 8, and level 15 gives 9.
std::int32_t WorldMapHelper::CloudsBlock() const { return (ProgressProfile->CurrentMaxLevel() + 25) / 5 + 1; }

const model::IWorldMapEventEntry& WorldMapHelper::Entry(std::int32_t eventId) const {
  const model::IWorldMapEventEntry* entry = WorldMapConfig->GetEventEntry(eventId);
  if (entry == nullptr) throw std::out_of_range("Can't find WorldMapEntry for id " + std::to_string(eventId));
  return *entry;
}

bool WorldMapHelper::CheckShowConditions(std::int32_t eventId) const {
  const model::IWorldMapEventEntry& entry = Entry(eventId);
  return Check(entry.Fields().ShowConditions, entry.Type());
}

bool WorldMapHelper::CheckUnlockConditions(std::int32_t eventId) const {
  const model::IWorldMapEventEntry& entry = Entry(eventId);
  return Check(entry.Fields().UnlockConditions, entry.Type());
}

// The conditions must all hold, and an empty list passes.
bool WorldMapHelper::Check(const std::vector<model::WorldMapCondition>& conditions,
                           WorldMapEventType type) const {
  for (const model::WorldMapCondition& condition : conditions) {
    const auto value = static_cast<std::int32_t>(condition.Value);
    switch (condition.ConditionType) {
      case WorldMapConditionType::OtherEventFinished:
        if (!CavesController->IsEventFinished(value, 0)) return false;
        break;
      case WorldMapConditionType::LevelCompleted: {
        // A mine counts the current run's levels, every other event the highest level ever reached.
        const std::int32_t count = type == WorldMapEventType::Mission ? ProgressProfile->CurrentMaxLevel()
                                                                      : ProgressProfile->MaxReachedLevel();
        // The level must be passed, not just reached: for a value of 40, a count of 40 fails and
        // 41 holds.
        if (count <= value) return false;
        break;
      }
      default:
        // A condition of another type can't be met, so its event stays hidden or locked.
        return false;
    }
  }
  return true;
}

void WorldMapHelper::SetEventBlockAndPoint(model::WorldMapEventData& state,
                                           const model::IWorldMapEventEntry& evt, std::int32_t level) const {
  // A level pack's event keeps the block and point already in its record.
  if (evt.Fields().LevelPack != 0) return;
  if (level < 1) level = ProgressProfile->CurrentMaxLevel();
  state.Block = GetBlockForLevel(level);
  // With a predefined point only the block is updated; the record's point is left as it was.
  if (evt.Fields().PredefinedPoint >= 1) return;
  state.Point = 0;
  // Takes the lowest free point of the block, so 2 if only 1 is occupied. When all three are taken
  // the point stays 0.
  for (std::int32_t point = 1; point <= 3; ++point) {
    if (WorldMapState->Search(evt.ID(), true, state.Block, point) == nullptr) {
      state.Point = point;
      break;
    }
  }
}

}  // namespace orvik::features::world_map
