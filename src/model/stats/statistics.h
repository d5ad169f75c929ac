#pragma once

namespace orvik::model {

// Counts what the player does in the clicker into the statistics profile.
class IStatisticsController {
 public:
  virtual ~IStatisticsController() = default;
  // Moves the session's figures into the sacrificed totals; called just before an ascension.
  virtual void UpdateOnAscendTheWorld() = 0;
  // Puts the session's figures back as the last ascension found them: the server turned it down.
  virtual void TakeBackAscension() = 0;
  // Empties the one-second and one-minute windows; a restore calls it before the save is read.
  virtual void Reset(bool removeDependencies) = 0;
};

}  // namespace orvik::model
