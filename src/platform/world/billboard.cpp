/*
 * Gives a node the rotation of a camera, or only its heading when upright, in LateUpdate.
 */
#include "platform/world/billboard.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/world/camera.h"

namespace orvik::platform {

void Billboard::Describe(Fields<Billboard>& f) {
  f.Optional("camera", &Billboard::camera).Optional("upright", &Billboard::upright);
}

void Billboard::LateUpdate(const FrameTime&) { Face(); }

void Billboard::Face() {
  const Camera* seen = camera.Get();
  if (seen == nullptr) seen = Camera::Main(OwnerNode().OwnerWorld());
  if (seen == nullptr) return;
  // The camera's rotation is copied and its position ignored, so billboards sharing a camera stay
  // parallel wherever they stand.
  glm::quat rotation = seen->OwnerNode().Rotation();
  if (upright) {
    glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    // Looking straight down or up leaves no heading: the node keeps its own.
    if (std::abs(forward.x) + std::abs(forward.z) < 1e-6F) return;
    // A forward of (1, 0, 0) gives atan2(1, 0), a quarter turn that carries +z onto +x.
    rotation = glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0, 1, 0));
  }
  OwnerNode().SetRotation(rotation);
}

}  // namespace orvik::platform
