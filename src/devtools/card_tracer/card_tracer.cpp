#include "devtools/card_tracer/card_tracer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"

namespace orvik::devtools {

void CardTracer::Update(const platform::FrameTime& time) {
  if (!p1 || !p2 || !Active) return;
  platform::Node& self = OwnerNode();
  Pos += static_cast<float>(time.delta) / Duration;
  if (Pos < 1) {
    _prev = self.Position();
    glm::vec3 from = p1->Position();
    glm::vec3 to = p2->Position();
    float t = std::clamp(Pos, 0.0F, 1.0F);
    glm::vec3 at = from + (to - from) * t;
    constexpr float kPi = std::numbers::pi_v<float>;
    at.y += Up * std::cos(Pos * kPi - kPi / 2);
    self.SetPosition(at);
  } else {
    // The flight ends where the last step put the node, just short of p2.
    Pos = 0;
    if (!RotationStays) _prev = p1->Position();
    Active = false;
  }
  if (Rotate) {
    glm::vec3 look = _prev - self.Position();
    // A zero heading has no direction to turn to: the node keeps its rotation.
    if (glm::dot(look, look) > 0) self.LookAt(_prev, {0, 1, 0});
  }
}

void CardTracer::Describe(platform::Fields<CardTracer>& f) {
  f.Optional("active", &CardTracer::Active)
      .Optional("rotate", &CardTracer::Rotate)
      .Optional("rotationStays", &CardTracer::RotationStays)
      .Optional("p1", &CardTracer::p1)
      .Optional("p2", &CardTracer::p2)
      .Optional("pos", &CardTracer::Pos)
      .Optional("duration", &CardTracer::Duration)
      .Optional("up", &CardTracer::Up);
}

}  // namespace orvik::devtools
