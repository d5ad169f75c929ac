/*
 * Drives a level's layers frame by frame and checks where their roots end up. The fixture builds
 * the level, ScrollForDistance gives a routine, and the tests alternate RunFrames, which lets time
 * pass, with MoveNext, which lets the routine act on it. Scrolling moves the roots towards
 * negative x, so a scroll by 3 from rest ends at -3.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "generic/routines/routine.h"
#include "scene_fixture.h"

namespace orvik::ui::scene::testing {
namespace {

float RootX(const LevelLayer& layer) { return layer.Root()->Position().x; }

TEST(LevelScroller, ASettingLaysThreeSegmentsALayerAndTheFirstLayerIsTheFloor) {
  SceneFixture scene;
  scene.SetUpLevel();
  ASSERT_EQ(scene.scroller->Layers().size(), 2u);
  EXPECT_EQ(scene.scroller->FloorLayerRoot(), scene.scroller->Layers()[0]->Root());
  const auto& far = scene.scroller->Layers()[1]->Segments();
  ASSERT_EQ(far.size(), 3u);
  EXPECT_FLOAT_EQ(far[0]->OwnerNode().LocalPosition().x, -10);
  EXPECT_FLOAT_EQ(far[2]->OwnerNode().LocalPosition().x, 10);
  EXPECT_FLOAT_EQ(far[1]->OwnerNode().LocalPosition().z, 20);  // the template's depth
  EXPECT_THROW(LevelSettingConfig::Load(7), std::runtime_error);
}

TEST(LevelScroller, EveryLayerMovesExactlyTheDistanceWhateverTheFrameTimes) {
  SceneFixture scene;
  scene.SetUpLevel();
  generic::Routine scroll(scene.scroller->ScrollForDistance(3, 0.5F));
  // The frame times add up to 0.40 and then 0.51, so none lands on the 0.5 s end. Only a last step
  // cut to the remaining distance leaves the root at -3 and not slightly past it.
  for (double frame : {0.13, 0.07, 0.2, 0.11, 0.17, 0.05}) {
    scene.host.RunFrames(1, frame);
    scroll.MoveNext();
    if (scroll.IsFinished()) break;
  }
  EXPECT_TRUE(scroll.IsFinished());
  for (const auto& layer : scene.scroller->Layers()) EXPECT_FLOAT_EQ(RootX(*layer), -3);
  // The next scroll measures from where this one ended.
  generic::Routine next(scene.scroller->ScrollForDistance(3, 0.5F));
  while (!next.IsFinished()) {
    scene.host.RunFrames(1, 0.1);
    next.MoveNext();
  }
  EXPECT_FLOAT_EQ(RootX(*scene.scroller->Layers()[0]), -6);
}

TEST(LevelScroller, AScrollWithNoTimeArrivesAtOnce) {
  SceneFixture scene;
  scene.SetUpLevel();
  generic::Routine scroll(scene.scroller->ScrollForDistance(4, 0));
  scroll.MoveNext();
  EXPECT_TRUE(scroll.IsFinished());
  EXPECT_FLOAT_EQ(RootX(*scene.scroller->Layers()[0]), -4);
}

TEST(LevelScroller, StopEndsTheScrollPartWay) {
  SceneFixture scene;
  scene.SetUpLevel();
  generic::Routine scroll(scene.scroller->ScrollForDistance(3, 1));
  scene.host.RunFrames(1, 0.25);
  scroll.MoveNext();
  // The routine is stepped once more after Stop before it is expected to be finished.
  scene.scroller->Stop();
  scroll.MoveNext();
  EXPECT_TRUE(scroll.IsFinished());
  EXPECT_TRUE(scene.scroller->Stopped());
  EXPECT_GT(RootX(*scene.scroller->Layers()[0]), -3);
}

TEST(LevelScroller, ARootThatReachesTheThresholdJumpsBackAndMonstersKeepTheirPlace) {
  SceneFixture scene;
  scene.SetUpLevel();
  platform::Node& floor = *scene.scroller->FloorLayerRoot();
  auto* monster = scene.obstacles->SpawnObstacleWithOffset(*SceneFixture::Mob("mob_a"), floor, true, 1);
  LevelLayer& layer = *scene.scroller->Layers()[0];
  floor.SetPosition({-297, 0, 0});
  layer.BeginScroll();
  layer.UpdateScroll(2.9F, 1, 10);  // -299.9: not yet
  EXPECT_NEAR(floor.Position().x, -299.9, 1e-3);
  const float monsterX = monster->OwnerNode().Position().x;
  // The root reaches -300 and is put back by 300, to 0, yet the monster's world x drops only by
  // the 0.1 just scrolled.
  layer.UpdateScroll(0.1F, 1, 10);  // exactly -300
  EXPECT_NEAR(floor.Position().x, 0, 1e-3);
  EXPECT_NEAR(monster->OwnerNode().Position().x, monsterX - 0.1F, 1e-3);
  // The clamp still counts from the scroll's start.
  layer.UpdateScroll(100, 1, 10);
  // Three of the ten units are already used, so the step of 100 is cut to 7, which takes the root
  // from 0 to -7.
  EXPECT_NEAR(floor.Position().x, -297 - 10 + 300, 1e-3);
}

}  // namespace
}  // namespace orvik::ui::scene::testing
