// The fight's clock is the game's real-time clock: the seconds that pass on it come off the fight, and
// the time scale, which stops the game's time while it is paused, takes none away.
#include <gtest/gtest.h>

#include <vector>

#include "core/pvp/pvp_loop.h"
#include "core/pvp/pvp_mechanics_controller.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_clock.h"
#include "model/pvp/expendables.h"
#include "model/pvp/pvp_services.h"

namespace orvik::core {
namespace {

// Installs a clock of the test's own as the game's for the test's length.
struct GameClock {
  GameClock() { generic::SetRoutineClock(&clock); }
  ~GameClock() { generic::SetRoutineClock(nullptr); }
  GameClock(const GameClock&) = delete;
  GameClock& operator=(const GameClock&) = delete;
  generic::ManualRoutineClock clock;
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

TEST(PvpClock, SecondsOfTheGamesRealTimeComeOffTheFightWhateverTheTimeScale) {
  framework::Notifier<model::IPVPEvent> pvp;
  GameClock game;
  Expendables expendables;
  Opponent opponent;
  PVPLoop loop;
  PVPMechanicsController mechanics;
  mechanics.PVPNotifier = &pvp;
  mechanics.ExpandableController = &expendables;
  mechanics.PVPOpponentsController = &opponent;
  mechanics.Loop = &loop;
  mechanics.AddTime(30);
  game.clock.Advance(100);
  mechanics.Update();
  EXPECT_DOUBLE_EQ(mechanics.Timer(), 30) << "the first step only takes the time";
  game.clock.Advance(10);
  mechanics.Update();
  EXPECT_DOUBLE_EQ(mechanics.Timer(), 20);
  game.clock.Advance(4, 0);
  mechanics.Update();
  EXPECT_DOUBLE_EQ(mechanics.Timer(), 16) << "the game paused by its time scale still counts the fight";
  mechanics.Update();
  EXPECT_DOUBLE_EQ(mechanics.Timer(), 16) << "a step in no time counts none";
  game.clock.Advance(1);
  mechanics.Update();
  EXPECT_DOUBLE_EQ(mechanics.Timer(), 15);
  EXPECT_LE(mechanics.Timer(), mechanics.MaxTimer());
  EXPECT_EQ(expendables.steps, (std::vector<float>{0, 10, 4, 0, 1}));
  EXPECT_EQ(opponent.steps, expendables.steps);
}

}  // namespace
}  // namespace orvik::core
