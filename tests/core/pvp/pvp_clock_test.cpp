// The fight's clock follows the synchronised time: the seconds that pass come off it, and a correction
// that sets the time back gives it none.
#include <gtest/gtest.h>

#include <vector>

#include "core/pvp/pvp_loop.h"
#include "core/pvp/pvp_mechanics_controller.h"
#include "framework/events/notifier.h"
#include "model/pvp/expendables.h"
#include "model/pvp/pvp_services.h"
#include "model/time/date_time_provider.h"

namespace orvik::core {
namespace {

struct Clock final : model::IDateTimeProvider {
  bool Initialized() const override { return true; }
  generic::DateTime OnlineSyncTime() const override { return now; }
  float GetTimeSinceSessionStart() const override { return 0; }
  float GetTimeSinceLoadComplete() const override { return 0; }
  generic::DateTime FirstSessionTime() const override { return now; }
  generic::DateTime StartSessionTime() const override { return now; }
  generic::DateTime now = generic::DateTime(2026, 4, 1, 12, 0);
};

// Record the steps the expendables and the opponent are given.
struct Expendables final : model::IExpandableController {
  bool IsExpendableEnabled(config::PVPExpendableType) const override { return false; }
  generic::Quad ExpendableCount(config::PVPExpendableType) const override { return generic::Quad(0); }
  void UseExpendable(config::PVPExpendableType) override {}
  double GetExpendableTimer(config::PVPExpendableType) const override { return 0; }
  void Activate(model::IVersusLoop*, model::IVersusOpponentController*, std::function<void(float)>) override {
  }
  bool Deactivate() override { return false; }
  void Update(float deltaTime) override { steps.push_back(deltaTime); }
  std::vector<float> steps;
};

struct Opponent final : model::IPVPOpponentsController {
  model::PVPAbilityProcType ActiveProcType() const override { return model::PVPAbilityProcType::Undefined; }
  void Deactivate() override {}
  void StopCurrentAbility() override {}
  double DodgeChance() const override { return 0; }
  double RegenValue() const override { return 0; }
  float DamageReductionMultiplier() const override { return 1; }
  void Activate(model::PVPObstacle*, double) override {}
  void Update(double, float deltaTime) override { steps.push_back(deltaTime); }
  std::vector<float> steps;
};

TEST(PvpClock, SecondsComeOffTheFightAndASetBackGivesItNone) {
  framework::Notifier<model::IPVPEvent> pvp;
  Clock clock;
  Expendables expendables;
  Opponent opponent;
  PVPLoop loop;
  PVPMechanicsController mechanics;
  mechanics.PVPNotifier = &pvp;
  mechanics.ExpandableController = &expendables;
  mechanics.PVPOpponentsController = &opponent;
  mechanics.Loop = &loop;
  mechanics.DateTimeProvider = &clock;
  mechanics.AddTime(30);
  mechanics.Update();
  EXPECT_DOUBLE_EQ(mechanics.Timer(), 30) << "the first step only takes the time";
  clock.now = clock.now.AddSeconds(10);
  mechanics.Update();
  EXPECT_DOUBLE_EQ(mechanics.Timer(), 20);
  clock.now = clock.now.AddSeconds(-8);
  mechanics.Update();
  EXPECT_DOUBLE_EQ(mechanics.Timer(), 20) << "the server's correction set the time back";
  EXPECT_LE(mechanics.Timer(), mechanics.MaxTimer());
  clock.now = clock.now.AddSeconds(5);
  mechanics.Update();
  EXPECT_DOUBLE_EQ(mechanics.Timer(), 15);
  EXPECT_EQ(expendables.steps, (std::vector<float>{0, 10, 0, 5}));
  EXPECT_EQ(opponent.steps, expendables.steps);
}

}  // namespace
}  // namespace orvik::core
