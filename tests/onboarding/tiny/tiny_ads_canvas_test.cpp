/*
 * Checks the advert overlay's fades and the movement and rotation of its pointing hand against
 * exact numbers. The fixture builds a small canvas by hand, and the tests start the overlay's
 * routines through Frames, which owns the clock, then step them and read colours, positions and
 * angles back from the nodes. Frame counts are the measure of time: at 60 frames a second a
 * routine of half a second should take about 30 steps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/device/quality_selector.h"
#include "generic/debug/errors.h"
#include "onboarding/support/frames.h"
#include "onboarding/tiny/tiny_ads_canvas.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/world/camera.h"

namespace orvik::onboarding {
namespace {

// The overlay on a canvas of 1080 by 1920 canvas units, its hand of two images at the origin.
class TinyAdsCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expected distances below rest on this rate: a frame of 1/60 s has a factor of 1, and one
    // of 2/60 s a factor of 2.
    engine::QualitySettingsSelector::SetTargetFrameRate(60);
    scene = &host.GetWorld().CreateScene("Overlay");
    platform::Node& root = scene->CreateRoot("Canvas");
    auto& canvas = root.AddComponent<platform::Canvas>();
    platform::RectTransform::Of(root).SetSizeDelta({1080, 1920});
    fade = &root.AddChild("Fade").AddComponent<platform::CanvasImage>();
    platform::Node& hand = root.AddChild("Hand");
    platform::RectTransform::Of(hand);
    images[0] = &hand.AddChild("Palm").AddComponent<platform::CanvasImage>();
    images[1] = &hand.AddChild("Finger").AddComponent<platform::CanvasImage>();
    press = &platform::RectTransform::Of(hand.AddChild("Press"));
    overlay = &root.AddComponent<TinyAdsCanvas>();
    overlay->_fade = fade;
    overlay->_canvas = &canvas;
    overlay->_pointerRoot = &hand;
    overlay->_pointer = {images[0], images[1]};
    overlay->_pointerZRect = press;
    // Awake is called by hand, and only once the fields above are wired, so that it finds the
    // overlay complete.
    overlay->Awake();
    pointer = &hand;
  }

  platform::HeadlessHost host;
  testing::Frames frames;
  platform::Scene* scene = nullptr;
  TinyAdsCanvas* overlay = nullptr;
  platform::CanvasImage* fade = nullptr;
  platform::CanvasImage* images[2] = {};
  platform::RectTransform* press = nullptr;
  platform::Node* pointer = nullptr;
};

TEST_F(TinyAdsCanvasTest, TheFadeLayerSwitchesAtOnceOrFadesFrameByFrame) {
  // The arguments are show, at once, and speed in alpha per second. A fade made at once ends
  // within Start, so no frame needs to be stepped.
  auto instant = frames.Start(overlay->Fade(true, true, 1));
  EXPECT_TRUE(instant->IsFinished());
  EXPECT_TRUE(fade->OwnerNode().ActiveSelf());
  EXPECT_FLOAT_EQ(fade->GetColor().a, 1);
  frames.Start(overlay->Fade(false, true, 1));
  EXPECT_FALSE(fade->OwnerNode().ActiveSelf());
  EXPECT_FLOAT_EQ(fade->GetColor().a, 1) << "hidden at once, its alpha left at 1";

  // The hiding above left the node off with alpha 1, so it is switched on again to give the
  // gradual fade a visible layer to start from.
  fade->OwnerNode().SetActive(true);
  auto out = frames.Start(overlay->Fade(false, false, 1));
  frames.Step(*out);
  // Start alone takes nothing off the alpha; the first frame removes speed times frame time, here
  // 1/60, which leaves about 0.983.
  EXPECT_NEAR(fade->GetColor().a, 1 - 1.0F / 60, 1e-4);
  // RunToEnd counts only the frames it steps itself, hence the + 1 below for the frame already
  // spent.
  int rest = frames.RunToEnd(*out);
  EXPECT_NEAR(rest + 1, 60, 2) << "one second at 60 frames a second";
  EXPECT_FALSE(fade->OwnerNode().ActiveSelf());

  auto in = frames.Start(overlay->Fade(true, false, 2));
  EXPECT_TRUE(fade->OwnerNode().ActiveSelf()) << "shown before fading in";
  // At speed 2 the alpha needs half a second to go from 0 to 1, which is 30 frames.
  EXPECT_NEAR(frames.RunToEnd(*in), 30, 2);
  EXPECT_GE(fade->GetColor().a, 1);
}

TEST_F(TinyAdsCanvasTest, TheHandFadesAllItsImagesAndHidesAfterFadingOut) {
  auto show = frames.Start(overlay->TogglePointerRoutine(0, 1, true, 1));
  EXPECT_TRUE(pointer->ActiveSelf());
  // Thirty frames are half a second, so at speed 1 the alpha stands halfway.
  for (int i = 0; i < 30; ++i) frames.Step(*show);
  EXPECT_NEAR(images[0]->GetColor().a, 0.5F, 0.02F);
  EXPECT_FLOAT_EQ(images[0]->GetColor().a, images[1]->GetColor().a);
  frames.RunToEnd(*show);
  EXPECT_FLOAT_EQ(images[1]->GetColor().a, 1);
  EXPECT_TRUE(pointer->ActiveSelf());
  auto hide = frames.Start(overlay->TogglePointerRoutine(1, 0, false, 3));
  EXPECT_NEAR(frames.RunToEnd(*hide), 20, 1) << "a third of a second";
  EXPECT_FALSE(pointer->ActiveSelf());
  EXPECT_FLOAT_EQ(images[0]->GetColor().a, 0);
  overlay->TogglePointer(true);
  EXPECT_TRUE(pointer->ActiveSelf());
}

TEST_F(TinyAdsCanvasTest, MovesApproachExponentiallyAndLinearlyAndStopWithinAUnit) {
  // One step from the origin toward (500, 0): a tenth of the way, then a hundredth of the width.
  frames.Tick();
  // The third argument is the share of the remaining way and the second a share of the canvas
  // width: 0.1 of 500 is 50, and 0.01 of 1080 is 10.8, so the hand lands at 60.8.
  overlay->MovePointer({500, 0, 0}, 0.01F, 0.1F);
  EXPECT_NEAR(overlay->PointerPosition().x, 50 + 10.8F, 1e-3);
  // The frame factor scales both: a frame twice as long goes twice as far on the linear part.
  overlay->SetPointerPosition({0, 0, 0}, 0, 0);
  frames.Tick(2.0 / 60);
  // With no exponential part only the linear one is left: 0.01 of 1080, times a factor of 2, gives
  // 21.6.
  overlay->MovePointer({500, 0, 0}, 0.01F, 0);
  EXPECT_NEAR(overlay->PointerPosition().x, 21.6F, 1e-3);

  overlay->SetPointerPosition({100, 100, 0}, 5, 5);
  // The target is half a unit off on both axes, about 0.71 away, which is under the limit of one
  // unit at which a move counts as finished.
  auto near = frames.Start(overlay->MovePointerRoutine(glm::vec3(100.5F, 100.5F, 0), 0.5F, 0.5F));
  EXPECT_TRUE(near->IsFinished()) << "within a unit: ends without moving";
  EXPECT_EQ(overlay->PointerPosition(), glm::vec3(100, 100, 0));

  // A purely exponential move never quite arrives, so the one-unit limit is what ends it. The way
  // is about 943 units; losing 0.04 of the rest each frame, it is within a unit after roughly 168
  // frames, well under the 2000 allowed.
  auto exponential = frames.Start(overlay->MovePointerRoutine(glm::vec3(600, 900, 0), 0, 0.04F));
  EXPECT_GT(frames.RunToEnd(*exponential, 2000), 0) << "purely exponential still ends";
  EXPECT_LE(glm::length(overlay->PointerPosition() - glm::vec3(600, 900, 0)), 1);

  // A target read anew each frame is followed as it moves.
  glm::vec3 target(0, 0, 0);
  // The lambda holds target by reference, so target must outlive the routine. Five frames are run
  // toward the old value before it changes, which shows that the routine reads it again while
  // under way.
  auto follow = frames.Start(overlay->MovePointerRoutine([&target] { return target; }, 0.01F, 0.05F));
  for (int i = 0; i < 5; ++i) frames.Step(*follow);
  target = {1000, 1000, 0};
  EXPECT_GT(frames.RunToEnd(*follow, 2000), 0);
  EXPECT_LE(glm::length(overlay->PointerPosition() - target), 1);

  // Relative targets are fractions of the canvas; the single relative move is only a nudge.
  auto corner = frames.Start(overlay->MovePointerRelativeRoutine({0.79F, 0.25F, 0}, 0.0095F, 0.005F));
  EXPECT_GT(frames.RunToEnd(*corner, 5000), 0);
  // The fractions apply to width and height separately: 0.79 of 1080 is 853.2 and 0.25 of 1920 is
  // 480.
  EXPECT_NEAR(overlay->PointerPosition().x, 0.79F * 1080, 1);
  EXPECT_NEAR(overlay->PointerPosition().y, 0.25F * 1920, 1);
  overlay->SetPointerPosition({0, 0, 0}, 0, 0);
  frames.Tick();
  overlay->MovePointerRelative({0.79F, 0.25F, 0});
  glm::vec3 nudged = overlay->PointerPosition();
  EXPECT_GT(nudged.x, 0);
  EXPECT_LT(glm::length(nudged), 3) << "a small nudge, not a jump";

  // The value goes to the press rect as its vertical offset and not to the hand's depth.
  overlay->SetPointerZ(-12);
  EXPECT_EQ(press->AnchoredPosition(), glm::vec2(0, -12));
}

TEST_F(TinyAdsCanvasTest, RotationsEndForTargetsInsideAndOutsideAFullTurn) {
  overlay->RotatePointer({0, 0, 300});
  EXPECT_NEAR(overlay->PointerRotation().z, 300, 1e-3) << "set at once";
  struct Case {
    float from, to, reached;
  };
  // Targets outside 0 to 360 are the same angles as their equivalents inside.
  const Case cases[] = {{300, 350, 350}, {0, 350, 350}, {300, -10, 350}, {10, 370, 10}, {0, 720, 0}};
  // The routine must recognise a target by its angle and not by its raw number: -10 is reached at
  // 350, and 370 at 10, where that case already starts.
  for (const Case& c : cases) {
    overlay->RotatePointer({0, 0, c.from});
    auto turn = frames.Start(overlay->RotatePointerRoutine({0, 0, c.to}, 1.3F, 0.04F));
    int took = frames.RunToEnd(*turn, 5000);
    // Zero is allowed because a turn that starts on its target ends within Start; -1 would mean
    // that it never settled within 5000 frames.
    EXPECT_GE(took, 0) << c.from << " to " << c.to;
    float apart = std::fmod(std::fabs(overlay->PointerRotation().z - c.reached), 360.0F);
    // Takes the shorter way round the circle, so 359.5 against 0 counts as 0.5 apart and not
    // 359.5.
    EXPECT_LE(std::min(apart, 360 - apart), 1.0F) << c.from << " to " << c.to;
  }
  // One step is not scaled by the frame factor: a fraction t of the way, then at most s degrees.
  overlay->RotatePointer({0, 0, 100});
  frames.Tick(1.0);
  // Half of the way from 100 to 200 gives 150, and the 2 degrees on top give 152, even though the
  // frame lasted a whole second.
  overlay->RotatePointer({0, 0, 200}, 2, 0.5F);
  EXPECT_NEAR(overlay->PointerRotation().z, 152, 1e-3);
}

TEST_F(TinyAdsCanvasTest, AWorldPointMapsOntoTheCanvasAndErrorsAreNotShown) {
  platform::Node& node = scene->CreateRoot("Camera");
  node.SetLocalPosition({0, 0, -10});
  auto& camera = node.AddComponent<platform::Camera>();
  camera.SetScreenSize({720, 1280});
  // The origin lies on the camera's axis, so it falls on the middle of the screen and must come
  // out as the middle of the 1080 by 1920 canvas, whatever the screen's own 720 by 1280 size.
  glm::vec3 middle = overlay->TouchToPointer({0, 0, 0}, camera);
  EXPECT_NEAR(middle.x, 540, 1e-2);
  EXPECT_NEAR(middle.y, 960, 1e-2);
  EXPECT_EQ(middle.z, 0);
  EXPECT_THROW(overlay->ShowError("no"), generic::NotImplementedError);
  EXPECT_FALSE(overlay->Paused());
}

}  // namespace
}  // namespace orvik::onboarding
