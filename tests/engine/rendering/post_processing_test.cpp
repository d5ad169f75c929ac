#include "engine/rendering/post_processing.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>

#include "engine/fx/prefab_fx.h"
#include "engine/rendering/rendering_utils.h"
#include "platform/image/image.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/camera.h"
#include "platform/world/sprite_renderer.h"
#include "platform/world/world_view.h"

namespace orvik::engine {
namespace {

// A camera with its own 32-pixel target over a black void, a half-blurring volume beside it, and a
// red card as tall as the view and half as wide, which a frame places on the left or the right.
class PostProcessingGlTest : public platform::testing::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    target = platform::RenderTarget::Create(32, 32);  // once the context is there
    InstallEngineComponents(platform::ComponentRegistry::Global());
    library.AddSource("fx/eye", R"(<Node>
      <Camera orthographic="true" orthographicSize="1" background="#000000"/>
      <CameraRenderData renderPostProcessing="true"/>
      <Volume motionBlur="true" motionBlurIntensity="0.5"/></Node>)");
    platform::Node& eye = library.Instantiate("fx/eye", &scene.CreateRoot("Rig"));
    eye.SetPosition({0, 0, -5});
    camera = eye.GetComponent<platform::Camera>();
    volume = eye.GetComponent<Volume>();
    data = eye.GetComponent<CameraRenderData>();
    ASSERT_TRUE(camera && volume && data);
    camera->SetTargetTexture(target.get());
    auto& sprite = card.AddComponent<platform::SpriteRenderer>();
    sprite.size = {1, 2};
    sprite.color = {1, 0, 0, 1};
  }

  // Draws a frame with the card on the left or the right, and gives the red of the middle row's
  // left and right quarters.
  std::pair<int, int> Frame(bool left) {
    card.SetPosition({left ? -0.5F : 0.5F, 0, 0});
    view.DrawCamera(*renderer, *camera, 0);
    platform::Image image = renderer->ReadPixels(target.get());
    return {image.At(8, 16).r, image.At(24, 16).r};
  }

  platform::World world;
  platform::TemplateLibrary library{world, "/nonexistent"};
  platform::Scene& scene = world.CreateScene("S");
  platform::Node& card = scene.CreateRoot("Card");
  platform::WorldView view{world};
  std::unique_ptr<platform::RenderTarget> target;
  platform::Camera* camera = nullptr;
  Volume* volume = nullptr;
  CameraRenderData* data = nullptr;
};

TEST_F(PostProcessingGlTest, AMovingCardLeavesHalfOfItselfBehindAndAStillOneKeepsItsColour) {
  ASSERT_TRUE(volume->Profile().motionBlur);
  EXPECT_FLOAT_EQ(volume->Profile().motionBlur->intensity, 0.5F);
  EXPECT_TRUE(volume->Applies());
  EXPECT_EQ(Frame(true), std::make_pair(255, 0));  // the first frame has nothing before it
  auto [left, right] = Frame(false);
  EXPECT_NEAR(left, 128, 2);
  EXPECT_NEAR(right, 128, 2);
  std::tie(left, right) = Frame(false);
  EXPECT_NEAR(left, 64, 2);
  EXPECT_NEAR(right, 191, 2);
  for (int i = 0; i < 12; ++i) std::tie(left, right) = Frame(false);
  EXPECT_LE(left, 1);
  EXPECT_GE(right, 254);
}

TEST_F(PostProcessingGlTest, WithoutPostProcessingOrAnActiveOverrideTheImageIsLeftAlone) {
  const struct {
    const char* what;
    bool postProcessing;
    bool active;
    float intensity;
  } cases[] = {
      {"post-processing off", false, true, 0.5F},
      {"override inactive", true, false, 0.5F},
      {"nothing kept", true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    data->renderPostProcessing = c.postProcessing;
    volume->Profile().motionBlur->active = c.active;
    volume->Profile().motionBlur->intensity = c.intensity;
    EXPECT_FALSE(volume->Applies());
    Frame(true);
    EXPECT_EQ(Frame(false), std::make_pair(0, 255));
  }
}

TEST_F(PostProcessingGlTest, SwitchedBackOnItBlursNothingFromBeforeIt) {
  Frame(true);
  volume->Profile().motionBlur->active = false;
  Frame(false);
  volume->Profile().motionBlur->active = true;
  EXPECT_EQ(Frame(false), std::make_pair(0, 255));  // the left card of the first frame is gone
  volume->SetEnabled(false);
  volume->SetEnabled(true);
  EXPECT_EQ(Frame(true), std::make_pair(255, 0));
}

}  // namespace
}  // namespace orvik::engine
