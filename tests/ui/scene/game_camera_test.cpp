#include <gtest/gtest.h>

#include <cmath>

#include <glm/trigonometric.hpp>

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
    const float fov = GameCamera::FieldOfViewFor(40, c.aspect, 1);
    EXPECT_NEAR(HalfWidth(fov, c.aspect), c.halfWidth, 1e-4F) << c.aspect;
    EXPECT_LT(fov, 180) << c.aspect;
  }
  // No game area yet: the camera's own field.
  EXPECT_FLOAT_EQ(GameCamera::FieldOfViewFor(40, 0, 1), 40);
}

}  // namespace
}  // namespace orvik::ui::scene
