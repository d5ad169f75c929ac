#include "app/support/screen_motion.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/rendering/game_camera.h"
#include "platform/animation/animator.h"
#include "platform/animation/curve.h"
#include "platform/animation/tween.h"
#include "platform/canvas/canvas.h"
#include "ui/screens/widgets/effect_components.h"
#include "ui/support/ui_fixture.h"

namespace orvik::app::testing {
namespace {

struct Owner : generic::Tracked {};

// The game's UI root with its screens' fades, read as a picture or a tap reads it: once each frame.
class ScreenMotionTest : public ::testing::Test {
 protected:
  void SetUp() override { ui.Start(); }
  void TearDown() override { platform::TweenRunner::Shared().KillAll(); }

  // Runs a frame and reads it.
  std::string Next() {
    ui.Frames(1);
    return motion.Moving(ui.host.Loop().FrameCount());
  }
  // Runs frames while something moves, `frames` at most; how many it took.
  int Rest(int frames = 600) {
    int ran = 0;
    while (ran < frames && !Next().empty()) ++ran;
    return ran;
  }
  void Run(generic::Steps body) { ui.routines.StartRoutine(std::move(body)); }
  platform::Node& Add(const std::string& name) {
    return ui.host.GetWorld().ActiveScene().Holder().AddChild(name);
  }

