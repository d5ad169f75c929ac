#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "generic/enums/enums.h"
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
  // How much of its speed into this box a body keeps, bounced back (0 to 1), and how much of the
  // push between them a sliding body loses along the surface.
  float bounciness = 0;
  float friction = 0.6F;

  void WorldBounds(glm::vec3& min, glm::vec3& max) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(Fields<BoxCollider>& f);
};

ORVIK_ENUM(ForceMode, std::uint8_t, Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 3)

// A body that `physics::Simulate` moves: gravity, pushes, drag, and the static boxes it lands on.
// Its own `BoxCollider`, on the same node, is its shape; without one it falls through everything.
// It turns as a uniform body whose resistance to turning is its mass.
class Rigidbody final : public Component {
 public:
  float mass = 1;
  glm::vec3 velocity{0};
  glm::vec3 angularVelocity{0};  // radians a second about each world axis
  float drag = 0;                // the share of its speed lost a second
  float angularDrag = 0.05F;
  bool isKinematic = false;  // moved by code only, and met by others as a static box
  bool useGravity = true;

  // Force and Acceleration act through the next step; Impulse and VelocityChange at once.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(Fields<Rigidbody>& f);

 private:
  friend struct RigidbodyStep;
  glm::vec3 _acceleration{0};
  glm::vec3 _angularAcceleration{0};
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

// The pull on every body that uses gravity, in units a second squared; (0, -9.81, 0) at first.
glm::vec3 Gravity();
void SetGravity(glm::vec3 value);
// Moves every active, non-kinematic body of the world on by `seconds`, in steps of at most a 50th of
// a second, and pushes it out of the static and kinematic boxes it has run into. Bodies pass through
// each other. Nothing moves unless the game calls this.
void Simulate(const World& world, float seconds);
}  // namespace physics

}  // namespace orvik::platform
