/*
 * Drives Overlay and RenderRoot through real scene nodes and checks what they wire up on
 * activation and what the overlay undoes on destruction. Both tests build the component on an
 * inactive node, fill in its references and then activate the node, because activation is what
 * uses them. The screen size and the quality service are global, so the test that sets one also
 * puts it back.
 */
#include "engine/rendering/overlay.h"

#include <gtest/gtest.h>

#include "engine/orientation/screen.h"
#include "engine/rendering/render_quality_service.h"
#include "platform/canvas/image_graphic.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/world/camera.h"

namespace orvik::engine {
namespace {

// Records what the render root hands over.
class RecordingQuality final : public IRenderQualityService {
 public:
  platform::RawImage* render = nullptr;
  platform::Node* root = nullptr;
  void Initialize(platform::RawImage* r, platform::Node* n) override {
    render = r;
    root = n;
  }
  // Integer division: a div of 2 gives a 500 by 250 target, and a div of 0 must not be passed.
  std::unique_ptr<platform::RenderTarget> GetRenderTexture(int div, bool) override {
    return platform::RenderTarget::Create(1000 / div, 500 / div);
  }
  void AddCamera(platform::Camera*) override {}
  void Setup(bool) override {}
  int ScreenWidth() const override { return 1000; }
  int ScreenHeight() const override { return 500; }
};

TEST(OverlayTest, TheCameraRendersAtHalfTheScreenIntoTheImage) {
  screen::Set({1080, 2400});
  platform::World world;
  platform::Scene& scene = world.CreateScene("S");
  EXPECT_EQ(Overlay::GetLayer(), std::nullopt);
  platform::Node& eye = scene.CreateRoot("OverlayCamera");
  eye.SetLayer(12);
  auto& camera = eye.AddComponent<platform::Camera>();
  platform::Node& picture = scene.CreateRoot("Picture");
  auto& raw = picture.AddComponent<platform::RawImage>();
  picture.SetActive(false);
  platform::Node& holder = scene.CreateRoot("Overlay");
  holder.SetActive(false);
  auto& overlay = holder.AddComponent<Overlay>();
  overlay._camera = generic::Ref<platform::Camera>(&camera);
  overlay._raw = generic::Ref<platform::RawImage>(&raw);
  holder.SetActive(true);

  ASSERT_NE(overlay.RenderTexture(), nullptr);
  // Half of the 1080 by 2400 screen set above, in both directions.
  EXPECT_EQ(overlay.RenderTexture()->Width(), 540);
  EXPECT_EQ(overlay.RenderTexture()->Height(), 1200);
  EXPECT_EQ(camera.TargetTexture(), overlay.RenderTexture());
  EXPECT_EQ(raw.GetTexture(), &overlay.RenderTexture()->Color());
  EXPECT_TRUE(picture.ActiveSelf());
  // The layer is read from the camera's node, which was put on 12.
  EXPECT_EQ(Overlay::GetLayer(), 12);

  // The end of the overlay must also take its target off the camera and the image, which would
  // otherwise point at a texture that is gone.
  holder.DestroyNow();
  EXPECT_EQ(camera.TargetTexture(), nullptr);
  EXPECT_EQ(raw.GetTexture(), nullptr);
  EXPECT_EQ(Overlay::GetLayer(), std::nullopt);
  screen::Reset();
}

TEST(OverlayTest, TheRenderRootReachesTheApplicationsService) {
  RecordingQuality quality;
  render_quality::SetService(&quality);
  platform::World world;
  platform::Scene& scene = world.CreateScene("S");
  platform::Node& root = scene.CreateRoot("RenderRoot");
  root.SetActive(false);
  auto& image = root.AddChild("Image").AddComponent<platform::RawImage>();
  auto& renderRoot = root.AddComponent<RenderRoot>();
  renderRoot._render = generic::Ref<platform::RawImage>(&image);
  renderRoot._renderRoot = generic::Ref<platform::Node>(&root);
  root.SetActive(true);
  EXPECT_EQ(quality.render, &image);
  EXPECT_EQ(quality.root, &root);
  // The service is a plain pointer to a local, so it is cleared before quality goes out of scope.
  render_quality::SetService(nullptr);
}

}  // namespace
}  // namespace orvik::engine
