// The world map's screen as the HUD and its shortcuts reach it.
#pragma once

#include <memory>

namespace orvik::model {

class IWorldMapEventEntry;

class IWorldMapUIMediator {
 public:
  virtual ~IWorldMapUIMediator() = default;
  // 0 closed to 1 open.
  virtual float NormalizedPanelPosition() const = 0;
  virtual void ForceCurrencyCaveReenter(std::shared_ptr<const IWorldMapEventEntry> entry) = 0;
  virtual void SwitchToOtherEvent(int eventId) = 0;
  virtual void ShowDailyBossPopup() = 0;
  virtual void ShowLevelPacksPopup() = 0;
};

}  // namespace orvik::model
