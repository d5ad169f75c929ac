#include "core/clicker/clicker_loop.h"

#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "config/constants/global_config.h"
#include "config/definitions/table_kinds.h"
#include "core/clicker/clicker_stats.h"
#include "framework/events/notifier.h"
#include "model/events/gameplay_events.h"
#include "model/events/global_events.h"
#include "model/obstacles/obstacle_models.h"

namespace orvik::core {
namespace {

struct Deaths : generic::Tracked {
  int count = 0;
  void OnDestroyed(model::IObstacle*) { ++count; }
};

class ClickerLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    tables.Add(config::tables::ConstantsConfigTable, "key;value\ndefaut_click_damage;1\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
    config::testing::ConfigurePass(globalConfig, tables);
    stats.GameplayNotifier = &gameplay;
    stats.GlobalNotifier = &global;
    stats.GlobalConfig = &globalConfig;
    stats.OnInjected();
    stats.SetModifier("hero", StatType::DPS, ModifierType::Additive, Quad(60), Element::Neutral);
    loop.GameplayNotifier = &gameplay;
    loop.Stats = &stats;
    gameplay.Subscribe<model::GameplayEvents::ObstacleDestroyed>(&deaths, &Deaths::OnDestroyed);
  }
  void TearDown() override { stats.OnDispose(); }

  config::GlobalConfig globalConfig;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<framework::IGlobalEvent> global;
  ClickerStats stats;
  ClickerLoop loop;
  Deaths deaths;
};

TEST_F(ClickerLoopTest, FramesDealDamagePerSecondTimesTheFrameTimeAndKillOnce) {
  const Quad dps = stats.GetStatValue(StatType::DPS, Element::Neutral);
  model::ObstacleHpData hp;
  hp.Hp = dps;  // one second of damage
  model::Obstacle mob(hp, 0, model::ObstacleGoldData{}, 0, 1.0F, model::ObstacleType::Mob, std::nullopt,
                      std::nullopt, Element::Unknown);
  loop.SetNewObstacle(&mob);
  loop.Update(0.5F);
  EXPECT_EQ(mob.Health(), dps - dps * Quad(0.5));
  EXPECT_EQ(deaths.count, 0);
  loop.Update(0.5F);
  loop.Update(0.5F);
  EXPECT_EQ(deaths.count, 1);

  loop.ResetObstacle();
  EXPECT_EQ(mob.Health(), dps);
  loop.SetNewObstacle(nullptr);
  loop.Update(1.0F);
  loop.ApplyDamage(Quad(5));
  EXPECT_EQ(deaths.count, 1);
}

}  // namespace
}  // namespace orvik::core
