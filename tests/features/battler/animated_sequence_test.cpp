/*
 * Steps a sprite-sheet animation through a world and frame loop and reads the outcome from the
 * renderer's texture scale, offset and enabled flag. The sequence and the renderer share one node,
 * and time moves only when a test ticks the loop.
 */
#include <gtest/gtest.h>

#include "features/battler/effects/animated_sequence.h"
#include "platform/frame/frame_loop.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/world/sprite_renderer.h"

namespace orvik::features::battler {
namespace {

struct Sheet {
  platform::World world;
  platform::FrameLoop loop{world};
  platform::Node& node = world.CreateScene("Sheet").CreateRoot("Flipbook");
  platform::SpriteRenderer& renderer = node.AddComponent<platform::SpriteRenderer>();
  AnimatedSequence& sequence = node.AddComponent<AnimatedSequence>();

  Sheet() {
    // The cap must stay above the longest tick used here, 5 seconds, or long ticks would be cut
    // short.
    loop.SetMaximumDelta(10);
    loop.Tick(0.01);
  }
  glm::vec2 Offset() const { return renderer.textureOffset; }
};

TEST(AnimatedSequenceTest, FramesRunLeftToRightThenDownFromTheTopLeftCell) {
  Sheet sheet;
  struct Case {
    int32_t frame;
    glm::vec2 offset;
  };
  // The vertical offset counts from the bottom, so the top row sits at 0.75. Frame 5 of the four
  // by four grid is column 1, row 1: x = 0.25, y = 1 - 2 * 0.25 = 0.5.
  for (const Case& c :
       {Case{0, {0, 0.75F}}, Case{3, {0.75F, 0.75F}}, Case{5, {0.25F, 0.5F}}, Case{15, {0.75F, 0}}}) {
    sheet.sequence.SetFrame(c.frame);
    EXPECT_EQ(sheet.renderer.textureScale, glm::vec2(0.25F, 0.25F));
    EXPECT_EQ(sheet.Offset(), c.offset) << "frame " << c.frame;
  }
}

TEST(AnimatedSequenceTest, HiddenUntilPlayedAndHiddenOnTheFirstFrameAfterARun) {
  Sheet sheet;
  EXPECT_FALSE(sheet.renderer.Enabled());
  sheet.sequence.FramesCurve = platform::Curve::Linear(0, 0, 1, 16);
  sheet.sequence.Play();
  EXPECT_TRUE(sheet.renderer.Enabled());
  sheet.loop.Tick(0.33);  // 5.28 of 16 steps in: the sixth cell
  EXPECT_EQ(sheet.Offset(), glm::vec2(0.25F, 0.5F));
  // 0.99 seconds in all gives 15.84 on the curve, so cell 15; the next tick passes one second and
  // ends the run.
  sheet.loop.Tick(0.66);
  EXPECT_TRUE(sheet.sequence.IsPlaying());
  EXPECT_EQ(sheet.Offset(), glm::vec2(0.75F, 0)) << "past the sheet's end keeps the last cell";
  sheet.loop.Tick(0.02);
  EXPECT_FALSE(sheet.sequence.IsPlaying());
  EXPECT_FALSE(sheet.renderer.Enabled());
}

TEST(AnimatedSequenceTest, ALoopRestartsTheRunAndTheGamesTimeScaleSlowsIt) {
  Sheet sheet;
  sheet.sequence.Loop = true;
  sheet.sequence.FramesCurve = platform::Curve::Linear(0, 0, 1, 16);
  sheet.sequence.Play();
  sheet.loop.Tick(1.05);  // the restart frame sets no cell
  // A sixteenth of a second is one whole step of the curve, hence cell 1.
  sheet.loop.Tick(0.0625);
  EXPECT_TRUE(sheet.renderer.Enabled());
  EXPECT_EQ(sheet.Offset(), glm::vec2(0.25F, 0.75F));
  sheet.loop.SetTimeScale(0);
  sheet.loop.Tick(5);
  EXPECT_EQ(sheet.Offset(), glm::vec2(0.25F, 0.75F));
  sheet.sequence.Stop(true);
  EXPECT_FALSE(sheet.renderer.Enabled());
}

TEST(AnimatedSequenceTest, AnEmptyGridOrRunShowsTheFirstCellRatherThanDividingByZero) {
  Sheet sheet;
  sheet.sequence.Collumns = 0;
  sheet.sequence.Rows = 0;
  sheet.sequence.TimeToLive = 0;
  sheet.sequence.Play();
  // Zero elapsed time meets a zero run length, and the zero grid acts as a single cell.
  sheet.loop.Tick(0);
  EXPECT_EQ(sheet.renderer.textureScale, glm::vec2(1, 1));
  EXPECT_EQ(sheet.Offset(), glm::vec2(0, 0));
}

}  // namespace
}  // namespace orvik::features::battler
