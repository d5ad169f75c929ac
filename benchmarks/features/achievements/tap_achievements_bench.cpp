// A tap as the achievements count it: the tap count and the taps and crits within a second, each
// meter moved and the delayed report armed, as for every tap of play.

#include <benchmark/benchmark.h>

#include "../../../tests/config/fixtures/fixture_tables.h"
#include "config/achievements/achievements_config.h"
#include "config/definitions/table_kinds.h"
#include "features/achievements/achievements_controller.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "model/events/clicker_event_args.h"
#include "model/events/gameplay_events.h"
#include "model/time/date_time_provider.h"

namespace {

using namespace orvik;

// Sends critical taps through the gameplay notifier to an AchievementsController and times how
// each is handled. The catalogue is configured first from small tables with three achievements,
// and the controller's pointers are all set before OnInjected. Two clocks replace real time: Clock
// answers the controller's questions about the date and is moved on by the loop, while the manual
// routine clock is installed globally and stands still. Teardown runs from the controller to the
// executor to the global clock.
class Clock final : public model::IDateTimeProvider {
 public:
  bool Initialized() const override { return true; }
  generic::DateTime OnlineSyncTime() const override { return now; }
  float GetTimeSinceSessionStart() const override { return 0; }
  float GetTimeSinceLoadComplete() const override { return 0; }
  generic::DateTime FirstSessionTime() const override { return now; }
  generic::DateTime StartSessionTime() const override { return now; }
  generic::DateTime now = generic::DateTime(2026, 4, 1, 12, 0);
};

void BM_TapCountedByTheAchievements(benchmark::State& state) {
  config::AchievementsConfig catalogue;
  config::testing::FixtureTables tables;
  tables
      .Add(config::tables::AchievementsConfigTable,
           "id;nameid;descrid;iconid;type;value;rewardtype;rewardvalue;ishidden;isenabled\n"
           "501;N;D;i;5;1e15;3;1;0;1\n601;N;D;i;6;1e9;3;1;0;1\n701;N;D;i;7;1e9;3;1;0;1\n")
      .Add(config::tables::StatsAchievementsConfigTable, "id;achievements;content\n5;-;\n6;-;\n7;-;\n")
      .Add(config::tables::BadgesConfigTable, "id;nameid;descrid;iconid;achievementid;ishidden;isenabled\n")
      .Add(config::tables::SteamAchievementsConfigTable, "id;steamid;type;stat;overridelimit\n");
  // The values in the rows, 1e15 and 1e9, lie far above what the loop can reach, so the taps are
  // timed as progress and not as completed achievements.
  config::testing::ConfigurePass(catalogue, tables);
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<model::IAchievementEvent> events;
  generic::ManualRoutineClock routineClock;
  // Installed before the executor and controller exist, so their routines see it from the start.
  // The loop never advances it, so a delay measured by it does not run out during the timing.
  generic::SetRoutineClock(&routineClock);
  generic::RoutineRunner executor;
  Clock clock;
  features::achievements::AchievementsController controller;
  controller.GameplayNotifier = &gameplay;
  controller.AchievementNotifier = &events;
  controller.AchievementsConfig = &catalogue;
  controller.RoutineExecutor = &executor;
  controller.DateTimeProvider = &clock;
  controller.OnInjected();

  // One immutable event serves every iteration, which keeps its allocation out of the measured
  // time.
  auto tap = std::make_shared<const model::ObstacleTappedEventArgs>(
      nullptr, generic::Quad(1), model::TapType::Crit, config::Element::Neutral, generic::Pair<float>{0, 0});
  std::int64_t taps = 0;
  for (auto _ : state) {
    // Ten taps a second of play.
    clock.now = clock.now + generic::TimeSpan::FromMilliseconds(100);
    // The clock has already moved on by 100 ms, so the handler sees a new time with each tap: the
    // first at 12:00:00.1, the eleventh exactly one second later.
    gameplay.Notify<model::GameplayEvents::ObstacleTapped>(tap);
    ++taps;
  }
  benchmark::DoNotOptimize(taps);
  // The controller goes first, while the executor and notifiers it points to are still alive;
  // StopAll then ends any routine still waiting.
  controller.OnDispose();
  executor.StopAll();
  // The global pointer refers to a local, so it must be reset before the function returns and the
  // clock is destroyed.
  generic::SetRoutineClock(nullptr);
}
BENCHMARK(BM_TapCountedByTheAchievements);

}  // namespace
