#include "engine/fx/rendered_shadow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/scene/node.h"
#include "platform/system/log.h"

namespace orvik::engine {

ShadowCameraFit FitShadowCamera(const ShadowBounds& box, glm::vec3 up, const ShadowFitSettings& settings) {
  const glm::vec3& e = box.extents;
  ShadowCameraFit fit;
  float across = std::max(2 * e.x, settings.minSize) / 2 + std::abs(glm::dot(up, glm::vec3(1, 0, 0))) * e.y;
  float deep = std::max(2 * e.z, settings.minSize) / 2 + std::abs(glm::dot(up, glm::vec3(0, 0, 1))) * e.y;
  fit.orthographicSize = settings.volumeExtension + std::max(across, deep);
  float k = 1 / glm::dot(up, glm::vec3(0, 1, 0));
  fit.position = box.center + up * (e.y + settings.upExtension) * k;
  fit.nearClip = 0;
  fit.farClip = (2 * e.y + settings.upExtension) * k;
  return fit;
}

ShadowPlate BuildShadowPlate(float orthographicSize, float scaleX, float scaleZ, float groundDepth) {
  glm::vec3 r(orthographicSize / scaleX, 0, 0);
  glm::vec3 u(0, orthographicSize / scaleZ, 0);
  glm::vec3 f(0, 0, groundDepth - ShadowPlate::ShadowOffset);
  return ShadowPlate{{f - r + u, f + r + u, f - r - u, f + r - u}};
}

void ShadowCasterLayers::SetCasters(const std::vector<platform::Node*>& casters) {
  _casters.clear();
  for (platform::Node* node : casters) _casters.push_back({generic::Ref<platform::Node>(node), 0});
}

int ShadowCasterLayers::Begin(int cameraLayer, int afterLayer) {
  int already = 0;
  for (Caster& caster : _casters) {
    platform::Node* node = caster.object.Get();
    if (!node) continue;
    // Remembered even when the caster is left where it is, so that the pass never moves it away.
    if (afterLayer < 0) caster.layer = node->Layer();
    if (node->Layer() == cameraLayer) {
      platform::EngineLog::Warning("Shadow caster layer is alreay equal to " + std::to_string(cameraLayer));
      ++already;
      continue;
    }
    node->SetLayer(cameraLayer);
  }
  return already;
}

void ShadowCasterLayers::End(int afterLayer) {
  for (Caster& caster : _casters) {
    if (platform::Node* node = caster.object.Get())
      node->SetLayer(afterLayer < 0 ? caster.layer : afterLayer);
  }
}

}  // namespace orvik::engine
