#pragma once

#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
struct FrameTime;
class Node;
}  // namespace orvik::platform

namespace orvik::features::bank {

// The shade of a price button, the lip drawn under its face, which takes the face's look: greyed and
// darkened with it while the button cannot be pressed, so that no lip keeps its currency's colour under
// a grey face.
class ButtonShade final : public platform::Component {
 public:
  void LateUpdate(const platform::FrameTime& time) override;
  // Lays the face's look on the shade at once.
  void Follow();
  static void Describe(platform::Fields<ButtonShade>& f);

 private:
  generic::Ref<platform::Node> _face;
};

}  // namespace orvik::features::bank
