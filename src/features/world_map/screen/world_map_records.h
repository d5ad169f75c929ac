// What the world map's mediator hands its view and block cells: each block's record, every event
// with its placement, the mine markers' state, and the info and altar signs.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "config/enumerations/enumerations.h"
#include "generic/enums/enums.h"
#include "model/world_map/world_map_controller.h"

namespace orvik::platform {
struct Sprite;
}

namespace orvik::model {
class IWorldMapEventEntry;
}

namespace orvik::features::world_map {

ORVIK_ENUM(WorldMapCloudsState, std::int32_t, None = 0, Hide = 1, Tile = 2)
ORVIK_ENUM(WorldMapMarkerState, std::int32_t, Undefined = 0, Locked = 1, Completed = 2, Boss = 3, Current = 4,
           Custom = 5, Mission = 6)

// Seconds left of a mine, by its mission id.
using MissionTimerFunc = std::function<double(std::int32_t)>;

struct MissionMarkerInfo {
  std::int32_t MissionId = 0;
  config::MissionCompletionState State = config::MissionCompletionState::Unknown;
  std::string MarkerSprite;
  MissionTimerFunc TimerFunc;
};

struct EventAndLockState {
  const model::IWorldMapEventEntry* Entry = nullptr;
  model::WorldMapEventData State;
  std::optional<MissionMarkerInfo> MissionMarker;
};

struct InfoMarkerState {
  std::int32_t ID = 0;
  bool IsWatched = false;
};

struct AltarMarkerState {
  std::int32_t ID = 0;
  bool IsWatched = false;
};

// Taps that a block cell hands on: a level; an event with its level and block; an info or altar id.
struct WorldMapHandlers {
  std::function<void(std::int32_t)> NormalMarkerClicked;
  std::function<void(std::int32_t, std::int32_t, std::int32_t)> CustomMarkerClicked;
  std::function<void(std::int32_t)> InfoMarkerClicked;
  std::function<void(std::int32_t)> AltarMarkerClicked;
};

// One block of the map.
struct WorldMapSettingUIItemData {
  std::int32_t BlockID = 0;
  std::int32_t StartLevel = 0;
  std::int32_t Setting = 0;
  std::int32_t BossLevel = 0;
  bool Grayscale = false;
  bool GrayscaleTransition = false;
  std::optional<std::string> FortSprite;
  WorldMapCloudsState CloudsState = WorldMapCloudsState::None;
  std::string BackgroundSprite;
  std::optional<std::string> TransitionSprite;
  WorldMapHandlers Handlers;
};

// The state of the last refresh, shared by every cell.
struct WorldMapRefresh {
  std::map<std::int32_t, EventAndLockState> Events;
  std::map<std::int32_t, InfoMarkerState> InfoMarkers;
  std::map<std::int32_t, AltarMarkerState> AltarMarkers;
  std::int32_t CurrentLevel = 0;
  std::int32_t ReachedLevel = 0;
  std::int32_t EventID = 0;
  std::int32_t NewLevel = 0;
};

}  // namespace orvik::features::world_map
