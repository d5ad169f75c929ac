// What openers of the castles screen set before they show it: which castle or popup to open, and
// whether closing it goes back to the world map.
#pragma once

#include <cstdint>

#include "model/missions/mission_id.h"

namespace orvik::model {

class ICastlesMediator {
 public:
  // A castle index 0 to 3, or -2 the shield popup, -3 the full rules, -4 the pretender popup;
  // anything else opens the overview.
  static constexpr std::int32_t ShieldPopup = -2;
  static constexpr std::int32_t FullRules = -3;
  static constexpr std::int32_t PretendentPopup = -4;

  virtual ~ICastlesMediator() = default;
  virtual void SetPreloadIndex(std::int32_t index) = 0;
  // A castle to open by id, when it is not the default id.
  virtual void SetPreloadId(const MissionId& id) = 0;
  virtual void SetOpenMapOnClose(bool value) = 0;
};

}  // namespace orvik::model
