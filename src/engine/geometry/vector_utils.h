// Interpolation, area and comparison helpers over single-precision vectors, and small vector and
// matrix extensions.
#pragma once

#include <ranges>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace orvik::engine {

namespace vector_utils {

// y1 + (v - x1) * (y2 - y1) / (x2 - x1) per component, not clamped.
glm::vec3 Linear(float v, float x1, float x2, glm::vec3 y1, glm::vec3 y2);
// The same with the parameter kept within 0 and 1.
glm::vec3 LinearClamp(float v, float x1, float x2, glm::vec3 y1, glm::vec3 y2);
// The vector of that angle in radians and length.
glm::vec2 MakeByAngle(float angle, float magnitude);
// By Heron's formula; NaN where rounding makes a degenerate triangle's product negative.
float TriangleArea(glm::vec2 pt1, glm::vec2 pt2, glm::vec2 pt3);
// Each component equal within a millionth of the larger magnitude.
bool Approximately(glm::vec3 v1, glm::vec3 v2);
bool Approximately(float a, float b);

}  // namespace vector_utils

// Writes the columns right, up, forward and translate into the matrix and returns it.
glm::mat4& SetBasis(glm::mat4& m, glm::vec3 right, glm::vec3 up, glm::vec3 forward, glm::vec3 translate);

constexpr glm::vec3 XyToXz(glm::vec2 v) { return {v.x, 0, v.y}; }
constexpr glm::vec3 XyToXz(glm::vec2 v, float y) { return {v.x, y, v.y}; }
constexpr glm::vec2 XzToXy(glm::vec3 v) { return {v.x, v.z}; }
constexpr glm::vec3 SetX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
constexpr glm::vec3 SetY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
constexpr glm::vec3 SetZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
constexpr glm::vec2 Rotate90CW(glm::vec2 v) { return {v.y, -v.x}; }
constexpr glm::vec2 Rotate90CCW(glm::vec2 v) { return {-v.y, v.x}; }

// Lazy views: nothing is read until they are walked, and each walk starts the source again.
template <std::ranges::viewable_range R>
auto To3(R&& vectors) {
  return std::views::transform(std::forward<R>(vectors), [](glm::vec2 v) { return glm::vec3(v.x, v.y, 0); });
}
template <std::ranges::viewable_range R>
auto To2(R&& vectors) {
  return std::views::transform(std::forward<R>(vectors), [](glm::vec3 v) { return glm::vec2(v.x, v.y); });
}
template <std::ranges::viewable_range R, class V>
auto Translate(R&& vectors, V translation) {
  return std::views::transform(std::forward<R>(vectors), [translation](V v) { return v + translation; });
}
template <std::ranges::viewable_range R, class V>
auto Scale(R&& vectors, V scale) {
  return std::views::transform(std::forward<R>(vectors), [scale](V v) { return v * scale; });
}

}  // namespace orvik::engine
