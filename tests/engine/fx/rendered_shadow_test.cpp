/*
 * Checks the arithmetic and the layer bookkeeping behind the rendered shadow without a camera
 * component or any drawing. The fit turns a bounding box into camera values, the plate is built
 * from view measurements, and the layer helper moves casters out and back between begin and end.
 */
#include "engine/fx/rendered_shadow.h"

#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::engine {
namespace {

TEST(RenderedShadowTest, TheCameraIsFittedAboveTheCasters) {
  ShadowBounds box{{0, 1, 0}, {0.5F, 1, 0.25F}};
  ShadowCameraFit fit = FitShadowCamera(box, {0, 1, 0}, {});
  EXPECT_FLOAT_EQ(fit.orthographicSize, 0.7F);
  EXPECT_FLOAT_EQ(fit.position.y, 2);
  EXPECT_FLOAT_EQ(fit.farClip, 2);
  // A minimum size of 2 gives half of it plus the margin: 1 + 0.2 = 1.2.
  EXPECT_FLOAT_EQ(FitShadowCamera(box, {0, 1, 0}, {0.2F, 0, 2}).orthographicSize, 1.2F);
  // The second margin lengthens the depth range: 2 + 0.5 = 2.5.
  EXPECT_FLOAT_EQ(FitShadowCamera(box, {0, 1, 0}, {0.2F, 0.5F, 0}).farClip, 2.5F);
}

TEST(RenderedShadowTest, ThePlateSpansTheViewJustAboveTheGround) {
  ShadowPlate plate = BuildShadowPlate(1, 2, 0.5F, 3);
  // The depth is the far distance less 0.01: 3 - 0.01 = 2.99.
  EXPECT_EQ(plate.vertices[0], glm::vec3(-0.5F, 2, 2.99F));
  EXPECT_EQ(plate.vertices[3], glm::vec3(0.5F, -2, 2.99F));
}

TEST(RenderedShadowTest, CastersVisitTheCameraLayerAndGoBack) {
  platform::World world;
  platform::Scene& scene = world.CreateScene("Shadow");
  platform::Node& a = scene.CreateRoot("A");
  platform::Node& b = scene.CreateRoot("B");
  a.SetLayer(2);
  b.SetLayer(8);
  ShadowCasterLayers layers;
  layers.SetCasters({&a, &b});

  EXPECT_EQ(layers.Begin(8, -1), 1);  // b is already there and is left
  EXPECT_EQ(a.Layer(), 8);
  // -1 sends moved casters back to the layers they came from.
  layers.End(-1);
  EXPECT_EQ(a.Layer(), 2);
  EXPECT_EQ(b.Layer(), 8);  // left where it was

  layers.Begin(8, 5);
  layers.End(5);
  EXPECT_EQ(a.Layer(), 5);
  // With a layer given, b goes there too, although it was already on the camera's layer.
  EXPECT_EQ(b.Layer(), 5);
}

}  // namespace
}  // namespace orvik::engine
