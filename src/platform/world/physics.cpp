/*
 * Runs ray queries and a simple body simulation over two process-wide lists, one of colliders and
 * one of bodies. Components join their list when enabled and leave it when disabled, and since the
 * lists span every world, queries and steps filter by world first. Simulate splits the time into
 * short steps; each one integrates a body and then pushes it out of the boxes it overlaps. Forces
 * gathered since the last call act through all of those steps and are cleared only after the last.
 */
#include "platform/world/physics.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>

#include "platform/scene/node.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

namespace {
// Holds plain pointers that it does not own, so a collider has to leave through OnDisable before
// it is destroyed. Being local to the function, the list is built on first use, whatever order
// other statics start in.
std::vector<BoxCollider*>& Registered() {
  static std::vector<BoxCollider*> colliders;
  return colliders;
}
std::vector<Rigidbody*>& Bodies() {
  static std::vector<Rigidbody*> bodies;
  return bodies;
}
glm::vec3 gGravity{0, -9.81F, 0};
// Bounds how far a body travels between two overlap tests: at 10 units a second it moves at most
// 0.2 units a step.
constexpr float kLongestStep = 1.0F / 50;
}  // namespace

void BoxCollider::Describe(Fields<BoxCollider>& f) {
  f.Optional("center", &BoxCollider::center)
      .Optional("size", &BoxCollider::size)
      .Optional("isTrigger", &BoxCollider::isTrigger)
      .Optional("bounciness", &BoxCollider::bounciness)
      .Optional("friction", &BoxCollider::friction);
}

void BoxCollider::OnEnable() { Registered().push_back(this); }

void BoxCollider::OnDisable() { std::erase(Registered(), this); }

// Takes the box around the eight transformed corners, so a rotated collider gets bounds larger
// than itself: a unit cube turned 45 degrees about z is about 1.41 wide in x and y. The absolute
// size lets a negative one give the same box.
void BoxCollider::WorldBounds(glm::vec3& min, glm::vec3& max) const {
  const glm::mat4& m = OwnerNode().LocalToWorld();
  glm::vec3 half = glm::abs(size) * 0.5F;
  min = glm::vec3(std::numeric_limits<float>::max());
  max = -min;
  for (int corner = 0; corner < 8; ++corner) {
    // Bits 0, 1 and 2 of the number choose the x, y and z side, so corner 5 (binary 101) is +x,
    // -y, +z.
    glm::vec3 local =
        center + glm::vec3((corner & 1) != 0 ? half.x : -half.x, (corner & 2) != 0 ? half.y : -half.y,
                           (corner & 4) != 0 ? half.z : -half.z);
    glm::vec3 world(m * glm::vec4(local, 1));
    min = glm::min(min, world);
    max = glm::max(max, world);
  }
}

// The velocities are not listed here; they are state of the running simulation rather than
// settings.
void Rigidbody::Describe(Fields<Rigidbody>& f) {
  f.Optional("mass", &Rigidbody::mass)
      .Optional("drag", &Rigidbody::drag)
      .Optional("angularDrag", &Rigidbody::angularDrag)
      .Optional("isKinematic", &Rigidbody::isKinematic)
      .Optional("useGravity", &Rigidbody::useGravity);
}

void Rigidbody::OnEnable() { Bodies().push_back(this); }

void Rigidbody::OnDisable() { std::erase(Bodies(), this); }

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  // A mass of zero or less gives an inverse of 0, so Force and Impulse then do nothing, while
  // Acceleration and VelocityChange, which ignore mass, still work.
  float inverseMass = mass > 0 ? 1 / mass : 0;
  switch (mode) {
    case ForceMode::Force:
      // Added up rather than applied, so several calls before one Simulate combine; the step turns
      // the sum into velocity.
      _acceleration += force * inverseMass;
      break;
    case ForceMode::Acceleration:
      _acceleration += force;
      break;
    case ForceMode::Impulse:
      velocity += force * inverseMass;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
  float inverseMass = mass > 0 ? 1 / mass : 0;
  switch (mode) {
    case ForceMode::Force:
      _angularAcceleration += torque * inverseMass;
      break;
    case ForceMode::Acceleration:
      _angularAcceleration += torque;
      break;
    case ForceMode::Impulse:
      angularVelocity += torque * inverseMass;
      break;
    case ForceMode::VelocityChange:
      angularVelocity += torque;
      break;
  }
}

// One step of one body: integrate, then push it out of what it overlaps.
struct RigidbodyStep {
  // Velocity is updated before position, so the body moves with the speed it has just gained.
  // Collision comes last because it corrects the position this step produced.
  static void Run(Rigidbody& body, float dt, const World& world) {
    Node& node = body.OwnerNode();
    glm::vec3 acceleration = body._acceleration + (body.useGravity ? gGravity : glm::vec3(0));
    body.velocity += acceleration * dt;
    body.angularVelocity += body._angularAcceleration * dt;
    // The clamp keeps strong drag from reversing the motion: a drag of 60 over 0.02 seconds gives
    // 1 - 1.2, which becomes 0 and stops the body.
    body.velocity *= std::max(0.0F, 1 - body.drag * dt);
    body.angularVelocity *= std::max(0.0F, 1 - body.angularDrag * dt);
    node.SetPosition(node.Position() + body.velocity * dt);
    float turn = glm::length(body.angularVelocity) * dt;
    // A body that is not turning has no axis, and normalizing a zero vector would put NaN into the
    // rotation.
    if (turn > 0) {
      glm::quat spin = glm::angleAxis(turn, glm::normalize(body.angularVelocity));
      // Multiplying on the left turns about world axes; normalizing again stops rounding errors
      // from building up over many steps.
      node.SetRotation(glm::normalize(spin * node.Rotation()));
    }
    if (BoxCollider* own = node.GetComponent<BoxCollider>();
        own != nullptr && own->IsActiveAndEnabled() && !own->isTrigger)
      Collide(body, *own, world);
  }

