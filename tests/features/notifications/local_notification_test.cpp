/*
 * Checks three rules of a local notification: the schedule chosen from the time left until it
 * fires, the hours that count as night, and the lower case of icon names.
 */
#include "model/notifications/local_notification.h"

#include <gtest/gtest.h>

namespace orvik::model {
namespace {

using generic::DateTime;

TEST(LocalNotification, TheScheduleComesFromHowFarAheadItFires) {
  const DateTime now(2026, 3, 3, 12, 0);
  // Both ends of the normal range belong to it. It starts at 3600 s, one hour ahead, and ends at
  // 601200 s, which is 167 hours; one second outside either end changes the schedule.
  const struct {
    double seconds;
    PushTime schedule;
  } cases[] = {{3599, PushTime::Early},
               {3600, PushTime::Normal},
               {601200, PushTime::Normal},
               {601201, PushTime::Late}};
  for (const auto& c : cases) {
    // The current time is passed in as the last argument, so the result does not depend on the
    // real clock.
    LocalNotification notification(NotificationType::Gold, now.AddSeconds(c.seconds), "t", "m", std::nullopt,
                                   std::nullopt, NotificationGroup::Gold, now);
    EXPECT_EQ(notification.Schedule, c.schedule) << c.seconds;
  }
}

TEST(LocalNotification, NightRunsFromNineInTheEveningToTenInTheMorning) {
  // The window wraps around midnight. Its start, 21:00:00, is night, while its end, 10:00:00, is
  // already day.
  EXPECT_TRUE(LocalNotification::IsNightTime(DateTime(2026, 3, 3, 21, 0, 0)));
  EXPECT_TRUE(LocalNotification::IsNightTime(DateTime(2026, 3, 3, 9, 59, 59)));
  EXPECT_FALSE(LocalNotification::IsNightTime(DateTime(2026, 3, 3, 10, 0, 0)));
  EXPECT_FALSE(LocalNotification::IsNightTime(DateTime(2026, 3, 3, 20, 59, 59)));
}

TEST(LocalNotification, IconNamesAreKeptInLowerCase) {
  const DateTime now(2026, 3, 3, 12, 0);
  LocalNotification notification(NotificationType::Gold, now, "t", "m", std::string("Icon_Small"),
                                 std::nullopt, NotificationGroup::None, now);
  EXPECT_EQ(notification.SmallIconName, "icon_small");
  // An icon name that was not given stays absent and does not become an empty string.
  EXPECT_FALSE(notification.LargeIconName.has_value());
}

}  // namespace
}  // namespace orvik::model
