// What the world map and the custom-level commands ask of the caves' popups: the popup of an event
// for a moment, the level-pack chooser and the popup of a mine.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "model/tutorial/dialogues.h"

namespace orvik::model {

class IWorldMapEventEntry;

ORVIK_ENUM(LevelPackState, std::uint8_t, Undefined = 0, Disabled = 1, Enabled = 2, Finished = 3)

// A world-map level pack as the chooser shows it.
struct LevelPackInfo {
  std::int32_t ID = 0;
  // The pack has an open event.
  bool IsEnabled = false;
  // The share of the pack's events finished, 0 to 1; -1 for a pack without events.
  float Progress = 0;
  LevelPackState State = LevelPackState::Undefined;
  // The pack's open event is the one being played.
  bool IsCurrent = false;
  std::string NameID;
  std::string IconID;
};

class IWorldMapClientHelper {
 public:
  virtual ~IWorldMapClientHelper() = default;
  // The event's popup for the moment; without one, `onOK` then `onClose` run at once. Each action may
  // be empty.
  virtual void ShowPopup(WorldMapPopupLocation location, std::shared_ptr<const IWorldMapEventEntry> entry,
                         std::function<void()> onOK, std::function<void()> onClose,
                         std::function<void()> onBack) = 0;
  virtual void ShowEntryPopupForLevelPacks(const std::vector<LevelPackInfo>& levelPacks,
                                           std::function<void(std::int32_t)> onItemClicked,
                                           bool scrollEnabled, std::int32_t initialLevelPackID) = 0;
  virtual void ShowMissionPopup(std::int32_t missionID) = 0;
};

}  // namespace orvik::model
