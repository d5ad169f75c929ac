/*
 * Turns one snapshot of the game and its idle statistics into a list of notifications. The public
 * Create goes through the cases in a fixed order and appends a result just where the data for it
 * is complete, so the length of the list varies, but the two long-absence reminders always close
 * it. Its private overloads build the kinds that need little or no data, and Localization supplies
 * the texts. Apart from the clan timers, fire times are reckoned from snapshot.time and not from
 * the clock.
 */
#include "features/notifications/misc_factory.h"

#include <algorithm>

#include "config/abilities/ability_configs.h"
#include "config/levels/daily_bosses_config.h"
#include "config/levels/levels_config.h"
#include "features/notifications/notification_texts.h"
#include "features/notifications/progress_factories.h"
#include "generic/random/random.h"
#include "generic/time/calendar.h"
#include "model/clans/clan_profile.h"
#include "model/clans/science_controller.h"
#include "model/players/user_profile.h"
#include "model/sieges/siege_services.h"

namespace orvik::features::notifications {

using model::LocalNotification;
using model::NotificationGroup;
using model::NotificationType;

// Passes fireTime on as given; the clan branches test it with CheckTime before they call.
LocalNotification MiscNotificationsFactory::Create(const model::LocalNotificationsSnapshot& snapshot,
                                                   NotificationType type, const generic::DateTime& fireTime) {
  return LocalNotification(type, fireTime, Localization->GetTitle(type, {}),
                           Localization->GetMessage(type, {}), std::nullopt, std::nullopt,
                           NotificationGroup::None, snapshot.time);
}

LocalNotification MiscNotificationsFactory::Create(const model::LocalNotificationsSnapshot& snapshot,
                                                   const generic::DateTime& fireTime, bool shortn) {
  // The flag travels as a bool argument, by which the localisation picks the RETENTION7 texts for
  // true and the RETENTION30 texts for false.
  const NotificationArgs args{shortn};
  return LocalNotification(NotificationType::OverTime, fireTime,
                           Localization->GetTitle(NotificationType::OverTime, args),
                           Localization->GetMessage(NotificationType::OverTime, args), std::nullopt,
                           std::nullopt, NotificationGroup::None, snapshot.time);
}

std::vector<LocalNotification> MiscNotificationsFactory::Create(
    const model::LocalNotificationsSnapshot& snapshot, const core::idle::Stats& stats) {
  std::vector<LocalNotification> result;
  const generic::DateTime now = snapshot.time;
  const core::idle::Stat& stuck = stats.StuckedBoss();
  if (stuck.level > 0) {
    const auto level = LevelsConfig->GetLevelEntry(stuck.level);
    if (level && level->BossesIndices && !level->BossesIndices->empty()) {
      const auto& bosses = *level->BossesIndices;
      // The emptiness test above guarantees at least one index to draw from.
      const std::int32_t pick =
          generic::random_utils::Shared().Next(0, static_cast<std::int32_t>(bosses.size()));
      // A boss the mob table lacks has no name to tell, so it gives no notification.
      if (const auto mob = MobsConfig->GetEntry(bosses[pick])) {
        // Order matters: GetMessage takes the first value as the key of the name and the second as
        // the level, and uses its full text only when it has both.
        const NotificationArgs args{mob->NameID, stuck.level};
        // At least an hour ahead: a difference of 600 seconds becomes 3600, while one of 7200
        // stays 7200.
        const double seconds = std::max(3600.0, CalculationTime - stuck.time);
        result.emplace_back(NotificationType::StuckOnBoss, now.AddSeconds(seconds),
                            Localization->GetTitle(NotificationType::StuckOnBoss, {}),
                            Localization->GetMessage(NotificationType::StuckOnBoss, args), std::nullopt,
                            std::nullopt, NotificationGroup::None, now);
      }
    }
  }
  if (DailyBossController->CanAttack() && snapshot.dailyBossConfigId > 0) {
    const auto entry = DailyBossesConfig->GetEntry(snapshot.dailyBossConfigId);
    // The mob is looked up through the entry's BossID, so a missing entry has to end as a null mob
    // here.
    const auto mob = entry ? MobsConfig->GetEntry(entry->BossID) : nullptr;
    if (entry && mob) {
      const auto state = static_cast<std::int32_t>(snapshot.dailyBossState);
      // The title reads the state alone; the message reads the state at index 0 and the key of the
      // name at index 1.
      const NotificationArgs titleArgs{state};
      const NotificationArgs messageArgs{state, mob->NameID};
      result.emplace_back(NotificationType::DailyBoss, generic::calendar::EndOfDay(now).AddHours(12),
                          Localization->GetTitle(NotificationType::DailyBoss, titleArgs),
                          Localization->GetMessage(NotificationType::DailyBoss, messageArgs), std::nullopt,
                          std::nullopt, NotificationGroup::None, now);
    }
  }
  if (model::HasClan(*UserProfile)) {
    // CheckTime also proves that the optional is set, which the dereference below relies on.
    if (CheckTime(ClanProfile->ScienceNotificationAt(), now))
      result.push_back(
          Create(snapshot, NotificationType::ScienceCooldown, *ClanProfile->ScienceNotificationAt()));
    // The arena and chest timers count only while the arena is enabled; the science timer does not
    // depend on it.
    if (ScienceController->IsArenaEnabled()) {
      if (CheckTime(ClanProfile->ArenaNotificationAt(), now))
        result.push_back(
            Create(snapshot, NotificationType::ArenaCooldown, *ClanProfile->ArenaNotificationAt()));
      if (CheckTime(ClanProfile->ChestNotificationAt(), now))
        result.push_back(
            Create(snapshot, NotificationType::ChestOpened, *ClanProfile->ChestNotificationAt()));
    }
  }
  // Counting from the date drops the time of day, so snapshots taken at 09:00 and at 23:00 of one
  // day give the same two reminder times.
  const generic::DateTime today = now.Date();
  result.push_back(Create(snapshot, today.AddDays(7).AddHours(12), true));
  result.push_back(Create(snapshot, today.AddDays(29).AddHours(12), false));
  return result;
}

}  // namespace orvik::features::notifications
