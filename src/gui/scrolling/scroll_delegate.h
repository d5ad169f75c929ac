#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/canvas/event_handlers.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::gui {

// Sits over two nested scroll views and hands each drag to one of them, the horizontal one when the
// first movement is within the angle limit of the horizon, else the vertical one.
class ScrollDelegate final : public platform::Component,
                             public platform::IBeginDragHandler,
                             public platform::IDragHandler,
                             public platform::IEndDragHandler {
 public:
  generic::Enevt<bool> ScrollStarted;
  generic::Ref<platform::Node> _horizontalRect;
  generic::Ref<platform::Node> _verticalRect;
  float _maxHorizontalDegrees = 30;

  void SetValues(platform::Node* horizontal, platform::Node* vertical, float maxHorizontalDegrees);
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;

  static void Describe(platform::Fields<ScrollDelegate>& f);

 private:
  glm::vec2 _downPos{0};
  std::optional<bool> _horizontal;
};

}  // namespace orvik::gui
