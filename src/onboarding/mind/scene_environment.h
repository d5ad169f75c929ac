// Scene dressing that ships with the mind game's scenes: a randomised rotation and uniform scale, a
// component that scatters copies of an object over the vertices of skinned parts, and a scene's
// lighting, reflection and fog settings kept as data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/render/color.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::platform {
class Material;
class Scene;
class SkinnedMeshRenderer;
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

// A rotation whose chosen Euler axes are drawn at random: in steps of 90 or 45 degrees, or within an
// error round the fixed angles.
struct RotationRandom {
  ORVIK_MEMBER_ENUM(RotationType, std::int32_t, Random = 0, x90 = 1, x45 = 2)

  RotationType rotationType = RotationType::Random;
  bool isXRandom = false;
  bool isYRandom = false;
  bool isZRandom = false;
  glm::vec3 rotation{0};
  glm::vec3 rotationError{0};

  glm::quat Get() const;
  static void Describe(platform::Fields<RotationRandom>& f);
};

// A uniform scale drawn within an error round its value.
struct ScaleRandom {
  float scale = 1;
  float scaleError = 0.1F;

  glm::vec3 Get() const;
  static void Describe(platform::Fields<ScaleRandom>& f);
};

// Scatters new objects over the vertices of skinned parts as they stand, each with a drawn rotation and
// scale and, when given, a copy of an object under it; the parts may be switched off afterwards.
class SkinnedMeshRendererToSpawner final : public platform::Component {
 public:
  bool isCallOnEnable = true;
  bool disableRenderers = true;
  std::vector<generic::Ref<platform::SkinnedMeshRenderer>> skinnedMeshRenderers;
  ScaleRandom scaleRandom;
  RotationRandom rotationRandom;
  platform::TemplateRef auxAddedToBakedVertex;
  // The chance that a vertex gets an object.
  float density = 1;

  void Call();
  void OnEnable() override;
  static void Describe(platform::Fields<SkinnedMeshRendererToSpawner>& f);
};

// A scene's sky, reflections, ambient light and fog, and its sun's settings, which are kept only.
struct SceneEnvironmentConfig {
  platform::Material* skyboxMaterial = nullptr;
  platform::Texture* cubemap = nullptr;
  float reflectionIntensity = 1;
  platform::Color skyColor{1, 1, 1, 1};
  platform::Color equatorColor{0.5F, 0.5F, 0.5F, 1};
  platform::Color groundColor{0.25F, 0.25F, 0.25F, 1};
  bool fogEnabled = false;
  platform::Color fogColor{0.5F, 0.5F, 0.5F, 1};
  float fogDensity = 0.05F;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  std::string sunTag = "Sun";
  float sunIntensity = 1;
  float sunColorTemperature = 6500;
  platform::Color sunColor{1, 1, 1, 1};
  glm::vec3 sunDirection{45, 45, 0};

  void Apply(platform::Scene& scene) const;
};

}  // namespace orvik::onboarding
