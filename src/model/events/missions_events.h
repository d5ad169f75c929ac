/*
 * Event types of the IMissionEvent group, for changed missions and the results of lair actions.
 * Each result starts with the MissionId it belongs to, so a handler can match it to its lair.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "framework/events/event.h"
#include "model/events/event_groups.h"
#include "model/missions/mission_id.h"

namespace orvik::model {

// The events of the MissionsEvents family.
struct MissionsEvents {
  struct MissionsChanged : framework::Event<IMissionEvent, std::vector<MissionId>> {};
  struct LairUpgradeResult : framework::Event<IMissionEvent, MissionId, bool> {};
  struct LairSummonResult : framework::Event<IMissionEvent, MissionId, bool> {};
  // The result is an integer, not the bool of the other two lair results, so testing it as true or
  // false would merge distinct values.
  struct LairDestroyResult : framework::Event<IMissionEvent, MissionId, std::int32_t> {};
};

}  // namespace orvik::model
