#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/projection.h"
#include "platform/scene/component.h"

namespace orvik::platform {

class World;
template <class T>
class Fields;

// A box that rays can hit: `size` around `center` in the node's space, met as the axis-aligned box
// around its world corners.
class BoxCollider final : public Component {
 public:
  glm::vec3 center{0};
  glm::vec3 size{1};
  bool isTrigger = false;

  void WorldBounds(glm::vec3& min, glm::vec3& max) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(Fields<BoxCollider>& f);
};

// A body's physical state, kept for the code that reads and writes it; nothing is simulated.
class Rigidbody final : public Component {
 public:
  float mass = 1;
  glm::vec3 velocity{0};
  glm::vec3 angularVelocity{0};
  bool isKinematic = false;
  bool useGravity = true;
  static void Describe(Fields<Rigidbody>& f);
};

// Where a ray met a collider.
struct RaycastHit {
  BoxCollider* collider = nullptr;
  glm::vec3 point{0};
  float distance = 0;
};

namespace physics {
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The nearest enabled collider of the world on a layer of `layerMask` that the ray meets within
// `maxDistance`; triggers are hit too unless `hitTriggers` is false.
std::optional<RaycastHit> Raycast(const World& world, const Ray& ray, float maxDistance = kInfinity,
                                  std::uint32_t layerMask = 0xFFFFFFFFU, bool hitTriggers = true);
// Every hit, nearest first.
std::vector<RaycastHit> RaycastAll(const World& world, const Ray& ray, float maxDistance = kInfinity,
                                   std::uint32_t layerMask = 0xFFFFFFFFU, bool hitTriggers = true);
// Where the ray meets a plane, within `maxDistance`.
std::optional<glm::vec3> RaycastPlane(const Ray& ray, glm::vec3 normal, glm::vec3 point,
                                      float maxDistance = kInfinity);
}  // namespace physics

}  // namespace orvik::platform
