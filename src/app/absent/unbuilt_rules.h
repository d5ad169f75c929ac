// What the rules call of features that are not in the game yet: each reports the true empty state.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/loot/loot_data.h"
#include "model/gameplay/mode_controllers.h"
#include "model/gameplay/progress_controllers.h"
#include "model/gameplay/scene_controller.h"
#include "model/pvp/expendables.h"
#include "model/tutorial/tutorial.h"

namespace orvik::app::absent {

// The PvP expendables until versus fights are in the game: none is held, and none can be used.
class NoExpendables final : public model::IExpandableController {
 public:
  bool IsExpendableEnabled(config::PVPExpendableType) const override { return false; }
  generic::Quad ExpendableCount(config::PVPExpendableType) const override { return generic::Quad::Zero; }
  void UseExpendable(config::PVPExpendableType) override {}
  double GetExpendableTimer(config::PVPExpendableType) const override { return 0; }
};

}  // namespace orvik::app::absent
