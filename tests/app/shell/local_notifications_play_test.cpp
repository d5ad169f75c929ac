/*
 * Plays one session up to a quit and checks both things the quit leaves behind: the scheduled
 * notifications and the saved progress. Gold is granted while the game is stopped, the next launch
 * hires and upgrades a hero so that the forecast has income, and a click total is set as a marker.
 * After the quit the recorded notifications are read from the still existing session, and a
 * further launch looks for the marker.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/shell/play_session.h"
#include "features/notifications/device_notifications.h"
#include "features/notifications/generate_command.h"
#include "framework/events/notifier.h"
#include "generic/time/clock.h"
#include "model/events/event_groups.h"
#include "model/events/heroes_events.h"
#include "model/heroes/hero_upgrade_step.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/profiles/player_profiles.h"

namespace orvik::app {
namespace {

using model::NotificationType;

// The first hero that fights on its own: the forecast counts only damage per second.
constexpr std::int32_t FirstDpsHero = 2;

// A player who closes the game with notifications on leaves the week's notifications with the device.
class LocalNotificationsPlay : public testing::PlaySession {};

TEST_F(LocalNotificationsPlay, QuittingSchedulesTheWeekAndStillSendsTheProgress) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  GrantGold(generic::Quad(5000));
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto& heroes = *container->Resolve<framework::INotifier<model::IHeroesEvent>>();
  heroes.Notify<model::HeroesEvents::CreateBaseHero>(FirstDpsHero);
  ASSERT_TRUE(
      Await([&] { return container->Resolve<model::IHeroesProfile>()->IsHeroPresent(FirstDpsHero); }));
  // Taken before the upgrade is requested, as the wait below accepts any rise above it rather than
  // exactly ten levels.
  const std::int32_t hired = container->Resolve<model::IHeroesProfile>()->HeroLevel(FirstDpsHero);
  heroes.Notify<model::HeroesEvents::DoHeroUpgrade>(FirstDpsHero, model::HeroUpgradeStep::Ten);
  container->Resolve<model::StatisticsProfile>()->TotalClicks = 4242;
  ASSERT_TRUE(Await([&] {
    return container->Resolve<model::IHeroesProfile>()->HeroLevel(FirstDpsHero) > hired;
  })) << "the hero is levelled up";

  auto* controller = container->Resolve<model::ILocalNotificationsController>();
  ASSERT_TRUE(controller->Enabled());
  // The cast succeeds only for the recording implementation, whose list can be read back. The
  // pointer belongs to this session, so the list is read before Stop().
  auto* recording =
      dynamic_cast<features::notifications::RecordingLocalNotifications*>(&controller->Notifications());
  ASSERT_NE(recording, nullptr) << "the desktop records what it would schedule";
  // Fixed before the quit, so it can be slightly earlier than the moment the schedule is made; the
  // minute of slack in the bounds below absorbs such differences.
  const generic::DateTime now =
      features::notifications::LocalTime(container->Resolve<generic::IClock>()->UtcNow());
  game->Host().Loop().RequestQuit();
  ASSERT_TRUE(game->RunUntil([&] { return game->Host().Loop().IsQuitting(); }, 30));

  const std::set<NotificationType> fixed{NotificationType::StuckOnBoss,     NotificationType::DailyBoss,
                                         NotificationType::ScienceCooldown, NotificationType::ArenaCooldown,
                                         NotificationType::ChestOpened,     NotificationType::OverTime};
  int progress = 0;
  int reminders = 0;
  for (const auto& notification : recording->Scheduled()) {
    EXPECT_FALSE(notification.Night()) << notification.ToString(true);
    // Counted before the skip below, because OverTime is also in the fixed set and would otherwise
    // never be reached.
    if (notification.Type == NotificationType::OverTime) ++reminders;
    if (fixed.contains(notification.Type)) continue;
    ++progress;
    const double hours = (notification.FireTime - now).TotalHours();
    // The bounds are one hour and 167 hours, a week less an hour, each widened by a minute: 59
    // minutes passes and 58 does not.
    EXPECT_GE(hours, 1 - 1.0 / 60) << notification.ToString(true);
    EXPECT_LE(hours, 167 + 1.0 / 60) << notification.ToString(true);
  }
  // Only an upper limit, so a schedule with no progress notifications passes here; the gold check
  // below shows separately that the forecast ran with income.
  EXPECT_LE(progress, 10);
  EXPECT_EQ(reminders, 2);
  EXPECT_GT(features::notifications::GenerateLocalNotificationsCommand::LastStats().Last().gold,
            generic::Quad(0))
      << "the hero earns gold over the week's forecast";

  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(container->Resolve<model::StatisticsProfile>()->TotalClicks, 4242) << "the save went out on quit";
}

}  // namespace
}  // namespace orvik::app
