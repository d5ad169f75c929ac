#pragma once

#include <glm/vec3.hpp>

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::devtools {

// Flies its node once from `p1` to `p2` along a raised arc while `Active` is set, and can turn the
// node along its path. Its fields are set in the scene; nothing calls it.
class CardTracer final : public platform::Component {
 public:
  bool Active = false;
  bool Rotate = false;
  // Keep the last heading when a flight ends, instead of turning back towards the start.
  bool RotationStays = false;
  generic::Ref<platform::Node> p1;
  generic::Ref<platform::Node> p2;
  // Progress of the flight: 0 at p1, 1 at p2.
  float Pos = 0;
  float Duration = 1;  // seconds
  float Up = 0.2F;     // height of the arc half way

  void Update(const platform::FrameTime& time) override;

  // active, rotate, rotationStays, p1, p2, pos, duration, up.
  static void Describe(platform::Fields<CardTracer>& f);

 private:
  glm::vec3 _prev{0};
};

}  // namespace orvik::devtools
