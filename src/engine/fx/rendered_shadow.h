#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"

namespace orvik::platform {
class Node;
}

namespace orvik::engine {

// The box around a shadow's casters, by its centre and half-size.
struct ShadowBounds {
  glm::vec3 center{0};
  glm::vec3 extents{0};
};

// Where a soft drop shadow's orthographic camera goes to see its casters from above.
struct ShadowCameraFit {
  float orthographicSize = 0;
  glm::vec3 position{0};
  float nearClip = 0;
  float farClip = 0;
};

struct ShadowFitSettings {
  float volumeExtension = 0.2F;  // added to the half-size
  float upExtension = 0;         // extra height above the casters
  float minSize = 0;             // least width and depth of the box
};

// Fits the camera above the box, looking down `up`; an up with no vertical part is not supported.
ShadowCameraFit FitShadowCamera(const ShadowBounds& box, glm::vec3 up, const ShadowFitSettings& settings);

// The plate's four corners in the camera's local space: a square of the camera's view at `depth`,
// the vertical half-extent divided by the z scale as the plate asks.
struct ShadowPlate {
  static constexpr float ShadowOffset = 0.01F;
  glm::vec3 vertices[4];
  static constexpr float uvs[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
  static constexpr std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
};
// `groundDepth` is the ground point's local depth; the plate lies ShadowOffset nearer the camera.
ShadowPlate BuildShadowPlate(float orthographicSize, float scaleX, float scaleZ, float groundDepth);

// Moves the casters onto the shadow camera's layer for the pass and back after it.
class ShadowCasterLayers {
 public:
  struct Caster {
    generic::Ref<platform::Node> object;
    int layer = 0;  // the object's layer before the pass
  };

  void SetCasters(const std::vector<platform::Node*>& casters);
  const std::vector<Caster>& Casters() const { return _casters; }
  // `afterLayer` is the layer casters get after the pass; negative gives each its own back.
  // Returns how many casters were already on the layer (each one warned of).
  int Begin(int cameraLayer, int afterLayer);
  void End(int afterLayer);

 private:
  std::vector<Caster> _casters;
};

}  // namespace orvik::engine
