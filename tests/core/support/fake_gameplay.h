// A gameplay controller that switches between modes at once and keeps the scrolling flag; nothing is
// ever fought.
#pragma once

#include <cstdint>
#include <memory>

#include "model/gameplay/gameplay_controller.h"

namespace orvik::core::testing {

// Each switch only records the mode, within the call itself, and drops its arguments. It does not
// touch the enabled or scrolling flags, so a test that needs them to change has to set them.
class FakeGameplay : public model::IGameplayController {
 public:
  bool IsBossLevel() const override { return false; }
  model::GameMode CurrentMode() const override { return mode; }
  bool Enabled() const override { return enabled; }
  bool Scrolling() const override { return scrolling; }
  void SetScrolling(bool value) override { scrolling = value; }
  // Interaction and pause calls have no effect, and Enabled keeps returning the field below
  // whatever is toggled.
  void ToggleInteraction(bool, const void*) override {}
  void ResetInteraction() override {}
  void OnGamePaused(bool) override {}
  void SwitchToClicker(bool) override { mode = model::GameMode::Clicker; }
  void SwitchToPVP(model::PVPReason) override { mode = model::GameMode::PVP; }
  void SwitchToCustomGame(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t, bool) override {
    mode = model::GameMode::Custom;
  }
  void SwitchToDailyBoss(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t) override {
    mode = model::GameMode::DailyBoss;
  }
  void SwitchToArena(std::int32_t) override { mode = model::GameMode::Arena; }
  void SwitchToRatingBoss(std::int32_t) override { mode = model::GameMode::RatingBoss; }
  void SurrenderCurrentFight() override {}

  // Public so that a test can put the controller in any state directly, without going through a
  // switch. It starts in the clicker, enabled and not scrolling.
  model::GameMode mode = model::GameMode::Clicker;
  bool enabled = true;
  bool scrolling = false;
};

}  // namespace orvik::core::testing
