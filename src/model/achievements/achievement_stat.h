#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/numbers/quad.h"

namespace orvik::model {

// One achievement statistic as the server counts it.
struct AchievementStat {
  std::int32_t ID = 0;
  // The server holds an achievement of this statistic the player has not seen yet.
  bool Pending = false;
  generic::Quad Progress;

  // The objects of the list with a positive id, in order; anything else is left out.
  static std::vector<AchievementStat> Parse(const generic::Json& list);
  // "{id}:{progress}".
  std::string ToString() const;
  friend bool operator==(const AchievementStat&, const AchievementStat&) = default;
};

}  // namespace orvik::model
