/*
 * Draws shapes through the process-wide `DebugDraw` and inspects the segments or fan points they
 * turn into. The instance is shared by all tests, so the fixture sets the renderer type, the edge
 * count and an empty segment list before each test and puts them back afterwards.
 */
#include "engine/debug/debug_draw.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace orvik::engine {
namespace {

class DebugDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    draw.SetRendererType(DebugDraw::RendererType::GL);
    // Four edges put the points of a circle on the axes, so the expected coordinates are plain
    // numbers.
    draw.EdgeCount = 4;
    draw.Segments().clear();
  }
  void TearDown() override {
    draw.SetRendererType(DebugDraw::RendererType::GL);
    draw.EdgeCount = 16;
    draw.Segments().clear();
  }
  DebugDraw& draw = DebugDraw::Instance();
};

TEST_F(DebugDrawTest, ShapesBecomeTheirSegments) {
  draw.Circle({0, 0, 0}, glm::quat(1, 0, 0, 0), 2);
  ASSERT_EQ(draw.Segments().size(), 4u);  // closed
  // The first edge runs a quarter turn, from (2, 0, 0) to (0, 2, 0).
  EXPECT_NEAR(draw.Segments()[0].from.x, 2, 1e-6f);
  EXPECT_NEAR(draw.Segments()[0].to.y, 2, 1e-6f);
  draw.Segments().clear();

  glm::vec3 one[] = {{0, 0, 0}};
  // A single point makes no segment, even when the line is asked to close.
  draw.PolyLine(one, true);
  EXPECT_TRUE(draw.Segments().empty());
  draw.Box({0, 0, 0}, glm::quat(1, 0, 0, 0), {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(draw.Segments().size(), 12u);
  draw.Segments().clear();
  draw.Cross({1, 1, 1}, glm::quat(1, 0, 0, 0), 0.5f);
  ASSERT_EQ(draw.Segments().size(), 3u);
  // The first arm runs along z and starts half a unit below the centre: 1 - 0.5 = 0.5.
  EXPECT_EQ(draw.Segments()[0].from, glm::vec3(1, 1, 0.5f));
}

TEST_F(DebugDrawTest, AStarIsAFanOfAlternatingRadii) {
  std::vector<glm::vec3> fan;
  draw.SetRenderers({}, [&](std::span<const glm::vec3> points) { fan.assign(points.begin(), points.end()); });
  draw.StarFilled({0, 0, 0}, glm::quat(1, 0, 0, 0), 1, 3);
  // The centre, then two rim points for each of the four edges, then the first rim point again to
  // close the fan: 1 + 8 + 1 = 10. The rim starts on the outer radius.
  ASSERT_EQ(fan.size(), 2u * 4 + 2);
  EXPECT_EQ(fan[0], glm::vec3(0));
  EXPECT_NEAR(glm::length(fan[1]), 3, 1e-5f);
  EXPECT_NEAR(glm::length(fan[2]), 1, 1e-5f);
  EXPECT_NEAR(fan.back().x, fan[1].x, 1e-5f);
}

TEST_F(DebugDrawTest, DebugLinesLastAndFilledShapesAreRefused) {
  draw.SetRendererType(DebugDraw::RendererType::DEBUG);
  // The expiry is fixed when the line is drawn, so the time has to be set first: 10 plus a
  // duration of 0.1.
  draw.SetTime(10);
  draw.Line({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(draw.Segments().size(), 1u);
  EXPECT_NEAR(draw.Segments()[0].expires, 10.1, 1e-6);
  EXPECT_THROW(draw.CircleFilled({0, 0, 0}, glm::quat(1, 0, 0, 0), 1), std::logic_error);
  // A value outside the enumeration is ignored and the type in force stays.
  draw.SetRendererType(static_cast<DebugDraw::RendererType>(9));
  EXPECT_EQ(draw.Type(), DebugDraw::RendererType::DEBUG);
  // The fixture does not put the clock back, and the instance lives on into the next test.
  draw.SetTime(0);
}

}  // namespace
}  // namespace orvik::engine
