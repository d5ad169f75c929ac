#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "generic/enums/enums.h"
#include "generic/time/date_time.h"

namespace orvik::model {

// Why the game server refuses a player.
ORVIK_ENUM(BanReason, std::int32_t, Undefined = 0, Activity = 1, Behaviour = 2, Rules = 3, Captured = 4,
           Brokenapk = 103, AccDeleted = 106, PrepareToDelete = 107)

// The ban record that comes with a ban answer: why, the server's time, and when the ban or a pending
// account deletion ends (none: never).
struct BanData {
  BanReason Reason = BanReason::Undefined;
  generic::DateTime BackendTime;
  std::optional<generic::DateTime> BanTime;
  std::optional<generic::DateTime> SpecialTime;

  // "[reason][server time = ...][ban time = ...][s time = ...]".
  std::string ToString() const {
    auto text = [](const std::optional<generic::DateTime>& time) {
      return time ? time->ToString() : std::string();
    };
    return "[" + generic::EnumToString(Reason) + "][server time = " + BackendTime.ToString() +
           "][ban time = " + text(BanTime) + "][s time = " + text(SpecialTime) + "]";
  }
};

}  // namespace orvik::model
