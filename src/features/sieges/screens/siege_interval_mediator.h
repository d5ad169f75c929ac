// The boss siege screen's big-boss window: from the week's siege, the hours at which its big bosses
// are raised and the realm's clock offsets, the next window of hours in which a big boss can be met,
// shown at the top of the siege list as a countdown, a running window or the week's end; and the
// last hour of the server week, in which no new siege is found.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/container/dependent.h"
#include "generic/time/date_time.h"

namespace orvik::config {
class IBattlerConfig;
class IBossSiegeConfig;
}  // namespace orvik::config
namespace orvik::model {
class IDateTimeProvider;
class IRealmsController;
}  // namespace orvik::model

namespace orvik::features::sieges {

class ISiegeUIMediator;
class ISiegeUIView;

// One window of hours, in UTC, of the siege week it was computed for.
struct SiegeBigBossInterval {
  SiegeBigBossInterval(generic::DateTime start, generic::DateTime end) : StartTime(start), EndTime(end) {}

  generic::DateTime StartTime;
  generic::DateTime EndTime;
  // -1 when the siege has no big boss.
  std::int32_t FirstBigBossId = -1;
  std::int32_t Period = 0;
};

class SiegeIntervalMediator : public framework::IDependent {
 public:
  // On the last day of the server week only the hours below this count.
  static constexpr std::int32_t SundayLimit = 20;
  // Sieges close this many seconds before the server week ends.
  static constexpr double SundayFinishDiff = 3600;

  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(config::IBossSiegeConfig, BossSiegeConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);

  explicit SiegeIntervalMediator(ISiegeUIMediator* baseMediator) : BaseMediator(baseMediator) {}

  void Please(ISiegeUIView* view, bool subscribe);
  // The cached window, made anew once it has ended or when the selected week is another.
  const std::optional<SiegeBigBossInterval>& ActualInterval();
  // The first window of the current siege week's big bosses that has not ended, else the first of
  // the next day; none without a siege, big bosses or their hours.
  std::optional<SiegeBigBossInterval> GenerateBigBossInterval() const;
  // Shows the window's state on the siege list's big-boss block.
  void UpdateInterval();
  // Whether the week is in its last hour, closed for new sieges; `finishTime` is the seconds until
  // then (0 once closed).
  bool IsSiegeFinished(double& finishTime) const;

 private:
  ISiegeUIMediator* BaseMediator = nullptr;
  ISiegeUIView* View = nullptr;
  std::optional<SiegeBigBossInterval> _interval;
};

}  // namespace orvik::features::sieges
