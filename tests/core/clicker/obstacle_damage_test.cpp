/*
 * Checks how an obstacle's weakness and armor turn the player's stats into damage, using a real
 * ClickerStats with one hero modifier. The weakness selects the element whose stat is read, and
 * the share of armor already broken then scales the result. The fixture connects and injects the
 * stats before it adds the modifier.
 */
#include "core/clicker/obstacle_damage.h"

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

class ObstacleDamageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    config::testing::FixtureTables tables;
    // Click damage is 7 and the hero DPS is 40, so a mix-up of tap damage and DPS would show as a
    // wrong number.
    tables.Add(config::tables::ConstantsConfigTable, "key;value\ndefaut_click_damage;7\n")
        .Add(config::tables::DpsModifiersConfigTable, "starting_level;level_mult;dps_mult\n10;25;4\n");
    config::testing::ConfigurePass(globalConfig, tables);
    stats.GameplayNotifier = &gameplay;
    stats.GlobalNotifier = &global;
    stats.GlobalConfig = &globalConfig;
    stats.OnInjected();
    stats.SetModifier("hero", StatType::DPS, ModifierType::Additive, Quad(40), Element::Neutral);
  }
  void TearDown() override { stats.OnDispose(); }

  // Builds a mob with 1000 health and varies just the armor and the weakness.
  static model::Obstacle Mob(std::int32_t armor, Element weakness) {
    model::ObstacleHpData hp;
    hp.Hp = Quad(1000);
    return model::Obstacle(hp, armor, model::ObstacleGoldData{}, 0, 1.0F, model::ObstacleType::Mob,
                           std::nullopt, std::nullopt, weakness);
  }

  config::GlobalConfig globalConfig;
  framework::Notifier<model::IGameplayEvent> gameplay;
  framework::Notifier<framework::IGlobalEvent> global;
  ClickerStats stats;
};

TEST_F(ObstacleDamageTest, AnUnknownWeaknessIsHitAsNeutralWithoutFailing) {
  const Quad neutral = stats.GetStatValue(StatType::DPS, Element::Neutral);
  ASSERT_GT(neutral, Quad(0));
  // GetStatValue throws for an unknown element, so the damage functions have to turn it into
  // neutral before they ask.
  auto unknown = Mob(0, Element::Unknown);
  EXPECT_EQ(GetObstacleDamage(&unknown, stats), neutral);
  EXPECT_EQ(GetTapDamage(&unknown, stats), stats.GetStatValue(StatType::ClickDamage, Element::Neutral));
  EXPECT_EQ(DamageElement(Element::Fire), Element::Fire);
  EXPECT_EQ(GetObstacleDamage(nullptr, stats), Quad(0));
  EXPECT_EQ(GetTapDamage(nullptr, stats), Quad(0));
}

TEST_F(ObstacleDamageTest, EachBrokenPlateLetsThroughOneMoreShare) {
  auto mob = Mob(4, Element::Neutral);
  // The share let through is broken plates over starting plates: with 4 intact it is 0, with 3
  // left 1/4 of 100 = 25, with none left all 100. The mob has to remember its starting armor,
  // because SetArmor lowers only the current one.
  EXPECT_EQ(ReduceDamageByArmor(&mob, Quad(100)), Quad(0));
  mob.SetArmor(3);
  EXPECT_EQ(ReduceDamageByArmor(&mob, Quad(100)), Quad(25));
  mob.SetArmor(0);
  EXPECT_EQ(ReduceDamageByArmor(&mob, Quad(100)), Quad(100));
  EXPECT_EQ(ReduceDamageByArmor(nullptr, Quad(100)), Quad(0));
  auto full = Mob(4, Element::Neutral);
  // The stats hold a DPS of 40 here, so the zero comes from the untouched armor alone.
  EXPECT_EQ(GetObstacleDamage(&full, stats), Quad(0));
}

}  // namespace
}  // namespace orvik::core
