// What the rest of the game asks of the achievements.
#pragma once

#include <cstdint>
#include <vector>

#include "generic/numbers/quad.h"
#include "model/achievements/achievement_info.h"
#include "model/achievements/achievement_stat.h"

namespace orvik::model {

// One step of an achievement statistic: its achievement, the progress towards it and its target.
struct AchievementData {
  std::int32_t id = 0;
  generic::Quad progress;
  generic::Quad target;
};

class IAchievementsController {
 public:
  virtual ~IAchievementsController() = default;
  // Some achievement was reached that the player has not looked at yet.
  virtual bool AnyRecentAchievements() const = 0;
  // Every visible achievement with its statistic's progress, in the catalogue's order.
  virtual std::vector<AchievementInfo> GetAchievementInfos() const = 0;
  // The share of the visible achievements reached.
  virtual float GetOverallProgress() const = 0;
  // The statistic's steps in config order that are not hidden and not yet reached.
  virtual std::vector<AchievementData> GetUncompleted(const AchievementStat& statistic) const = 0;
  // Brings the server's statistics up to date, reporting what the client measured or saw first; `asked`
  // where the player asked for it (the screen opening), so that a refusal is told.
  virtual void RequestUpdate(bool asked) = 0;
  // Marks the statistics with unseen achievements as seen.
  virtual void WatchPendingAchievements() = 0;
  // The statistics watched for notifications whose last step is still above their progress.
  virtual std::vector<AchievementStat> TryUncompleted() const = 0;
};

}  // namespace orvik::model
