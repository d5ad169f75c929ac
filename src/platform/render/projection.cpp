/*
 * Builds left-handed camera matrices and converts points between world and screen with them, then
 * offers ray tests for picking. ScreenRay unprojects one pixel at both ends of the depth range,
 * and the intersection functions return distances along such a ray. Everything here is a pure
 * function of its arguments.
 */
#include "platform/render/projection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace orvik::platform::projection {

glm::mat4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
  // The LH_NO form fixes handedness and the -1..1 depth range, so GLM's configuration macros
  // cannot change them.
  return glm::orthoLH_NO(left, right, bottom, top, zNear, zFar);
}

glm::mat4 OrthographicSize(float size, float aspect, float zNear, float zFar) {
  // Size 5 with aspect 2 spans -10..10 across and -5..5 up.
  return Orthographic(-size * aspect, size * aspect, -size, size, zNear, zFar);
}

glm::mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
  return glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect, zNear, zFar);
}

glm::mat4 LookAt(glm::vec3 position, glm::vec3 target, glm::vec3 up) {
  return glm::lookAtLH(position, target, up);
}

glm::vec3 WorldToScreen(const glm::mat4& viewProjection, const Rect& viewport, glm::vec3 world) {
  glm::vec4 clip = viewProjection * glm::vec4(world, 1);
  // Such a point has no finite projection, so zero is returned in place of a division by zero.
  if (clip.w == 0) return {0, 0, 0};
  glm::vec3 ndc = glm::vec3(clip) / clip.w;
  // In an 800 by 600 viewport at the origin, normalised (0, 0, 0) lands on (400, 300) at depth
  // 0.5.
  return {viewport.x + (ndc.x * 0.5f + 0.5f) * viewport.width,
          viewport.y + (ndc.y * 0.5f + 0.5f) * viewport.height, ndc.z * 0.5f + 0.5f};
}

// Undoes WorldToScreen step by step. The viewport needs a non-zero width and height, and the
// matrix must be invertible.
glm::vec3 ScreenToWorld(const glm::mat4& viewProjection, const Rect& viewport, glm::vec3 screen) {
  glm::vec4 ndc{(screen.x - viewport.x) / viewport.width * 2 - 1,
                (screen.y - viewport.y) / viewport.height * 2 - 1, screen.z * 2 - 1, 1};
  glm::vec4 world = glm::inverse(viewProjection) * ndc;
  return world.w == 0 ? glm::vec3(world) : glm::vec3(world) / world.w;
}

Ray ScreenRay(const glm::mat4& viewProjection, const Rect& viewport, glm::vec2 screen) {
  // The ray starts on the near plane, not at the camera, so hit distances count from there.
  glm::vec3 nearPoint = ScreenToWorld(viewProjection, viewport, {screen, 0});
  glm::vec3 farPoint = ScreenToWorld(viewProjection, viewport, {screen, 1});
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

// Narrows the range of distances inside the box one axis at a time. From (0, 0, -5) along +z, a
// box from -1 to 1 gives 4..6 on z, so the answer is 4. Starting tMin at 0 makes an origin inside
// the box return 0 and rules out boxes behind the ray.
std::optional<float> IntersectBox(const Ray& ray, glm::vec3 boxMin, glm::vec3 boxMax) {
  float tMin = 0, tMax = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these two faces never crosses them, so it must already lie between them;
    // this also avoids dividing by almost zero.
    if (std::abs(ray.direction[axis]) < 1e-12f) {
      if (ray.origin[axis] < boxMin[axis] || ray.origin[axis] > boxMax[axis]) return std::nullopt;
      continue;
    }
    float inverse = 1.0f / ray.direction[axis];
    float t0 = (boxMin[axis] - ray.origin[axis]) * inverse;
    float t1 = (boxMax[axis] - ray.origin[axis]) * inverse;
    // A negative direction meets the upper face first.
    if (t0 > t1) std::swap(t0, t1);
    tMin = std::max(tMin, t0);
    tMax = std::min(tMax, t1);
    if (tMin > tMax) return std::nullopt;
  }
  return tMin;
}

std::optional<float> IntersectPlane(const Ray& ray, glm::vec3 planeNormal, glm::vec3 planePoint) {
  float denominator = glm::dot(planeNormal, ray.direction);
  // A parallel ray counts as a miss, even when it lies in the plane.
  if (std::abs(denominator) < 1e-12f) return std::nullopt;
  // The normal's length cancels out, so it need not be a unit vector. From height 10 straight down
  // to the ground plane, -10 / -1 gives 10.
  float t = glm::dot(planePoint - ray.origin, planeNormal) / denominator;
  if (t < 0) return std::nullopt;
  return t;
}

}  // namespace orvik::platform::projection
