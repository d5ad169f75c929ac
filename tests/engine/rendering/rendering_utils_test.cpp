/*
 * Checks that post-processing is switched through the CameraRenderData beside a camera, and that
 * the call reports failure where there is none.
 */
#include "engine/rendering/rendering_utils.h"

#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/world/camera.h"

namespace orvik::engine {
namespace {

TEST(RenderingUtilsTest, PostProcessingIsSwitchedOnlyWhereTheCameraHasPipelineSettings) {
  platform::World world;
  platform::Scene& scene = world.CreateScene("Cameras");
  auto& bare = scene.CreateRoot("Bare").AddComponent<platform::Camera>();
  platform::Node& node = scene.CreateRoot("Main");
  auto& camera = node.AddComponent<platform::Camera>();
  auto& data = node.AddComponent<CameraRenderData>();

  EXPECT_EQ(RenderingUtils::GetCameraData(nullptr), nullptr);
  EXPECT_EQ(RenderingUtils::GetCameraData(&bare), nullptr);
  // False means that there was nothing to switch, for a camera without the settings as for a null
  // one.
  EXPECT_FALSE(RenderingUtils::TogglePostprocessing(&bare, true));
  EXPECT_FALSE(RenderingUtils::TogglePostprocessing(nullptr, true));

  EXPECT_EQ(RenderingUtils::GetCameraData(&camera), &data);
  EXPECT_TRUE(RenderingUtils::TogglePostprocessing(&camera, true));
  EXPECT_TRUE(data.renderPostProcessing);
  // The result tells that the setting was reached, not its new state: switching off gives true as
  // well.
  EXPECT_TRUE(RenderingUtils::TogglePostprocessing(&camera, false));
  EXPECT_FALSE(data.renderPostProcessing);
}

}  // namespace
}  // namespace orvik::engine
