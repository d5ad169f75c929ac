/*
 * Finds the goals a player may reach while away and words a notification for each. The three
 * factories share one pattern: Prepare picks the goals still open from the snapshot, and Create
 * turns one goal, with the seconds until it is reached, into a notification through Make. The gold
 * factory works from fixed marks, the hero factory from upgrade costs and the achievement factory
 * from the statistic named by Mode. For achievements, GetStartValue and GetChange also express the
 * present value and its idle growth in the same unit.
 */
#include "features/notifications/progress_factories.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "config/achievements/achievements_config.h"
#include "config/heroes/heroes_config.h"
#include "features/notifications/notification_texts.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"

namespace orvik::features::notifications {

using config::AchievementType;
using model::NotificationGroup;
using model::NotificationType;

namespace {

// The time is an offset in seconds from snapshot.time, not an absolute moment, so 7200 fires two
// hours after the snapshot.
LocalNotification Make(const LocalNotificationsSnapshot& snapshot, NotificationType type, double time,
                       std::string title, std::string message, NotificationGroup group) {
  return LocalNotification(type, snapshot.time.AddSeconds(time), std::move(title), std::move(message),
                           std::nullopt, std::nullopt, group, snapshot.time);
}

}  // namespace

// Gives one mark for each power of a thousand, both ends included: min 1 and max 3 yield 1e3, 1e6
// and 1e9. A max below min yields none. The powers are computed as double, so exponents have to
// stay within its range.
std::vector<Quad> GoldNotificationsFactory::CreateMarks(int min, int max) {
  std::vector<Quad> marks;
  for (int i = 0; i <= max - min; ++i) marks.push_back(Quad(std::pow(10.0, 3.0 * min + 3.0 * i)));
  return marks;
}

std::vector<Quad> GoldNotificationsFactory::Prepare(const LocalNotificationsSnapshot& snapshot) {
  std::vector<Quad> result;
  // A mark equal to the present gold counts as reached. With 5000 gold and the marks 1e3, 1e6 and
  // 1e9, the last two remain, in the order of _marks.
  for (const Quad& mark : _marks)
    if (mark > snapshot.gold) result.push_back(mark);
  return result;
}

LocalNotification GoldNotificationsFactory::Create(const LocalNotificationsSnapshot& snapshot,
                                                   const Quad& data, double time) {
  return Make(snapshot, NotificationType::Gold, time, Localization->GetTitle(NotificationType::Gold, {}),
              Localization->GetMessage(NotificationType::Gold, {data}), NotificationGroup::Gold);
}

// Picks the next level worth announcing and the type that goes with it. The order of the branches
// matters, since each relies on the ones before it having ruled out other levels. On false, data
// is left untouched.
bool HeroNotificationsFactory::ChooseMilestone(std::int32_t level, std::int32_t cap, Data& data) {
  if (level >= 1000) {
    // Goes to the next multiple of 25 strictly above the level: 1010 gives 1025, and 1025 gives
    // 1050 rather than itself.
    const std::int32_t target = level - level % 25 + 25;
    if (cap < target) return false;
    data.type = NotificationType::CanUpgradeHero25LevelsAfter1000;
    data.arg = target;
  } else if (level == 0) {
    data.type = NotificationType::CanPurchaseHero;
    data.arg = 1;
  } else if (level <= 199 && cap >= 200) {
    data.type = NotificationType::CanUpgradeHeroTo200;
    data.arg = 200;
  } else if (cap >= 1000) {
    // In effect this is for levels 200 to 999: a lower level gets here only when the cap is below
    // 200, and then this test fails too.
    data.type = NotificationType::CanUpgradeHeroTo1000;
    data.arg = 1000;
  } else {
    return false;
  }
  return true;
}

std::vector<HeroNotificationsFactory::Data> HeroNotificationsFactory::Prepare(
    const LocalNotificationsSnapshot& snapshot) {
  const Quad gold = snapshot.gold;
  // The gold the player would hold after the idle earnings, the upper limit for costs below.
  const Quad reach = snapshot.gold + snapshot.goldEarned;
  std::vector<std::int32_t> candidates;
  std::set<std::int32_t> seen;
  const std::set<std::int32_t>& npcs = HeroesConfig->NpcIDs();
  for (std::int32_t id : HeroesProfile->IDs()) {
    // Owned heroes need room below their rarity cap; the others pass only if they can be
    // activated.
    const bool upgradable = HeroesProfile->IsActiveAndNotShared(id) &&
                            HeroesProfile->HeroLevel(id) < HeroesHelper->GetRarityLevelCap(id);
    if (!upgradable && !HeroesProfile->IsPossibleToActivate(id)) continue;
    if (npcs.contains(id)) continue;
    if (seen.insert(id).second) candidates.push_back(id);
  }
  const std::vector<std::int32_t>& base = HeroesController->BaseHeroes();
  // The second source is heroes the profile does not hold yet. They must be enabled, visible,
  // shown by gold, of the DPS type and among the base heroes.
  for (const auto& entry : HeroesConfig->GetAllHeroes()) {
    if (!entry->IsEnabled || !entry->ShowByGold || entry->IsHidden || entry->Type != config::HeroType::DPS)
      continue;
    if (HeroesProfile->IsHeroPresent(entry->ID)) continue;
    if (std::find(base.begin(), base.end(), entry->ID) == base.end()) continue;
    // The insert succeeds only for a new id, so a hero found by both passes is listed once.
    if (seen.insert(entry->ID).second) candidates.push_back(entry->ID);
  }
  std::vector<Data> result;
  for (std::int32_t id : candidates) {
    const std::int32_t level = HeroesProfile->HeroLevel(id);
    Data data{.heroId = id};
    if (!ChooseMilestone(level, HeroesHelper->GetRarityLevelCap(id), data)) continue;
    data.gold = HeroLevelController->CostForUpgrade(id, level, data.arg);
    // Only costs strictly between the two limits stay. With 100 gold and 400 earned, 101 to 499
    // qualify: 100 is affordable already, and 500 is left out.
    if (data.gold <= gold || data.gold >= reach) continue;
    result.push_back(data);
  }
  // Cheapest first; at equal cost the order of candidates holds, so heroes from the profile come
  // before those from the configuration.
  std::stable_sort(result.begin(), result.end(),
                   [](const Data& a, const Data& b) { return a.gold < b.gold; });
  return result;
}

LocalNotification HeroNotificationsFactory::Create(const LocalNotificationsSnapshot& snapshot,
                                                   const Data& data, double time) {
  const auto entry = HeroesConfig->GetHeroEntry(data.heroId);
  const std::string name = entry ? entry->NameID : std::string();
  // The key of the name comes first and the target level second, the positions the localisation
  // reads.
  const NotificationArgs args{name, data.arg};
  return Make(snapshot, data.type, time, Localization->GetTitle(data.type, args),
              Localization->GetMessage(data.type, args), NotificationGroup::Hero);
}

// Returns a pointer into snapshot.achievements, so it must not outlive the snapshot; null means
// that nothing is recorded for Mode.
const model::AchievementStat* AchievementNotificationsFactory::Statistic(
    const LocalNotificationsSnapshot& snapshot) const {
  for (const model::AchievementStat& stat : snapshot.achievements)
    if (stat.ID == static_cast<std::int32_t>(Mode)) return &stat;
  return nullptr;
}

std::vector<model::AchievementData> AchievementNotificationsFactory::Prepare(
    const LocalNotificationsSnapshot& snapshot) {
  const model::AchievementStat* statistic = Statistic(snapshot);
  if (statistic == nullptr) return {};
  return AchievementsController->GetUncompleted(*statistic);
}

// Gold and level come from the snapshot's own fields; other modes use the recorded progress, or a
// default Quad without a record.
Quad AchievementNotificationsFactory::GetStartValue(const LocalNotificationsSnapshot& snapshot) const {
  switch (Mode) {
    case AchievementType::GoldEarned:
      return snapshot.gold;
    case AchievementType::MaxLevel:
      return Quad(snapshot.maxlevel);
    default: {
      const model::AchievementStat* statistic = Statistic(snapshot);
      return statistic ? statistic->Progress : Quad();
    }
  }
}

Quad AchievementNotificationsFactory::GetChange(const core::idle::Stat& stat,
                                                const LocalNotificationsSnapshot& snapshot) const {
  switch (Mode) {
    case AchievementType::GoldEarned:
    case AchievementType::GoldEarnedTotal:
      return stat.gold * snapshot.goldMod;
    case AchievementType::MaxLevel:
      // The growth is relative to the start value: with maxlevel 40 and stat.level 52 it is 12,
      // and added to GetStartValue it gives 52 again.
      return Quad(stat.level - snapshot.maxlevel);
    case AchievementType::BossesKilled:
      return stat.bosses;
    case AchievementType::MobsKilled:
      return stat.monsters;
    default:
      // Modes without a matching idle figure do not grow, so idling brings them no nearer to a
      // goal.
      return Quad();
  }
}

LocalNotification AchievementNotificationsFactory::Create(const LocalNotificationsSnapshot& snapshot,
                                                          const model::AchievementData& data, double time) {
  const auto entry = AchievementsConfig->GetAchievement(data.id);
  // Only the message uses the name, and an id without an entry passes an empty string in its
  // place.
  const NotificationArgs args{entry ? entry->NameID : std::string()};
  return Make(snapshot, NotificationType::Achievement, time,
              Localization->GetTitle(NotificationType::Achievement, {}),
              Localization->GetMessage(NotificationType::Achievement, args), NotificationGroup::Achievement);
}

}  // namespace orvik::features::notifications
