/*
 * Builds a notification with its schedule class worked out from the current time, and writes
 * notifications and the player snapshot as text. The class is fixed at construction, so changing
 * FireTime later does not update it, whereas Night is computed from FireTime at each call.
 */
#include "model/notifications/local_notification.h"

#include <fmt/format.h>

#include "generic/numbers/big_number.h"

namespace orvik::model {

LocalNotification::LocalNotification(NotificationType type, generic::DateTime fireTime, std::string title,
                                     std::string message, std::optional<std::string> smallIconName,
                                     std::optional<std::string> largeIconName, NotificationGroup group,
                                     generic::DateTime currentTime)
    : Message(std::move(message)), Type(type), FireTime(fireTime), Title(std::move(title)), Group(group) {
  // Lowers ASCII letters only and passes an absent name through as none.
  auto lower = [](std::optional<std::string> name) {
    if (name) {
      for (char& c : *name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
  };
  SmallIconName = lower(std::move(smallIconName));
  LargeIconName = lower(std::move(largeIconName));
  const generic::TimeSpan ahead = fireTime - currentTime;
  // A fire time already past gives a negative span and so counts as Early. The bounds themselves
  // are Normal: 59 minutes is Early, exactly 1 hour and exactly 167 hours are Normal, 168 hours is
  // Late.
  if (ahead.TotalHours() < 1) {
    Schedule = PushTime::Early;
  } else if (ahead.TotalSeconds() > LateSeconds) {
    Schedule = PushTime::Late;
  } else {
    Schedule = PushTime::Normal;
  }
}

bool LocalNotification::IsNightTime(const generic::DateTime& time) {
  const int hour = time.Hour();
  // The night runs over midnight, so the two tests are joined by "or": 21:00 and 09:59 are night,
  // 10:00 is day.
  return hour >= 21 || hour < 10;
}

std::string LocalNotification::ToString(bool full) const {
  if (full) {
    return fmt::format("[{}][{}][{}][{} : {} : {}]", FireTime.ToString(), Night() ? "☽" : "☉",
                       generic::EnumToString(Schedule), generic::EnumToString(Type), Title, Message);
  }
  return fmt::format("[{}][{} : {} : {}]", FireTime.ToString(), generic::EnumToString(Type), Title, Message);
}

std::string LocalNotificationsSnapshot::ToString() const {
  std::string stats;
  for (const AchievementStat& stat : achievements) {
    if (!stats.empty()) stats += ", ";
    stats += stat.ToString();
  }
  // The snapshot's maxlevel and time are left out of this text.
  return fmt::format("CurrentGold={}, GoldEarned={}, GoldMod={}, Achievements={}, DailyBoss={}/{}",
                     generic::BigNumber::ShortenToString(gold),
                     generic::BigNumber::ShortenToString(goldEarned),
                     generic::BigNumber::ShortenToString(goldMod), stats, dailyBossConfigId,
                     generic::EnumToString(dailyBossState));
}

}  // namespace orvik::model
