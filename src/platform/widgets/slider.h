#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "platform/templates/scene_event.h"
#include "platform/widgets/selectable.h"

namespace orvik::platform {

class RectTransform;

// The way a slider or scrollbar grows: its minimum at the left, right, bottom or top.
ORVIK_ENUM(SlideDirection, std::uint8_t, LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3)

namespace slide {
// 0 for the horizontal directions, 1 for the vertical ones.
int Axis(SlideDirection direction);
bool Reversed(SlideDirection direction);
// Where a screen point falls along `area` in the direction, from 0 to 1.
float Fraction(const RectTransform& area, glm::vec2 screen, SlideDirection direction);
}  // namespace slide

// A value between a minimum and a maximum, set by dragging or pressing along the slider, or by the
// arrow keys while it has the keyboard. The fill grows to the value and the handle stands at it. One that
// is not interactable and has no handle to take hold of is a gauge (a progress such as "100 / 1,000"):
// it is drawn in its own colours, never as a control out of action.
class Slider : public Selectable,
               public IInitializePotentialDragHandler,
               public IDragHandler,
               public IKeyHandler {
 public:
  SceneEvent<float> onValueChanged;

  float Value() const { return _value; }
  // Clamped to the range (and rounded for whole numbers); onValueChanged only when it changed.
  void SetValue(float value, bool notify = true);
  float NormalizedValue() const;
  void SetNormalizedValue(float value);
  float MinValue() const { return _min; }
  float MaxValue() const { return _max; }
  void SetRange(float min, float max);
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool whole);
  SlideDirection Direction() const { return _direction; }
  Node* Fill() const { return _fill.Get(); }
  Node* Handle() const { return _handle.Get(); }
  bool IsGauge() const override { return !Interactable() && _handle.Get() == nullptr; }

  void Awake() override;
  void OnRectChanged() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  bool OnKey(const KeyEvent& key) override;

  static void Describe(Fields<Slider>& f);

 private:
  float Clamp(float value) const;
  void FromPointer(const PointerEventData& data);
  void Show();

  generic::Ref<Node> _fill;
  generic::Ref<Node> _handle;
  SlideDirection _direction = SlideDirection::LeftToRight;
  float _min = 0, _max = 1, _value = 0;
  bool _wholeNumbers = false;
};

}  // namespace orvik::platform
