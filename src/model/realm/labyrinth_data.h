// The player's labyrinth of the week as the labyrinth requests return it: its floor, saved floor,
// points, state and the siege of the boss it stands before.
#pragma once

#include <cstdint>
#include <memory>

#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "model/battler/siege_data.h"

namespace orvik::model {

ORVIK_ENUM(LabyrinthState, std::int32_t, Inited = 0, Choice = 1, Boss = 2, Chest = 3, Demons = 4, Special = 5,
           Crystal = 6, Spiders = 7, Lava = 8, Waterfall = 9, Sorrow = 10, Finished = 42, Saved = 100)

// Boss and Demons to Sorrow are fights.
bool IsBoss(LabyrinthState state);

struct LabyrinthData {
  std::int32_t ConfigId = 0;
  std::int32_t Level = 0;
  std::int32_t SavedLevel = 0;
  std::int64_t Score = 0;
  std::int32_t BossId = 0;
  LabyrinthState State = LabyrinthState::Inited;
  generic::DateTime Timestamp;  // when the reply that carried it was handled
  generic::DateTime CreatedAt;
  std::shared_ptr<const SiegeBaseData> Siege;

  // Never fails: absent keys keep their defaults; "points" is read as a number and saturated.
  static LabyrinthData Parse(const generic::Json& data, const generic::DateTime& time);
};

}  // namespace orvik::model
