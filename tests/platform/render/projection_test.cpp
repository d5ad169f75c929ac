/*
 * Checks the camera mathematics, the back-to-front sort and the material properties by their
 * numeric results alone, without a window or a renderer. The projection tests multiply a
 * projection by a view matrix, then map points to the screen and back or cast a ray from the
 * screen into the world. The material test follows named properties into the bytes of a
 * VertexEffect.
 */
#include "platform/render/projection.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/render/depth_sort.h"
#include "platform/render/material.h"

namespace orvik::platform {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Projection, ScreenAndWorldRoundTripForBothCameras) {
  Rect viewport{0, 0, 800, 600};
  glm::mat4 view = projection::LookAt({0, 0, -10}, {0, 0, 0});
  for (const glm::mat4& proj : {projection::Perspective(60, 800.0f / 600.0f, 0.3f, 100),
                                projection::OrthographicSize(5, 800.0f / 600.0f, 0.3f, 100)}) {
    // The view stands on the right because it is applied to a point first.
    glm::mat4 viewProjection = proj * view;
    glm::vec3 world{1.5f, -2, 3};
    glm::vec3 screen = projection::WorldToScreen(viewProjection, viewport, world);
    // The screen point keeps a depth in z; without it the way back could not tell which point
    // along the ray was meant.
    ExpectNear(projection::ScreenToWorld(viewProjection, viewport, screen), world);
    // The middle of the screen looks straight down +z, the camera's forward axis in a left-handed world.
    glm::vec3 centre = projection::WorldToScreen(viewProjection, viewport, {0, 0, 5});
    EXPECT_NEAR(centre.x, 400, 1e-2f);
    EXPECT_NEAR(centre.y, 300, 1e-2f);
    // Up in the world is up on the screen.
    EXPECT_GT(projection::WorldToScreen(viewProjection, viewport, {0, 1, 0}).y, 300);
  }
}

TEST(Projection, RaysMeetBoxesAndPlanes) {
  glm::mat4 viewProjection =
      projection::Perspective(60, 1, 0.1f, 100) * projection::LookAt({0, 0, -10}, {0, 0, 0});
  Ray ray = projection::ScreenRay(viewProjection, {0, 0, 100, 100}, {50, 50});
  ExpectNear(ray.direction, {0, 0, 1});
  auto box = projection::IntersectBox(ray, {-1, -1, -1}, {1, 1, 1});
  ASSERT_TRUE(box);
  // The ray starts at -10 + 0.1 = -9.9 and the box's front face is at -1, so the distance is 8.9.
  EXPECT_NEAR(*box, 9 - 0.1f, 1e-2f);  // from the near plane at z = -9.9
  EXPECT_FALSE(projection::IntersectBox(ray, {2, 2, -1}, {3, 3, 1}));
  // The plane is given by a normal and a point on it. This normal faces the camera, against the
  // ray, and still counts as a hit.
  auto plane = projection::IntersectPlane(ray, {0, 0, -1}, {0, 0, 5});
  ASSERT_TRUE(plane);
  ExpectNear(ray.At(*plane), {0, 0, 5}, 1e-2f);
  EXPECT_FALSE(projection::IntersectPlane(ray, {0, 1, 0}, {0, 0, 0}));    // parallel
  EXPECT_FALSE(projection::IntersectPlane(ray, {0, 0, 1}, {0, 0, -20}));  // behind
}

TEST(DepthSort, FarFirstAndEqualDepthsInOrder) {
  // The first number is the depth and the last the item. Depth 5 comes first; at depth 3 the
  // smaller middle number wins, so 4 goes before 3; items 0 and 2 tie on both and keep their
  // order.
  std::vector<DepthItem> items{{1, 0, 0}, {5, 0, 1}, {1, 0, 2}, {3, 1, 3}, {3, 0, 4}};
  SortBackToFront(items);
  std::vector<uint32_t> order;
  for (const DepthItem& item : items) order.push_back(item.item);
  EXPECT_EQ(order, (std::vector<uint32_t>{1, 4, 3, 0, 2}));
}

TEST(Material, PropertiesByIdShadersAndEffects) {
  EXPECT_EQ(Material::PropertyId("_Intensity"), Material::IntensityId());
  EXPECT_NE(Material::PropertyId("_Intensity"), Material::PropertyId("_Add"));
  Material add("UI/Add");
  EXPECT_EQ(add.Blend(), BlendMode::Additive);
  Material material("UI/Desaturate");
  EXPECT_EQ(material.Blend(), BlendMode::Alpha);
  material.Set("_Intensity", 0.5f);
  material.Set("_Add", 0.25f);
  material.Set("_Color", Color{1, 0, 0, 0.5f});
  // The cast gives the null pointer a texture type, which picks the overload of Set.
  material.Set("_MainTex", static_cast<Texture*>(nullptr));
  VertexEffect effect = material.EffectAt(0);
  // Fractions become bytes by rounding: 0.5 * 255 = 127.5 gives 128, and 0.25 * 255 = 63.75 gives
  // 64.
  EXPECT_EQ(effect.desaturate, 128);
  EXPECT_EQ(effect.flash, 64);
  EXPECT_EQ(material.Tint(), (Color{1, 0, 0, 0.5f}));
  EXPECT_FLOAT_EQ(material.GetFloat(Material::PropertyId("_Missing"), 7), 7);
  // A float read as a colour gives the fallback rather than garbage.
  EXPECT_EQ(material.GetColor(Material::IntensityId()), colors::White);

  Material copy = material;
  EXPECT_EQ(copy, material);
  copy.EnableKeyword("GREY");
  EXPECT_TRUE(copy.IsKeywordEnabled("GREY"));
  // Keywords take part in equality, and disabling one must leave no trace that would keep the two
  // materials unequal.
  EXPECT_NE(copy, material);
  copy.DisableKeyword("GREY");
  EXPECT_EQ(copy, material);

  // Blinking pulses white: full at a quarter period, none at three quarters.
  Material blink;
  // A value of 2 means two pulses per unit of time, a period of 0.5, so 0.125 and 0.375 are its
  // quarter and three-quarter points.
  blink.Set(Material::BlinkId(), 2.0f);
  EXPECT_EQ(blink.EffectAt(0.125).flash, 255);
  EXPECT_EQ(blink.EffectAt(0.375).flash, 0);
}

}  // namespace
}  // namespace orvik::platform
