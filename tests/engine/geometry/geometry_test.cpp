/*
 * Checks the segment classes and vector helpers on small cases that can be worked out by hand.
 * Segments are tested for projection, side and intersection, with degenerate and parallel input
 * included. The vector tests cover interpolation, tolerance, axis swaps and sequences that are
 * computed only while they are walked.
 */
#include <limits>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/geometry/line_segment.h"
#include "engine/geometry/vector_utils.h"

namespace orvik::engine {
namespace {

// Both coordinates of the output point are set to this on a miss, so a caller can tell it from a
// real hit.
constexpr float Far = std::numeric_limits<float>::max();

TEST(LineSegment, DegenerateSegmentsHaveNoDirectionAndProjectToTheirStart) {
  LineSegment2 point({3, 4}, {3, 4});
  EXPECT_EQ(point.Length(), 0);
  EXPECT_EQ(point.Direction(), glm::vec2(0));
  EXPECT_EQ(point.Projection({10, 10}), 0);
  // With a zero direction each parameter gives the start point, even 7.
  EXPECT_EQ(point.Point(7), glm::vec2(3, 4));
  LineSegment2 tiny({0, 0}, {1, 0}, 1e-7f);
  // The ends are 1 apart, yet the tiny third argument makes the segment count as having no
  // direction.
  EXPECT_EQ(tiny.Direction(), glm::vec2(0));
  EXPECT_EQ(LineSegment3({1, 1, 1}, {1, 1, 1}).Projection({5, 5, 5}), 0);
}

TEST(LineSegment, ProjectionSideAndPoints) {
  LineSegment2 s({0, 0}, {2, 0});
  // The projection is a share of the length, not a distance: 1 of 2 is 0.5.
  EXPECT_FLOAT_EQ(s.Projection({1, 5}), 0.5f);
  // The signed distance from the line, positive on the left of the direction. It is 5 and not 10,
  // so the segment's length is divided out.
  EXPECT_FLOAT_EQ(s.Cross({1, 5}), 5);
  EXPECT_FLOAT_EQ(s.Cross({1, -5}), -5);
  EXPECT_EQ(s.Center(), glm::vec2(1, 0));
  LineSegment3 s3({0, 0, 0}, {0, 0, 4});
  EXPECT_FLOAT_EQ(s3.Projection({9, 9, 1}), 0.25f);
  EXPECT_EQ(s3.Point(0.5f), glm::vec3(0, 0, 2));
}

TEST(LineSegment, SegmentIntersections) {
  struct Case {
    glm::vec2 a0, a1, b0, b1;
    bool hit;
    glm::vec2 at;
  };
  // Touching at an end point counts as a hit, while overlap on one line counts as a miss because
  // it has no single crossing point.
  for (const Case& c : std::vector<Case>{
           {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, {1, 1}},
           {{0, 0}, {1, 0}, {0, 1}, {1, 1}, false, {Far, Far}},  // parallel
           {{0, 0}, {2, 0}, {1, 1}, {1, 0}, true, {1, 0}},       // touches at an end point
           {{2, 0}, {0, 0}, {1, 0}, {1, 1}, true, {1, 0}},       // reversed segments
           {{0, 0}, {1, 1}, {3, 0}, {2, 1}, false, {Far, Far}},  // boxes apart
           {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, {Far, Far}},  // collinear
       }) {
    glm::vec2 at;
    EXPECT_EQ(LineSegment2::Intersection(LineSegment2(c.a0, c.a1), LineSegment2(c.b0, c.b1), at), c.hit);
    EXPECT_NEAR(at.x, c.at.x, 1e-5f);
    EXPECT_NEAR(at.y, c.at.y, 1e-5f);
  }
}

TEST(LineSegment, SegmentAgainstALine) {
  LineSegment2 s({0, 0}, {4, 0});
  glm::vec2 at;
  // The line is a point and a direction, and z is ignored: x = 1 crosses the segment at (1, 0).
  EXPECT_TRUE(s.Intersection(glm::vec3(1, 5, 9), glm::vec3(0, 1, 0), at));
  EXPECT_EQ(at, glm::vec2(1, 0));
  // The line is endless but the segment is not: x = 6 lies past its end at 4.
  EXPECT_FALSE(s.Intersection(glm::vec3(6, 5, 0), glm::vec3(0, 1, 0), at));
  EXPECT_EQ(at, glm::vec2(Far, Far));
  // The line y = 1 runs parallel to the segment and never meets it.
  EXPECT_FALSE(s.Intersection(glm::vec3(0, 1, 0), glm::vec3(1, 0, 0), at));
}

TEST(VectorUtils, InterpolationAreaAndAngles) {
  glm::vec3 lo(0), hi(10, 20, 30);
  EXPECT_EQ(vector_utils::LinearClamp(5, 0, 10, lo, hi), glm::vec3(5, 10, 15));
  EXPECT_EQ(vector_utils::LinearClamp(20, 0, 10, lo, hi), hi);
  EXPECT_EQ(vector_utils::LinearClamp(-3, 0, 10, lo, hi), lo);
  // Without the clamp the range is extended: 20 is twice the way from 0 to 10, so the result is
  // twice hi.
  EXPECT_EQ(vector_utils::Linear(20, 0, 10, lo, hi), glm::vec3(20, 40, 60));
  EXPECT_FLOAT_EQ(vector_utils::TriangleArea({0, 0}, {4, 0}, {0, 3}), 6);
  glm::vec2 up = vector_utils::MakeByAngle(std::numbers::pi_v<float> / 2, 2);
  // The float value of pi / 2 is not exact, so its cosine is only close to 0.
  EXPECT_NEAR(up.x, 0, 1e-6f);
  EXPECT_FLOAT_EQ(up.y, 2);
  // The tolerance grows with the values: 0.5 in a million is a relative 5e-7 and passes, while
  // 0.0001 next to 1 is a relative 1e-4 and fails.
  EXPECT_TRUE(vector_utils::Approximately(glm::vec3(1e6f, 0, 0), glm::vec3(1e6f + 0.5f, 0, 0)));
  EXPECT_FALSE(vector_utils::Approximately(glm::vec3(1, 0, 0), glm::vec3(1.0001f, 0, 0)));
}

TEST(VectorExtensions, BasisSettersAndLazySequences) {
  // Starts with 5 on the diagonal, so the test also shows that the corner element is overwritten
  // with 1.
  glm::mat4 m(5.0f);
  SetBasis(m, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 2, 3});
  glm::mat4 expected(1.0f);
  // glm stores columns, so index 3 is the translation.
  expected[3] = {1, 2, 3, 1};
  EXPECT_EQ(m, expected);

