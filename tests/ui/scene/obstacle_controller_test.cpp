/*
 * Checks how monsters are placed on the floor layer, how they take turns taunting, and how they
 * return to the pool, along with the animation controller's random draws and taunt timer. Monsters
 * are spawned by model name with a slot offset, and later leave either by passing the left edge or
 * through ClearObstacles. Both the pool and the animator keep state between uses, so several tests
 * look at what a reused or interrupted monster still carries.
 */
#include <gtest/gtest.h>

#include "engine/pools/pool_manager.h"
#include "generic/random/random.h"
#include "platform/animation/animator.h"
#include "scene_fixture.h"

namespace orvik::ui::scene::testing {
namespace {

TEST(ObstacleController, OffsetsStandWholeSlotsAheadInEachOrientation) {
  struct Case {
    glm::ivec2 screen;
    float spacing;
  };
  // Slots are 3 units apart in portrait and 4 in landscape, counted from x = 0: offset 2 stands at
  // 6 in the first case and at 8 in the second.
  for (Case c : {Case{{720, 1280}, 3}, Case{{1280, 720}, 4}}) {
    SceneFixture scene(c.screen);
    scene.SetUpLevel();
    platform::Node& floor = *scene.scroller->FloorLayerRoot();
    for (int offset = 0; offset < 3; ++offset) {
      auto* monster =
          scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_a"), floor, true, offset);
      ASSERT_NE(monster, nullptr);
      EXPECT_FLOAT_EQ(monster->OwnerNode().Position().x, c.spacing * static_cast<float>(offset));
    }
  }
}

TEST(ObstacleController, BossesTurnByTheirAngleOpponentsNotAtAllAndFlatModelsKeepTheirPose) {
  SceneFixture scene;
  scene.SetUpLevel();
  platform::Node& floor = *scene.scroller->FloorLayerRoot();
  auto* boss = scene.obstacles->SpawnObstacleWithOffset(
      *SceneFixture::Mob("mob_a", model::ObstacleType::Boss), floor, true, 0);
  platform::Node* turned = boss->OwnerNode().Find("RotationRoot");
  EXPECT_NEAR(turned->LocalEulerAngles().y, 120, 1e-3);
  EXPECT_NEAR(turned->LocalEulerAngles().x, 10, 1e-3);  // only the y angle is set
  // The false argument is what makes this one an opponent. The same model that turned by 120
  // degrees as a boss stays at 0 here.
  auto* opponent = scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_a"), floor, false, 1);
  EXPECT_NEAR(opponent->OwnerNode().Find("RotationRoot")->LocalEulerAngles().y, 0, 1e-3);
  // The flat model is looked up by its "Sprite" node, whose own 5 degree angle must survive the
  // spawn.
  auto* flat = scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_flat"), floor, true, 2);
  EXPECT_NEAR(flat->OwnerNode().Find("Sprite")->LocalEulerAngles().y, 5, 1e-3);
}

TEST(ObstacleController, AModelThatWasNotPreloadedPlacesNothing) {
  SceneFixture scene;
  scene.SetUpLevel();
  // A model the pool was not given yields null and leaves the monster list untouched, so callers
  // have to check the result.
  EXPECT_EQ(scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_zzz"),
                                                     *scene.scroller->FloorLayerRoot(), true, 0),
            nullptr);
  EXPECT_TRUE(scene.obstacles->Monsters().empty());
}

TEST(ObstacleController, OnlyTheFirstMonsterTauntsAndATransitionHandsTauntingOn) {
  SceneFixture scene;
  scene.SetUpLevel();
  platform::Node& floor = *scene.scroller->FloorLayerRoot();
  auto* first = scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_a"), floor, true, 0);
  auto* second = scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_a"), floor, true, 1);
  EXPECT_TRUE(first->Taunting());
  EXPECT_FALSE(second->Taunting());
  // Starting a move silences the front monster at once, but the next one begins only when the move
  // has ended.
  scene.obstacles->SetSceneIsMoving(true);
  EXPECT_FALSE(first->Taunting());
  scene.obstacles->SetSceneIsMoving(false);
  EXPECT_TRUE(second->Taunting());
}

TEST(ObstacleController, MonstersAndTheirSoulRingsGoBackToThePoolOnceTheyPassTheLeftEdge) {
  SceneFixture scene;
  scene.SetUpLevel();
  platform::Node& floor = *scene.scroller->FloorLayerRoot();
  // The extra argument of 3 gives this monster a soul ring. The next spawn omits it, so the count
  // is 1 and not 2.
  auto* dead = scene.obstacles->SpawnObstacleWithOffset(
      *SceneFixture::Mob("mob_a", model::ObstacleType::Mob, 3), floor, true, 0);
  scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_a"), floor, true, 1);
  ASSERT_EQ(scene.obstacles->SoulRingCount(), 1u);
  const platform::Node& ringTemplate = scene.library.Get("t/ring");
  // The idle count is taken while the ring is in use, so its return has to raise the count by
  // exactly one.
  const int ringsIdle = scene.obstacles->Pool()->StackOf(ringTemplate)->ObjectCount();

  scene.obstacles->SetSceneIsMoving(true);
  // The edge test is strict: a monster at x = -9 stays, and one at -9.01 is returned with its ring
  // on the next frame.
  dead->OwnerNode().SetPosition({-9, 0, 0});  // exactly at the edge: kept
  scene.host.RunFrames(1);
  EXPECT_EQ(scene.obstacles->Monsters().size(), 2u);
  dead->OwnerNode().SetPosition({-9.01F, 0, 0});
  scene.host.RunFrames(1);
  EXPECT_EQ(scene.obstacles->Monsters().size(), 1u);
  EXPECT_EQ(scene.obstacles->SoulRingCount(), 0u);
  EXPECT_EQ(scene.obstacles->Pool()->StackOf(ringTemplate)->ObjectCount(), ringsIdle + 1);
  // The survivor has moved up to position 0 in the list, so the taunting index has to point there
  // too.
  EXPECT_EQ(scene.obstacles->ActiveTauntsMonsterIndex(), 0);
}

TEST(ObstacleController, APooledMonsterComesBackAlive) {
  SceneFixture scene;
  scene.SetUpLevel();
  platform::Node& floor = *scene.scroller->FloorLayerRoot();
  auto* monster = scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_a"), floor, true, 0);
  monster->PlayDeath();
  scene.host.RunFrames(2);
  ASSERT_TRUE(monster->Animator()->GetBool(MonsterAnimationController::DeathBool()));
  // The monster is returned while its death flag is still set, which is the state a later spawn
  // must not inherit.
  scene.obstacles->ClearObstacles();
  // Every instance of the stack is handed out once more: whichever comes back must stand, not lie dead.
  for (int offset = 0; offset < 3; ++offset) {
    auto* again = scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_a"), floor, true, offset);
    EXPECT_FALSE(again->Animator()->GetBool(MonsterAnimationController::DeathBool()));
  }
}

TEST(MonsterAnimation, TheBagDrawsEveryNumberOnceBeforeAnyRepeats) {
  generic::Random random(7);
  std::set<std::int32_t> played;
  std::set<std::int32_t> firstRound;
  // The set remembers what has been drawn, so three draws from three numbers must give 0, 1 and 2
  // in some order, whatever the seed.
  for (int i = 0; i < 3; ++i) firstRound.insert(MonsterAnimationController::GetNextRndVal(played, 3, random));
  EXPECT_EQ(firstRound, (std::set<std::int32_t>{0, 1, 2}));
  MonsterAnimationController::GetNextRndVal(played, 3, random);
  EXPECT_EQ(played.size(), 1u);  // the fourth started the bag over
  std::set<std::int32_t> single;
  // With a single number there is nothing to alternate, so 0 is returned and the set is left
  // empty.
  EXPECT_EQ(MonsterAnimationController::GetNextRndVal(single, 1, random), 0);
  EXPECT_TRUE(single.empty());
}

TEST(MonsterAnimation, AHitPutsOffTheNextTauntForTenQuietSeconds) {
  SceneFixture scene;
  scene.SetUpLevel();
  auto* monster = scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_a"),
                                                           *scene.scroller->FloorLayerRoot(), true, 0);
  platform::Animator& animator = *monster->Animator();
  scene.host.Advance(8);
  // The hit at 8 s restarts the wait. At 17 s a wait counted from the spawn would be over, but
  // only 9 s have passed since the hit; at 18.5 s it is 10.5 s, and a taunt number above 0
  // appears.
  monster->PlayDamage();
  scene.host.Advance(9);  // 17 s in: 9 s after the hit
  EXPECT_EQ(animator.GetInteger(MonsterAnimationController::TauntNum()), 0);
  scene.host.Advance(1.5);
  EXPECT_GT(animator.GetInteger(MonsterAnimationController::TauntNum()), 0);
  // Disabling taunts also sets a number that is already showing back to 0.
  monster->DisableTaunts();
  EXPECT_EQ(animator.GetInteger(MonsterAnimationController::TauntNum()), 0);
}

}  // namespace
}  // namespace orvik::ui::scene::testing
