#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::gui {

// Places its own rectangle between two side offsets by one value from 0 to 1, which the layout sets.
class RectTransformNormalizedPosition final : public platform::Component {
 public:
  ORVIK_MEMBER_ENUM(Position, std::int32_t, Center = 0, Left = 1, Right = 2, Up = 3, Down = 4)

  float _normalizedValue = 0;
  Position _positionAtOne = Position::Down;
  Position _positionAtZero = Position::Center;

  // The offset of a side for a rectangle of this size.
  static glm::vec2 Offset(Position position, glm::vec2 size);
  // Value 0 is the offset of `_positionAtOne` and 1 that of `_positionAtZero`, as the layouts expect.
  void Apply();

  void Update(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<RectTransformNormalizedPosition>& f);
};

}  // namespace orvik::gui