  EXPECT_EQ(SetX(glm::vec3(1, 2, 3), 9), glm::vec3(9, 2, 3));
  EXPECT_EQ(SetY(glm::vec3(1, 2, 3), 9), glm::vec3(1, 9, 3));
  // The old y becomes z, and the extra argument fills the height: (1, 2) with 5 gives (1, 5, 2).
  EXPECT_EQ(XyToXz(glm::vec2(1, 2), 5), glm::vec3(1, 5, 2));
  EXPECT_EQ(XzToXy(glm::vec3(1, 2, 3)), glm::vec2(1, 3));
  // Clockwise maps (x, y) to (y, -x), counterclockwise to (-y, x).
  EXPECT_EQ(Rotate90CW(glm::vec2(1, 2)), glm::vec2(2, -1));
  EXPECT_EQ(Rotate90CCW(glm::vec2(1, 2)), glm::vec2(-2, 1));

  std::vector<glm::vec2> points{{1, 1}};
  // Nothing is computed yet; the sequence reads points later, so the vector has to outlive it.
  auto moved = Translate(points, glm::vec2(1, 0));
  points.push_back({2, 2});  // read only when walked
  std::vector<glm::vec2> walked(moved.begin(), moved.end());
  EXPECT_EQ(walked, (std::vector<glm::vec2>{{2, 1}, {3, 2}}));
  std::vector<glm::vec3> raised;
  // Scaling goes by component, and To3 adds z 0: (2, 2) becomes (4, 6, 0). The translation above
  // left points itself unchanged.
  for (glm::vec3 v : To3(Scale(points, glm::vec2(2, 3)))) raised.push_back(v);
  EXPECT_EQ(raised, (std::vector<glm::vec3>{{2, 3, 0}, {4, 6, 0}}));
}

}  // namespace
}  // namespace orvik::engine
