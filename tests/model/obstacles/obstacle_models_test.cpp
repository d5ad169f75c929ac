/*
 * Checks the health, armour and identity of the obstacles a player fights. A plain obstacle takes
 * its name, model and weakness from an optional mob entry, while the versus and PvP kinds set some
 * of these themselves. The tests change armour and health through the setters and read back how
 * the values are limited.
 */
#include "model/obstacles/obstacle_models.h"

#include <gtest/gtest.h>

#include "config/abilities/ability_entries.h"

namespace orvik::model {
namespace {

// Makes hit point data in which only the amount is set; the other fields keep their defaults.
ObstacleHpData Hp(std::int64_t hp) {
  ObstacleHpData data;
  data.Hp = generic::Quad(hp);
  return data;
}

TEST(ObstacleModelsTest, ArmorIsClampedAndOnlyCountsWithAPositiveMaximum) {
  // A negative maximum is kept as given, but current armour still starts at zero.
  Obstacle negative(Hp(10), -5, ObstacleGoldData{});
  EXPECT_EQ(negative.MaxArmor(), -5);
  EXPECT_EQ(negative.Armor(), 0);
  EXPECT_FALSE(negative.IsArmored());

  Obstacle armored(Hp(10), 5, ObstacleGoldData{});
  EXPECT_TRUE(armored.IsArmored());
  armored.SetArmor(7);
  EXPECT_EQ(armored.Armor(), 5);
  armored.SetArmor(-1);
  EXPECT_EQ(armored.Armor(), 0);
  // Being armoured depends on the current value too: with a maximum of 5 and armour at 0 the
  // answer is no.
  EXPECT_FALSE(armored.IsArmored());

  Obstacle bare(Hp(10), 0, ObstacleGoldData{});
  bare.SetArmor(3);
  EXPECT_FALSE(bare.IsArmored());
}

TEST(ObstacleModelsTest, StartsAtFullHealthAndAHpLimitRestoresIt) {
  Obstacle mob(Hp(40), 0, ObstacleGoldData{});
  EXPECT_EQ(mob.Health(), generic::Quad(40));
  mob.SetHealth(generic::Quad(3));
  // Setting a new limit also refills health, so the earlier drop to 3 is lost and both values
  // become 100.
  mob.SetHpLimit(generic::Quad(100));
  EXPECT_EQ(mob.Health(), generic::Quad(100));
  EXPECT_EQ(mob.MaxHealth(), generic::Quad(100));
}

TEST(ObstacleModelsTest, TheMobGivesNameModelAndWeaknessAndNoMobGivesNone) {
  config::MobEntry entry;
  entry.NameID = "MOB_BAT";
  entry.ModelID = "bat";
  entry.WeakElement = config::Element::Fire;
  Obstacle mob(12, Hp(5), 1, ObstacleGoldData{}, 2, 1.5F, ObstacleType::Boss, &entry);
  EXPECT_EQ(mob.Name(), "MOB_BAT");
  EXPECT_EQ(mob.PrefabName(), "bat");
  EXPECT_EQ(mob.WeakElement(), config::Element::Fire);
  EXPECT_EQ(mob.Level(), 12);
  EXPECT_EQ(mob.SoulsReward(), 2);
  EXPECT_EQ(mob.Type(), ObstacleType::Boss);

  // A null mob entry is allowed: name and model are then unset and the weakness is Unknown.
  Obstacle none(3, Hp(5), 0, ObstacleGoldData{}, 0, 1.0F, ObstacleType::Mob, nullptr);
  EXPECT_FALSE(none.Name().has_value());
  EXPECT_FALSE(none.PrefabName().has_value());
  EXPECT_EQ(none.WeakElement(), config::Element::Unknown);

  VersusObstacle boss(entry, Hp(9), 2, 0.25, ObstacleType::Boss, HPSource::Damage, 0.5);
  // The entry is weak to Fire, but a versus obstacle reports Neutral and gives no gold; the model
  // still comes from the entry.
  EXPECT_EQ(boss.WeakElement(), config::Element::Neutral);
  EXPECT_EQ(boss.GoldReward(), generic::Quad(0));
  EXPECT_EQ(boss.PrefabName(), "bat");
  EXPECT_DOUBLE_EQ(boss.DodgeChance(), 0.25);
}

// A PvP opponent's armour grows past its maximum by raising it, and never falls below zero.
TEST(ObstacleModelsTest, PvpOpponentGrowsItsArmor) {
  PVPObstacle rival("Rook", "flag_de", Hp(40), HPSource::Level, 3, 0.1, 0.4, "pvp_rival");
  EXPECT_EQ(rival.Type(), ObstacleType::PVP);
  EXPECT_EQ(rival.Flag(), "flag_de");
  EXPECT_EQ(rival.WeakElement(), config::Element::Neutral);
  rival.SetArmor(1);
  // 1 + 1 = 2 stays under the maximum of 3. Adding 4 gives 6, which lifts the maximum to 6 as
  // well. Taking 10 stops at 0 and leaves the maximum at 6.
  rival.IncreaseArmor(1);
  EXPECT_EQ(rival.Armor(), 2);
  EXPECT_EQ(rival.MaxArmor(), 3);
  rival.IncreaseArmor(4);
  EXPECT_EQ(rival.Armor(), 6);
  EXPECT_EQ(rival.MaxArmor(), 6);
  rival.IncreaseArmor(-10);
  EXPECT_EQ(rival.Armor(), 0);
  EXPECT_EQ(rival.MaxArmor(), 6);
}

}  // namespace
}  // namespace orvik::model
