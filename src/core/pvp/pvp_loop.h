// The damage loop of a PvP run: only taps hurt the opponent, which may regenerate; the heroes'
// damage per second does not count.
#pragma once

#include "core/pvp/versus_loop.h"
#include "model/pvp/pvp_services.h"

namespace orvik::core {

class PVPLoop final : public VersusLoop {
 public:
  DEPENDENCY(model::IPVPOpponentsController, PVPOpponentsController);

  // The opponent becomes current and its bars are shown; no obstacle change is announced.
  void SetNewObstacle(model::IObstacle* obstacle) override;
  // Regeneration only.
  void Update(float deltaTime) override;

 protected:
  model::IVersusOpponentController* VersusOpponentController() const override {
    return PVPOpponentsController;
  }
};

}  // namespace orvik::core
