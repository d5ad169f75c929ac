#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/device/quality_selector.h"
#include "engine/orientation/screen.h"
#include "engine/rendering/game_camera.h"
#include "engine/rendering/render_quality_service.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/world/camera.h"
#include "ui/scene/game_camera.h"

namespace orvik::ui::scene {
namespace {

// Half the width the camera sees one unit ahead.
float HalfWidth(float fov, float aspect) { return std::tan(glm::radians(fov) / 2) * aspect; }

TEST(GameCameraFramingTest, ANarrowGameAreaSeesAsFarAcrossAsTheNarrowestFullOne) {
  struct Case {
    float aspect;
    float halfWidth;  // expected, one unit ahead
  };
  const float full = HalfWidth(40, 1);
  const Case cases[] = {
      {800.0F / 720, HalfWidth(40, 800.0F / 720)},  // landscape beside the panel: untouched
      {1, full},                                    // the narrowest full one
      {720.0F / 1180, full},                        // portrait below the top bar
      {0.3F, full},                                 // a very thin strip still sees the whole width
  };
  for (const Case& c : cases) {
    const float fov = GameCamera::FieldOfViewFor(40, c.aspect, 1, 0);
    EXPECT_NEAR(HalfWidth(fov, c.aspect), c.halfWidth, 1e-4F) << c.aspect;
    EXPECT_LT(fov, 180) << c.aspect;
  }
  // No game area yet: the camera's own field.
  EXPECT_FLOAT_EQ(GameCamera::FieldOfViewFor(40, 0, 1, 0), 40);
}

TEST(GameCameraFramingTest, TheViewWidensNoFurtherThanTheBackdropsReach) {
  struct Case {
    float aspect, maxFov, fov;
  };
  const Case cases[] = {
      {720.0F / 1180, 66, GameCamera::FieldOfViewFor(40, 720.0F / 1180, 1, 0)},  // within the limit
      {0.3F, 66, 66},  // a thin strip keeps the limit and loses the scene's sides
      {1.5F, 66, 40},  // wide enough: the camera's own field
      {0.5F, 30, 40},  // a limit under the camera's own field never narrows it
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(GameCamera::FieldOfViewFor(40, c.aspect, 1, c.maxFov), c.fov) << c.aspect;
}

// Records the cameras handed to it and how often it was set up.
class RecordingQuality final : public engine::IRenderQualityService {
 public:
  std::vector<platform::Camera*> cameras;
  std::vector<bool> setups;
  void Initialize(platform::RawImage*, platform::Node*) override {}
  std::unique_ptr<platform::RenderTarget> GetRenderTexture(int, bool) override { return nullptr; }
  void AddCamera(platform::Camera* camera) override { cameras.push_back(camera); }
  void Setup(bool force) override { setups.push_back(force); }
  int ScreenWidth() const override { return 1280; }
  int ScreenHeight() const override { return 720; }
};

TEST(GameCameraTest, ASceneThatAsksDrawsThroughTheRenderQualityTextureAndFollowsTheScale) {
  // The room the panels take from the game's cameras is the process's: a HUD laid out wide by an
  // earlier test leaves its side panel's width there.
  engine::BaseGameCamera::LeftOffset = 0;
  engine::BaseGameCamera::TopOffset = 0;
  engine::BaseGameCamera::RightOffset = 0;
  RecordingQuality quality;
  engine::render_quality::SetService(&quality);
  engine::screen::Set({2400, 1080});
  platform::World world;
  platform::Scene& scene = world.CreateScene("S");
  platform::Node& asking = scene.CreateRoot("GameCamera");
  auto& eye = asking.AddComponent<platform::Camera>();
  auto& camera = asking.AddComponent<GameCamera>();
  camera._useRenderTexture = true;
  platform::Node& plain = scene.CreateRoot("Other");
  plain.AddComponent<platform::Camera>();
  auto& other = plain.AddComponent<GameCamera>();
  camera.OnInjected();
  other.OnInjected();
  EXPECT_EQ(quality.cameras, std::vector<platform::Camera*>{&eye});
  EXPECT_EQ(quality.setups, std::vector<bool>{true}) << "set up, forced, once, for the camera that asked";

  // A new render scale frames the game area again.
  eye.viewport = {0, 0, 1, 1};
  engine::QualitySettingsSelector::ScreenScaleUpdated().Dispatch(0.5F);
  EXPECT_NEAR(eye.viewport.x, 120.0F / 2400, 1e-6F);
  camera.OnDispose();
  eye.viewport = {0, 0, 1, 1};
  engine::QualitySettingsSelector::ScreenScaleUpdated().Dispatch(1.0F);
  EXPECT_FLOAT_EQ(eye.viewport.x, 0) << "no longer listening once disposed";
  other.OnDispose();
  engine::render_quality::SetService(nullptr);
  engine::screen::Reset();
}

}  // namespace
}  // namespace orvik::ui::scene
