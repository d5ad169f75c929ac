#pragma once

#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/render/geometry.h"

namespace orvik::platform {

// A half-line from an origin along a unit direction.
struct Ray {
  glm::vec3 origin{0};
  glm::vec3 direction{0, 0, 1};

  glm::vec3 At(float distance) const { return origin + direction * distance; }
};

// Camera matrices of the left-handed, y-up world: the camera looks along +z.
namespace projection {

// Depth maps near..far to -1..1, as GL clips.
glm::mat4 Orthographic(float left, float right, float bottom, float top, float zNear = -1000,
                       float zFar = 1000);
// An orthographic camera `size` half-units high, centred on the view axis.
glm::mat4 OrthographicSize(float size, float aspect, float zNear, float zFar);
glm::mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
// The view matrix of a camera at `position` looking at `target`.
glm::mat4 LookAt(glm::vec3 position, glm::vec3 target, glm::vec3 up = {0, 1, 0});

// Screen points have (0, 0) at the viewport's bottom left, in pixels; depth 0 is the near plane, 1 far.
glm::vec3 WorldToScreen(const glm::mat4& viewProjection, const Rect& viewport, glm::vec3 world);
glm::vec3 ScreenToWorld(const glm::mat4& viewProjection, const Rect& viewport, glm::vec3 screen);
Ray ScreenRay(const glm::mat4& viewProjection, const Rect& viewport, glm::vec2 screen);

// Distance along the ray to an axis-aligned box or a plane (normal and a point on it), if it meets them.
std::optional<float> IntersectBox(const Ray& ray, glm::vec3 boxMin, glm::vec3 boxMax);
std::optional<float> IntersectPlane(const Ray& ray, glm::vec3 planeNormal, glm::vec3 planePoint);

}  // namespace projection
}  // namespace orvik::platform
