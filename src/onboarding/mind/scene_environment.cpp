/*
 * Turns stored settings into things in a scene. Describe methods bind named data fields to
 * members, and the Get methods of the two random structs make a fresh draw on every call. The
 * spawner uses both draws for each new node it places on a vertex, started by OnEnable or by a
 * direct Call. The environment config stands apart and copies its values into a scene's render
 * settings when Apply runs.
 */
#include "onboarding/mind/scene_environment.h"

#include "framework/core/logger.h"
#include "generic/random/random.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/templates/fields.h"
#include "platform/world/render_environment.h"
#include "platform/world/skinned_mesh.h"

namespace orvik::onboarding {

namespace random = generic::random_utils;

void RotationRandom::Describe(platform::Fields<RotationRandom>& f) {
  f.Optional("rotationType", &RotationRandom::rotationType)
      .Optional("isXRandom", &RotationRandom::isXRandom)
      .Optional("isYRandom", &RotationRandom::isYRandom)
      .Optional("isZRandom", &RotationRandom::isZRandom)
      .Optional("rotation", &RotationRandom::rotation)
      .Optional("rotationError", &RotationRandom::rotationError);
}

glm::quat RotationRandom::Get() const {
  // A type outside the three known ones gives the identity rotation, and the fixed angles are then
  // ignored too.
  if (rotationType != RotationType::Random && rotationType != RotationType::x90 &&
      rotationType != RotationType::x45)
    return glm::quat(1, 0, 0, 0);
  const bool drawn[] = {isXRandom, isYRandom, isZRandom};
  // Axes that are not drawn keep their fixed angle, in degrees like the drawn ones; the conversion
  // to radians comes last.
  glm::vec3 angles = rotation;
  for (int axis = 0; axis < 3; ++axis) {
    if (!drawn[axis]) continue;
    if (rotationType == RotationType::x45)
      angles[axis] = static_cast<float>(random::Range(0, 8)) * 45;
    else if (rotationType == RotationType::x90)
      angles[axis] = static_cast<float>(random::Range(0, 4)) * 90;
    else
      angles[axis] = rotation[axis] + random::Range(-rotationError[axis], rotationError[axis]);
  }
  return glm::quat(glm::radians(angles));
}

void ScaleRandom::Describe(platform::Fields<ScaleRandom>& f) {
  f.Optional("scale", &ScaleRandom::scale).Optional("scaleError", &ScaleRandom::scaleError);
}

// One draw fills all three components, which keeps proportions: with the defaults the scale lies
// between 0.9 and 1.1.
glm::vec3 ScaleRandom::Get() const { return glm::vec3(scale + random::Range(-scaleError, scaleError)); }

void SkinnedMeshRendererToSpawner::Describe(platform::Fields<SkinnedMeshRendererToSpawner>& f) {
  f.Optional("isCallOnEnable", &SkinnedMeshRendererToSpawner::isCallOnEnable)
      .Optional("disableRenderers", &SkinnedMeshRendererToSpawner::disableRenderers)
      .Optional("skinnedMeshRenderers", &SkinnedMeshRendererToSpawner::skinnedMeshRenderers)
      .Optional("scaleRandom", &SkinnedMeshRendererToSpawner::scaleRandom)
      .Optional("rotationRandom", &SkinnedMeshRendererToSpawner::rotationRandom)
      .Optional("auxAddedToBakedVertex", &SkinnedMeshRendererToSpawner::auxAddedToBakedVertex)
      .Optional("density", &SkinnedMeshRendererToSpawner::density);
}

void SkinnedMeshRendererToSpawner::OnEnable() {
  if (isCallOnEnable) Call();
}

void SkinnedMeshRendererToSpawner::Call() {
  for (const auto& entry : skinnedMeshRenderers) {
    platform::SkinnedMeshRenderer* renderer = entry.Get();
    if (!renderer) {
      framework::Logger::LogWarning("A SkinnedMeshRenderer is null.");
      continue;
    }
    // The pose as it stands, in world space.
    const std::vector<glm::vec3> vertices = renderer->WorldVertices();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      // Each vertex is drawn for separately, so a density of 0.25 fills about a quarter of them,
      // and the numbers in the names then have gaps.
      if (random::NextFloat() > density) continue;
      platform::Node& spawned =
          OwnerNode().OwnerScene().CreateRoot(renderer->OwnerNode().Name() + "_Vertex_" + std::to_string(i));
      spawned.SetPosition(vertices[i]);
      spawned.SetRotation(rotationRandom.Get());
      spawned.SetLocalScale(scaleRandom.Get());
      if (auxAddedToBakedVertex) auxAddedToBakedVertex.Instantiate(&spawned);
    }
    if (disableRenderers) renderer->OwnerNode().SetActive(false);
  }
}

void SceneEnvironmentConfig::Apply(platform::Scene& scene) const {
  platform::RenderEnvironment& environment = scene.Environment();
  environment.skybox = skyboxMaterial;
  // The cubemap goes with the Custom mode, and the three ambient colours with Trilight.
  environment.defaultReflectionMode = platform::ReflectionMode::Custom;
  environment.customReflection = cubemap;
  environment.reflectionIntensity = reflectionIntensity;
  environment.ambientMode = platform::AmbientMode::Trilight;
  environment.ambientSkyColor = skyColor;
  environment.ambientEquatorColor = equatorColor;
  environment.ambientGroundColor = groundColor;
  environment.fog = fogEnabled;
  environment.fogColor = fogColor;
  environment.fogDensity = fogDensity;
  environment.fogStartDistance = fogStartDistance;
  environment.fogEndDistance = fogEndDistance;
}

}  // namespace orvik::onboarding
