#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {
class Graphic;
class Node;
class RawImage;
class RectTransform;
}  // namespace orvik::platform

namespace orvik::gui {

// Raises TransformChanged whenever its rectangle changes size.
class RectTransformRotatorRoot final : public platform::Component {
 public:
  generic::Enevt<> TransformChanged;
  void OnRectChanged() override;

 private:
  glm::vec2 _size{-1};
};

// Turns its panel a quarter turn and sizes it to fill a root rectangle crosswise: a portrait layout
// shown in a landscape frame, and the reverse.
class RectTransformRotator final : public platform::Component {
 public:
  generic::Ref<platform::RectTransform> _root;
  float _horizontalPadding = 0, _verticalPadding = 0;
  bool _rotateDirection = true;

  void Check();
  void Resize();
  void OnEnable() override {
    Check();
    Resize();
  }
  static void Describe(platform::Fields<RectTransformRotator>& f);
};

// Keeps its node at a fixed world scale, whatever its parents' scale.
class ReferenceScale final : public platform::Component {
 public:
  glm::vec3 _referenceWorldScale{1};
  void CorrectScale();
  void OnEnable() override { CorrectScale(); }
  void LateUpdate(const platform::FrameTime&) override { CorrectScale(); }
  static void Describe(platform::Fields<ReferenceScale>& f);
};

// Four bounds carried for a raw image on the same node.
class RawImageSlider final : public platform::Component {
 public:
  float _xmin = 0, _xmax = 1, _ymin = 0, _ymax = 1;
  platform::RawImage* Raw() const;
  static void Describe(platform::Fields<RawImageSlider>& f);
};

// Switching every graphic under a node at once: they stay in place in the layout, only undrawn.
namespace ListExtensions {
void FillCache(std::vector<generic::Ref<platform::Graphic>>& list, platform::Node& searchRoot);
void ToggleAll(const std::vector<generic::Ref<platform::Graphic>>& list, bool enabled);
}  // namespace ListExtensions

}  // namespace orvik::gui
