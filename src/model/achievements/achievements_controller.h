// What the rest of the game asks of the achievements.
#pragma once

namespace orvik::model {

class IAchievementsController {
 public:
  virtual ~IAchievementsController() = default;
  // Some achievement was reached that the player has not looked at yet.
  virtual bool AnyRecentAchievements() const = 0;
};

}  // namespace orvik::model
