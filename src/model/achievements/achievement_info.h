// One achievement as the achievements screen shows it: its entry, its statistic's progress, and
// whether it is the newest one reached that the player has not seen yet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/achievements/achievement_entries.h"
#include "generic/numbers/quad.h"

namespace orvik::model {

struct AchievementInfo {
  std::shared_ptr<const config::AchievementEntry> Entry;
  generic::Quad Progress;
  bool IsJustCompleted = false;

  bool IsCompleted() const { return Entry && Progress >= Entry->Value; }
  std::int32_t ID() const { return Entry ? Entry->ID : 0; }
  // "{progress}/{value} ({percent}%)": the progress held at the value, both short, the share to a tenth.
  std::string ToString() const;
};

}  // namespace orvik::model
