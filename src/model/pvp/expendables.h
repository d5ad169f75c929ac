// The PvP expendables as the HUD shows and uses them.
#pragma once

#include <functional>

#include "generic/numbers/quad.h"

namespace orvik::config {
enum class PVPExpendableType : std::int32_t;
}  // namespace orvik::config

namespace orvik::model {

class IVersusLoop;
class IVersusOpponentController;

// The expendables of the running versus fight: whether each can be used, how many are held and how
// much of its cooldown is left.
class IExpandableController {
 public:
  virtual ~IExpandableController() = default;
  virtual bool IsExpendableEnabled(config::PVPExpendableType type) const = 0;
  virtual generic::Quad ExpendableCount(config::PVPExpendableType type) const = 0;
  virtual void UseExpendable(config::PVPExpendableType type) = 0;
  // The remaining cooldown over the full cooldown; 0 when none runs.
  virtual double GetExpendableTimer(config::PVPExpendableType type) const = 0;

  // Arms the expendables for a fight: its loop, its opponent and the callback that adds fight seconds.
  virtual void Activate(IVersusLoop* loop, IVersusOpponentController* opponent,
                        std::function<void(float)> addTime) = 0;
  // Whether they were armed.
  virtual bool Deactivate() = 0;
  // Counts the cooldowns down.
  virtual void Update(float deltaTime) = 0;
};

}  // namespace orvik::model
