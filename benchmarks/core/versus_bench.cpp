// A frame of a versus fight over the shipped tables: the fight's clock, the expendables, the
// opponent's planned abilities and its regeneration, and one tap through the armour, dodge and crit
// rules, as the PvP, arena and rating-boss modes step them every frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "../../tests/core/support/shipped_game_data.h"
#include "config/constants/global_config.h"
#include "config/pvp/pvp_config.h"
#include "core/clicker/clicker_stats.h"
#include "core/pvp/pvp_helper.h"
#include "core/pvp/pvp_loop.h"
#include "core/pvp/pvp_mechanics_controller.h"
#include "core/pvp/pvp_opponents.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "model/formulas/random_generator.h"
#include "model/obstacles/obstacle_models.h"
#include "model/profiles/progress_profile.h"
#include "model/pvp/expendables.h"

namespace orvik::core {
namespace {

// A small fixed-step generator: the bench measures the rules, not the draws.
struct Draws final : model::IRandomGenerator {
  std::uint32_t state = 12345;
  float Next() {
    state = state * 1664525U + 1013904223U;
    return static_cast<float>(state >> 8) / static_cast<float>(1U << 24);
  }
  void Initialize(std::int32_t) override {}
  bool CheckSpecialMobChance(std::int32_t, double) override { return false; }
  bool CheckProbability(double p) override { return Next() < p; }
  float NextFloat() override { return Next(); }
  float Range(float lower, float upper) override { return lower + (upper - lower) * Next(); }
  std::int32_t Range(std::int32_t lower, std::int32_t upper) override {
    return upper > lower ? lower + static_cast<std::int32_t>(Next() * static_cast<float>(upper - lower))
                         : lower;
  }
};

struct NoExpendables final : model::IExpandableController {
  bool IsExpendableEnabled(config::PVPExpendableType) const override { return false; }
  generic::Quad ExpendableCount(config::PVPExpendableType) const override { return generic::Quad(0); }
  void UseExpendable(config::PVPExpendableType) override {}
  double GetExpendableTimer(config::PVPExpendableType) const override { return 0; }
  void Activate(model::IVersusLoop*, model::IVersusOpponentController*, std::function<void(float)>) override {
  }
  bool Deactivate() override { return false; }
  void Update(float) override {}
};

void BM_VersusFrameStep(benchmark::State& state) {
  ::setenv("ORVIK_SOURCE_DIR", ".", 0);
  auto& data = testing::ShippedGameData::Get();
  auto& pvpConfig = data.Config<config::IPVPConfig>();
  auto& globalConfig = data.Config<config::IGlobalConfig>();
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<framework::IGlobalEvent> global;
  framework::Notifier<model::IPVPEvent> pvp;
  ClickerStats stats;
  stats.GameplayNotifier = &gameplay;
  stats.GlobalNotifier = &global;
  stats.GlobalConfig = &globalConfig;
  stats.OnInjected();
  stats.SetModifier("bench_tap", config::StatType::ClickDamage, model::ModifierType::Additive,
                    generic::Quad(5000), config::Element::Neutral);
  Draws random;
  // The fight's clock is the game's real-time clock: the bench moves it on by a frame a step.
  generic::ManualRoutineClock clock;
  generic::SetRoutineClock(&clock);
  model::ProgressProfile progress;
  PVPHelper helper;
  helper.PVPConfig = &pvpConfig;
  helper.RandomGenerator = &random;
  helper.ProgressProfile = &progress;
  PVPOpponentsController opponents;
  opponents.PVPConfig = &pvpConfig;
  opponents.PVPNotifier = &pvp;
  opponents.PVPHelper = &helper;
  PVPLoop loop;
  loop.GameplayNotifier = &gameplay;
  loop.Stats = &stats;
  loop.RandomGenerator = &random;
  loop.PVPOpponentsController = &opponents;
  NoExpendables expendables;
  PVPMechanicsController mechanics;
  mechanics.PVPNotifier = &pvp;
  mechanics.PVPConfig = &pvpConfig;
  mechanics.ExpandableController = &expendables;
  mechanics.PVPOpponentsController = &opponents;
  mechanics.Loop = &loop;
  // An opponent that outlasts the run, armoured and dodging, with its abilities planned at the
  // shipped chance.
  model::ObstacleHpData hp;
  hp.Hp = generic::Quad(1e300);
  auto opponent = std::make_shared<model::PVPObstacle>(std::string("Grimble"), std::string("FIN"), hp,
                                                       model::HPSource::Damage, 40, 0.2, 1.0, std::nullopt);
  loop.SetNewObstacle(opponent.get());
  opponents.Activate(opponent.get(), static_cast<double>(pvpConfig.PVPAbilityProcChance()));
  mechanics.AddTime(1e9F);
  for (auto _ : state) {
    clock.Advance(1.0 / 60.0);
    mechanics.Update();
    benchmark::DoNotOptimize(loop.DealTapDamage({640, 360}));
  }
  stats.OnDispose();
  generic::SetRoutineClock(nullptr);
}
BENCHMARK(BM_VersusFrameStep)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace orvik::core
