// The common base of the modes fought against one opponent to a definite outcome: it turns the mode's
// life events (the opponent destroyed, the mode left, a surrender, a peace expendable) into outcomes.
#pragma once

#include "core/clicker/clicker_controller_base.h"
#include "model/events/event_groups.h"
#include "model/pvp/versus_outcome.h"

namespace orvik::config {
enum class PVPExpendableType : std::int32_t;
}  // namespace orvik::config

namespace orvik::core {

class VersusControllerBase : public ClickerControllerBase, public model::IVersusController {
 public:
  DEPENDENCY(framework::INotifier<model::IPVPEvent>, PVPNotifier);

  bool IsBossLevel() const override { return false; }
  // A fight switches no levels.
  void OnTryToSwitchToLevel(int) override {}
  void OnObstacleDestroyed(model::IObstacle*) override { FinishBattle(model::VersusOutcome::Victory); }
  // Listens for a peace expendable; ends at once.
  generic::Steps ActivateRoutine() override;
  // The player left the fight.
  void OnDeactivate() override;
  void Surrender() override { FinishBattle(model::VersusOutcome::PlayerSurrendered); }

 protected:
  // Each mode ends its fight here; a call with no fight running must do nothing.
  virtual void FinishBattle(model::VersusOutcome outcome) = 0;

 private:
  void OnFinishBattleWithPeace(config::PVPExpendableType type);
};

}  // namespace orvik::core
