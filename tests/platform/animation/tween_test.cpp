/*
 * Drives tweens by stepping the shared runner by hand, so elapsed time is exact and no real clock
 * is involved. The tweens read and write locals of the test through captured references, or move
 * nodes, rectangles and groups of a headless host. A step carries the new value to the setter and
 * fires the callbacks that fall due, after which the test compares values, callback counts and the
 * number of tweens still running. The last test instead lets a host's loop do the stepping.
 */
#include "platform/animation/tween.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/canvas.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::platform {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // The runner outlives the test, while leftover tweens still refer to the test's dead locals.
  // They have to go before another test steps the runner.
  void TearDown() override { runner.KillAll(); }
  TweenRunner& runner = TweenRunner::Shared();
};

TEST_F(TweenTest, EasesReachTheirEndsAndOutQuadIsTheDefault) {
  for (Ease ease : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad,
                    Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InBack,
                    Ease::OutBack, Ease::InOutBack, Ease::OutBounce, Ease::OutElastic}) {
    EXPECT_NEAR(EaseValue(ease, 0), 0, 1e-5) << static_cast<int>(ease);
    EXPECT_NEAR(EaseValue(ease, 1), 1, 1e-5) << static_cast<int>(ease);
  }
  float value = 0;
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10, 1);
  runner.Step(0.5F, 0.5F);
  EXPECT_FLOAT_EQ(value, 7.5F);  // 10 * (1 - 0.25)
}

TEST_F(TweenTest, DelayLoopsAndCompletionCallbacks) {
  float value = 0;
  int steps = 0;
  int completes = 0;
  int kills = 0;
  auto tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 4, 1);
  tween->SetEase(Ease::Linear).SetDelay(0.5F).SetLoops(3, LoopType::Yoyo);
  tween->OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  runner.Step(0.25F, 0.25F);
  EXPECT_EQ(value, 0);  // still waiting
  // 0.75 seconds have passed and 0.5 of them were delay, so the first pass is a quarter done: 4 *
  // 0.25 = 1.
  runner.Step(0.5F, 0.5F);
  EXPECT_FLOAT_EQ(value, 1);
  runner.Step(1.0F, 1.0F);  // into the second pass, which runs back
  EXPECT_FLOAT_EQ(value, 3);
  EXPECT_EQ(steps, 1);
  runner.Step(5.0F, 5.0F);  // one big frame ends every pass
  // Three yoyo passes run out, back and out again, so the value rests at 4; an even number of
  // passes would end at 0.
  EXPECT_FLOAT_EQ(value, 4);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(tween->IsComplete());
  EXPECT_EQ(runner.Count(), 0U);
  // Running to the end removes the tween from the runner without counting as a kill.
  EXPECT_EQ(kills, 0);
}

TEST_F(TweenTest, IncrementalLoopsGoOnFromWhereTheyEnded) {
  float value = 1;
  auto tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 3, 1);
  tween->SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  // The first pass covers 1 to 3, and its difference of 2 is carried into the next. After 2.5
  // seconds two passes are whole and the third is half done.
  runner.Step(2.5F, 2.5F);
  EXPECT_FLOAT_EQ(value, 6);  // 1 + 2 + 2 + 1
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweensAndCompleteJumpsToTheEnd) {
  HeadlessHost host;
  Scene& scene = host.GetWorld().CreateScene("Main");
  Node& a = scene.CreateRoot("A");
  Node& b = scene.CreateRoot("B");
  int kills = 0;
  Tweens::MoveLocalX(a, 10, 1)->OnKill([&] { ++kills; });
  Tweens::MoveLocalX(b, 10, 1);
  Tweens::Scale(a, {2, 2, 2}, 1);
  runner.Step(0.1F, 0.1F);
  // Both of this node's tweens are counted, but only the move has a kill callback, so kills is 1.
  // The true flag puts them at their end values first; without it the node would stay about where
  // the 0.1 second step left it.
  EXPECT_EQ(Tweens::Kill(&a, true), 2);
  EXPECT_EQ(kills, 1);
  EXPECT_FLOAT_EQ(a.LocalPosition().x, 10);
  EXPECT_FLOAT_EQ(a.LocalScale().x, 2);
  EXPECT_EQ(runner.Count(), 1U);
  // Copied now because the node is destroyed before the value is checked.
  float bx = b.LocalPosition().x;
  EXPECT_EQ(Tweens::Kill(&a), 0);
  b.DestroyNow();
  runner.Step(0.1F, 0.1F);  // the target's death ends its tween without touching it
  EXPECT_EQ(runner.Count(), 0U);
  EXPECT_GT(bx, 0);
}

