/*
 * Converts points between world, viewport and pixels for a camera, and keeps the list of enabled
 * cameras. The conversions work from PixelRect and ViewProjection, which are computed afresh on
 * each call, so a moved node or a new target counts at once. OnEnable and OnDisable maintain one
 * list for all worlds, from which AllOf and Main pick.
 */
#include "platform/world/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>

#include "platform/canvas/canvas_fields.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

namespace {
// Holds plain pointers it does not own, so a camera must be disabled before it is destroyed.
std::vector<Camera*>& Registered() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::Describe(Fields<Camera>& f) {
  f.Optional("orthographic", &Camera::orthographic)
      .Optional("orthographicSize", &Camera::orthographicSize)
      .Optional("fieldOfView", &Camera::fieldOfView)
      .Optional("near", &Camera::nearClip)
      .Optional("far", &Camera::farClip)
      .Optional("viewport", &Camera::viewport)
      .Optional("depth", &Camera::depth)
      .Optional("cullingMask", &Camera::cullingMask)
      .Optional("clear", &Camera::clearFlags)
      .Optional("background", &Camera::background);
}

void Camera::OnEnable() { Registered().push_back(this); }

void Camera::OnDisable() { std::erase(Registered(), this); }

// On a 1280x720 screen a viewport of {0.5, 0, 0.5, 1} gives {640, 0, 640, 720}.
Rect Camera::PixelRect() const {
  glm::vec2 size = _target != nullptr ? glm::vec2(_target->Width(), _target->Height()) : _screen;
  return {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x, viewport.height * size.y};
}

float Camera::Aspect() const {
  Rect pixels = PixelRect();
  return pixels.height > 0 ? pixels.width / pixels.height : 1.0F;
}

glm::mat4 Camera::View() const {
  const Node& node = OwnerNode();
  glm::vec3 position = node.Position();
  return projection::LookAt(position, position + node.Forward(), node.Up());
}

glm::mat4 Camera::Projection() const {
  if (orthographic) return projection::OrthographicSize(orthographicSize, Aspect(), nearClip, farClip);
  return projection::Perspective(fieldOfView, Aspect(), nearClip, farClip);
}

float Camera::DepthOf(glm::vec3 world) const {
  return glm::dot(world - OwnerNode().Position(), OwnerNode().Forward());
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  glm::vec3 screen = projection::WorldToScreen(ViewProjection(), PixelRect(), world);
  // The projected depth is replaced by the distance along the forward axis, which is the z that
  // ScreenToWorldPoint expects back.
  return {screen.x, screen.y, DepthOf(world)};
}

glm::vec2 Camera::WorldToViewportPoint(glm::vec3 world) const {
  Rect pixels = PixelRect();
  glm::vec3 screen = projection::WorldToScreen(ViewProjection(), pixels, world);
  return {pixels.width > 0 ? (screen.x - pixels.x) / pixels.width : 0,
          pixels.height > 0 ? (screen.y - pixels.y) / pixels.height : 0};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  // The ray through the pixel, walked until it is `screen.z` in front of the camera.
  Ray ray = ScreenPointToRay({screen.x, screen.y});
  // A ray away from the view's centre may slant, so its length differs from the depth gained. From
  // a start depth of 0.3 with `along` 0.8, reaching depth 10 takes 9.7 / 0.8 = 12.125 units. A ray
  // that gains no depth yields its own origin.
  float along = glm::dot(ray.direction, OwnerNode().Forward());
  float start = DepthOf(ray.origin);
  float distance = along > 0 ? (screen.z - start) / along : 0;
  return ray.At(distance);
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  return projection::ScreenRay(ViewProjection(), PixelRect(), screen);
}

Ray Camera::ViewportPointToRay(glm::vec2 viewportPoint) const {
  const Rect pixels = PixelRect();
  return ScreenPointToRay(
      {pixels.x + viewportPoint.x * pixels.width, pixels.y + viewportPoint.y * pixels.height});
}

std::vector<Camera*> Camera::AllOf(const World& world) {
  std::vector<Camera*> out;
  for (Camera* camera : Registered())
    if (&camera->OwnerNode().OwnerWorld() == &world) out.push_back(camera);
  // The list is in enabling order, and the stable sort keeps that order among equal depths.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

// When several cameras carry the tag, the one with the lowest depth wins, because AllOf is already
// sorted.
Camera* Camera::Main(const World& world) {
  auto cameras = AllOf(world);
  for (Camera* camera : cameras)
    if (camera->OwnerNode().Tag() == "MainCamera") return camera;
  return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace orvik::platform