  // What was asked to act through the step has acted.
  static void Settle(Rigidbody& body) {
    body._acceleration = glm::vec3(0);
    body._angularAcceleration = glm::vec3(0);
  }

  static void Collide(Rigidbody& body, const BoxCollider& own, const World& world) {
    Node& node = body.OwnerNode();
    for (BoxCollider* other : Registered()) {
      const Node& otherNode = other->OwnerNode();
      // Triggers never push, and colliders on the body's own node are part of it rather than
      // obstacles.
      if (other == &own || other->isTrigger || &otherNode.OwnerWorld() != &world || &otherNode == &node)
        continue;
      // Another simulated body is passed through; one that is kinematic or disabled still blocks
      // like a static box.
      if (const Rigidbody* moving = otherNode.GetComponent<Rigidbody>();
          moving != nullptr && moving->IsActiveAndEnabled() && !moving->isKinematic)
        continue;
      glm::vec3 ownMin, ownMax, otherMin, otherMax;
      // Measured again for each obstacle, because an earlier push may have moved the node.
      own.WorldBounds(ownMin, ownMax);
      other->WorldBounds(otherMin, otherMax);
      // The shorter way out on each axis: spans 0 to 1 and 0.9 to 3 give min(0.1, 3) = 0.1. Zero
      // or less on one axis means the boxes are apart or merely touching.
      glm::vec3 depth = glm::min(ownMax - otherMin, otherMax - ownMin);
      if (depth.x <= 0 || depth.y <= 0 || depth.z <= 0) continue;
      // Out along the axis of least overlap, away from the other box's middle.
      int axis = depth.x < depth.y ? (depth.x < depth.z ? 0 : 2) : (depth.y < depth.z ? 1 : 2);
      glm::vec3 normal(0);
      // Comparing the sums of the bounds compares the middles without halving; equal middles push
      // towards the positive side.
      normal[axis] = (ownMin[axis] + ownMax[axis]) >= (otherMin[axis] + otherMax[axis]) ? 1.0F : -1.0F;
      node.SetPosition(node.Position() + normal * depth[axis]);
      float into = glm::dot(body.velocity, normal);
      // The overlap is already resolved, and a body moving away or along the surface needs no
      // change of velocity.
      if (into >= 0) continue;
      float bounce = (own.bounciness + other->bounciness) * 0.5F;
      // Cancels the inward speed and adds the bounce: with into -4 and bounce 0.5 the push is 6,
      // leaving 2 outwards.
      float push = -(1 + bounce) * into;
      body.velocity += normal * push;
      // Friction takes from the sliding speed in proportion to the push, never past a stop.
      glm::vec3 slide = body.velocity - normal * glm::dot(body.velocity, normal);
      float sliding = glm::length(slide);
      if (sliding > 0) {
        float friction = (own.friction + other->friction) * 0.5F;
        // With a sliding speed of 3, friction 0.6 and push 2, the loss is 1.2 and kept is 0.6. The
        // spin is scaled by the same share.
        float kept = std::max(0.0F, sliding - friction * push) / sliding;
        body.velocity -= slide * (1 - kept);
        body.angularVelocity *= kept;
      }
    }
  }
};

namespace physics {

std::vector<RaycastHit> RaycastAll(const World& world, const Ray& ray, float maxDistance,
                                   std::uint32_t layerMask, bool hitTriggers) {
  std::vector<RaycastHit> hits;
  for (BoxCollider* collider : Registered()) {
    const Node& node = collider->OwnerNode();
    if (&node.OwnerWorld() != &world) continue;
    if (collider->isTrigger && !hitTriggers) continue;
    int layer = node.Layer();
    // The range test must come before the shift, since shifting a 32-bit value by a negative count
    // or by 32 and more is undefined.
    if (layer < 0 || layer >= 32 || (layerMask >> layer & 1U) == 0) continue;
    glm::vec3 min, max;
    collider->WorldBounds(min, max);
    auto distance = projection::IntersectBox(ray, min, max);
    if (!distance || *distance > maxDistance) continue;
    hits.push_back({collider, ray.At(*distance), *distance});
  }
  // Stable, so hits at equal distances stay in the order their colliders were enabled, and Raycast
  // picks the earliest of them.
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

glm::vec3 Gravity() { return gGravity; }

void SetGravity(glm::vec3 value) { gGravity = value; }

void Simulate(const World& world, float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times; steps is
  // therefore at least 1 in the division below.
  if (!(seconds > 0)) return;
  // Rounding up keeps the steps equal and within the limit: 0.05 seconds gives ceil(2.5) = 3 steps
  // of about 0.0167.
  int steps = static_cast<int>(std::ceil(seconds / kLongestStep));
  float dt = seconds / static_cast<float>(steps);
  // Reused between calls to keep its capacity. The bodies are chosen once, so the same set goes
  // through all the steps and is then settled.
  thread_local std::vector<Rigidbody*> bodies;
  bodies.clear();
  for (Rigidbody* body : Bodies())
    if (!body->isKinematic && &body->OwnerNode().OwnerWorld() == &world) bodies.push_back(body);
  for (int step = 0; step < steps; ++step)
    for (Rigidbody* body : bodies) RigidbodyStep::Run(*body, dt, world);
  for (Rigidbody* body : bodies) RigidbodyStep::Settle(*body);
}

}  // namespace physics
}  // namespace orvik::platform
