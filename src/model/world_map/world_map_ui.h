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
  // Whether the level-packs popup may be scrolled; a tutorial stage holds it on its pack.
  virtual void SetLevelPacksScrollEnabled(bool enabled) = 0;
  // The pack that the next level-packs popup opens on.
  virtual void SetInitialLevelPack(std::int32_t pack) = 0;
};

}  // namespace orvik::model
