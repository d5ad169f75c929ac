// What the rules read of the gameplay controller: the mode being played, whether play runs, the
// interaction lock that screens and commands take and give back, and the switches between modes.
#pragma once

#include <cstdint>
#include <memory>

#include "model/gameplay/game_mode.h"
#include "model/ui/view_type.h"

namespace orvik::model {

class IWorldMapEventEntry;

class IGameplayController {
 public:
  virtual ~IGameplayController() = default;
  virtual bool IsBossLevel() const = 0;
  virtual GameMode CurrentMode() const = 0;
  // No owner holds the interaction lock.
  virtual bool Enabled() const = 0;
  // The scene scrolls from one obstacle to the next.
  virtual bool Scrolling() const = 0;
  virtual void SetScrolling(bool value) = 0;
  // false locks for the owner, true unlocks for it; an owner counts once.
  virtual void ToggleInteraction(bool enable, const void* owner) = 0;
  // Drops every owner.
  virtual void ResetInteraction() = 0;
  virtual void OnGamePaused(bool paused) = 0;
  virtual void SwitchToClicker(bool scrolling) = 0;
  virtual void SwitchToPVP(PVPReason reason) = 0;
  // A null entry is ignored.
  virtual void SwitchToCustomGame(std::shared_ptr<const IWorldMapEventEntry> entry, std::int32_t setting,
                                  bool scrolling) = 0;
  virtual void SwitchToDailyBoss(std::shared_ptr<const IWorldMapEventEntry> entry, std::int32_t setting) = 0;
  virtual void SwitchToArena(std::int32_t setting) = 0;
  virtual void SwitchToRatingBoss(std::int32_t setting) = 0;
  // Gives up a versus fight; nothing in the other modes.
  virtual void SurrenderCurrentFight() = 0;
};

}  // namespace orvik::model
