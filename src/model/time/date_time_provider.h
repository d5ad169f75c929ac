// The game's clock in server time: the last time the game server reported, moved on by real time.
#pragma once

#include "generic/time/date_time.h"

namespace orvik::model {

class IDateTimeProvider {
 public:
  virtual ~IDateTimeProvider() = default;

  // A server time has been received.
  virtual bool Initialized() const = 0;
  virtual generic::DateTime OnlineSyncTime() const = 0;
  generic::DateTime GetOnlineSyncTime() const { return OnlineSyncTime(); }
  virtual float GetTimeSinceSessionStart() const = 0;
  virtual float GetTimeSinceLoadComplete() const = 0;
  virtual generic::DateTime FirstSessionTime() const = 0;
  virtual generic::DateTime StartSessionTime() const = 0;
};

}  // namespace orvik::model
