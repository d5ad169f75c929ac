#include "platform/world/physics.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/mat4x4.hpp>

#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

namespace {
std::vector<BoxCollider*>& Registered() {
  static std::vector<BoxCollider*> colliders;
  return colliders;
}
}  // namespace

void BoxCollider::Describe(Fields<BoxCollider>& f) {
  f.Optional("center", &BoxCollider::center)
      .Optional("size", &BoxCollider::size)
      .Optional("isTrigger", &BoxCollider::isTrigger);
}

void BoxCollider::OnEnable() { Registered().push_back(this); }

void BoxCollider::OnDisable() { std::erase(Registered(), this); }

void BoxCollider::WorldBounds(glm::vec3& min, glm::vec3& max) const {
  const glm::mat4& m = OwnerNode().LocalToWorld();
  glm::vec3 half = glm::abs(size) * 0.5F;
  min = glm::vec3(std::numeric_limits<float>::max());
  max = -min;
  for (int corner = 0; corner < 8; ++corner) {
    glm::vec3 local =
        center + glm::vec3((corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                           (corner & 4) != 0 ? half.z : -half.z);
    glm::vec3 world(m * glm::vec4(local, 1));
    min = glm::min(min, world);
    max = glm::max(max, world);
  }
}

void Rigidbody::Describe(Fields<Rigidbody>& f) {
  f.Optional("mass", &Rigidbody::mass)
      .Optional("isKinematic", &Rigidbody::isKinematic)
      .Optional("useGravity", &Rigidbody::useGravity);
}

namespace physics {

std::vector<RaycastHit> RaycastAll(const World& world, const Ray& ray, float maxDistance,
                                   std::uint32_t layerMask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  for (BoxCollider* collider : Registered()) {
    const Node& node = collider->OwnerNode();
    if (&node.OwnerWorld() != &world) continue;
    if (collider->isTrigger && !hitTriggers) continue;
    int layer = node.Layer();
    if (layer < 0 || layer >= 32 || (layerMask >> layer & 1U) == 0) continue;
    glm::vec3 min, max;
    collider->WorldBounds(min, max);
    auto distance = projection::IntersectBox(ray, min, max);
    if (!distance || *distance > maxDistance) continue;
    hits.push_back({collider, ray.At(*distance), *distance});
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Raycast(const World& world, const Ray& ray, float maxDistance,
                                  std::uint32_t layerMask, bool hitTriggers) {
  auto hits = RaycastAll(world, ray, maxDistance, layerMask, hitTriggers);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::optional<glm::vec3> RaycastPlane(const Ray& ray, glm::vec3 normal, glm::vec3 point, float maxDistance) {
  auto distance = projection::IntersectPlane(ray, normal, point);
  if (!distance || *distance > maxDistance) return std::nullopt;
  return ray.At(*distance);
}

}  // namespace physics
}  // namespace orvik::platform
