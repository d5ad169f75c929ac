#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
#include "platform/render/color.h"
#include "platform/render/geometry.h"
#include "platform/render/projection.h"
#include "platform/scene/component.h"

namespace orvik::platform {

class RenderTarget;
class World;
template <class T>
class Fields;

// What a camera does to its viewport before drawing: fill it with its background, or draw over.
ORVIK_ENUM(CameraClear, std::uint8_t, SolidColor = 0, Nothing = 1)

// Looks at the world from its node along the node's forward axis, through a perspective or an
// orthographic projection, into a part of the screen or of a render target. Cameras draw in the order
// of their depth, and see the nodes whose layer is in their culling mask.
class Camera final : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // vertical, in degrees
  float nearClip = 0.3F;
  float farClip = 1000;
  Rect viewport{0, 0, 1, 1};  // in parts of the target, from its bottom left
  float depth = 0;            // lower draws first
  std::uint32_t cullingMask = 0xFFFFFFFFU;
  CameraClear clearFlags = CameraClear::SolidColor;
  Color background{0.05F, 0.04F, 0.06F, 1};

  // Draws into `target` instead of the screen; the camera does not own it.
  RenderTarget* TargetTexture() const { return _target; }
  void SetTargetTexture(RenderTarget* target) { _target = target; }
  // The size of the screen in pixels, which the world's renderer keeps up to date.
  glm::vec2 ScreenSize() const { return _screen; }
  void SetScreenSize(glm::vec2 size) { _screen = size; }

  bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer & 1U) != 0; }
  // The viewport in pixels of the target (or the screen).
  Rect PixelRect() const;
  float Aspect() const;
  glm::mat4 View() const;
  glm::mat4 Projection() const;
  glm::mat4 ViewProjection() const { return Projection() * View(); }

  // Screen points are in pixels from the bottom left; their z is the distance in world units from
  // the camera along its forward axis.
  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  glm::vec2 WorldToViewportPoint(glm::vec3 world) const;
  Ray ScreenPointToRay(glm::vec2 screen) const;
  // A viewport point is in parts of the camera's own viewport, from its bottom left.
  Ray ViewportPointToRay(glm::vec2 viewportPoint) const;
  // How far in front of the camera a point lies, along its forward axis.
  float DepthOf(glm::vec3 world) const;

  // The enabled cameras of a world, lowest depth first, ties in the order they were enabled.
  static std::vector<Camera*> AllOf(const World& world);
  // The enabled camera tagged "MainCamera", or else the first of AllOf; null when there is none.
  static Camera* Main(const World& world);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(Fields<Camera>& f);

 private:
  RenderTarget* _target = nullptr;
  glm::vec2 _screen{1280, 720};
};

}  // namespace orvik::platform