  ui::testing::UiFixture ui{true};
  ScreenMotion motion{ui.host.GetWorld()};
  Owner owner;
};

TEST_F(ScreenMotionTest, AFadeOfTheScreensMovesFromItsDarkeningUntilItHasClearedAgain) {
  ASSERT_EQ(Rest(), 0) << "a screen at rest";
  Run(ui.fade->FadeIn(&owner, ui::FadeType::InGameScreen, 0.5F));
  EXPECT_NE(Next(), "");
  Rest(40);
  // Darkened and held, the screen waits for the level behind it: still on its way.
  ASSERT_FALSE(ui.fade->IsFading());
  EXPECT_NE(Next(), "");
  EXPECT_NE(Next().find("darkening"), std::string::npos) << Next();
  Run(ui.fade->FadeOut(&owner, ui::FadeType::InGameScreen, 0.5F));
  EXPECT_NE(Next(), "");
  const int cleared = Rest();
  EXPECT_GT(cleared, 20) << "half a second of frames";
  EXPECT_LT(cleared, 45);
  EXPECT_EQ(Next(), "");
}

TEST_F(ScreenMotionTest, ATweenMovesUntilItsEndWhileOneLoopingForEverIsAtRest) {
  float pulse = 0, slide = 0;
  platform::Tweens::To([&] { return pulse; }, [&](float v) { pulse = v; }, 1, 0.5F)
      ->SetLoops(-1, platform::LoopType::Yoyo);
  EXPECT_EQ(Next(), "") << "a glow pulsing for ever";
  platform::Tweens::To([&] { return slide; }, [&](float v) { slide = v; }, 100, 1);
  EXPECT_EQ(Next(), "a tween");
  EXPECT_GT(Rest(), 50);
  EXPECT_FLOAT_EQ(slide, 100);
  EXPECT_EQ(Next(), "");
}

TEST_F(ScreenMotionTest, AFadeAndATweenTogetherMoveUntilBothHaveEnded) {
  float slide = 0;
  platform::Tweens::To([&] { return slide; }, [&](float v) { slide = v; }, 1, 2);
  Run(ui.fade->FadeIn(&owner, ui::FadeType::InOtherScreen, 0));
  Run(ui.fade->FadeOut(&owner, ui::FadeType::InOtherScreen, 0.5F));
  EXPECT_NE(Next(), "");
  // The fade clears in half a second; the tween runs on for two.
  EXPECT_GT(Rest(), 100);
  EXPECT_FLOAT_EQ(slide, 1);
  EXPECT_FALSE(ui.fade->IsFading());
}

TEST_F(ScreenMotionTest, AGroupMovesWhileItsLightChangesAndRestsOnceItHolds) {
  auto& group = Add("Popup").AddComponent<platform::CanvasGroup>();
  ASSERT_EQ(Rest(), 0);
  group.SetAlpha(0.2F);
  EXPECT_NE(Next().find("Popup"), std::string::npos);
  group.SetAlpha(0.4F);
  EXPECT_NE(Next().find("going from"), std::string::npos);
  // A dim that stands half clear is at rest once it has held for a frame.
  EXPECT_EQ(Next(), "");
  // A reading after frames unread compares with nothing: a group half clear waits a frame.
  ui.Frames(3);
  EXPECT_NE(Next(), "");
  EXPECT_EQ(Next(), "");
}

TEST_F(ScreenMotionTest, AnAnimationPlayedOnceMovesUntilItsEndWhileALoopIsAtRest) {
  auto controller = std::make_shared<platform::AnimatorController>();
  platform::AnimatorController::State idle;
  idle.name = "Idle";
  idle.loop = true;
  platform::AnimatorController::State turn;
  turn.name = "Turn";
  turn.length = 0.5F;
  controller->states = {idle, turn};
  auto& animator = Add("Card").AddComponent<platform::Animator>(controller);
  EXPECT_EQ(Rest(), 0) << "a card breathing in its loop";
  animator.Play("Turn");
  EXPECT_NE(Next().find("Card"), std::string::npos);
  const int turned = Rest();
  EXPECT_GT(turned, 20);
  EXPECT_LT(turned, 40);
}

// A dialog popping in by its curves (the autochess bonus picker grows from 0.6 to its size in a fifth of a
// second) moves until the play has ended, and one dropped midway by its owner leaves nothing moving.
TEST_F(ScreenMotionTest, ACurvesPlayMovesUntilItsEndAndOneDroppedMidwayRests) {
  platform::Node& node = Add("Picker");
  auto& curve = node.AddComponent<ui::CurveAnimation>();
  curve._scaleCurve = platform::Curve::Linear(0, 0.6F, 0.2F, 1);
  ASSERT_EQ(Rest(), 0);
  curve.Play({});
  EXPECT_NE(Next().find("Picker"), std::string::npos);
  const int grown = Rest();
  EXPECT_GT(grown, 6);
  EXPECT_LT(grown, 20);
  EXPECT_FLOAT_EQ(node.LocalScale().x, 1);
  auto dropped = ui.routines.StartRoutine(curve.PlayRoutine({}, false, {}));
  EXPECT_NE(Next(), "");
  ui.routines.StopRoutine(dropped);
  dropped.reset();
  EXPECT_EQ(Next(), "");
}

// The side panels slide by the room they leave the game's camera: read frame by frame, a change moves and
// a room that holds rests. Read after frames unread, a room changed meanwhile waits for the next frame's
// reading, where it was taken for at rest and a right panel's opening was pictured with the heroes
// panel half folded.
TEST_F(ScreenMotionTest, TheSidePanelsMoveWhileTheirRoomChangesAndOnceMoreAfterFramesUnread) {
  struct Room {
    glm::vec3 kept{engine::BaseGameCamera::LeftOffset, engine::BaseGameCamera::RightOffset,
                   engine::BaseGameCamera::TopOffset};
    ~Room() {
      engine::BaseGameCamera::LeftOffset = kept.x;
      engine::BaseGameCamera::RightOffset = kept.y;
      engine::BaseGameCamera::TopOffset = kept.z;
    }
  } room;
  ASSERT_EQ(Rest(), 0);
  engine::BaseGameCamera::LeftOffset += 40;
  EXPECT_EQ(Next(), "the side panels sliding");
  EXPECT_EQ(Next(), "") << "a room that holds";
  ui.Frames(3);
  engine::BaseGameCamera::LeftOffset -= 20;
  EXPECT_NE(Next().find("side panels"), std::string::npos) << "a room changed while nobody read it";
  EXPECT_EQ(Next(), "");
  ui.Frames(3);
  EXPECT_EQ(Next(), "") << "frames unread where nothing changed";
}

}  // namespace
}  // namespace orvik::app::testing
