#pragma once

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"

namespace orvik::platform {

class Camera;
template <class T>
class Fields;

// Turns its node to face a camera after every update, whatever its parents' rotations, so that a flat
// sprite or world text on a turning model keeps showing its face. `camera` when set, else the main one;
// `upright` keeps the node standing and turns it about the world's vertical only.
class Billboard final : public Component {
 public:
  generic::Ref<Camera> camera;
  bool upright = false;

  // Faces the camera now.
  void Face();

  void LateUpdate(const FrameTime& time) override;
  static void Describe(Fields<Billboard>& f);
};

}  // namespace orvik::platform
