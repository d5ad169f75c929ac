/*
 * Computes interpolations, triangle areas, tolerant comparisons and basis matrices from its
 * arguments alone, with no state kept between calls.
 */
#include "engine/geometry/vector_utils.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace orvik::engine {

namespace vector_utils {

glm::vec3 Linear(float v, float x1, float x2, glm::vec3 y1, glm::vec3 y2) {
  // x1 and x2 must differ, as their difference is the divisor.
  return y1 + ((v - x1) * (y2 - y1)) / (x2 - x1);
}

glm::vec3 LinearClamp(float v, float x1, float x2, glm::vec3 y1, glm::vec3 y2) {
  // Descending bounds work too: v = 15 between 20 and 10 gives -5 / -10 = 0.5.
  float t = (v - x1) / (x2 - x1);
  if (t > 1) t = 1;
  if (t < 0) t = 0;
  return y1 + (y2 - y1) * t;
}

glm::vec2 MakeByAngle(float angle, float magnitude) {
  return {std::cos(angle) * magnitude, std::sin(angle) * magnitude};
}

float TriangleArea(glm::vec2 pt1, glm::vec2 pt2, glm::vec2 pt3) {
  float a = glm::length(pt1 - pt3);
  float b = glm::length(pt2 - pt1);
  float c = glm::length(pt3 - pt2);
  float s = (a + b + c) * 0.5f;
  return std::sqrt((s - a) * (s - c) * s * (s - b));
}

bool Approximately(float a, float b) {
  // Between two zeros the relative bound is 0 and the strict comparison would fail, so this floor
  // makes them equal. Against 0, a value such as 1e-9 still counts as different.
  constexpr float Smallest = 8 * std::numeric_limits<float>::denorm_min();
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Smallest);
}

bool Approximately(glm::vec3 v1, glm::vec3 v2) {
  return Approximately(v1.x, v2.x) && Approximately(v1.y, v2.y) && Approximately(v1.z, v2.z);
}

}  // namespace vector_utils

glm::mat4& SetBasis(glm::mat4& m, glm::vec3 right, glm::vec3 up, glm::vec3 forward, glm::vec3 translate) {
  m[0] = glm::vec4(right, 0);
  m[1] = glm::vec4(up, 0);
  m[2] = glm::vec4(forward, 0);
  m[3] = glm::vec4(translate, 1);
  return m;
}

}  // namespace orvik::engine
