// The game's clock in server time: the last time the game server reported plus the real time since.
#pragma once

#include "generic/time/date_time.h"

namespace orvik::model {

class IDateTimeProvider {
 public:
  virtual ~IDateTimeProvider() = default;
  // Whether a server time has been received.
  virtual bool Initialized() const = 0;
  // The current time in server time, universal.
  virtual generic::DateTime OnlineSyncTime() const = 0;
  generic::DateTime GetOnlineSyncTime() const { return OnlineSyncTime(); }
  // Real seconds since the last session start was asked for, and since loading completed.
  virtual float GetTimeSinceSessionStart() const = 0;
  virtual float GetTimeSinceLoadComplete() const = 0;
  virtual generic::DateTime FirstSessionTime() const = 0;
  virtual generic::DateTime StartSessionTime() const = 0;
};

}  // namespace orvik::model
