// The damage loop of a versus fight: the opponent may dodge a tap or soften it, caps the tapper's
// critical chance and may regenerate.
#pragma once

#include "core/clicker/clicker_loop.h"
#include "model/pvp/versus.h"

namespace orvik::core {

class VersusLoop : public ClickerLoop, public model::IVersusLoop {
 public:
  // A miss deals nothing; a landed tap goes through armour or a critical hit, then the opponent's
  // damage reduction.
  generic::Quad DealTapDamage(generic::Pair<float> screenPoint) override;
  void ApplyObstacleDamage(generic::Quad value) override { ApplyDamage(value); }

  // The highest critical chance against the current opponent; none caps it without one.
  double CritChanceCap() const;

 protected:
  // The opponent that the fight consults on every tap; none outside a fight.
  virtual model::IVersusOpponentController* VersusOpponentController() const = 0;

  // Health regained over `deltaTime` seconds, never past the maximum.
  void ApplyRegen(double deltaTime);
  // The opponent's damage reduction; a reduced tap is shown as armour.
  generic::Quad ApplyAbilityDamage(generic::Quad damage, model::TapType& tapType) const;
};

}  // namespace orvik::core
