// The factories of notifications that a week's idle forecast foresees: the gold passing the next
// powers of a thousand, a hero's next purchase or milestone affordable, an achievement step reached.
#pragma once

#include <cstdint>
#include <vector>

#include "config/enumerations/enumerations.h"
#include "core/idle/idle_calculator.h"
#include "framework/container/dependent.h"
#include "generic/numbers/quad.h"
#include "model/achievements/achievements_controller.h"
#include "model/notifications/local_notification.h"

namespace orvik::config {
class IAchievementsConfig;
class IHeroesConfig;
}  // namespace orvik::config
namespace orvik::model {
class IHeroesController;
class IHeroesHelper;
class IHeroesProfile;
class IHeroLevelController;
}  // namespace orvik::model

namespace orvik::features::notifications {

class ILocalNotificationsLocalization;

using generic::Quad;
using model::LocalNotification;
using model::LocalNotificationsSnapshot;

// The forecast's horizon: seven days.
inline constexpr double CalculationTime = 604800.0;

// Places each threshold on the forecast's time line: at the first record whose growth reaches it, or,
// past the last record, by the straight line from there to the end of the forecast.
template <class T>
class ProgressNotificationsFactory : public framework::IDependent {
 public:
  // The thresholds for this snapshot, in ascending order of value.
  virtual std::vector<T> Prepare(const LocalNotificationsSnapshot& snapshot) = 0;
  std::vector<LocalNotification> Create(const LocalNotificationsSnapshot& snapshot,
                                        const core::idle::Stats& stats, const std::vector<T>& datas);

 protected:
  virtual Quad GetValue(const T& data) const = 0;
  // How much the quantity has grown from the start of the forecast to the record.
  virtual Quad GetChange(const core::idle::Stat& stat, const LocalNotificationsSnapshot& snapshot) const = 0;
  virtual Quad GetStartValue(const LocalNotificationsSnapshot& snapshot) const = 0;
  // The notification `time` seconds after the snapshot's time.
  virtual LocalNotification Create(const LocalNotificationsSnapshot& snapshot, const T& data,
                                   double time) = 0;
};

template <class T>
std::vector<LocalNotification> ProgressNotificationsFactory<T>::Create(
    const LocalNotificationsSnapshot& snapshot, const core::idle::Stats& stats, const std::vector<T>& datas) {
  constexpr double H = CalculationTime;
  std::vector<LocalNotification> result;
  if (datas.empty()) return result;
  const Quad start = GetStartValue(snapshot);
  const Quad end = start + GetChange(stats.Last(), snapshot);
  if (end - start <= Quad(1)) return result;
  if (end < GetValue(datas[0])) return result;
  std::size_t i = 0;
  while (i < datas.size() && !(GetValue(datas[i]) > start)) ++i;
  // The cursor never moves back: several thresholds may fall on one record.
  std::size_t r = 0;
  while (i < datas.size()) {
    const Quad need = GetValue(datas[i]) - start;
    while (r < stats.Count() && need > GetChange(stats[r], snapshot)) ++r;
    if (r == stats.Count()) break;
    result.push_back(Create(snapshot, datas[i], H - stats[r].time));
    ++i;
  }
  if (i == datas.size()) return result;
  Quad base = start;
  double t0 = 0;
  if (stats.Count() >= 1) {
    const core::idle::Stat& last = stats[stats.Count() - 1];
    base = start + GetChange(last, snapshot);
    t0 = H - last.time;
  }
  if (end - base <= Quad(1) || H - t0 <= 1) return result;
  const Quad rate = Quad(H - t0) / (end - base);
  for (; i < datas.size(); ++i) {
    const Quad v = GetValue(datas[i]);
    if (!(v < end)) break;
    result.push_back(Create(snapshot, datas[i], t0 + static_cast<double>((v - base) * rate)));
  }
  return result;
}

// The gold passing 10^3, 10^6, ... 10^63.
class GoldNotificationsFactory final : public ProgressNotificationsFactory<Quad> {
 public:
  using ProgressNotificationsFactory<Quad>::Create;
  DEPENDENCY(ILocalNotificationsLocalization, Localization);

  GoldNotificationsFactory() : _marks(CreateMarks(1, 21)) {}
  // 10 to the power 3 × min + 3 × i, for i from 0 to max − min.
  static std::vector<Quad> CreateMarks(int min, int max);

  std::vector<Quad> Prepare(const LocalNotificationsSnapshot& snapshot) override;

 protected:
  Quad GetValue(const Quad& data) const override { return data; }
  Quad GetChange(const core::idle::Stat& stat, const LocalNotificationsSnapshot& snapshot) const override {
    return stat.gold * snapshot.goldMod;
  }
  Quad GetStartValue(const LocalNotificationsSnapshot& snapshot) const override { return snapshot.gold; }
  LocalNotification Create(const LocalNotificationsSnapshot& snapshot, const Quad& data,
                           double time) override;

 private:
  std::vector<Quad> _marks;
};

// A hero's purchase or its next milestone level: 200, 1000, then every 25 levels.
struct HeroNotificationData {
  std::int32_t heroId = 0;
  model::NotificationType type = model::NotificationType::CanPurchaseHero;
  Quad gold;
  std::int32_t arg = 0;
};

class HeroNotificationsFactory final : public ProgressNotificationsFactory<HeroNotificationData> {
 public:
  using ProgressNotificationsFactory<HeroNotificationData>::Create;
  using Data = HeroNotificationData;

  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesController, HeroesController);
  DEPENDENCY(model::IHeroesHelper, HeroesHelper);
  DEPENDENCY(model::IHeroLevelController, HeroLevelController);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(ILocalNotificationsLocalization, Localization);

  std::vector<Data> Prepare(const LocalNotificationsSnapshot& snapshot) override;
  // The milestone after `level` under the cap; false when there is none.
  static bool ChooseMilestone(std::int32_t level, std::int32_t cap, Data& data);

 protected:
  Quad GetValue(const Data& data) const override { return data.gold; }
  Quad GetChange(const core::idle::Stat& stat, const LocalNotificationsSnapshot& snapshot) const override {
    return stat.gold * snapshot.goldMod;
  }
  Quad GetStartValue(const LocalNotificationsSnapshot& snapshot) const override { return snapshot.gold; }
  LocalNotification Create(const LocalNotificationsSnapshot& snapshot, const Data& data,
                           double time) override;
};

// The steps of one achievement statistic, chosen by `Mode` before every call.
class AchievementNotificationsFactory final : public ProgressNotificationsFactory<model::AchievementData> {
 public:
  using ProgressNotificationsFactory<model::AchievementData>::Create;
  DEPENDENCY(model::IAchievementsController, AchievementsController);
  DEPENDENCY(config::IAchievementsConfig, AchievementsConfig);
  DEPENDENCY(ILocalNotificationsLocalization, Localization);

  // The statistic being forecast.
  config::AchievementType Mode = config::AchievementType::MaxLevel;

  std::vector<model::AchievementData> Prepare(const LocalNotificationsSnapshot& snapshot) override;

 protected:
  Quad GetValue(const model::AchievementData& data) const override { return data.target; }
  Quad GetChange(const core::idle::Stat& stat, const LocalNotificationsSnapshot& snapshot) const override;
  Quad GetStartValue(const LocalNotificationsSnapshot& snapshot) const override;
  LocalNotification Create(const LocalNotificationsSnapshot& snapshot, const model::AchievementData& data,
                           double time) override;

 private:
  const model::AchievementStat* Statistic(const LocalNotificationsSnapshot& snapshot) const;
};

}  // namespace orvik::features::notifications
