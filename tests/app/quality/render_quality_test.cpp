/*
 * Checks how RenderQuality::Setup turns a level, a screen size and a display rate into a frame
 * rate, a resolution factor and, for a reduced target, a texture. Level and UseRenderTexture are
 * static and have to be set before the call; Reset at the end keeps them from the next test. A
 * reduced target sends the registered cameras into the texture and shows it through the render
 * image, and a later Setup can undo that.
 */
#include "app/quality/render_quality.h"

#include <gtest/gtest.h>

#include "engine/orientation/screen.h"
#include "platform/canvas/image_graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/world/camera.h"
#include "platform/world/kept_state.h"

namespace orvik::app {
namespace {

TEST(RenderQuality, TheFrameRateAndResolutionFactorFollowTheLevelAndTheDisplay) {
  struct Case {
    QualityLevel level;
    int rate;
    int frameRate;
    float factor;
  };
  // Each row holds the level, the display's rate, then the expected frame rate and factor. A rate
  // of 0 gives 60 at VeryLow. Low halves the rate and rounds up, so 61 gives 30.5 and then 31.
  // Normal halves 144 to 72 but leaves 90 whole, while High asks for 60 even at a rate of 50.
  const Case cases[] = {
      {QualityLevel::VeryLow, 144, 144, 1.0F}, {QualityLevel::VeryLow, 0, 60, 1.0F},
      {QualityLevel::Low, 90, 45, 0.21F},      {QualityLevel::Low, 61, 31, 0.21F},
      {QualityLevel::Normal, 144, 72, 0.3F},   {QualityLevel::Normal, 90, 90, 0.3F},
      {QualityLevel::High, 50, 60, 1.0F},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(generic::EnumName(c.level)) + " at " + std::to_string(c.rate));
    RenderQuality::Reset();
    RenderQuality::Level = c.level;
    RenderQuality::Setup(true, 1280, 720, c.rate, false);
    EXPECT_EQ(RenderQuality::TargetFrameRate(), c.frameRate);
    EXPECT_FLOAT_EQ(RenderQuality::FixedDpiFactor(), c.factor);
    EXPECT_EQ(platform::QualitySettings::VSyncCount(), 0);
    EXPECT_FALSE(RenderQuality::Reduced());
  }
  RenderQuality::Reset();
}

TEST(RenderQuality, AnUnchangedScreenIsSetUpOnceAndARotationAgain) {
  RenderQuality::Reset();
  RenderQuality::UseRenderTexture = true;
  RenderQuality::Level = QualityLevel::Low;
  RenderQuality::Setup(false, 1080, 1920, 60, true);
  EXPECT_TRUE(RenderQuality::Reduced());
  RenderQuality::UseRenderTexture = false;
  RenderQuality::Setup(false, 1080, 1920, 60, true);  // same level and size: nothing done
  EXPECT_TRUE(RenderQuality::Reduced());
  // Swapping width and height counts as a new size, so Setup does its work again and the flag
  // cleared above takes effect.
  RenderQuality::Setup(false, 1920, 1080, 60, false);
  EXPECT_FALSE(RenderQuality::Reduced());
  RenderQuality::Reset();
}

}  // namespace
}  // namespace orvik::app

namespace orvik::app {
namespace {

// A portrait phone at the low level with the texture path on: the cameras draw into a texture of
// the screen's size shown by the render image, until the target is no longer reduced.
TEST(RenderQuality, AReducedTargetRoutesTheCamerasThroughTheRenderImage) {
  RenderQuality::Reset();
  engine::screen::Set({1080, 1920});
  platform::World world;
  platform::Scene& scene = world.CreateScene("S");
  platform::Node& root = scene.CreateRoot("RenderRoot");
  root.SetActive(false);
  auto& image = root.AddChild("Image").AddComponent<platform::RawImage>();
  auto& camera = scene.CreateRoot("Camera").AddComponent<platform::Camera>();
  RenderQuality::Initialize(&image, &root);
  RenderQuality::AddCamera(&camera);
  // Adding the same camera twice is allowed.
  RenderQuality::AddCamera(&camera);

  RenderQuality::Setup(true, 1080, 1920, 60, true);  // VeryLow: never a texture
  EXPECT_EQ(RenderQuality::RenderTexture(), nullptr);
  EXPECT_EQ(RenderQuality::Width(), 1080);

  RenderQuality::UseRenderTexture = true;
  RenderQuality::Level = QualityLevel::Low;
  RenderQuality::Setup(true, 1080, 1920, 60, true);
  platform::RenderTarget* texture = RenderQuality::RenderTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 1080);
  EXPECT_EQ(texture->Height(), 1920);
  EXPECT_EQ(texture->Name(), "RenderTexture:RenderQuality");
  EXPECT_EQ(camera.TargetTexture(), texture);
  EXPECT_EQ(image.GetTexture(), &texture->Color());
  EXPECT_TRUE(root.ActiveSelf());

  RenderQuality::UseRenderTexture = false;
  // Level and size are as in the call before, yet the work is done: with true as its first
  // argument Setup does not skip an unchanged screen, as it does with false in the test above.
  RenderQuality::Setup(true, 1080, 1920, 60, true);
  EXPECT_EQ(RenderQuality::RenderTexture(), nullptr);
  EXPECT_EQ(camera.TargetTexture(), nullptr);
  EXPECT_EQ(image.GetTexture(), nullptr);
  EXPECT_FALSE(root.ActiveSelf());

  // The first argument divides the screen's size: 1080 / 2 = 540 and 1920 / 2 = 960.
  auto half = RenderQuality::GetRenderTexture(2, false);
  EXPECT_EQ(half->Width(), 540);
  EXPECT_EQ(half->Height(), 960);
  EXPECT_EQ(half->DepthBits(), 24);
  EXPECT_EQ(RenderQuality::GetRenderTexture(1, true)->DepthBits(), 32) << "the full-screen target's depth";
  // Comes before the local world ends, since RenderQuality was handed pointers to its image, root
  // and camera.
  RenderQuality::Reset();
  engine::screen::Reset();
}

}  // namespace
}  // namespace orvik::app
