// The world map's screen as the HUD, its shortcuts, the quest hints and the tutorial reach it.
#pragma once

#include <cstdint>
#include <memory>

#include "config/enumerations/enumerations.h"

namespace orvik::model {

class IWorldMapEventEntry;

class IWorldMapUIMediator {
 public:
  virtual ~IWorldMapUIMediator() = default;
  // 0 closed to 1 open.
  virtual float NormalizedPanelPosition() const = 0;
  virtual bool MapScrollEnabled() const = 0;
  virtual void SetMapScrollEnabled(bool enabled) = 0;
  virtual bool LevelPacksScrollEnabled() const = 0;
  // Whether the level-packs popup may be scrolled; a tutorial stage holds it on its pack.
  virtual void SetLevelPacksScrollEnabled(bool enabled) = 0;
  virtual void SetLevelOnScroller(std::int32_t levelNumber) = 0;
  // The offset upward from the bottom of the map.
  virtual void ScrollToPosition(float position) = 0;
  // Glides to the first shown and open event of the type (of that id unless it is 0).
  virtual void ScrollToEvent(config::WorldMapEventType type, std::int32_t eventId) = 0;
  virtual void SwitchToOtherEvent(int eventId) = 0;
  // The pack that the next level-packs popup opens on.
  virtual void SetInitialLevelPack(std::int32_t pack) = 0;
  virtual void ForceCurrencyCaveReenter(std::shared_ptr<const IWorldMapEventEntry> entry) = 0;
  virtual void ShowDailyBossPopup() = 0;
  virtual void ShowLevelPacksPopup() = 0;
  // The screen is open.
  virtual bool IsShown() const = 0;
};

}  // namespace orvik::model