TEST_F(TweenTest, CanvasShortcutsSlideRectanglesAndFadeGroups) {
  HeadlessHost host;
  Scene& scene = host.GetWorld().CreateScene("Main");
  Node& panel = scene.CreateRoot("Panel");
  RectTransform& rect = RectTransform::Of(panel);
  auto& group = panel.AddComponent<CanvasGroup>();
  Tweens::AnchorPosX(rect, -130, 0.07F);  // a cell sliding open to delete
  Tweens::Fade(group, 0, 0.2F)->SetEase(Ease::Linear);
  // The step is longer than the 0.07 second slide, which must stop at -130 and not overshoot. The
  // fade is half way through its 0.2 seconds, so it is the one tween left to kill.
  runner.Step(0.1F, 0.1F);
  EXPECT_FLOAT_EQ(rect.AnchoredPosition().x, -130);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.5F);
  EXPECT_EQ(Tweens::Kill(&group), 1);
  EXPECT_EQ(runner.Count(), 0U);
}

TEST_F(TweenTest, SequencesRunInOrderSideBySideAndCallBack) {
  float x = 0;
  float y = 0;
  std::string log;
  auto sequence = Tweens::MakeSequence();
  auto first = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1, 1);
  first->SetEase(Ease::Linear);
  auto joined = Tweens::To([&] { return y; }, [&](float v) { y = v; }, 2, 2);
  joined->SetEase(Ease::Linear);
  // The joined tween starts together with the first and lasts 2 seconds; the interval follows the
  // longer of the two, so the callback falls at 2 + 1 = 3.
  sequence->Append(first).Join(joined).AppendInterval(1).AppendCallback([&] { log += "end;"; });
  sequence->InsertCallback(0.5F, [&] { log += "half;"; });
  sequence->OnComplete([&] { log += "done;"; });
  EXPECT_FLOAT_EQ(sequence->Duration(), 3);
  runner.Step(0.5F, 0.5F);
  EXPECT_FLOAT_EQ(x, 0.5F);
  EXPECT_FLOAT_EQ(y, 0.5F);
  EXPECT_EQ(log, "half;");
  runner.Step(1.0F, 1.0F);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 1.5F);
  EXPECT_TRUE(first->IsComplete());
  // This passes the end at 3 seconds in one step, and the callback at the end still has to run
  // before completion is reported.
  runner.Step(2.0F, 2.0F);
  EXPECT_FLOAT_EQ(y, 2);
  EXPECT_EQ(log, "half;end;done;");
  EXPECT_EQ(runner.Count(), 0U);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScaleOfTheAttachedLoop) {
  HeadlessHost host;  // the newest host's loop steps the shared runner
  host.Loop().SetTimeScale(0);
  float scaled = 0;
  float unscaled = 0;
  Tweens::Value(0, 1, 1, [&](float v) { scaled = v; })->SetEase(Ease::Linear);
  Tweens::Value(0, 1, 1, [&](float v) { unscaled = v; })->SetEase(Ease::Linear).SetUpdate(true);
  host.Advance(0.5);
  EXPECT_EQ(scaled, 0);
  EXPECT_NEAR(unscaled, 0.5F, 0.05F);
}

}  // namespace
}  // namespace orvik::platform
