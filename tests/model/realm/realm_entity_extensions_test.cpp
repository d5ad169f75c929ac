/*
 * Checks how a realm entity's sides are told apart and how a holding reward is worked out. The
 * side lookups return pointers into the entity's own Sides, or null, so they hold only while that
 * vector is unchanged. The reward is computed from a side's duration and a daily amount. A last,
 * separate test covers when an obstacle counts as dead.
 */
#include "model/realm/realm_entity_extensions.h"

#include <gtest/gtest.h>

#include "model/obstacles/obstacle_extensions.h"
#include "model/obstacles/obstacle_models.h"

namespace orvik::model {
namespace {

using namespace RealmEntityDataExtensions;

RealmSide Side(std::string id, std::int64_t duration = 0) {
  ClanBaseData clan;
  clan.ID = std::move(id);
  return RealmSide::Create(clan, duration, 0, 0);
}

TEST(RealmEntityDataExtensions, NamesTheSides) {
  RealmEntityData entity;
  entity.OwnerId = "own";
  // The neutral side sits before the owner, so a lookup that took the first side other than "mine"
  // would return the wrong enemy.
  entity.Sides = {Side("mine"), Side(std::string(EmptyId)), Side("own"), Side("rival")};
  EXPECT_EQ(OwnerSide(&entity), &entity.Sides[2]);
  EXPECT_EQ(DefenderSide(&entity), &entity.Sides[2]);
  // The attacker is a side that is not the owner's; here that is index 0.
  EXPECT_EQ(AttackerSide(&entity), &entity.Sides[0]);
  EXPECT_EQ(AllySide(&entity, "mine"), &entity.Sides[0]);
  EXPECT_EQ(AllySide(&entity, "stranger"), &entity.Sides[1]) << "the neutral side stands in";
  EXPECT_EQ(EnemySide(&entity, "mine"), &entity.Sides[2]);

  RealmEntityData quiet;
  quiet.Sides = {Side("mine"), Side(std::string(EmptyId))};
  // With no other clan present, the neutral side serves as the enemy.
  EXPECT_EQ(EnemySide(&quiet, "mine"), &quiet.Sides[1]);
  EXPECT_EQ(OwnerSide(&quiet), nullptr) << "no owner";
  quiet.OwnerId = "  ";
  EXPECT_EQ(AttackerSide(&quiet), nullptr) << "a blank owner is none";
  EXPECT_EQ(AllySide(nullptr, "mine"), nullptr);
}

TEST(RealmEntityDataExtensions, TheRewardGrowsWithTheDaysHeld) {
  RealmEntityData entity;
  const config::LootData max(76, generic::Quad(10));
  struct Case {
    std::int64_t seconds;
    std::optional<std::int64_t> reward;
  };
  // Half a day is 43200 of 86400 seconds, so 10 a day gives 5. Three days give 30, so the amount
  // called max is a daily rate and no ceiling. A negative duration gives no reward at all, unlike
  // zero, which gives a reward of 0.
  for (const Case& c : {Case{43200, 5}, Case{0, 0}, Case{86400 * 3, 30}, Case{-1, std::nullopt}}) {
    const RealmSide side = Side("mine", c.seconds);
    auto reward = CalculateReward(&side, &entity, max);
    ASSERT_EQ(reward.has_value(), c.reward.has_value()) << c.seconds;
    if (reward) {
      EXPECT_EQ(reward->Id(), 76);
      EXPECT_EQ(reward->Count(), generic::Quad(*c.reward)) << c.seconds;
    }
  }
  EXPECT_FALSE(CalculateReward(nullptr, &entity, max));
}

TEST(ObstacleExtensions, ZeroHealthIsDead) {
  Obstacle obstacle;
  obstacle.SetHealth(generic::Quad(1));
  EXPECT_FALSE(ObstacleExtensions::IsDead(obstacle));
  obstacle.SetHealth(generic::Quad::Zero);
  EXPECT_TRUE(ObstacleExtensions::IsDead(obstacle));
}

}  // namespace
}  // namespace orvik::model
