/*
 * Works out which map events are shown, unlocked and newly appeared, and writes the result into
 * the records of WorldMapState. UpdateEventStates does the full pass, on Initialize and when a new
 * level is reached: it has WorldMapHelper place events that come into view, then hands the outcome
 * to SetEventState, which raises the change. ClearFinishedEvents uses the same setter to take
 * finished events off the map. The pack queries only read the records and the caves' progress.
 */
#include "features/world_map/world_map_controller.h"

#include "config/enumerations/enum_rules.h"
#include "model/events/clicker_events.h"
#include "model/events/world_map_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/save/player_profile_snapshot.h"
#include "model/world_map/caves_controller.h"
#include "model/world_map/world_map_config.h"
#include "model/world_map/world_map_state.h"

namespace orvik::features::world_map {

using config::WorldMapEventTypeExtensions::IsCurrencyCave;
using model::IWorldMapHelper;

void WorldMapController::Please(bool subscribe) {
  if (ClickerNotifier)
    ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(subscribe, this,
                                                                   &WorldMapController::OnNewLevelReached);
}

// The remembered event is dropped first, so the pass picks one only among events that come into
// view during it.
void WorldMapController::Initialize() {
  _newEventId = 0;
  UpdateEventStates();
}

model::WorldMapEventData* WorldMapController::NewEventState() const {
  return _newEventId != 0 ? WorldMapState->Get(_newEventId) : nullptr;
}

void WorldMapController::SetNewEventState(model::WorldMapEventData* state) {
  _newEventId = 0;
  if (state == nullptr) return;
  // The record is recognised by its address, so the pointer must come from WorldMapState itself; a
  // copy matches nothing and leaves no new event.
  for (const auto& [id, record] : WorldMapState->Records())
    if (&record == state) _newEventId = id;
}

void WorldMapController::UpdateEventStates() {
  for (const auto& entry : WorldMapConfig->Events()) {
    model::WorldMapEventData* record = WorldMapState->Get(entry->ID());
    if (record == nullptr) continue;
    const bool show = WorldMapHelper->CheckShowConditions(entry->ID());
    bool visible = false;
    std::int32_t placing = entry->Level();
    if (IsCurrencyCave(entry->Type())) {
      const model::CurrencyCaveState cave = (*CavesController)[entry->Type()];
      if (show && cave.IsVisible) {
        // A cave without a level is measured against the player's current level, the same
        // substitute that SetEventBlockAndPoint uses for a level below 1. If the two differed, the
        // cave could be placed anew on each pass. Clearing the flag sends the record through the
        // placing branch below.
        const std::int32_t reference = cave.Level > 0 ? cave.Level : ProgressProfile->CurrentMaxLevel();
        // A cave whose level moved to another block is placed again.
        if (record->Block != IWorldMapHelper::GetBlockForLevel(reference)) record->IsVisible = false;
        visible = true;
        placing = cave.Level;
      }
    } else {
      visible = show && !CavesController->IsEventFinished(entry->ID(), 0);
    }
    if (visible && !record->IsVisible) {
      WorldMapHelper->SetEventBlockAndPoint(*record, *entry, placing);
      // The new event is the one in the highest block below the clouds, and level packs don't
      // compete. A tie keeps the earlier one: of events in blocks 4, 7 and 7, the first in block 7
      // stays.
      if (entry->Fields().LevelPack == 0 && record->Block < WorldMapHelper->CloudsBlock() &&
          (NewEventState() == nullptr || NewEventState()->Block < record->Block))
        _newEventId = entry->ID();
      // Raised before SetEventState below stores the visible flag, so the record still reads as
      // hidden at this moment.
      ClickerNotifier->Notify<model::ClickerEvents::NewMapEventShown>(entry->ID());
    } else if (!visible) {
      // Cleared directly because SetEventState doesn't count a changed point as a change and might
      // return before storing it.
      record->Point = 0;
    }
    SetEventState(entry->ID(), record->Block, record->Point, visible,
                  WorldMapHelper->CheckUnlockConditions(entry->ID()));
  }
}

void WorldMapController::SetEventState(std::int32_t eventId, std::int32_t block, std::int32_t point,
                                       bool isVisible, bool isUnlocked) {
  model::WorldMapEventData* record = WorldMapState->Get(eventId);
  if (record == nullptr) return;
  // The point is left out of the comparison, so a call that differs only in the point stores
  // nothing and raises nothing.
  if (record->Block == block && record->IsVisible == isVisible && record->IsUnlocked == isUnlocked) return;
  record->Block = block;
  record->Point = point;
  record->IsVisible = isVisible;
  record->IsUnlocked = isUnlocked;
  WorldMapNotifier->Notify<model::WorldMapEvents::EventStateChanged>(eventId);
}

void WorldMapController::ClearFinishedEvents() {
  const std::int32_t current = GameplayParams->CustomLevelMapEntryID();
  for (const auto& entry : WorldMapConfig->Events()) {
    // The event of the current custom level keeps its record, even if it already counts as
    // finished.
    if (entry->ID() == current) continue;
    const model::WorldMapEventData* record = WorldMapState->Get(entry->ID());
    if (record == nullptr || !record->IsVisible) continue;
    const bool done = IsCurrencyCave(entry->Type()) ? !(*CavesController)[entry->Type()].IsVisible
                                                    : CavesController->IsEventFinished(entry->ID(), 0);
    if (done) SetEventState(entry->ID(), 0, 0, false, false);
  }
}

// The first match in catalogue order wins, and 0 means that the pack has no event that is visible,
// unlocked and unfinished.
std::int32_t WorldMapController::GetEventForPack(std::int32_t packId) const {
  for (const auto& entry : WorldMapConfig->Events()) {
    if (entry->Fields().LevelPack != packId) continue;
    const model::WorldMapEventData* record = WorldMapState->Get(entry->ID());
    if (record != nullptr && record->IsVisible && record->IsUnlocked &&
        !CavesController->IsEventFinished(entry->ID(), 0))
      return entry->ID();
  }
  return 0;
}

// Adds up levels over the pack's events instead of averaging their shares. With two events of 10
// levels, one finished and the other at CurrentLevel 4, the result is (10 + 3) / 20 = 0.65.
float WorldMapController::GetPackProgress(std::int32_t packId) const {
  std::int64_t total = 0, done = 0;
  for (const auto& entry : WorldMapConfig->Events()) {
    if (entry->Fields().LevelPack != packId) continue;
    total += entry->MaxLevels();
    if (CavesController->IsEventFinished(entry->ID(), 0)) {
      done += entry->MaxLevels();
    } else {
      const model::WorldMapEventState* state = (*CavesController)[entry->ID()];
      // CurrentLevel counts from 1 and isn't completed yet, so one is taken off; an event without
      // a state counts as being at level 1, with nothing done.
      done += (state != nullptr ? state->CurrentLevel : 1) - 1;
    }
  }
  // A negative result tells a pack without levels from one with no progress, and keeps the
  // division from a zero total.
  if (total <= 0) return -1;
  return static_cast<float>(static_cast<double>(done) / static_cast<double>(total));
}

}  // namespace orvik::features::world_map
