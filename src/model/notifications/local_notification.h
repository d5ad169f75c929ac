// A local notification as the factories make it and the device's notification service schedules it,
// and the player's state that the notifications are made from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"
#include "generic/time/date_time.h"
#include "model/achievements/achievement_stat.h"
#include "model/records/server_records.h"

namespace orvik::model {

ORVIK_ENUM(NotificationType, std::int32_t, Gold = 0, Achievement = 1, CanPurchaseHero = 2,
           CanUpgradeHeroTo200 = 3, CanUpgradeHeroTo1000 = 4, CanUpgradeHero25LevelsAfter1000 = 5,
           OverTime = 6, CanPurchaseSpecificHeroAbility = 7, AbilityCooldown = 8, DailyBoss = 9,
           ScienceCooldown = 10, ArenaCooldown = 11, ChestOpened = 12, StuckOnBoss = 13, Test = 14)

ORVIK_ENUM(NotificationGroup, std::int32_t, None = 0, Achievement = 1, Hero = 2, Gold = 3)

// How far ahead a notification fires: under an hour, within 167 hours, or later.
ORVIK_ENUM(PushTime, std::int32_t, None = 0, Early = 1, Normal = 2, Late = 3)

struct LocalNotification {
  // The fire time past which a notification counts as late: one hour short of the week forecast.
  static constexpr double LateSeconds = 601200;

  // Icon names are kept in lower case; the schedule comes from the span between the two times.
  LocalNotification(NotificationType type, generic::DateTime fireTime, std::string title, std::string message,
                    std::optional<std::string> smallIconName, std::optional<std::string> largeIconName,
                    NotificationGroup group, generic::DateTime currentTime);

  std::optional<std::string> LargeIconName;
  std::string Message;
  NotificationType Type = NotificationType::Gold;
  std::optional<std::string> SmallIconName;
  // Local time, as every time the factories start from.
  generic::DateTime FireTime;
  std::string Title;
  NotificationGroup Group = NotificationGroup::None;
  PushTime Schedule = PushTime::None;

  // From 21:00 to 10:00.
  static bool IsNightTime(const generic::DateTime& time);
  bool Night() const { return IsNightTime(FireTime); }

  // "[time][☽ or ☉][schedule][type : title : message]" in full, else without the night and schedule.
  std::string ToString(bool full = false) const;
};

// The player's state when the notifications are made.
struct LocalNotificationsSnapshot {
  std::int32_t maxlevel = 0;
  generic::Quad gold;
  // Forecast over the next week, the gold multiplier applied.
  generic::Quad goldEarned;
  generic::Quad goldMod = generic::Quad(1);
  // Local now.
  generic::DateTime time;
  // The statistics that still have a step to reach.
  std::vector<AchievementStat> achievements;
  // The daily boss's config id, 0 or less for none, and its state.
  std::int32_t dailyBossConfigId = 0;
  DailyBossData::Satte dailyBossState = DailyBossData::Satte::Created;

  std::string ToString() const;
};

}  // namespace orvik::model
