// The statistics screen as the game's container knows it.
#pragma once

namespace orvik::model {

// Fills the statistics screen while it is open; it keeps nothing of its own.
class IStatisticsUIMediator {
 public:
  virtual ~IStatisticsUIMediator() = default;
};

}  // namespace orvik::model
